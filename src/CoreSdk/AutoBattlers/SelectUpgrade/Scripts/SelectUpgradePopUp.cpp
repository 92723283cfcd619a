/*
 * Runs a perk selection from show to pick. A show starts a roll: the selector settles one rarity,
 * an intro sequence grows the captions and cards, and its last step sets the reels spinning. The
 * spin ends when the last reel stops, on a skip, or when a hide or a new roll replaces it. A pick
 * is counted, announced and hides the popup, with the closing signal sent afterwards. A roll
 * number ties late reel callbacks to the roll that made them.
 */
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"

#include <glm/vec3.hpp>

#include "CoreSdk/AutoBattlers/SelectUpgrade/RewardSelector.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeView.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeManager.h"
#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Currencies/CurrencyDisplay.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Tools/Haptic/IHapticService.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts {

using Configs::SelectableUpgradeConfigPtr;
using Platform::Ref;
using Platform::Tweening::Ease;
using Platform::Tweening::Tweens;
using Settings::Rarity;

SelectUpgradePopUp::SelectUpgradePopUp() {
    // The selection is made while the game is paused.
    isIndependentTweensUpdate = true;
}
SelectUpgradePopUp::~SelectUpgradePopUp() = default;

void SelectUpgradePopUp::DeclareBinds(Platform::BindTable<SelectUpgradePopUp>& t) {
    t.Add(&SelectUpgradePopUp::currencyDisplay, "currencyDisplay");
    t.Add(&SelectUpgradePopUp::hapticService, "hapticService");
    t.Add(&SelectUpgradePopUp::analytics, "analytics");
}

bool SelectUpgradePopUp::CanShow() const {
    if (!isHidden() || showBlocker.isBlocked()) return false;
    // A missing storage does not hold the popup back, while a missing selector does, since nothing
    // could be rolled.
    const Marvek::Core::UI::Popups::PopupStorage* storage = popupStorage.get();
    if (storage && !storage->CanShow(*this)) return false;
    const RewardSelector* selector = _raritySelector.get();
    return selector && selector->HasAnyReward();
}

void SelectUpgradePopUp::Show() {
    if (!CanShow()) return;
    // A show that cuts a pick's hide short: the pick takes effect now, before the new roll.
    if (_closing) Close();
    TypePopup::Show();
}

void SelectUpgradePopUp::Close() {
    // Cleared before the dispatch: a subscriber that shows the popup again would otherwise make
    // Show call Close a second time.
    _closing = false;
    onClosed.Dispatch();
}

void SelectUpgradePopUp::OnShowStart() {
    TypePopup::OnShowStart();
    StartRotate();
}

void SelectUpgradePopUp::OnHideStart() {
    TypePopup::OnHideStart();
    // The roll is over with the popup: a late reel end must not raise the display again.
    _intro.Kill();
    ++_roll;
    if (auto* display = currencyDisplay.get()) display->ReturnSortOrder(*this);
    SetSkipButton(false);
    // A spin cut short by the hide still owes its end signal. The flag drops first, so that
    // neither Skip nor a late reel sends it again.
    if (_rotating) {
        _rotating = false;
        onRotateEnd.Dispatch();
    }
}

void SelectUpgradePopUp::OnHideComplete() {
    TypePopup::OnHideComplete();
    if (auto* display = currencyDisplay.get()) display->ReturnSortOrder(*this);
    if (_closing) Close();
}

void SelectUpgradePopUp::OnStart() {
    const auto* manager = Core::Modules::Modules::Get<SelectableUpgradeManager>();
    if (!manager) return;
    for (const auto& view : _upgradeViews) {
        if (SelectableUpgradeView* v = view.get()) v->SpawnItems(manager->allConfigs);
    }
}

void SelectUpgradePopUp::OnAfterStart() {
    _awaitedRolls = rollsOnStart.Value();
    if (_awaitedRolls < 1) return;
    Ref<SelectUpgradePopUp> self(this);
    Tweens::DelayedCall(kRollsOnStartDelay, [self] {
        // Show asks CanShow again at this moment; if the popup is open or held back by then, this
        // selection is dropped and not retried.
        if (SelectUpgradePopUp* p = self.get()) p->Show();
    }).SetLink(sceneObject());
}

// May be called repeatedly with the same value: the listener id, -1 while there is none, lets the
// click be added once and removed once, although a spin's end and the next roll both hide the
// button.
void SelectUpgradePopUp::SetSkipButton(bool shown) {
    Platform::Button* button = _skipButton.get();
    if (!button) return;
    button->sceneObject().SetActive(shown);
    if (shown && _skipListener < 0) {
        _skipListener = button->onClick().Add(*this, [this] { Skip(); });
    } else if (!shown && _skipListener >= 0) {
        button->onClick().Remove(_skipListener);
        _skipListener = -1;
    }
}

bool SelectUpgradePopUp::CanRotate() const {
    const RewardSelector* selector = _raritySelector.get();
    return selector && selector->HasAnyReward();
}

void SelectUpgradePopUp::StartRotate() {
    if (auto* display = currencyDisplay.get()) display->ReturnSortOrder(*this);
    SetSkipButton(false);
    RewardSelector* selector = _raritySelector.get();
    if (!selector) return;
    // Refills the pool before the rarity is chosen, so perks that an earlier roll put on cards can
    // be offered again.
    selector->ResetRandom();
    const std::optional<Rarity> offered = selector->GetRarityToOffer();
    if (!offered) {
        // Nothing can execute any more (a re-roll after the last perk went): nothing to choose.
        Hide();
        return;
    }
    const Rarity rarity = *offered;
    // Only the number is kept; Rotate draws the perks themselves. If two perks of the rarity can
    // execute, count is 2: cards 0 and 1 are used and card 2 is switched off.
    const int count = static_cast<int>(selector->GetRewards(3, rarity).size());

    // A new roll replaces a running one.
    _intro.Kill();
    ++_roll;
    if (_rotating) {
        _rotating = false;
        onRotateEnd.Dispatch();
    }

    Ref<SelectUpgradePopUp> self(this);
    _intro = Tweens::Sequence();
    // The sequence's first step: whatever the later steps grow is put at scale 0, and cards past
    // `count` are switched off.
    _intro.AppendCallback([self, count] {
        SelectUpgradePopUp* p = self.get();
        if (!p) return;
        if (auto* title = p->_title.get()) title->transform().localScale(glm::vec3(0.f));
        if (auto* select = p->_select.get()) select->transform().localScale(glm::vec3(0.f));
        for (std::size_t i = 0; i < p->_upgradeViews.size(); ++i) {
            SelectableUpgradeView* view = p->_upgradeViews[i].get();
            if (!view) continue;
            const bool used = static_cast<int>(i) < count;
            view->sceneObject().SetActive(used);
            if (!used) continue;
            view->transform().localScale(glm::vec3(0.f));
            view->SetPreRotate();
        }
        if (auto* reroll = p->_rerollButton.get()) reroll->sceneObject().SetActive(false);
    });
    if (auto* title = _title.get())
        _intro.Append(
            Tweens::Scale(title->transform(), glm::vec3(1.f), kScaleInDuration).SetEase(Ease::OutBack));
    if (auto* select = _select.get())
        _intro.Append(
            Tweens::Scale(select->transform(), glm::vec3(1.f), kScaleInDuration).SetEase(Ease::OutBack));
    // Every card grows together after the caption, shown or not.
    const float cardsAt = _intro.Duration();
    // With both captions present cardsAt is 0.35 + 0.35 = 0.7 s and the intro lasts 1.05 s.
    // Inserting at one shared time lets the cards grow side by side, where Append would queue
    // them.
    for (const auto& view : _upgradeViews) {
        if (SelectableUpgradeView* v = view.get())
            _intro.Insert(
                cardsAt,
                Tweens::Scale(v->transform(), glm::vec3(1.f), kScaleInDuration).SetEase(Ease::OutBack));
    }
    // Appended last, so the reels start only after the cards have grown. The popup is looked up
    // again because it may be gone by then.
    _intro.AppendCallback([self, rarity, count] {
        if (SelectUpgradePopUp* p = self.get()) p->Rotate(rarity, count);
    });
    _intro.SetUnscaled().SetLink(sceneObject());
}

// Lets go of the cards of the previous roll, including those the new one leaves unused, before
// Rotate subscribes its own. After a pick, further picks stay refused until this runs at the end
// of the next intro.
void SelectUpgradePopUp::ResetSelection() {
    _selectionEnded = false;
    for (const auto& view : _upgradeViews) {
        if (SelectableUpgradeView* v = view.get()) v->onSelect.Off(this, &SelectUpgradePopUp::OnSelect);
    }
}

void SelectUpgradePopUp::Rotate(Rarity rarity, int count) {
    ResetSelection();
    RewardSelector* selector = _raritySelector.get();
    if (!selector) return;
    _stoppedReels = 0;
    _reelsCount = count;
    const std::uint64_t roll = _roll;
    const float t = selector->GetRotationTime(rarity);
    SetSkipButton(true);
    // Set, like the counters, before the first reel starts: OnReelEnded ignores an end that
    // arrives while this is false.
    _rotating = true;
    onRotateStart.Dispatch();
    Ref<SelectUpgradePopUp> self(this);
    for (int i = 0; i < count && i < static_cast<int>(_upgradeViews.size()); ++i) {
        SelectableUpgradeView* view = _upgradeViews[static_cast<std::size_t>(i)].get();
        if (!view) continue;
        view->sceneObject().SetActive(true);
        // Each draw marks its perk as on a card, so two cards of a roll never share one. The
        // result is null if no perk of the rarity is left to draw, and OnSelect ignores a null
        // config.
        SelectableUpgradeConfigPtr config = selector->GetReward(rarity);
        // Reels stop one after another: with the default times, three Fine cards get 0.75, 1.25
        // and 1.75 s before the slow-down.
        view->RotateToConfig(config, t + _stopRollsInterval * static_cast<float>(i), _slowDownTime,
                             [self, roll] {
                                 if (SelectUpgradePopUp* p = self.get()) p->OnReelEnded(roll);
                             });
        view->onSelect.On(this, &SelectUpgradePopUp::OnSelect);
    }
}

void SelectUpgradePopUp::OnReelEnded(std::uint64_t roll) {
    // If roll 4 is replaced while it spins, _roll becomes 5 and the callbacks that captured 4 no
    // longer count. After a skip the number is unchanged, so the _rotating test stops them
    // instead.
    if (roll != _roll || !_rotating) return;
    if (++_stoppedReels >= _reelsCount) OnRotationEnded(false);
}

void SelectUpgradePopUp::Skip() {
    if (_rotating) OnRotationEnded(true);
}

void SelectUpgradePopUp::OnRotationEnded(bool skip) {
    SetSkipButton(false);
    // Cleared before the views are told to stop: a reel end reported meanwhile then fails the test
    // in OnReelEnded, and the end signal goes out once.
    _rotating = false;
    for (const auto& view : _upgradeViews) {
        if (SelectableUpgradeView* v = view.get()) v->OnRotationEnded(skip);
    }
    // The raised order lasts until the next roll or hide, which both give it back; a hidden popup
    // must not raise it.
    if (auto* display = currencyDisplay.get(); display && !isHidden()) display->OverrideSortOrder(*this);
    onRotateEnd.Dispatch();
}

void SelectUpgradePopUp::OnSelect(SelectableUpgradeView* view, const SelectableUpgradeConfigPtr& config) {
    // The first pick wins: a second card of the same roll, or a click while the popup is hidden,
    // has no effect.
    if (_selectionEnded || isHidden() || !config) return;
    if (auto* haptic = hapticService.get()) haptic->Selection();
    _selectionEnded = true;
    // The use is counted before the signals below, so their subscribers already find this pick
    // included.
    if (RewardSelector* selector = _raritySelector.get()) selector->Select(*config);
    if (auto* a = analytics.get()) {
        // One pick is sent under two names; for the id AllyDamage they are
        // "Perks_AllyDamage_Select" and "Perks:AllyDamage_Select".
        a->SendDesignEvent("Perks_" + config->id + "_Select");
        a->SendDesignEvent("Perks:" + config->id + "_Select");
    }
    // Held by value: a subscriber may start a new roll that replaces the card's config.
    const SelectableUpgradeConfigPtr picked = config;
    // Must be set before the signals and Hide: a hide that completes, or a show that cuts it
    // short, sends onClosed only if it finds this flag.
    _closing = true;
    onSelect.Dispatch(picked);
    onSelectView.Dispatch(view, picked);
    Hide();
}

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts
