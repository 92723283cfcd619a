#pragma once

#include <vector>

#include "CoreSdk/Core/Modules/IModule.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatRow.h"
#include "GameCore/Game/Scripts/Combat/Field/RowTeam.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"

namespace Game::Characters::Core {
class Character;
}
namespace GameCore::Game::Scripts::Combat::Tower {
class PlayerTower;
}
namespace GameCore::Game::Scripts::Combat::Waves {
class WaveStarter;
}

namespace GameCore::Game::Scripts::Combat::Field {

// The battlefield beside the shop: its lanes, and the enter point served customers walk to.
class CombatField : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(CombatField, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    using Character = ::Game::Characters::Core::Character;

    CombatField() { frameCalls(Platform::FrameCalls::None); }

    // Editor data.
    Platform::Ref<Platform::Transform> _enterPoint;

    Platform::Ref<Tower::PlayerTower> playerTower;
    static void DeclareBinds(Platform::BindTable<CombatField>& t);

    // The active rows at or under the field, depth first, found on first read and kept.
    const std::vector<Platform::Ref<CombatRow>>& combatRows();
    std::vector<RowTeam*> enemyRows();

    // Walks the character to the enter point. Until allies exist its road ends there; then
    // onAllyArrived tells who arrived.
    void AllyStartFight(Character& character);
    bool NeedToSpawn();
    RowTeam* GetRow();

    Marvek::Core::Signals::TheSignal<Character*> onAllyArrived;

private:
    void OnArrived(const Platform::Ref<Character>& character);

    std::vector<Platform::Ref<CombatRow>> _combatRows;
    bool _rowsFound = false;
};

}  // namespace GameCore::Game::Scripts::Combat::Field
