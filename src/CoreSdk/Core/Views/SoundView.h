#pragma once

#include "CoreSdk/Core/Fx/Effects/SoundEffect.h"
#include "CoreSdk/Core/Views/IView.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Views {

// Plays its sound when the show is built (not when the presenter's delay has passed) and stops
// it on hide; both answer an empty delayed call of 0 s.
class SoundView : public Platform::Component, public IView {
    PLATFORM_OBJECT(SoundView, Platform::Component, IView)

    Platform::Ref<Marvek::Core::Fx::Effects::SoundEffect> _source;

    Platform::Tweening::Tween Show() override;
    Platform::Tweening::Tween Hide() override;
    void ForceHide() override;
    Platform::SceneObject& gameObject() override { return sceneObject(); }
};

}  // namespace CoreSdk::Core::Views
