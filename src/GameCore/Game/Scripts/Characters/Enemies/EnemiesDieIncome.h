#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/Component.h"

namespace Game::Characters::Core::Enemies {

// The soft currency an enemy killed by a hit pays; 0 until a perk raises it. The payment
// itself comes with the battle.
class EnemiesDieIncome : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(EnemiesDieIncome, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    EnemiesDieIncome() { needsFrameCalls(false); }

    ModifiedValue<float> income{0.f};
};

}  // namespace Game::Characters::Core::Enemies
