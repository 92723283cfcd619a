/*
 * Builds the two sides of a lane on first use, with start and end swapped between them, and links
 * them as opponents in Initialize.
 */
#include "GameCore/Game/Scripts/Combat/Field/CombatRow.h"

namespace GameCore::Game::Scripts::Combat::Field {

RowTeam& CombatRow::enemyRow() {
    if (!_enemyRow) _enemyRow = std::make_unique<RowTeam>(_enemyStartPoint.get(), _enemyEndPoint.get());
    return *_enemyRow;
}

RowTeam& CombatRow::allyRow() {
    if (!_allyRow) _allyRow = std::make_unique<RowTeam>(_enemyEndPoint.get(), _enemyStartPoint.get());
    return *_allyRow;
}

void CombatRow::Initialize() {
    // Both calls create a missing side, so the order of these two lines does not matter.
    allyRow().enemyRow(&enemyRow());
    enemyRow().enemyRow(&allyRow());
}

}  // namespace GameCore::Game::Scripts::Combat::Field
