#pragma once

#include <string>
#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/UI/Popups/BasePopup.h"
#include "CoreSdk/Core/Utilities/Blocker.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"

namespace Platform {
class Engine;
}

namespace Marvek::Core::UI::Popups {

// The level's popup registry: screen popups are found by type or id, world popups can be hidden
// all at once, and `WaitFor` lets only chosen popups show until they have started showing.
// Popups stay registered until the storage goes with its level.
class PopupStorage : public Platform::Object, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(PopupStorage, Platform::Object, CoreSdk::Core::Modules::ISceneModule)

    // Registration order; destroyed popups read empty and are passed over.
    std::vector<Platform::Ref<BasePopup>> popups;
    std::vector<Platform::Ref<BasePopup>> worldPopups;

    // onShow: a registered popup completed a show. onHide: one was reset hidden at its
    // initialization (an animated hide does not dispatch it).
    Signals::TheSignal<BasePopup*> onShow;
    Signals::TheSignal<BasePopup*> onHide;

    // While it holds any sender only the exceptions may show.
    Utilities::Blocker showBlocker;

    // No duplicate check.
    void Add(BasePopup& popup);
    void AddWorld(BasePopup& popup);

    bool CanShow(const BasePopup& popup) const;

    // The first live screen popup with this id (exact, case-sensitive), or null.
    BasePopup* Get(const std::string& id) const;
    bool TryGet(const std::string& id, BasePopup*& popup) const;

    // The first live screen popup that is a T (or derives from it), or null. World popups are
    // never returned.
    template <class T>
    T* Get() const {
        for (const auto& p : popups) {
            if (T* t = dynamic_cast<T*>(p.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    bool TryGet(T*& popup) const {
        popup = Get<T>();
        return popup != nullptr;
    }

    PopupStorage() = default;
    ~PopupStorage() override;

    // Blocks every other popup from showing until `popup` starts showing; the popups shown at
    // the moment the block begins hide unless they are hide-blocked or keep open through waits.
    // Several waits add up: the block lasts until each awaited popup has started showing or has
    // been destroyed (a popup that is gone can never release it by showing).
    void WaitFor(BasePopup& popup);

    // Hides every world popup that is not hidden, in registration order.
    void HideAllWorldPopups();

    const std::vector<Platform::Ref<BasePopup>>& exceptions() const { return _exceptions; }

private:
    void Release(Platform::ObjectId popup);
    void ReleaseDestroyed(const Platform::SceneObject& destroyed);

    std::vector<Platform::Ref<BasePopup>> _exceptions;
    int _destroyListener = -1;
    Platform::Engine* _listenerEngine = nullptr;
};

}  // namespace Marvek::Core::UI::Popups
