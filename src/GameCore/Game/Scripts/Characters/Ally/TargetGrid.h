#pragma once

#include "CoreSdk/Idle/Scripts/Entities/Movement/EntityGrid.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"

namespace Game::Characters::Core::Ally {

// The enemies by where they stand; a dead one cannot be used.
class TargetGrid : public CoreSdk::Idle::Scripts::Entities::Movement::EntityGrid<Platform::Ref<Character>> {
public:
    TargetGrid() : EntityGrid(1.f) {}

protected:
    bool CanBeUsed(const Platform::Ref<Character>& entry) const override {
        const Character* c = entry.get();
        return c && c->healthModule && !c->healthModule->isDead();
    }
    Platform::Transform* GetTransform(const Platform::Ref<Character>& entry) const override {
        Character* c = entry.get();
        return c ? &c->transform() : nullptr;
    }
    // A transform is three reads away (the handle's token, the character, its object): each is
    // asked for a few entries before the next one is read. A component's object address and an
    // object's transform address follow the fields of their Object base.
    void PrefetchAhead(std::span<const Platform::Ref<Character>> entries, std::size_t next) const override {
        constexpr std::size_t kGap = 4;
        constexpr std::size_t kHead = sizeof(Platform::Object);
        if (next + 3 * kGap < entries.size()) {
            const Platform::Ref<Character>& far = entries[next + 3 * kGap];
            __builtin_prefetch(far.token().get());
            Platform::PrefetchBytes(far.raw(), kHead, kHead + sizeof(void*));
        }
        if (next + 2 * kGap < entries.size()) {
            if (const Character* c = entries[next + 2 * kGap].get())
                Platform::PrefetchBytes(&c->sceneObject(), kHead, kHead + 8 + sizeof(void*));
        }
        if (next + kGap < entries.size()) {
            if (const Character* c = entries[next + kGap].get())
                Platform::Transform::PrefetchPlacement(&c->transform());
        }
    }
};

}  // namespace Game::Characters::Core::Ally
