/*
 * Turns the damage and heal signals of a bar's health module into floating numbers. Awake prepares
 * the pool, enabling subscribes, and each signal formats its amount and passes it to ShowText.
 * That takes an item, resets it and runs one tween sequence, whose completion returns the item to
 * the pool.
 */
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarDamageView.h"

#include <cmath>

#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarBase.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Math/Random.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Label.h"

namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar {

using GameCore::Game::Scripts::Combat::Characters::Modules::HealthModule;
using Platform::Ref;
using Platform::Tweening::Tweens;

Platform::CanvasGroup* HealthBarDamageItem::canvasGroup() {
    if (!_canvasGroupCashed)
        _canvasGroupCashed = Ref<Platform::CanvasGroup>(sceneObject().GetComponent<Platform::CanvasGroup>());
    return _canvasGroupCashed.get();
}

std::string HealthBarDamageView::DamageText(float amount) {
    return "-" + std::to_string(static_cast<long long>(std::round(amount)));
}

std::string HealthBarDamageView::HealText(float amount) {
    // Rounded to a whole number before the sign is added: 7.5 gives "+8" and 0.4 gives "+0".
    return "+" + std::to_string(static_cast<long long>(std::round(amount)));
}

void HealthBarDamageView::Awake() {
    if (_itemsPool._itemTemplate) _itemsPool.InitializePool();
}

void HealthBarDamageView::OnEnable() {
    HealthBarBase* bar = _healthBar.get();
    HealthModule* health = bar ? bar->health() : nullptr;
    if (!health || _subscribed) return;
    health->onDamage.On(this, &HealthBarDamageView::OnDamage);
    health->onHeal.On(this, &HealthBarDamageView::OnHeal);
    // Held as a plain Object, which is why OnDisable casts it back to HealthModule.
    _subscribed = Ref<Platform::Object>(health);
}

void HealthBarDamageView::OnDisable() {
    // The cast gives null for an empty ref too, so disabling without a subscription detaches
    // nothing.
    if (auto* health = dynamic_cast<HealthModule*>(_subscribed.get())) {
        health->onDamage.Off(this, &HealthBarDamageView::OnDamage);
        health->onHeal.Off(this, &HealthBarDamageView::OnHeal);
    }
    _subscribed = nullptr;
}

void HealthBarDamageView::OnDamage(float amount) {
    ShowText(DamageText(amount), _damageColor);
}

void HealthBarDamageView::OnHeal(float amount) {
    ShowText(HealText(amount), _healColor);
}

void HealthBarDamageView::ShowText(const std::string& text, const glm::vec4& color) {
    if (!_itemsPool._itemTemplate) return;
    HealthBarDamageItem* item = _itemsPool.Get();
    if (!item) return;
    Platform::CanvasGroup* group = item->canvasGroup();
    // A reused item may carry any alpha from its last run, so it is made invisible before it moves
    // and changes text.
    if (group) group->alpha(0.f);
    // Replaces the whole local position, which also undoes the previous run's move; the random x
    // keeps numbers in quick succession from stacking exactly.
    item->transform().localPosition(
        {Platform::Math::Random::Range(_xSpawnRange.x, _xSpawnRange.y), 0.f, 0.f});
    if (Platform::Label* label = item->text()) {
        label->text(text);
        label->color(color);
    }
    Ref<HealthBarDamageView> self(this);
    Ref<HealthBarDamageItem> itemRef(item);
    auto sequence = Tweens::Sequence();
    if (group) {
        Ref<Platform::CanvasGroup> g(group);
        auto getter = [g] { return g ? g->alpha() : 0.f; };
        auto setter = [g](float a) {
            if (auto* c = g.get()) c->alpha(a);
        };
        sequence.Append(Tweens::To<float>(getter, setter, 1.f, kFadeDuration));
        // With the defaults the fade-in ends at 0.35 s, the hold lasts 0.3 s and the fade-out runs
        // from 0.65 s to 1 s. The clamp drops the hold when the life time is shorter than one
        // fade.
        sequence.AppendInterval(std::max(_lifeTime - kFadeDuration, 0.f));
        sequence.Append(Tweens::To<float>(getter, setter, 0.f, kFadeDuration));
    }
    // Inserted at a fixed time, not appended, so the move runs alongside the hold and fade-out:
    // 0.35 s to 1 s by default. It is also the sequence's only member when the item has no canvas
    // group.
    sequence.Insert(kFadeDuration, Tweens::LocalMove(item->transform(), _moveOffset, _lifeTime)
                                       .SetEase(Platform::Tweening::Ease::InCubic));
    // The move is the longest member (it ends at 0.35 s + the life time): its end is the sequence's.
    sequence.OnComplete([self, itemRef] {
        auto* s = self.get();
        auto* i = itemRef.get();
        // The pool is a member of the view, so the return needs the view as well as the item to be
        // still there.
        if (s && i) s->_itemsPool.Return(i);
    });
    sequence.SetLink(sceneObject());
}

}  // namespace CoreSdk::AutoBattlers::Combat::Views::HealthBar
