#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Fx/Effects/TweenEffect.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Tools/Haptic/IHapticService.h"
#include "GameCore/Game/Scripts/Fx/GameSounds.h"
#include "Platform/Core/Component.h"

namespace Game::Fx {

// Throws an object onto a point with one jump, turning it to face the point and scaling it on
// the way; once it lands the object is switched off, the pop sound plays and a light haptic
// impact is felt. The level's one throw animation, found by type.
class ThrowAnimation : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(ThrowAnimation, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    glm::vec3 _throwScale{1.f};
    float _scaleDuration = 0.3f;
    float _throwDuration = 0.5f;
    // The jump's height.
    float _yOffset = 1.5f;

    Platform::Ref<ThrowSound> sound;
    Platform::Ref<PopSound> completeSound;
    Platform::Ref<CoreSdk::Core::Tools::Haptic::IHapticService> haptic;
    static void DeclareBinds(Platform::BindTable<ThrowAnimation>& t) {
        t.Add(&ThrowAnimation::sound, "sound");
        t.Add(&ThrowAnimation::completeSound, "completeSound");
        t.Add(&ThrowAnimation::haptic, "haptic");
    }

    // The tween is linked to this animation's object and dies with the thrown object too: a
    // target destroyed mid-flight ends the effect (onKill) with nothing written to it and none of
    // the landing's sound and haptics.
    std::shared_ptr<Marvek::Core::Fx::Effects::TweenEffect> Throw(Platform::Transform& target,
                                                                  const glm::vec3& position);
};

}  // namespace Game::Fx
