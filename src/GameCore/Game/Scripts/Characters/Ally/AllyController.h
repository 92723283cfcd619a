#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyModel.h"
#include "GameCore/Game/Scripts/Characters/Ally/TargetGrid.h"
#include "GameCore/Game/Scripts/Characters/CharacterController.h"

namespace GameCore::Game::Scripts::Combat::Field {
class CombatField;
}
namespace GameCore::Game::Scripts::Items {
class ItemConfig;
class ItemsController;
}  // namespace GameCore::Game::Scripts::Items

namespace Game::Characters::Core::Ally {

// Ticks the allies, keeps the grid of enemies they hunt in and decides critical hits. Served
// customers that reach the field's enter point become allies here.
class AllyController : public CharacterController<AllyModel>,
                       public CoreSdk::Core::Modules::ISceneModule,
                       public CoreSdk::Core::Modules::ISceneInitializer,
                       public CoreSdk::Core::Pause::IPaused {
    PLATFORM_OBJECT(AllyController, CharacterController<AllyModel>, CoreSdk::Core::Modules::ISceneModule,
                    CoreSdk::Core::Modules::ISceneInitializer, CoreSdk::Core::Pause::IPaused)

    using CombatField = GameCore::Game::Scripts::Combat::Field::CombatField;
    using ItemConfig = GameCore::Game::Scripts::Items::ItemConfig;
    using ItemsController = GameCore::Game::Scripts::Items::ItemsController;

    static constexpr int kUsedTargetsCap = 10;
    static constexpr float kCriticalMultiplier = 1.75f;
    // Allies' models made at the level's start and kept once their allies died, reused by the next
    // allies; room for as many allies at once.
    static constexpr std::size_t kWarmModels = 4;
    static constexpr std::size_t kSpareModels = 8;
    static constexpr std::size_t kReservedAllies = 16;

    AllyController();
    ~AllyController() override;

    Platform::Ref<CombatField> field;
    Platform::Ref<ItemsController> itemsController;
    static void DeclareBinds(Platform::BindTable<AllyController>& t);

    // In percent.
    ModifiedValue<int> criticalChance{0};
    // Used only through Calculate: what a critical hit makes of a damage.
    ModifiedValue<float> criticalValue{0.f};
    TargetGrid targetGrid;
    const std::vector<Platform::Ref<Character>>& usedTargets() const { return _usedTargets; }
    Marvek::Core::Signals::TheSignal<Character*> onKillEnemy;
    void Kill(Character& enemy) { onKillEnemy.Dispatch(&enemy); }

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    void Initialize() override;

    // The item's damage with the level's modifiers, then the critical roll.
    float GetDamageAmount(const std::shared_ptr<const ItemConfig>& item);
    // The critical roll alone.
    float GetDamageAmount(float damage);
    // Not blocked, not dead and switched on in the hierarchy.
    bool CanAttack(const Character& character) const;
    // The nearest attackable enemy not handed out lately, else the nearest attackable one.
    Character* TryGetTarget(const Character& ally);

    // Makes an ally of a character that reached the field.
    void StartFight(Character* character);
    // Takes a dead ally's model off the list; the model is retired and kept for a later ally.
    void Release(AllyModel& model);

    void OnUpdate() override;

    bool paused() const override { return _paused; }
    void paused(bool value) override { _paused = value; }
    void Pause() override {}
    void Unpause() override {}

protected:
    void OnPreUpdate() override;

private:
    std::vector<Platform::Ref<Character>> _usedTargets;
    std::vector<std::shared_ptr<AllyModel>> _spareModels;
    bool _paused = false;
};

}  // namespace Game::Characters::Core::Ally
