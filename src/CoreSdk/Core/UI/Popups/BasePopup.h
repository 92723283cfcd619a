#pragma once

#include <cstdint>
#include <string>

#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/CanvasGroup.h"

namespace Marvek::Core::UI::Popups {

class PopupStorage;

// A screen or world dialog with a fixed show and hide animation. It is hidden at creation, reset
// hidden and registered with the level's storage by Initialize, and then alternates show / hide;
// a Show while hiding or a Hide while showing reverses the transition at once (the interrupted
// one never completes). `showBlocker` holds it hidden and `hideBlocker` holds it open while any
// sender is in them.
class BasePopup : public CoreSdk::Core::Api::CallbackMono, public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(BasePopup, CoreSdk::Core::Api::CallbackMono, CoreSdk::Core::Modules::ISceneInitializer)

    ~BasePopup() override;

    // ---- authored
    bool _bind = true;                              // register in the storage and dispatch its signals
    bool _world = false;                            // a popup placed in the level instead of a screen popup
    Platform::Ref<Platform::SceneObject> _content;  // on while shown or showing
    Platform::Ref<Platform::CanvasGroup> _overlay;  // the backdrop, optional
    Platform::Ref<Platform::CanvasGroup> _graphic;  // the body: faded and punched
    bool _punchZoom = true;
    bool _fadeContent = true;
    // Show and hide run on unscaled time.
    bool isIndependentTweensUpdate = false;
    // A storage wait that begins while it is open leaves it open (it is still held back from
    // opening again): a choice in progress is not taken from the player.
    bool _keepOpenOnWait = false;

    Platform::Ref<PopupStorage> popupStorage;
    static void DeclareBinds(Platform::BindTable<BasePopup>& t);

    Utilities::Blocker showBlocker;
    Utilities::Blocker hideBlocker;

    Signals::TheSignal<> showStarted;
    Signals::TheSignal<> showCompleted;
    Signals::TheSignal<> hideStarted;
    Signals::TheSignal<> hideCompleted;

    // False from the start of a show to the start of the next hide.
    bool isHidden() const { return _isHidden; }

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::CompleteInit;
    }
    // Registers with the storage and resets the popup hidden, without animation.
    void Initialize() override;
    virtual std::string id() const = 0;

    // Both do nothing when they are not allowed.
    virtual void Show();
    virtual void Hide();
    // Hidden at once, without animation and without OnHideStart.
    void ForceHide();
    // Shown at once, without animation.
    void ShowInternal();

protected:
    virtual void OnInit() {}
    virtual void OnShowStart() {}
    virtual void OnShowComplete() {}
    virtual void OnHideStart() {}
    virtual void OnHideComplete() {}

    void OnDestroy() override;

private:
    void Init();
    void OnBlock();
    bool StorageAllows();
    void CompleteShow();
    void CompleteHide();
    void CompleteHideAnimation();
    void SetContent(bool on);
    void SetAlpha(const Platform::Ref<Platform::CanvasGroup>& group, float alpha);

    bool _isHidden = true;
    // Raised at every start of a show or a hide: a hook or subscriber that starts the opposite
    // transition from inside a start is not overridden by the rest of the first one.
    std::uint64_t _transition = 0;
    Platform::Ref<PopupStorage> _subscribedStorage;
};

}  // namespace Marvek::Core::UI::Popups
