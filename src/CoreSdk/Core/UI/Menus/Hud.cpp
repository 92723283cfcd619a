/*
 * Fades the registered items together, with one hold per sender deciding whether they may be
 * visible. Hide and Show update the holds in _showBlocker first and then start a fade through
 * FadeAll.
 */
#include "CoreSdk/Core/UI/Menus/Hud.h"

#include <algorithm>

#include "CoreSdk/Core/UI/Menus/HudItem.h"
#include "CoreSdk/Core/Utilities/TweenShortcuts.h"
#include "Platform/Core/SceneObject.h"

namespace Marvek::Core::UI::Menus {

using Marvek::Core::Utilities::TweenShortcuts;
using Platform::Tweening::TweenId;

void Hud::Hide(const Platform::Object& sender) {
    // The hold is recorded before the early return, so a second sender counts even when the HUD is
    // already hidden. If A and B both hide it, Show from A changes nothing visible and Show from B
    // fades it in.
    _showBlocker.Add(sender);
    if (_isHide) return;
    _isHide = true;
    FadeAll(false);
}

void Hud::Show(const Platform::Object& sender) {
    _showBlocker.Remove(sender);
    if (_showBlocker.isBlocked()) return;
    _isHide = false;
    FadeAll(true);
}

void Hud::Add(HudItem& item) {
    const Platform::ObjectId id = item.instanceId();
    if (std::any_of(_items.begin(), _items.end(),
                    [id](const Platform::Ref<HudItem>& i) { return i.id() == id; }))
        return;
    _items.emplace_back(&item);
}

void Hud::FadeAll(bool in) {
    for (const auto& ref : _items) {
        HudItem* item = ref.get();
        Platform::CanvasGroup* group = item ? item->canvasGroup() : nullptr;
        // Items that are gone or have no canvas group are passed over; their entries stay in the
        // list.
        if (!group) continue;
        auto fade = in ? TweenShortcuts::FadeIn(*group, kFadeDuration)
                       : TweenShortcuts::FadeOut(*group, kFadeDuration);
        const TweenId id(group->instanceId());
        fade.SetId(id);
    }
}

void Hud::OnDestroy() {
    _showBlocker.Dispose();
}

}  // namespace Marvek::Core::UI::Menus
