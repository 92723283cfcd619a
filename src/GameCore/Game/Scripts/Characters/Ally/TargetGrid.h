/*
 * Adapts the entity grid to characters by telling it which entries may be chosen and where they
 * stand.
 */
#pragma once

#include "CoreSdk/Idle/Scripts/Entities/Movement/EntityGrid.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "Platform/Core/Ref.h"

namespace Game::Characters::Core::Ally {

// The enemies by where they stand; a dead one cannot be used.
class TargetGrid : public CoreSdk::Idle::Scripts::Entities::Movement::EntityGrid<Platform::Ref<Character>> {
public:
    TargetGrid() : EntityGrid(1.f) {}

protected:
    // An empty reference or a character without a healthModule is refused like a dead one;
    // blocking is not tested here.
    bool CanBeUsed(const Platform::Ref<Character>& entry) const override {
        const Character* c = entry.get();
        return c && c->healthModule && !c->healthModule->isDead();
    }
    // Null for an empty entry.
    Platform::Transform* GetTransform(const Platform::Ref<Character>& entry) const override {
        Character* c = entry.get();
        return c ? &c->transform() : nullptr;
    }
};

}  // namespace Game::Characters::Core::Ally
