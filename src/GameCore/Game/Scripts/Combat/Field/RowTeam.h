#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Core/TypeInfo.h"

namespace Game::Characters::Core {
class Character;
}

namespace GameCore::Game::Scripts::Combat::Field {

// One side of one lane: the characters walking it from its start to its end, in arrival order.
class RowTeam : public Platform::Object {
    PLATFORM_OBJECT(RowTeam, Platform::Object)

    using Character = ::Game::Characters::Core::Character;

    RowTeam(Platform::Transform* startPoint, Platform::Transform* endPoint)
        : _startPoint(startPoint), _endPoint(endPoint) {}

    const std::vector<Platform::Ref<Character>>& characters() const { return _characters; }
    Platform::Transform* startPoint() const { return _startPoint.get(); }
    Platform::Transform* endPoint() const { return _endPoint.get(); }
    RowTeam* enemyRow() const { return _enemyRow.get(); }
    void enemyRow(RowTeam* value) { _enemyRow = Platform::Ref<RowTeam>(value); }

    // No duplicate check.
    void Add(Character& character);
    // The first occurrence; onRemove only when it was there.
    void Remove(Character& character);
    // Nearest by squared distance, the earliest on a tie; null for an empty side.
    Character* GetNearestCharacter(const glm::vec3& position) const;

    Marvek::Core::Signals::TheSignal<Character*> onAdd;
    Marvek::Core::Signals::TheSignal<Character*> onRemove;

private:
    std::vector<Platform::Ref<Character>> _characters;
    Platform::Ref<Platform::Transform> _startPoint;
    Platform::Ref<Platform::Transform> _endPoint;
    Platform::Ref<RowTeam> _enemyRow;
};

}  // namespace GameCore::Game::Scripts::Combat::Field
