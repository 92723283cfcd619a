#pragma once

#include <exception>
#include <string>

#include "GameCore/Game/Loading/GameContent.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"

namespace AppTesting {

// What registering the game's levels from the current assets folder reports; empty when it goes
// through.
inline std::string RegisterError() {
    Platform::Assets::Clear();
    Platform::Engine engine;
    try {
        GameCore::Game::Loading::GameContent::Register(engine);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace AppTesting
