#pragma once

#include <string>

#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/TypeInfo.h"

namespace GameCore::Game::Scripts::Income {

// The soft currency one delivered item pays: 0 plus its modifiers.
class IncomeModel : public Platform::Object {
    PLATFORM_OBJECT(IncomeModel, Platform::Object)

    explicit IncomeModel(std::string itemId) : id(std::move(itemId)) {}

    const std::string id;
    ModifiedValue<float> income{0.f};
};

}  // namespace GameCore::Game::Scripts::Income
