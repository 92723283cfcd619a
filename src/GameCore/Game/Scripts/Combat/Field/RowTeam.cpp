/*
 * Keeps one lane side's character list in step with its add and remove signals, and finds the
 * nearest character by scanning that list.
 */
#include "GameCore/Game/Scripts/Combat/Field/RowTeam.h"

#include <algorithm>
#include <limits>

#include "GameCore/Game/Scripts/Characters/Character.h"

namespace GameCore::Game::Scripts::Combat::Field {

void RowTeam::Add(Character& character) {
    _characters.emplace_back(&character);
    // Dispatched after the list has grown, so a listener already finds the character in
    // characters().
    onAdd.Dispatch(&character);
}

void RowTeam::Remove(Character& character) {
    auto it = std::find_if(_characters.begin(), _characters.end(),
                           [&](const Platform::Ref<Character>& r) { return r.get() == &character; });
    if (it == _characters.end()) return;
    _characters.erase(it);
    onRemove.Dispatch(&character);
}

RowTeam::Character* RowTeam::GetNearestCharacter(const glm::vec3& position) const {
    Character* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& r : _characters) {
        Character* c = r.get();
        // An entry whose ref gives null stays in the list and is passed over.
        if (!c) continue;
        const glm::vec3 d = c->transform().position() - position;
        // Squared lengths sort like real ones without a root: an offset of (3, 0, 4) counts as 25,
        // not 5.
        const float distance = glm::dot(d, d);
        if (distance < best) {
            best = distance;
            nearest = c;
        }
    }
    return nearest;
}

}  // namespace GameCore::Game::Scripts::Combat::Field
