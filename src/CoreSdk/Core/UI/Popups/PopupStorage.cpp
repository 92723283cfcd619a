#include "CoreSdk/Core/UI/Popups/PopupStorage.h"

#include <algorithm>

namespace Marvek::Core::UI::Popups {

using Platform::Ref;

void PopupStorage::Add(BasePopup& popup) {
    popups.emplace_back(&popup);
}

void PopupStorage::AddWorld(BasePopup& popup) {
    worldPopups.emplace_back(&popup);
}

bool PopupStorage::CanShow(const BasePopup& popup) const {
    if (!showBlocker.isBlocked()) return true;
    const Platform::ObjectId id = popup.instanceId();
    return std::any_of(_exceptions.begin(), _exceptions.end(),
                       [id](const Ref<BasePopup>& e) { return e.id() == id; });
}

BasePopup* PopupStorage::Get(const std::string& id) const {
    for (const auto& p : popups) {
        BasePopup* popup = p.get();
        if (popup && popup->id() == id) return popup;
    }
    return nullptr;
}

bool PopupStorage::TryGet(const std::string& id, BasePopup*& popup) const {
    popup = Get(id);
    return popup != nullptr;
}

void PopupStorage::WaitFor(BasePopup& popup) {
    _exceptions.emplace_back(&popup);
    showBlocker.Add(popup);
    popup.showStarted.Once([self = Ref<PopupStorage>(this), awaited = Ref<BasePopup>(&popup)] {
        PopupStorage* storage = self.get();
        if (!storage) return;
        auto& list = storage->_exceptions;
        auto it = std::find_if(list.begin(), list.end(),
                               [&awaited](const Ref<BasePopup>& e) { return e.id() == awaited.id(); });
        if (it != list.end()) list.erase(it);
        if (const BasePopup* p = awaited.get()) storage->showBlocker.Remove(*p);
    });
}

void PopupStorage::HideAllWorldPopups() {
    const auto snapshot = worldPopups;
    for (const auto& p : snapshot) {
        BasePopup* popup = p.get();
        if (popup && !popup->isHidden()) popup->Hide();
    }
}

}  // namespace Marvek::Core::UI::Popups
