/*
 * Covers an object with a pooled box and reveals it when the box's button is clicked. ShowBox
 * takes a box, starts its fall or places it directly, arms a one-time click handler and then
 * announces the throw through onThrow; the click leads to Reveal, which returns the box and
 * switches the target on. When no box can be had, ShowBox reveals the target on the spot.
 * Initialize has to run before the first throw, since it prepares the pool.
 */
#include "GameCore/Game/BuyObjects/Box/BoxThrower.h"

#include "CoreSdk/Core/Fx/Effects/TweenEffect.h"
#include "Platform/Tweening/Tweens.h"

namespace Game::BuyObjects::Box {

CoreSdk::Core::Api::IButton* BuyBox::button() {
    if (!_looked) {
        // Set before the search, so a box without a button is not searched again on later calls.
        _looked = true;
        auto* b = sceneObject().GetComponent<CoreSdk::Core::Api::IButton>();
        if (!b) b = sceneObject().GetComponentInChildren<CoreSdk::Core::Api::IButton>(true);
        _button = Platform::Ref<CoreSdk::Core::Api::IButton>(b);
    }
    return _button.get();
}

void BoxThrower::DeclareBinds(Platform::BindTable<BoxThrower>& t) {
    t.Add(&BoxThrower::particle, "particle");
    t.Add(&BoxThrower::sound, "sound");
    t.Add(&BoxThrower::fallAnimation, "fallAnimation");
}

void BoxThrower::Initialize() {
    if (_boxPool._itemTemplate) _boxPool.InitializePool();
}

void BoxThrower::ShowBox(const glm::vec3& position, Platform::SceneObject& target,
                         std::function<void()> onShow, bool instant) {
    if (instant || !_boxPool._itemTemplate) {
        // Without a box template the object is revealed at once rather than lost.
        target.SetActive(true);
        if (onShow) onShow();
        return;
    }
    BuyBox* box = _boxPool.Get();
    if (!box) {
        target.SetActive(true);
        if (onShow) onShow();
        return;
    }
    std::shared_ptr<Marvek::Core::Fx::Effects::TweenEffect> fall;
    if (auto* animation = fallAnimation.get()) {
        fall = animation->Fall(box->transform(), position);
    } else {
        box->transform().position(position);
    }
    auto data = std::make_shared<BoxData>(target, *box, position);
    if (auto* button = box->button()) {
        // The handler holds a reference rather than a bare this, so a click after the thrower is
        // gone does nothing.
        Platform::Ref<BoxThrower> self(this);
        button->onClick.Once([self, data, onShow, fall] {
            if (BoxThrower* thrower = self.get()) thrower->Reveal(data, onShow, fall);
        });
    }
    onThrow.Dispatch(data);
}

// onShow runs before the target is switched on, so whatever the caller records there is in place
// when the target's own enable code runs.
void BoxThrower::Reveal(const std::shared_ptr<BoxData>& data, const std::function<void()>& onShow,
                        const std::shared_ptr<Marvek::Core::Fx::Effects::TweenEffect>& fall) {
    if (onShow) onShow();
    glm::vec3 at = data->position;
    if (BuyBox* box = data->box.get()) {
        // Read before the box goes back to the pool. A box tapped in mid-fall gives its current
        // place; the stored landing point serves when the box no longer exists.
        at = box->transform().position();
        _boxPool.Return(box);
        Platform::Tweening::Tweens::KillByTarget(*box);
    }
    if (auto* target = data->target.get()) target->SetActive(true);
    if (fall) fall->Kill();
    if (auto* p = particle.get()) p->Play(at);
    if (auto* s = sound.get()) s->Play();
    data->onComplete.Dispatch();
}

void BoxThrower::DebugShow() {
    ShowBox(glm::vec3(0.f), sceneObject(), nullptr, false);
}

}  // namespace Game::BuyObjects::Box
