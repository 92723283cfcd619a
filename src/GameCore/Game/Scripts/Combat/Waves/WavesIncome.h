#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "Platform/Core/Component.h"

namespace GameCore::Game::Scripts::Combat::Waves {

// The soft currency every new wave pays; 0 until a perk raises it. The payment itself comes
// with the waves.
class WavesIncome : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(WavesIncome, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    WavesIncome() { frameCalls(Platform::FrameCalls::None); }

    ModifiedValue<float> income{0.f};
};

}  // namespace GameCore::Game::Scripts::Combat::Waves
