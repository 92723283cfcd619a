/*
 * Keeps the range and number of uses that carried items add up to, and strikes targets through an
 * Attack component found beneath it. AddWeapon puts one modifier per item on each of the two
 * values and RemoveWeapon clears them together, while the modifier objects stay in kept lists for
 * the next items. Attack works out the damage first and then lets the component apply it.
 */
#include "GameCore/Game/Scripts/Characters/AttackModule.h"

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/IntModifier.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyController.h"
#include "GameCore/Game/Scripts/Combat/Attacks/Attack.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "Platform/Core/SceneObject.h"

namespace Game::Characters::Core {

GameCore::Game::Scripts::Combat::Attacks::Attack* AttackModule::attack() {
    // A search that finds nothing is not remembered, so an attack that turns up later is still
    // found by a later call.
    if (!_attack) {
        _attack = Platform::Ref<GameCore::Game::Scripts::Combat::Attacks::Attack>(
            sceneObject().GetComponentInChildren<GameCore::Game::Scripts::Combat::Attacks::Attack>(false));
    }
    return _attack.get();
}

template <class M>
std::shared_ptr<M> AttackModule::SpareModifier(std::vector<std::shared_ptr<M>>& kept) {
    for (const auto& m : kept) {
        // A count of 1 means that just this list holds the modifier. Handing out one still in use
        // would let AddWeapon overwrite the bonus of an item being carried.
        if (m.use_count() == 1) return m;
    }
    return kept.emplace_back(std::make_shared<M>());
}

void AttackModule::AddWeapon(const std::shared_ptr<const ItemConfig>& config) {
    if (!config) return;
    // The last item replaces the config while the bonuses add up: ranges of 1.5 and 2 give 3.5,
    // but the damage is the second item's.
    _config = config;
    std::shared_ptr<FloatModifier> range = SpareModifier(_rangeModifiers);
    *range = FloatModifier(config->attackRange, NumericAction::Add);
    attackRange.AddModifier(*this, std::move(range), "Items", false);
    std::shared_ptr<IntModifier> uses = SpareModifier(_useModifiers);
    *uses = IntModifier(config->useAmount, NumericAction::Add);
    useAmount.AddModifier(*this, std::move(uses), "Items", false);
}

// Grows the room but never shrinks it: a count below an earlier one leaves the kept modifiers as
// they are.
void AttackModule::ReserveWeapons(std::size_t count) {
    attackRange.ReserveModifiers(count);
    useAmount.ReserveModifiers(count);
    _rangeModifiers.reserve(count);
    _useModifiers.reserve(count);
    while (_rangeModifiers.size() < count) _rangeModifiers.push_back(std::make_shared<FloatModifier>());
    while (_useModifiers.size() < count) _useModifiers.push_back(std::make_shared<IntModifier>());
}

void AttackModule::RemoveWeapon() {
    // Once the values let go of their modifiers, SpareModifier can hand the same objects out
    // again.
    attackRange.ClearModifiers();
    useAmount.ClearModifiers();
    _config.reset();
}

std::shared_ptr<AttackModule::Damage> AttackModule::Attack(Character& target) {
    float amount = 1.f;
    // The weapon's damage through the allies' controller (item modifiers, then its critical
    // roll); without one, the item's damage with the level's item modifiers.
    if (_config) {
        namespace Modules = CoreSdk::Core::Modules;
        // Only this branch can make the hit critical; the other two yield the plain damage.
        if (auto* allies = Modules::Get<Ally::AllyController>()) {
            amount = allies->GetDamageAmount(_config);
        } else if (auto* items = Modules::Get<GameCore::Game::Scripts::Items::ItemsController>()) {
            amount = items->GetDamage(_config);
        } else {
            amount = static_cast<float>(_config->damage);
        }
    }
    auto* striker = attack();
    if (!striker) return nullptr;
    std::shared_ptr<Damage> damage = striker->ApplyAttack(amount, target);
    // Listeners get a bare pointer, kept valid during the dispatch by the local shared one. An
    // attack that yields no damage is not announced.
    if (damage) onAttack.Dispatch(damage.get());
    return damage;
}

}  // namespace Game::Characters::Core
