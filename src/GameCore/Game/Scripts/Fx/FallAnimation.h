#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Fx/Effects/TweenEffect.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Fx/GameSounds.h"
#include "Platform/Core/Component.h"
#include "Platform/Tweening/Ease.h"

namespace Game::Fx {

// Drops an object from above onto a landing point: it grows while it flies, squashes on landing
// and settles at scale 1. The level's one drop animation, found by type.
class FallAnimation : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(FallAnimation, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    using Ease = Platform::Tweening::Ease;

    // Where the drop starts, relative to the landing point.
    glm::vec3 _spawnOffset{0.f, 6.f, 0.f};
    float _moveDuration = 0.5f;
    Ease _moveEase = Ease::InQuad;
    glm::vec3 _moveScale{1.f};
    float _scaleDuration = 0.3f;
    Ease _scaleEase = Ease::OutQuad;
    glm::vec3 _landScale{1.25f, 0.75f, 1.25f};
    float _landDuration = 0.15f;
    Ease _landEase = Ease::OutQuad;

    Platform::Ref<ThrowSound> sound;
    static void DeclareBinds(Platform::BindTable<FallAnimation>& t) { t.Add(&FallAnimation::sound, "sound"); }

    // Puts the target above the point at scale 0, plays the throw sound and drops it. The growth
    // and the flight start together; the squash starts when the longer of the two ends. The
    // effect's tween is linked to the target's object; killing it leaves the target where it is.
    std::shared_ptr<Marvek::Core::Fx::Effects::TweenEffect> Fall(Platform::Transform& target,
                                                                 const glm::vec3& position);
};

}  // namespace Game::Fx
