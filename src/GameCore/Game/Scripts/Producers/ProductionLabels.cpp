/*
 * Writes the texts of the producer popup. Actualize asks the concrete label for its text and puts
 * it on the configured label, if there is one. Income, level and price come from values the labels
 * inherit, while the damage label asks the items controller and listens to its item's model while
 * switched on.
 */
#include "GameCore/Game/Scripts/Producers/ProductionLabels.h"

#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemModel.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "GameCore/Game/Scripts/Producers/ProducersUpgradePoint.h"

namespace GameCore::Game::Scripts::Producers {

using Marvek::Core::Extentions::TextFormatter;

void ProductionLabel::Actualize() {
    if (Platform::Label* label = _label.get()) label->text(GetText());
}

std::string UpgradeIncomeLabel::GetText() {
    return TextFormatter::ResourceCountIdleFormat(income());
}

std::string UpgradeLevelLabel::GetText() {
    // The saved level counts from 0, so 0 is shown as "Level 1".
    return "Level " + std::to_string(level() + 1);
}

std::string UpgradePriceLabel::GetText() {
    return TextFormatter::ResourceCountIdleFormat(price());
}

void UpgradeProduceDamageLabel::DeclareBinds(Platform::BindTable<UpgradeProduceDamageLabel>& t) {
    t.Add(&UpgradeProduceDamageLabel::itemsController, "itemsController");
}

Items::ItemModel* UpgradeProduceDamageLabel::model() {
    // Get gives only a reference, so the list is searched for the shared pointer to the same
    // object, which the label can then hold. If none matches, the result is null and the next call
    // tries again.
    if (!_model && itemsController && upgradePoint && upgradePoint->itemConfig()) {
        Items::ItemModel& m = itemsController->Get(upgradePoint->itemConfig());
        for (const auto& owned : itemsController->models()) {
            if (owned.get() == &m) _model = owned;
        }
    }
    return _model.get();
}

std::string UpgradeProduceDamageLabel::GetText() {
    if (!itemsController || !upgradePoint || !upgradePoint->itemConfig())
        return TextFormatter::ResourceCountIdleFormat(0.f);
    return TextFormatter::ResourceCountIdleFormat(itemsController->GetDamage(upgradePoint->itemConfig()));
}

void UpgradeProduceDamageLabel::OnActivate() {
    if (Items::ItemModel* m = model(); m && !_subscribed) {
        m->damage.onChange.On(this, &UpgradeProduceDamageLabel::Actualize);
        _subscribed = _model;
    }
    // Runs even without a model, so the text is current after each switch-on.
    Actualize();
}

void UpgradeProduceDamageLabel::OnDeactivate() {
    // Works on the held pointer, which keeps the model alive until the handler is removed.
    if (_subscribed) _subscribed->damage.onChange.Off(this, &UpgradeProduceDamageLabel::Actualize);
    _subscribed.reset();
}

void UpgradeProduceDamageLabel::OnDurationChange(const Items::ItemConfig* item) {
    // Compares ids rather than addresses, so another config object with the same id also refreshes
    // the text.
    if (item && upgradePoint && upgradePoint->itemConfig() && item->id == upgradePoint->itemConfig()->id)
        Actualize();
}

}  // namespace GameCore::Game::Scripts::Producers
