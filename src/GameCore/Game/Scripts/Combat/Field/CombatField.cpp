/*
 * Answers questions about the lanes of the battlefield and walks allies onto it. The rows are
 * looked up once by combatRows; enemyRows builds on that list, and NeedToSpawn and GetRow read the
 * enemy sides through it. Arrivals take a separate path, from the movement callback through
 * OnArrived to onAllyArrived.
 */
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"

#include <limits>

#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Combat::Field {

void CombatField::DeclareBinds(Platform::BindTable<CombatField>& t) {
    t.Add(&CombatField::playerTower, "playerTower");
}

const std::vector<Platform::Ref<CombatRow>>& CombatField::combatRows() {
    if (!_rowsFound) {
        // The flag, rather than an empty list, marks the search as done, so a field without rows
        // is not searched again on each call.
        _rowsFound = true;
        for (CombatRow* row : sceneObject().GetComponentsInChildren<CombatRow>(false))
            _combatRows.emplace_back(row);
    }
    return _combatRows;
}

std::vector<RowTeam*> CombatField::enemyRows() {
    std::vector<RowTeam*> rows;
    for (const auto& r : combatRows()) {
        // The returned pointers belong to their CombatRow, which creates the side on first use;
        // rows that no longer exist are left out.
        if (CombatRow* row = r.get()) rows.push_back(&row->enemyRow());
    }
    return rows;
}

void CombatField::AllyStartFight(Character& character) {
    Platform::Transform* enter = _enterPoint.get();
    auto* movement = character.movement.get();
    if (!enter || !movement) return;
    // The walk can outlast both the field and the character, so the callback holds Refs and
    // rechecks them on arrival.
    Platform::Ref<Character> who(&character);
    Platform::Ref<CombatField> self(this);
    movement->Move(enter->position(), [self, who] {
        if (CombatField* field = self.get()) field->OnArrived(who);
    });
}

void CombatField::OnArrived(const Platform::Ref<Character>& character) {
    // The fight itself (an ally model for the character) comes with the battle.
    if (Character* c = character.get()) onAllyArrived.Dispatch(c);
}

bool CombatField::NeedToSpawn() {
    // One occupied enemy side is enough to answer false; a field with no rows answers true.
    for (RowTeam* row : enemyRows()) {
        if (!row->characters().empty()) return false;
    }
    return true;
}

RowTeam* CombatField::GetRow() {
    Tower::PlayerTower* tower = playerTower.get();
    const glm::vec3 towerPosition = tower ? tower->transform().position() : glm::vec3(0.f);
    RowTeam* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    std::size_t bestOpposite = 0;
    for (RowTeam* row : enemyRows()) {
        Character* nearest = row->GetNearestCharacter(towerPosition);
        if (!nearest) continue;
        const glm::vec3 d = nearest->transform().position() - towerPosition;
        // The squared distance orders rows just as the real one would, without a square root: an
        // offset of (3, 0, 4) gives 25.
        const float distance = glm::dot(d, d);
        const std::size_t opposite = row->enemyRow() ? row->enemyRow()->characters().size() : 0;
        // The nearest enemy wins, and an exact tie goes to the row with fewer characters on the
        // opposite side: at 25 each, with 3 and 1 opposite, the second is chosen. Without enemies
        // the result stays null.
        if (!best || distance < bestDistance || (distance == bestDistance && opposite < bestOpposite)) {
            best = row;
            bestDistance = distance;
            bestOpposite = opposite;
        }
    }
    return best;
}

}  // namespace GameCore::Game::Scripts::Combat::Field
