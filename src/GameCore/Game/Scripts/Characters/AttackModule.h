#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "GameCore/Game/Scripts/Characters/CharacterModule.h"

class FloatModifier;
class IntModifier;

namespace GameCore::Game::Scripts::Items {
class ItemConfig;
}
namespace GameCore::Game::Scripts::Combat {
class Damage;
}
namespace GameCore::Game::Scripts::Combat::Attacks {
class Attack;
}

namespace Game::Characters::Core {

// The character's weapon: every carried item adds its range and uses; the last one's config is
// the weapon that sets the damage.
class AttackModule : public CharacterModule, public CoreSdk::Core::Modules::ILocalModule {
    PLATFORM_OBJECT(AttackModule, CharacterModule, CoreSdk::Core::Modules::ILocalModule)

    using ItemConfig = GameCore::Game::Scripts::Items::ItemConfig;
    using Damage = GameCore::Game::Scripts::Combat::Damage;

    AttackModule() = default;

    ModifiedValue<float> attackRange{0.f};
    ModifiedValue<int> useAmount{0};
    Marvek::Core::Signals::TheSignal<Damage*> onAttack;

    // Found among the module's active children on first read and kept.
    GameCore::Game::Scripts::Combat::Attacks::Attack* attack();
    const std::shared_ptr<const ItemConfig>& config() const { return _config; }

    void AddWeapon(const std::shared_ptr<const ItemConfig>& config);
    void RemoveWeapon();
    // Makes room for this many weapons at once, so that carrying up to them allocates nothing.
    void ReserveWeapons(std::size_t count);
    // A hit of the weapon's damage (1 without a weapon); null when the character has no attack.
    std::shared_ptr<Damage> Attack(Character& target);
    float triggerAttackRange() const { return attackRange.Value(); }
    float GetAttackDistance() const { return 1.5f; }

private:
    // A kept modifier that neither value holds any more (nor anyone told of it), made if none.
    template <class M>
    static std::shared_ptr<M> SpareModifier(std::vector<std::shared_ptr<M>>& kept);

    Platform::Ref<GameCore::Game::Scripts::Combat::Attacks::Attack> _attack;
    std::shared_ptr<const ItemConfig> _config;
    // The weapons' modifiers, reused by the next weapons once removed.
    std::vector<std::shared_ptr<FloatModifier>> _rangeModifiers;
    std::vector<std::shared_ptr<IntModifier>> _useModifiers;
};

}  // namespace Game::Characters::Core
