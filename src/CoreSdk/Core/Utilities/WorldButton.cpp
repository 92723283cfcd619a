/*
 * Turns world taps into button clicks, held back by two independent locks. OnActivate clears the
 * interactable flag for a delay, while the container that buttons join in OnAwake adds senders to
 * each blocker. Update needs both locks open, so UnBlock does not cut an activation delay short.
 */
#include "CoreSdk/Core/Utilities/WorldButton.h"

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Utilities/WorldButtonsContainer.h"
#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::Core::Utilities {

void WorldButtonsContainer::Add(WorldButton& button) {
    _buttons.emplace_back(&button);
}

void WorldButtonsContainer::Block(const Platform::Object& sender) {
    for (auto& b : _buttons) {
        // The list holds Refs and keeps its entries, so one that no longer resolves to a button is
        // skipped.
        if (WorldButton* button = b.get()) button->blocker.Add(sender);
    }
}

void WorldButtonsContainer::UnBlock(const Platform::Object& sender) {
    for (auto& b : _buttons) {
        if (WorldButton* button = b.get()) button->blocker.Remove(sender);
    }
}

void WorldButton::OnAwake() {
    if (auto* container = Modules::Get<WorldButtonsContainer>()) container->Add(*this);
}

void WorldButton::OnActivate() {
    // Written as a negated comparison so that a NaN delay also returns here.
    if (!(_activateDelay > kMinActivateDelay)) return;
    interactable(false);
    // A call left from an earlier activation must not unlock the button before this delay ends.
    Platform::Tweening::Tweens::Kill(Platform::Tweening::TweenId(this));
    // The callback captures a Ref instead of a raw pointer and tests it before unlocking.
    Platform::Tweening::Tweens::DelayedCall(_activateDelay,
                                            [self = Platform::Ref<WorldButton>(this)] {
                                                if (WorldButton* me = self.get()) me->interactable(true);
                                            })
        .SetId(Platform::Tweening::TweenId(this))
        .SetLink(sceneObject());
}

void WorldButton::Update() {
    if (!interactable() || blocker.isBlocked()) return;
    if (!_tap) _tap = &WorldTap::current();
    if (_tap->target() != &sceneObject()) return;
    onClick.Dispatch();
    events.Invoke();
}

}  // namespace CoreSdk::Core::Utilities
