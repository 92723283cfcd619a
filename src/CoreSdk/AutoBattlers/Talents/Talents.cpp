/*
 * Keeps the saved copy count of each talent, sells draws of new copies and applies the owned ones.
 * TalentsManager builds the models from the collection asset, and the drawing code works on that
 * list, so it has to be initialized before a draw. A click runs DrawTalentButton::Draw, which
 * checks, takes the price and calls TalentDrawer::Draw; that rolls, lets Pick choose a model and
 * calls its Upgrade, which saves and then signals. The popup opens last and only displays what was
 * already granted.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "CoreSdk/AutoBattlers/Talents/DrawTalentButton.h"
#include "CoreSdk/AutoBattlers/Talents/TalentCardDrawPopup.h"
#include "CoreSdk/AutoBattlers/Talents/TalentDrawer.h"
#include "CoreSdk/AutoBattlers/Talents/TalentModel.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Saves/SavePaths.h"
#include "CoreSdk/Core/Saves/SaveValueRanges.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Random.h"

namespace CoreSdk::AutoBattlers::Talents {

static_assert(TalentModel::kMaxCount == Marvek::Core::Saves::kSavedTalentCountMax,
              "a saved count above the most copies is damaged");

using Marvek::Core::Extentions::TextFormatter;
using Marvek::Core::Utilities::SavePaths;
using SelectUpgrade::Settings::Rarity;

// The parameter is moved from by the time the save property is built, so the id is read through
// _config. This relies on _config being declared first, and on a config that is not null.
TalentModel::TalentModel(SelectUpgrade::Configs::SelectableUpgradeConfigPtr config)
    : _config(std::move(config)), _countProperty(_config->id, SavePaths::gameFolder() + "Talents.save", 0) {}

int TalentModel::count() const {
    // The clamp works on each read and does not rewrite the file: a saved 7 reads as 3, a saved -2
    // as 0.
    return std::clamp(_countProperty.value(), 0, kMaxCount);
}

void TalentModel::Upgrade() {
    // Saving comes before the signal, so listeners that call count() see the new number. At 3
    // copies the count stays 3, yet onUpgrade is still sent.
    _countProperty.value(std::min(count() + 1, kMaxCount));
    onUpgrade.Dispatch(this);
}

void TalentModel::Apply() {
    if (!_config->executor) return;
    for (int i = 0; i < count(); ++i) _config->executor->Execute(*this);
}

std::string TalentModel::GetDescription(int buffsCount, const std::string& colorHex) const {
    // A talent with no copies is described as if one were owned. For a buff value of 5, counts 0
    // and 1 format 5, and count 3 formats 15.
    const int m = buffsCount >= 2 ? buffsCount : 1;
    std::vector<std::string> values;
    if (_config->executor) {
        for (const FloatModifier& modifier : _config->executor->GetModifiers()) {
            const float v = TextFormatter::ToBuffValue(modifier);
            values.push_back("<color=" + colorHex + ">" +
                             TextFormatter::GetBuffString(v * static_cast<float>(m), modifier.action(),
                                                          _config->roundValues, _config->suffix) +
                             "</color>");
        }
    }
    return TextFormatter::InsertValues(_config->description, values);
}

void TalentsManager::Initialize() {
    if (!_collection)
        _collection =
            Platform::Assets::Load<SelectUpgrade::Configs::SelectableUpgradeConfigsGroup>(kCollectionPath);
    // The old models are dropped even if the asset fails to load. The list owns them, so a plain
    // pointer from GetModel must not be kept across this call.
    _models.clear();
    if (!_collection) return;
    for (const auto& config : _collection->items) {
        // Empty entries are skipped because TalentModel reads the id of its config at once.
        if (config) _models.push_back(std::make_shared<TalentModel>(config));
    }
}

TalentModel* TalentsManager::GetModel(std::string_view id) const {
    for (const auto& model : _models) {
        // The first match wins, so of two entries with the same id the later one is not reachable
        // here.
        if (model->id() == id) return model.get();
    }
    return nullptr;
}

void TalentsManager::ApplyAll() const {
    for (const auto& model : _models) model->Apply();
}

bool TalentDrawer::HasCandidate(const TalentsManager& manager) {
    // The same limit test as in Pick. The two must change together, or the button would accept
    // payment for a draw that finds no candidate.
    return std::any_of(manager.models().begin(), manager.models().end(),
                       [](const auto& m) { return m->count() < TalentModel::kMaxCount; });
}

TalentModel* TalentDrawer::Pick(const TalentsManager& manager,
                                const SelectUpgrade::Settings::UpgradeDropChances& chances, int value,
                                const std::function<std::size_t(std::size_t)>& pick) {
    std::vector<TalentModel*> candidates;
    bool ownsAny = false;
    for (const auto& m : manager.models()) {
        // Asked of maxed models too, which are no candidates: a player whose only talent is at 3
        // copies is past the guaranteed first draw.
        ownsAny = ownsAny || m->count() > 0;
        if (m->count() < TalentModel::kMaxCount) candidates.push_back(m.get());
    }
    auto ofRarity = [&candidates](Rarity r) {
        std::vector<TalentModel*> out;
        for (TalentModel* m : candidates) {
            if (m->config()->rarity == r) out.push_back(m);
        }
        return out;
    };
    // Fine stays the result when no rarity in the check order passes the roll.
    Rarity rarity = Rarity::Fine;
    if (!ownsAny) {
        rarity = Rarity::Epic;
    } else {
        for (Rarity r : chances.rarityCheckOrder()) {
            // A rarity without candidates is passed over before its chance is tested, so the roll
            // falls through to the next one in the check order.
            if (!ofRarity(r).empty() && chances.Passes(r, static_cast<float>(value))) {
                rarity = r;
                break;
            }
        }
    }
    // The rolled rarity first, then the more common ones, then the rarer ones.
    std::vector<Rarity> order{rarity};
    // The casts rely on the Rarity numbers running from 0 to Epic without gaps, the more common
    // ones lower. Starting from Epic, this loop covers the rest and the next adds nothing.
    for (int r = static_cast<int>(rarity) - 1; r >= 0; --r) order.push_back(static_cast<Rarity>(r));
    for (int r = static_cast<int>(rarity) + 1; r <= static_cast<int>(Rarity::Epic); ++r)
        order.push_back(static_cast<Rarity>(r));
    for (Rarity r : order) {
        const std::vector<TalentModel*> list = ofRarity(r);
        // The index is capped because pick comes from the caller: with 4 candidates, a returned 4
        // selects the last one instead of reading past the end.
        if (!list.empty()) return list[std::min(pick(list.size()), list.size() - 1)];
    }
    return nullptr;
}

TalentModel* TalentDrawer::Draw() {
    auto* manager = upgradeManager.get();
    if (!manager) return nullptr;
    if (!_dropChances)
        _dropChances = Platform::Assets::Load<SelectUpgrade::Settings::UpgradeDropChances>(kDropChancesPath);
    if (!_dropChances) return nullptr;
    // The upper bound is exclusive, giving the 0..99 that Pick expects.
    const int roll = Platform::Math::Random::Range(0, 100);
    TalentModel* target = Pick(*manager, *_dropChances, roll, [](std::size_t n) {
        return static_cast<std::size_t>(Platform::Math::Random::Range(0, static_cast<int>(n)));
    });
    // Remembered for OnEnable, which shows this model when the popup's content is switched on
    // later.
    _targetModel = target;
    if (target) target->Upgrade();
    // Content that is already active gets no enable call from a new draw, so it is refreshed by
    // hand. This follows Upgrade because the cards read the new count.
    if (sceneObject().activeInHierarchy()) OnEnable();
    return target;
}

void TalentDrawer::OnEnable() {
    auto* target = _targetModel.get();
    if (!target) return;
    // The copy is already granted: the cards and the bonus show the new count.
    const int count = target->count();
    // The first copy gives a count of 1, which means a new talent. At a count of 3 the own card
    // shows 2 stars and the upgraded card 3.
    const bool upgraded = count > 1;
    if (upgraded) {
        if (auto* own = _ownCard.get()) {
            own->Initialize(target->config());
            own->SetStars(count - 1);
        }
        if (auto* card = _upgradedCard.get()) {
            card->Initialize(target->config());
            card->SetStars(count);
        }
    }
    if (auto* animation = _upgradeAnimation.get()) animation->ApplyBool(upgraded);
    if (auto* label = _descriptionTitle.get()) label->text(target->GetDescription(count, "#3BB143"));
    if (auto* result = _resultCard.get()) {
        result->Initialize(target->config());
        result->SetStars(1);
    }
}

DrawTalentButton::DrawTalentButton() = default;
DrawTalentButton::~DrawTalentButton() = default;

Marvek::Core::Saves::TheSaveProperty<int>& DrawTalentButton::drawsProperty() const {
    // Built on first use, so constructing the button does not yet ask for the save path.
    if (!_drawsCount)
        _drawsCount = std::make_unique<Marvek::Core::Saves::TheSaveProperty<int>>(
            "Draws_Count", SavePaths::gameDefaultFile(), 0);
    return *_drawsCount;
}

float DrawTalentButton::GetPrice() const {
    if (_prices.empty()) return 0.f;
    // The number of past draws is the index, and the last price repeats: with prices 0, 50, 80,
    // draw count 1 costs 50 and count 9 costs 80. A negative saved count is raised to 0, since the
    // unsigned cast would otherwise make it huge and select the last price.
    const int n = std::max(drawsProperty().value(), 0);
    return _prices[std::min<std::size_t>(static_cast<std::size_t>(n), _prices.size() - 1)];
}

bool DrawTalentButton::HaveEnoughToDraw() const {
    auto* currency = currencyModel.get();
    // Without a currency model the answer is no, even at a price of 0.
    return currency && GetPrice() <= currency->amount();
}

bool DrawTalentButton::CanDraw() const {
    // Without a drawer a paid draw would grant nothing.
    auto* manager = upgradeManager.get();
    return HaveEnoughToDraw() && manager && _drawer && TalentDrawer::HasCandidate(*manager);
}

void DrawTalentButton::Actualize() {
    if (!_button) _button = sceneObject().GetComponent<Platform::Button>();
    if (auto* button = _button.get()) button->interactable(CanDraw());
    if (auto* label = _priceLabel.get()) label->text(std::to_string(static_cast<int>(GetPrice())));
}

TalentModel* DrawTalentButton::Draw() {
    // CanDraw has tested the balance, so the draw happens from here on: `onDraw` goes out only
    // for a draw that happens (the tutorial completes its step on it).
    if (!CanDraw()) return nullptr;
    // The price is read before the draw count goes up; read afterwards, it would already be that
    // of the next draw.
    const float price = GetPrice();
    onDraw.Dispatch();
    // A price of 0 is a free draw: there is nothing to take (TryUse would refuse it).
    if (auto* currency = currencyModel.get(); currency && price > 0.f) currency->Use(price);
    drawsProperty().value(drawsProperty().value() + 1);
    TalentModel* target = nullptr;
    if (auto* drawer = _drawer.get()) target = drawer->Draw();
    // Price, balance and candidates may all have changed, so the button is refreshed before
    // onDrawn tells the listeners.
    Actualize();
    onDrawn.Dispatch();
    return target;
}

void DrawTalentButton::OnClick() {
    // The copy is granted already, so a popup that refuses to show loses nothing.
    if (!Draw()) return;
    auto* storage = CoreSdk::Core::Modules::Get<Marvek::Core::UI::Popups::PopupStorage>();
    // The popup is shown after the draw, so the drawer has its target when the content is enabled.
    if (auto* popup = storage ? storage->Get<TalentCardDrawPopup>() : nullptr) popup->Show();
}

void DrawTalentButton::OnActivate() {
    // This has to come first: it also looks up _button when none is set, and the click listener
    // below needs it.
    Actualize();
    if (auto* button = _button.get(); button && _clickId < 0)
        _clickId = button->onClick().Add(*this, [this] { OnClick(); });
    if (auto* currency = currencyModel.get(); currency && !_listened) {
        currency->onChange().On(this, &DrawTalentButton::OnBalance);
        _listened = currencyModel;
    }
}

void DrawTalentButton::OnDeactivate() {
    if (auto* button = _button.get(); button && _clickId >= 0) button->onClick().Remove(_clickId);
    _clickId = -1;
    // Detaches from the currency that was subscribed to, which may no longer be the one in
    // currencyModel. Clearing _listened lets the next switch-on subscribe again.
    if (auto* currency = _listened.get()) currency->onChange().Off(this, &DrawTalentButton::OnBalance);
    _listened = nullptr;
}

}  // namespace CoreSdk::AutoBattlers::Talents
