/*
 * Deals and refreshes the talent cards of the collection, opens the info popup from a clicked
 * card, and shows or hides a notice when a draw is affordable. At switch-on
 * TalentsCollectionPresenter queues one tween callback per model; each takes a pooled card, fills
 * it through TalentCardView and listens to the model's onUpgrade. A later upgrade comes back
 * through OnUpgrade, which refreshes the model's card or turns a face-down one. Switch-off stops
 * the queue, drops the listeners and returns the cards.
 */
#include <algorithm>
#include <memory>

#include "CoreSdk/AutoBattlers/Talents/CardDrawNotification.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardInfoPopup.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardInfoPresenter.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardRarity.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardView.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsCollectionPresenter.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::AutoBattlers::Talents {

using Platform::Ref;
using SelectUpgrade::Settings::Rarity;

// ---- TalentCardRarity

TalentCardView* TalentCardRarity::view() {
    // The flag is set before the lookup, so a failed search is remembered too: an object without a
    // TalentCardView is searched once, not at each call.
    if (!_viewLookedUp) {
        _viewLookedUp = true;
        _view = Ref<TalentCardView>(sceneObject().GetComponent<TalentCardView>());
    }
    return _view.get();
}

void TalentCardRarity::SetRarity(Rarity rarity) {
    TalentCardView* card = view();
    Platform::Image* bg = card ? card->_bg.get() : nullptr;
    if (!bg) return;
    bg->sprite(rarity == Rarity::Epic ? _epicBg : rarity == Rarity::Rare ? _rareBg : _commonBg);
}

// ---- TalentCardView

int TalentCardView::stars() const {
    // Counted from the star objects, not from the number last given to SetStars: with three filled
    // slots, SetStars(5) makes this 3.
    return static_cast<int>(
        std::count_if(_stars.begin(), _stars.end(), [](const auto& s) { return s && s->activeSelf(); }));
}

// Stars are left as they are, so callers follow with SetStars; a reused card may still carry those
// of its last talent.
void TalentCardView::Initialize(std::shared_ptr<const SelectUpgrade::Configs::UpgradeConfig> config) {
    _config = std::move(config);
    if (auto* front = _front.get()) front->SetActive(true);
    if (auto* back = _back.get()) back->SetActive(false);
    if (!_config) return;
    if (auto* icon = _icon.get()) icon->sprite(_config->icon);
    if (auto* rarity = _cardRarity.get()) rarity->SetRarity(_config->rarity);
    if (auto* title = _title.get()) title->text(_config->upgradeName);
}

void TalentCardView::ShowBack() {
    // TalentCardInfoPresenter takes a null config as face down. Without this reset, a click on the
    // back would open the popup of the talent shown before.
    _config.reset();
    if (auto* front = _front.get()) front->SetActive(false);
    if (auto* back = _back.get()) back->SetActive(true);
}

void TalentCardView::SetStars(int n) {
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        // With n = 2, slots 0 and 1 go on; 0 or a negative n turns the whole row off. The index is
        // cast to int to keep the comparison signed, since an unsigned one would turn -1 into a
        // huge number and light the row.
        if (auto* star = _stars[i].get()) star->SetActive(static_cast<int>(i) < n);
    }
}

// ---- TalentCardInfoPopup

void TalentCardInfoPopup::Show(std::shared_ptr<const SelectUpgrade::Configs::UpgradeConfig> config) {
    if (!config) return;
    if (auto* card = _card.get()) card->Initialize(config);
    auto* manager = upgradeManager.get();
    // A model gives the text with the bonus of the copies owned, a count of 0 reading as one copy.
    // Without a model the config's description is shown unformatted.
    TalentModel* model = manager ? manager->GetModel(config->id) : nullptr;
    if (auto* description = _description.get())
        description->text(model ? model->GetDescription(model->count(), kValueColor) : config->description);
    Show();
}

// ---- TalentCardInfoPresenter

TalentCardView* TalentCardInfoPresenter::view() {
    if (!_viewLookedUp) {
        _viewLookedUp = true;
        _view = Ref<TalentCardView>(sceneObject().GetComponent<TalentCardView>());
    }
    return _view.get();
}

void TalentCardInfoPresenter::OnEnable() {
    auto* button = _button.get();
    // An id of 0 or more means the listener is already on, so a repeated enable does not make one
    // click count twice.
    if (!button || _clickId >= 0) return;
    _clickId = button->onClick().Add(*this, [this] { OnClick(); });
    _listened = _button;
}

void TalentCardInfoPresenter::OnDisable() {
    // The id belongs to the button that issued it, so removal goes through _listened even if
    // _button was reassigned in between.
    if (auto* button = _listened.get(); button && _clickId >= 0) button->onClick().Remove(_clickId);
    _clickId = -1;
    _listened = nullptr;
}

void TalentCardInfoPresenter::OnClick() {
    TalentCardView* card = view();
    if (!card || !card->config()) return;
    auto* storage = CoreSdk::Core::Modules::Get<Marvek::Core::UI::Popups::PopupStorage>();
    auto* popup = storage ? storage->Get<TalentCardInfoPopup>() : nullptr;
    if (!popup) return;
    // The card's config is one of the catalogue's: hand it over shared.
    auto* manager = popup->upgradeManager.get();
    TalentModel* model = manager ? manager->GetModel(card->config()->id) : nullptr;
    if (model) popup->Show(model->config());
}

// ---- TalentsCollectionPresenter

void TalentsCollectionPresenter::Initialize() {
    // TakeCard tests the same template, so without one the pool is neither built nor asked for a
    // card.
    if (_cardPool._itemTemplate) _cardPool.InitializePool();
}

TalentCardView* TalentsCollectionPresenter::TakeCard(int& siblingIndex) {
    if (!_cardPool._itemTemplate) return nullptr;
    TalentCardView* card = _cardPool.Get();
    if (!card) return nullptr;
    Platform::Transform& t = card->transform();
    // A reused card can come back with the pose of its last use, so rotation and position are
    // reset even when no grid is set.
    t.localRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    t.localPosition(glm::vec3(0.f));
    if (_columns > 0) {
        // With 3 columns, index 7 gives column 1 and row 2: one cell to the right and two down,
        // since y decreases with each row.
        const int column = siblingIndex % _columns;
        const int row = siblingIndex / _columns;
        t.localPosition(
            glm::vec3(static_cast<float>(column) * _cellSize.x, -static_cast<float>(row) * _cellSize.y, 0.f));
    }
    // The index moves on only when a card was obtained, so a skipped deal leaves no gap in the
    // grid.
    t.SetSiblingIndex(siblingIndex++);
    return card;
}

void TalentsCollectionPresenter::Actualize(const CardData& data) {
    TalentModel* model = data.model.get();
    TalentCardView* card = data.card.get();
    if (!model || !card) return;
    if (model->count() <= 0) {
        card->ShowBack();
    } else {
        card->Initialize(model->config());
    }
    card->SetStars(model->count());
}

void TalentsCollectionPresenter::AddCard(TalentModel& model, TalentCardView& card) {
    CardData data{Ref<TalentModel>(&model), Ref<TalentCardView>(&card)};
    Actualize(data);
    // From here the card belongs to _usedCards. A turned card has already left _unavailableCards,
    // so switch-off returns it to the pool once.
    _usedCards.push_back(data);
    // A model that was face down listens already.
    const bool listening = std::any_of(_subscribed.begin(), _subscribed.end(),
                                       [&model](const auto& m) { return m.get() == &model; });
    if (!listening) {
        model.onUpgrade.On(this, &TalentsCollectionPresenter::OnUpgrade);
        _subscribed.emplace_back(&model);
    }
}

void TalentsCollectionPresenter::OnActivate() {
    auto* manager = upgradeManager.get();
    if (!manager) return;
    // A deal still running from an earlier switch-on is stopped first; otherwise two sequences
    // would deal cards side by side.
    Platform::Tweening::Tweens::Kill(Platform::Tweening::TweenId(instanceId()));
    Ref<TalentsCollectionPresenter> self(this);
    auto sequence = Platform::Tweening::Tweens::Sequence();
    // The callbacks run after this method has returned, so they share the counter on the heap; a
    // local int would be gone by then.
    auto sibling = std::make_shared<int>(0);
    std::vector<Ref<TalentModel>> owned;
    std::vector<Ref<TalentModel>> unowned;
    // The split is made once, at switch-on, and keeps catalogue order within both groups. Counts
    // can change before a card's turn comes, which is why the second loop tests again.
    for (const auto& m : manager->models()) (m->count() > 0 ? owned : unowned).emplace_back(m.get());
    for (const auto& m : owned) {
        sequence.AppendCallback([self, m, sibling] {
            // The screen or the model may be gone when the delayed callback runs, so both
            // references are resolved here rather than when it is queued.
            TalentsCollectionPresenter* s = self.get();
            TalentModel* model = m.get();
            if (!s || !model) return;
            if (TalentCardView* card = s->TakeCard(*sibling)) s->AddCard(*model, *card);
        });
        // The interval follows the callback, so the first card appears without a wait; at a delay
        // of 0.1 the fifth comes after about 0.4 seconds.
        sequence.AppendInterval(_cardShowDelay);
    }
    for (const auto& m : unowned) {
        sequence.AppendCallback([self, m, sibling] {
            TalentsCollectionPresenter* s = self.get();
            TalentModel* model = m.get();
            if (!s || !model) return;
            TalentCardView* card = s->TakeCard(*sibling);
            if (!card) return;
            // Won since the screen came on: dealt face up, not as a face-down card.
            if (model->count() > 0) {
                s->AddCard(*model, *card);
                return;
            }
            card->ShowBack();
            card->SetStars(0);
            // The card is stored without its model: face-down cards look alike, so OnUpgrade may
            // turn whichever comes first.
            s->_unavailableCards.emplace_back(card);
            model->onUpgrade.On(s, &TalentsCollectionPresenter::OnUpgrade);
            s->_subscribed.emplace_back(model);
        });
        sequence.AppendInterval(_cardShowDelay);
    }
    // This is the id that the Kill calls here and in OnDeactivate look for; without it a running
    // deal could not be stopped.
    sequence.SetId(Platform::Tweening::TweenId(instanceId())).SetLink(sceneObject());
}

void TalentsCollectionPresenter::OnUpgrade(TalentModel* model) {
    if (!model) return;
    for (const CardData& data : _usedCards) {
        const TalentModel* shown = data.model.get();
        // A model that already has a face-up card ends here, so further copies change its stars
        // and use up no face-down card.
        if (shown && shown->id() == model->id()) {
            Actualize(data);
            return;
        }
    }
    // A talent won while its card was face down, or before its card was dealt: the first
    // face-down card turns.
    while (!_unavailableCards.empty()) {
        Ref<TalentCardView> card = _unavailableCards.front();
        // The card leaves the list before AddCard takes it. A reference whose card no longer
        // exists is dropped and the next one is tried.
        _unavailableCards.erase(_unavailableCards.begin());
        if (TalentCardView* c = card.get()) {
            AddCard(*model, *c);
            return;
        }
    }
}

void TalentsCollectionPresenter::OnDeactivate() {
    // The deal has to stop before the cards go back, or a pending callback could take a card and
    // subscribe again on a screen that is off.
    Platform::Tweening::Tweens::Kill(Platform::Tweening::TweenId(instanceId()));
    for (const auto& m : _subscribed) {
        if (TalentModel* model = m.get()) model->onUpgrade.Off(this, &TalentsCollectionPresenter::OnUpgrade);
    }
    _subscribed.clear();
    for (const CardData& data : _usedCards) {
        if (TalentCardView* card = data.card.get()) _cardPool.Return(card);
    }
    for (const auto& c : _unavailableCards) {
        if (TalentCardView* card = c.get()) _cardPool.Return(card);
    }
    _usedCards.clear();
    _unavailableCards.clear();
}

// ---- CardDrawNotification

void CardDrawNotification::OnActivate() {
    // The currency is remembered in _listened, which both blocks a second subscription and lets
    // switch-off detach from the same object if the field has changed.
    if (auto* c = currency.get(); c && !_listened) {
        c->onChange().On(this, &CardDrawNotification::OnChange);
        _listened = currency;
    }
    if (auto* b = _drawButton.get(); b && !_listenedButton) {
        // The balance alone is not enough: a draw also raises the draw count, which picks the
        // price. onDrawn goes out after that, so the comparison uses the next price.
        b->onDrawn.On(this, &CardDrawNotification::Actualize);
        _listenedButton = _drawButton;
    }
    Actualize();
}

void CardDrawNotification::OnDeactivate() {
    if (auto* c = _listened.get()) c->onChange().Off(this, &CardDrawNotification::OnChange);
    _listened = nullptr;
    if (auto* b = _listenedButton.get()) b->onDrawn.Off(this, &CardDrawNotification::Actualize);
    _listenedButton = nullptr;
}

void CardDrawNotification::Actualize() {
    auto* view = _view.get();
    if (!view) return;
    auto* button = _drawButton.get();
    if (button && button->HaveEnoughToDraw()) {
        view->Show(*this);
    } else {
        view->Hide(*this);
    }
}

}  // namespace CoreSdk::AutoBattlers::Talents
