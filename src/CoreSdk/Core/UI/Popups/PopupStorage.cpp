/*
 * Keeps the popup lists and decides, through showBlocker and the exceptions, who may show. WaitFor
 * adds a popup to both; its showStarted or its destruction takes it out again, matched by object
 * id so that this works without the popup itself.
 */
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"

#include <algorithm>

#include "Platform/Core/Engine.h"

namespace Marvek::Core::UI::Popups {

using Platform::Ref;

PopupStorage::~PopupStorage() {
    // The stored engine pointer is used only if that engine is still the current one.
    if (_destroyListener >= 0 && Platform::Engine::HasCurrent() &&
        &Platform::Engine::Current() == _listenerEngine)
        _listenerEngine->RemoveDestroyListener(_destroyListener);
}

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
    // Comes before the block: popups answer onBlock by asking CanShow, and the awaited one must
    // already be an exception.
    _exceptions.emplace_back(&popup);
    showBlocker.Add(popup);
    // One listener serves all waits; a negative id means it has not been added yet.
    if (_destroyListener < 0 && Platform::Engine::HasCurrent()) {
        _listenerEngine = &Platform::Engine::Current();
        _destroyListener = _listenerEngine->AddDestroyListener(
            [self = Ref<PopupStorage>(this)](Platform::SceneObject& destroyed) {
                if (PopupStorage* storage = self.get()) storage->ReleaseDestroyed(destroyed);
            });
    }
    popup.showStarted.Once([self = Ref<PopupStorage>(this), id = popup.instanceId()] {
        if (PopupStorage* storage = self.get()) storage->Release(id);
    });
}

void PopupStorage::Release(Platform::ObjectId popup) {
    auto it = std::find_if(_exceptions.begin(), _exceptions.end(),
                           [popup](const Ref<BasePopup>& e) { return e.id() == popup; });
    if (it != _exceptions.end()) _exceptions.erase(it);
    showBlocker.Remove(popup);
}

void PopupStorage::ReleaseDestroyed(const Platform::SceneObject& destroyed) {
    // The destroyed popup is still readable here; one gone some other way reads empty.
    for (std::size_t i = 0; i < _exceptions.size();) {
        const BasePopup* popup = _exceptions[i].get();
        if (popup && &popup->sceneObject() != &destroyed) {
            ++i;
            continue;
        }
        // Copied before the erase removes the entry. The index stays put because the next entry
        // moves into this place.
        const Platform::ObjectId id = _exceptions[i].id();
        _exceptions.erase(_exceptions.begin() + static_cast<std::ptrdiff_t>(i));
        showBlocker.Remove(id);
    }
}

void PopupStorage::HideAllWorldPopups() {
    // Hide runs hooks and subscribers, which could register another world popup and invalidate
    // iteration over the live list.
    const auto snapshot = worldPopups;
    for (const auto& p : snapshot) {
        BasePopup* popup = p.get();
        if (popup && !popup->isHidden()) popup->Hide();
    }
}

}  // namespace Marvek::Core::UI::Popups
