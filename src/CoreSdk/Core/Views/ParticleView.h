#pragma once

#include "CoreSdk/Core/Views/IView.h"
#include "Platform/Core/Component.h"
#include "Platform/Rendering/ParticleSystem.h"

namespace CoreSdk::Core::Views {

// Plays a particle system on show and stops it on hide, each through a delayed call.
class ParticleView : public Platform::Component, public IView {
    PLATFORM_OBJECT(ParticleView, Platform::Component, IView)

    bool _getFromComponent = true;
    Platform::Ref<Platform::ParticleSystem> _particle;
    bool _useDelay = false;
    float _startDelay = 0.f;
    float _stopDelay = 0.f;

    Platform::Tweening::Tween Show() override;
    Platform::Tweening::Tween Hide() override;
    void ForceHide() override;
    Platform::SceneObject& gameObject() override { return sceneObject(); }

    // The system on its own object (looked up once) with `_getFromComponent`, else `_particle`.
    Platform::ParticleSystem* particle();

private:
    Platform::Ref<Platform::ParticleSystem> _particleCashed;
    bool _particleLooked = false;
};

}  // namespace CoreSdk::Core::Views
