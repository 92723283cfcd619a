#pragma once

#include <memory>

#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "GameCore/Game/Scripts/Combat/Field/RowTeam.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"

namespace GameCore::Game::Scripts::Combat::Field {

// One lane: enemies walk its enemy side from `_enemyStartPoint` to `_enemyEndPoint` (the tower).
class CombatRow : public Platform::Component, public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(CombatRow, Platform::Component, CoreSdk::Core::Modules::ISceneInitializer)

    CombatRow() { frameCalls(Platform::FrameCalls::None); }

    // Editor data.
    Platform::Ref<Platform::Transform> _enemyStartPoint;
    Platform::Ref<Platform::Transform> _enemyEndPoint;

    RowTeam& enemyRow();
    // The reverse direction.
    RowTeam& allyRow();

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    // Links the two sides as each other's enemyRow.
    void Initialize() override;

private:
    std::unique_ptr<RowTeam> _enemyRow;
    std::unique_ptr<RowTeam> _allyRow;
};

}  // namespace GameCore::Game::Scripts::Combat::Field
