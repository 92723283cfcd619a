/*
 * Keeps a currency balance in a save property and announces earning and spending. Reads pass
 * through Sanitized and writes through the amount setter, so both ends keep the balance finite and
 * non-negative. The earned and used signals follow the store, so their listeners already see the
 * new balance.
 */
#include "CoreSdk/Core/Currencies/CurrencyModel.h"

#include <cmath>
#include <limits>

#include "CoreSdk/Core/Saves/SavePaths.h"

namespace CoreSdk::Core::Currencies {

namespace {
constexpr float kMaxAmount = std::numeric_limits<float>::max();

float Sanitized(float v) {
    if (!std::isfinite(v) || v < 0.f) return 0.f;
    return v;
}
}  // namespace

std::string CurrencyModel::savePath() const {
    return Marvek::Core::Utilities::SavePaths::crossLevelFolder() + kFileName;
}

Marvek::Core::Saves::TheSaveProperty<float>& CurrencyModel::property() const {
    // Created on first use because saveId is pure virtual and cannot be called from the base
    // constructor. The single instance also carries the change signal, so subscribers and writers
    // share it.
    if (!_amountProperty) {
        _amountProperty =
            std::make_unique<Marvek::Core::Saves::TheSaveProperty<float>>(saveId(), savePath(), 0.f);
    }
    return *_amountProperty;
}

float CurrencyModel::amount() const {
    return Sanitized(property().value());
}

void CurrencyModel::amount(float value) {
    if (std::isnan(value)) return;
    float stored = value <= 0.f ? 0.f : value;
    // Catches positive infinity, which Earn can produce when the sum overflows a float.
    if (stored > kMaxAmount) stored = kMaxAmount;
    property().value(stored);
}

int CurrencyModel::intAmount() const {
    const double up = std::ceil(static_cast<double>(amount()));
    // Compared as a double before the cast, since converting an out-of-range value to int is
    // undefined.
    if (up >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(up);
}

Marvek::Core::Signals::TheSignal<float>& CurrencyModel::onChange() {
    return property().changed;
}

void CurrencyModel::Earn(float x, bool dispatchEarned) {
    if (!std::isfinite(x) || x <= 0.f) return;
    amount(amount() + x);
    if (dispatchEarned) earned.Dispatch(x);
}

void CurrencyModel::Use(float x) {
    if (!std::isfinite(x)) return;
    amount(amount() - x);
    // Carries the requested sum, not what was taken: using 5 from a balance of 3 stores 0 and
    // dispatches 5.
    used.Dispatch(x);
}

bool CurrencyModel::TryUse(float x) {
    if (!std::isfinite(x) || x <= 0.f) return false;
    const float balance = amount();
    if (balance - x < 0.f) return false;
    amount(balance - x);
    used.Dispatch(x);
    return true;
}

void CurrencyModel::SetNewAmount(float x) {
    if (!std::isfinite(x)) return;
    amount(x);
}

}  // namespace CoreSdk::Core::Currencies
