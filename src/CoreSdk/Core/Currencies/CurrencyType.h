#pragma once

namespace CoreSdk::Core::Currencies {

// Ticket, Energy and Xp are used by nothing.
enum class CurrencyType { Soft = 0, Hard = 1, Ticket = 2, Energy = 3, Xp = 4 };

}  // namespace CoreSdk::Core::Currencies
