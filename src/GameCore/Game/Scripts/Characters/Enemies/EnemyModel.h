#pragma once

#include <memory>

#include "GameCore/Game/Scripts/Characters/CharacterModel.h"

namespace GameCore::Game::Scripts::Combat::Field {
class RowTeam;
}

namespace Game::Characters::Core::Enemies {

class EnemiesController;

// One enemy: walks its lane to the end, hits the tower there and dies; an enemy killed on the
// way or at the end is taken off its lane and removed.
class EnemyModel : public CharacterModel, public std::enable_shared_from_this<EnemyModel> {
    PLATFORM_OBJECT(EnemyModel, CharacterModel)

    using RowTeam = GameCore::Game::Scripts::Combat::Field::RowTeam;

    EnemyModel(Character& character, RowTeam& row);

    RowTeam* row() const { return _row.get(); }
    EnemiesController* controller() const { return _controller.get(); }

    // An enemy model never runs a behaviour of its own per tick.
    static constexpr bool kTicks = false;
    void Update() final {}

protected:
    void OnInit() override;
    void OnDie() override;

private:
    void OnReachEnd();
    void Kill();

    Platform::Ref<RowTeam> _row;
    Platform::Ref<EnemiesController> _controller;
    bool _killed = false;
};

}  // namespace Game::Characters::Core::Enemies
