/*
 * Plays the spin of a perk card and shows its result. The card's view forwards each step to its
 * rotator, which turns the reel, schedules the rarity raises and has the rarity validator paint
 * them. A spin needs its calls in order: SetPreRotate hides the body and paints Fine,
 * RotateToConfig starts the reel and the raises, and OnRotationEnded brings the body back. The
 * line's growth and the raises carry the rotator's instance id as their tween id, so one Kill ends
 * them together. Widget references are tested before use, and a missing one just drops its part of
 * the effect.
 */
#include <glm/vec3.hpp>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeView.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeViewRarityValidator.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeViewRotator.h"
#include "Platform/Math/Random.h"
#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts {

using Configs::SelectableUpgradeConfigPtr;
using Platform::Ref;
using Platform::Tweening::Ease;
using Platform::Tweening::TweenId;
using Platform::Tweening::Tweens;
using Settings::Rarity;

namespace Views {

namespace {

constexpr float kLineGrowDuration = 0.35f;
constexpr float kEndDuration = 0.35f;
constexpr float kRollBgFadeDuration = 0.175f;
constexpr float kShakeStrength = 5.f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.f;

// The getter and setter go through a Ref at each call instead of holding the raw pointer, so a
// step that finds the group gone reads 0 and writes nothing.
Platform::Tweening::Tweener<float> FadeGroup(Platform::CanvasGroup& group, float to, float duration) {
    Ref<Platform::CanvasGroup> g(&group);
    return Tweens::Fade([g] { return g.get() ? g->alpha() : 0.f; },
                        [g](float a) {
                            if (Platform::CanvasGroup* p = g.get()) p->alpha(a);
                        },
                        to, duration)
        .SetTarget(group);
}

Platform::Tweening::Tweener<float> FadeGraphic(Platform::Graphic& graphic, float to, float duration) {
    Ref<Platform::Graphic> g(&graphic);
    return Tweens::FadeColor([g] { return g.get() ? g->color() : glm::vec4(0.f); },
                             [g](const glm::vec4& c) {
                                 if (Platform::Graphic* p = g.get()) p->color(c);
                             },
                             to, duration)
        .SetTarget(graphic);
}

void SetActive(const Ref<Platform::SceneObject>& o, bool on) {
    if (Platform::SceneObject* p = o.get()) p->SetActive(on);
}

void SetActive(const Ref<Platform::Graphic>& g, bool on) {
    if (Platform::Graphic* p = g.get()) p->sceneObject().SetActive(on);
}

}  // namespace

void SelectableUpgradeViewRarityValidator::SetRarity(Rarity rarity) {
    _rarity = rarity;
    std::shared_ptr<const Settings::SelectUpgradeSettings> settings =
        _settings ? _settings : Settings::SelectUpgradeSettings::data();
    // With no settings, or no record for this rarity, the values are those of a default
    // RarityVisualData, and they are still painted over whatever the widgets showed before.
    const Settings::RarityVisualData v =
        settings ? settings->GetRarityVisualData(rarity) : Settings::RarityVisualData{};
    if (Platform::Label* text = _rarityText.get()) text->text(v.title);
    if (Platform::Image* bg = _bgImage.get()) bg->sprite(v.bgIcon);
    if (Platform::Image* image = _rarityImage.get()) image->sprite(v.rarityBgIcon);
    if (Platform::ShapeImage* iconBg = _iconBgImage.get()) iconBg->color(v.baseColor);
    if (Platform::Graphic* line = _bgLineEffect.get()) line->color(v.effectColor);
    if (Platform::Graphic* outline = _outlineEffect.get()) outline->color(v.outlineColor);
    ShowStars(rarity);
}

void SelectableUpgradeViewRarityValidator::ShowStars(Rarity rarity) {
    const std::size_t shown = rarity == Rarity::Epic ? 3 : rarity == Rarity::Rare ? 2 : 1;
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (Platform::SceneObject* star = _stars[i].get()) star->SetActive(i < shown);
    }
}

SelectableUpgradeViewRotator::SelectableUpgradeViewRotator() = default;

void SelectableUpgradeViewRotator::Awake() {
    // Taken before any spin, because the normal end of a spin fades this background to alpha 0 and
    // needs the original colour to put back.
    if (Platform::ShapeImage* bg = _rollBG.get()) _rollBgColorDefault = bg->color();
}

void SelectableUpgradeViewRotator::SpawnItems(const std::vector<SelectableUpgradeConfigPtr>& configs) {
    UpgradeRollView2D* reel = _upgradeRollView2D.get();
    // The draw below needs at least one config to index, so an empty list leaves the slots as they
    // are.
    if (!reel || configs.empty()) return;
    for (const auto& ref : reel->slotPoints()) {
        UpgradeRollPointView* slot = ref.get();
        if (!slot) continue;
        // Each slot draws on its own, so a perk can appear in several slots and another in none.
        // The winning perk need not be drawn: the reel writes it into the landing slot when the
        // spin starts.
        const SelectableUpgradeConfigPtr& config = configs[Platform::Math::Random::Index(configs.size())];
        slot->SetConfig(config, config ? config->icon : std::string());
    }
}

void SelectableUpgradeViewRotator::Paint(Rarity rarity) {
    if (SelectableUpgradeViewRarityValidator* v = _rarityValidator.get()) v->SetRarity(rarity);
}

void SelectableUpgradeViewRotator::SetOverOff() {
    if (Platform::Image* over = _bgLineEffectOver.get()) over->sceneObject().SetActive(false);
}

void SelectableUpgradeViewRotator::SetPreRotate() {
    // A spin cut short without a skip (its popup hidden) may still have rarity raises pending;
    // killed, they paint their rarity, so they go before this spin paints its own.
    Tweens::Kill(TweenId(instanceId()));
    SetActive(_rollContainer, true);
    SetActive(_outlineEffect, true);
    if (Platform::CanvasGroup* body = _deactivateContainer.get()) body->sceneObject().SetActive(false);
    if (Platform::Transform* badge = _rarity.get()) badge->localPosition(_rarityLocalPosRotating);
    // Painted after the Kill above, whose callbacks may have just painted Rare or Epic.
    Paint(Rarity::Fine);
    if (Platform::Graphic* line = _bgLineEffect.get()) {
        line->sceneObject().SetActive(true);
        Platform::Transform& t = line->transform();
        // The line starts with no width and grows to full scale. The tween carries the shared id,
        // so a skip during the growth ends it too.
        t.localScale(glm::vec3(0.f, 1.f, 1.f));
        Tweens::Scale(t, glm::vec3(1.f), kLineGrowDuration)
            .SetUnscaled()
            .SetLink(sceneObject())
            .SetId(TweenId(instanceId()));
    }
}

void SelectableUpgradeViewRotator::RotateToConfig(SelectableUpgradeConfigPtr config, float duration,
                                                  float slowDownDuration, std::function<void()> onEnd) {
    _config = std::move(config);
    if (UpgradeRollView2D* reel = _upgradeRollView2D.get()) {
        // The target has to be set before Rotate, which works out the landing slot at once and
        // puts the target's perk there. Set later, the reel would stop on whatever that slot had
        // drawn.
        reel->SetTargetToRotateTo(_config, _config ? _config->icon : std::string());
        reel->Rotate(duration, slowDownDuration, std::move(onEnd));
    } else if (onEnd) {
        // A card without a reel ends on the next tween update, as a reel of no length would.
        Tweens::DelayedCall(0.f, std::move(onEnd), true).SetLink(sceneObject());
    }
    if (!_config) return;
    // An Epic perk passes both tests and is raised twice, a Rare one once, a Fine one not at all.
    // With the default 0.5 interval and 0.3 animation, the Rare raise runs from 0.5 to 0.8 s and
    // the Epic one from 1.3 to 1.6 s, which leaves one more interval between them. These delays do
    // not scale with the spin's duration.
    if (_config->rarity > Rarity::Fine) ChangeRarityWithDelay(Rarity::Rare, _changeRarityInterval);
    if (_config->rarity > Rarity::Rare)
        ChangeRarityWithDelay(Rarity::Epic, 2.f * _changeRarityInterval + _changeRarityAnimTime);
}

// Builds one raise as a sequence: wait, flash the overlay in, paint the new rarity at the flash's
// peak, flash it out. With an animation time of 0.3 each half takes 0.15 s, so a raise delayed by
// 0.5 changes the paint at 0.65 s.
void SelectableUpgradeViewRotator::ChangeRarityWithDelay(Rarity rarity, float delay) {
    const float h = _changeRarityAnimTime / 2.f;
    Ref<SelectableUpgradeViewRotator> self(this);
    auto sequence = Tweens::Sequence();
    sequence.AppendInterval(delay);
    sequence.AppendCallback([self] {
        SelectableUpgradeViewRotator* r = self.get();
        if (!r) return;
        r->onRarityUpgrade.Dispatch();
        // The overlay is reset when the raise starts, not when it is scheduled, because the Rare
        // and Epic raises of one spin share it and the first leaves it at full scale and switched
        // off.
        if (Platform::Image* over = r->_bgLineEffectOver.get()) {
            over->sceneObject().SetActive(true);
            over->color(glm::vec4(1.f, 1.f, 1.f, 0.f));
            over->transform().localScale(glm::vec3(0.f, 1.f, 1.f));
        }
        // The shake is a tween of its own, started from inside the callback, so it needs its own
        // unscaled and link settings; those of the sequence do not cover it.
        Tweens::ShakePosition(r->transform(), r->_changeRarityAnimTime, glm::vec3(kShakeStrength),
                              kShakeVibrato, kShakeRandomness)
            .SetUnscaled()
            .SetLink(r->sceneObject());
    });
    if (Platform::Image* over = _bgLineEffectOver.get()) {
        sequence.Append(
            Tweens::Scale(over->transform(), glm::vec3(1.f, 1.5f, 1.f), h).SetEase(Ease::OutBack));
        sequence.Join(FadeGraphic(*over, 0.3f, h));
    } else {
        // Without an overlay the same half is spent waiting, so the paint comes at the same moment
        // on every card.
        sequence.AppendInterval(h);
    }
    sequence.AppendCallback([self, rarity] {
        if (SelectableUpgradeViewRotator* r = self.get()) r->Paint(rarity);
    });
    if (Platform::Image* over = _bgLineEffectOver.get()) {
        sequence.Append(Tweens::Scale(over->transform(), glm::vec3(1.f), h));
        sequence.Join(FadeGraphic(*over, 0.f, h));
    } else {
        sequence.AppendInterval(h);
    }
    sequence.AppendCallback([self] {
        if (SelectableUpgradeViewRotator* r = self.get()) r->SetOverOff();
    });
    // Killed (a skip) or completed, the card shows the rarity it was raising to.
    sequence.SetUnscaled().SetLink(sceneObject()).SetId(TweenId(instanceId())).OnKill([self, rarity] {
        if (SelectableUpgradeViewRotator* r = self.get()) {
            r->Paint(rarity);
            r->SetOverOff();
        }
    });
}

// Ends a spin in one of two ways: a skip sets the final look within this call, a normal end
// animates towards it. Both start with the body active but transparent and the spin's effects off.
// RotateToConfig does not call this when the reel stops.
void SelectableUpgradeViewRotator::OnRotationEnded(bool killTween) {
    Platform::CanvasGroup* body = _deactivateContainer.get();
    if (body) {
        body->sceneObject().SetActive(true);
        body->alpha(0.f);
    }
    SetActive(_bgLineEffect, false);
    SetActive(_outlineEffect, false);

    if (killTween) {
        // The raises go first: their kill callbacks paint their rarities, and the paint at the end
        // of this branch has to come after them.
        Tweens::Kill(TweenId(instanceId()));
        if (UpgradeRollView2D* reel = _upgradeRollView2D.get()) reel->KillRotation();
        SetActive(_rollContainer, false);
        if (Platform::ShapeImage* bg = _rollBG.get()) bg->color(_rollBgColorDefault);
        if (Platform::Transform* badge = _rarity.get()) badge->localPosition(_rarityLocalPosNotRotating);
        if (body) body->alpha(1.f);
        // Killing an Epic card's two raises paints both Rare and Epic, so this last paint settles
        // the result whichever came second.
        if (_config) Paint(_config->rarity);
        return;
    }

    Ref<SelectableUpgradeViewRotator> self(this);
    auto sequence = Tweens::Sequence();
    if (Platform::Transform* badge = _rarity.get())
        sequence.Join(
            Tweens::LocalMove(*badge, _rarityLocalPosNotRotating, kEndDuration).SetEase(Ease::OutBack));
    if (body) sequence.Join(FadeGroup(*body, 1.f, kEndDuration).SetEase(Ease::OutCubic));
    // The background is gone after 0.175 s, half the time the body takes to appear.
    if (Platform::ShapeImage* bg = _rollBG.get()) sequence.Join(FadeGraphic(*bg, 0.f, kRollBgFadeDuration));
    // Runs after the longest of the joined tweens. The background gets its colour back once the
    // container is off, so the next spin does not start with it faded out.
    sequence.AppendCallback([self] {
        SelectableUpgradeViewRotator* r = self.get();
        if (!r) return;
        SetActive(r->_rollContainer, false);
        if (Platform::ShapeImage* bg = r->_rollBG.get()) bg->color(r->_rollBgColorDefault);
    });
    sequence.SetUnscaled().SetLink(sceneObject());
    // Sent as soon as the closing animation is set up, so listeners run while the body is still
    // fading in.
    onComplete.Dispatch();
}

}  // namespace Views

void SelectableUpgradeView::SpawnItems(const std::vector<SelectableUpgradeConfigPtr>& configs) {
    if (Views::SelectableUpgradeViewRotator* r = rotator()) r->SpawnItems(configs);
}

void SelectableUpgradeView::SetClickable(bool on) {
    if (Platform::Button* button = _button.get()) button->interactable(on);
}

void SelectableUpgradeView::SetPreRotate() {
    // The button stays off until OnRotationEnded, so each call here needs a matching one there, or
    // the card can no longer be clicked.
    SetClickable(false);
    if (Views::SelectableUpgradeViewRotator* r = rotator()) r->SetPreRotate();
}

void SelectableUpgradeView::RotateToConfig(SelectableUpgradeConfigPtr config, float duration,
                                           float slowDownDuration, std::function<void()> onEnd) {
    // Passes a copy, as the view and the rotator each keep the config; the move below must stay
    // after it.
    SetConfig(config);
    if (Views::SelectableUpgradeViewRotator* r = rotator()) {
        r->RotateToConfig(std::move(config), duration, slowDownDuration, std::move(onEnd));
    } else if (onEnd) {
        // With no rotator the end still arrives, and from a tween update rather than from inside
        // this call, so a caller that waits for it sees the same order as with a reel.
        Tweens::DelayedCall(0.f, std::move(onEnd), true).SetLink(sceneObject());
    }
}

void SelectableUpgradeView::SetConfig(SelectableUpgradeConfigPtr config) {
    _config = std::move(config);
    // A null config leaves the old icon and text in place, but Click then sends nothing.
    if (!_config) return;
    if (Platform::Image* icon = _icon.get()) icon->sprite(_config->icon);
    if (Platform::Label* description = _description.get()) description->text(_config->GetDescription());
}

void SelectableUpgradeView::OnRotationEnded(bool kill) {
    SetClickable(true);
    if (Views::SelectableUpgradeViewRotator* r = rotator()) r->OnRotationEnded(kill);
}

void SelectableUpgradeView::Click() {
    if (_config) onSelect.Dispatch(this, _config);
}

void SelectableUpgradeView::OnEnable() {
    Platform::Button* button = _button.get();
    // The second test keeps a repeated enable from adding a second listener, which would send
    // onSelect twice for one click.
    if (!button || _listening) return;
    _listener = button->onClick().Add(*this, [this] { Click(); });
    // Remembers the button that was actually subscribed to, so OnDisable removes the listener from
    // that one even if _button has been pointed elsewhere since.
    _listening = Ref<Platform::Button>(button);
}

void SelectableUpgradeView::OnDisable() {
    if (Platform::Button* button = _listening.get()) button->onClick().Remove(_listener);
    // Cleared so that the next OnEnable subscribes again.
    _listening = nullptr;
    _listener = -1;
}

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts
