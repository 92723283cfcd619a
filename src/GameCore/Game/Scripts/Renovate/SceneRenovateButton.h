#pragma once

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"

namespace GameCore::Game::Scripts::Renovate {

class SceneRenovation;

// The renovate button's view: at scene level 0 shown while a step is affordable; from level 1 on
// shown until everything is renovated. The saved level is read from the deferred activation on.
class SceneRenovateButton : public CoreSdk::Core::Api::CallbackMono,
                            public CoreSdk::Core::Api::IOnEnable,
                            public CoreSdk::Core::Api::IOnDisable {
    PLATFORM_OBJECT(SceneRenovateButton, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Api::IOnEnable,
                    CoreSdk::Core::Api::IOnDisable)

    SceneRenovateButton() { frameCalls(Platform::FrameCalls::None); }

    // Configured.
    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _viewPresenter;

    Platform::Ref<SceneRenovation> renovation;
    static void DeclareBinds(Platform::BindTable<SceneRenovateButton>& t);

    CoreSdk::Core::Views::ViewPresenter* view() const { return _viewPresenter.get(); }
    void Actualize();

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnRenovate();
    void OnSoftChange(float) { Actualize(); }
    Platform::Ref<SceneRenovation> _subscribed;
};

}  // namespace GameCore::Game::Scripts::Renovate
