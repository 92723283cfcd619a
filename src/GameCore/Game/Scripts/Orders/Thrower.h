#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Models/CompleteModel.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"

namespace GameCore::Game::Scripts::Orders {

// Throws an object onto a point: it grows to `_throwScale`, turns toward the point and jumps
// there, then the returned model completes and the object is switched off. Linked to the thrown
// object: one destroyed mid-flight completes nothing. No caller in the game.
class Thrower : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(Thrower, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    Thrower() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    glm::vec3 _throwScale{1.f};
    float _scaleDuration = 0.25f;
    float _throwDuration = 0.5f;
    float _yOffset = 1.f;

    std::shared_ptr<Marvek::Core::Models::CompleteModel> Throw(Platform::Transform& target,
                                                               const glm::vec3& position);
};

}  // namespace GameCore::Game::Scripts::Orders
