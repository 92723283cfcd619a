/*
 * Turns the carried items into range, uses and damage, and delivers the hit. AddWeapon and
 * RemoveWeapon change the modifiers and the config; Attack works out the amount from that config,
 * passes it to the striking component found among the children and announces the resulting damage.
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
    // A search that finds nothing is repeated on the next call, so a component that turns up later
    // is still picked up.
    if (!_attack) {
        _attack = Platform::Ref<GameCore::Game::Scripts::Combat::Attacks::Attack>(
            sceneObject().GetComponentInChildren<GameCore::Game::Scripts::Combat::Attacks::Attack>(false));
    }
    return _attack.get();
}

// Range and uses add up while the config is replaced: after items with 2 and 3 uses, useAmount has
// gained 5 and the second item sets the damage.
void AttackModule::AddWeapon(const std::shared_ptr<const ItemConfig>& config) {
    if (!config) return;
    _config = config;
    attackRange.AddModifier(*this, FloatModifier(config->attackRange, NumericAction::Add), "Items", false);
    useAmount.AddModifier(*this, IntModifier(config->useAmount, NumericAction::Add), "Items", false);
}

// Clears the shares of all items together; one of several cannot be taken off alone.
void AttackModule::RemoveWeapon() {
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
    // Listeners hear of the hit after ApplyAttack has returned, and not at all when it gave no
    // damage.
    if (damage) onAttack.Dispatch(damage.get());
    return damage;
}

}  // namespace Game::Characters::Core
