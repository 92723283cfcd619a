#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "CoreSdk/Core/Animations/AnimationApplier.h"
#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"

namespace GameCore::Game::Scripts::Items {
class ItemView;
}

namespace Game::Characters::Core {

class AttackModule;

// The items a character carries, stacked upward from `_container`; each one is also a weapon.
class CharacterContainer : public Platform::Component, public CoreSdk::Core::Modules::ILocalModule {
    PLATFORM_OBJECT(CharacterContainer, Platform::Component, CoreSdk::Core::Modules::ILocalModule)

    using ItemView = GameCore::Game::Scripts::Items::ItemView;

    CharacterContainer() = default;

    // Editor data.
    Platform::Ref<Platform::Transform> _container;
    float _offset = 0.5f;
    Platform::Ref<Platform::Transform> _itemReferencePoint;
    Platform::Ref<Marvek::Core::Animations::AnimationApplier> _haveItems;

    Platform::Ref<AttackModule> attackModule;
    static void DeclareBinds(Platform::BindTable<CharacterContainer>& t);

    // Bottom first.
    const std::vector<Platform::Ref<ItemView>>& items() const { return _items; }

    void Add(ItemView& item);
    // Throws the item onto the stack; it is added when it lands.
    void AddAnimated(ItemView& item);
    // The top item, still held; null when empty.
    ItemView* TakeLast();
    // Lets go of the item and sends every other held item back to the fabrics.
    void Remove(ItemView& item);
    // TakeLast, then Remove.
    ItemView* Get();
    glm::vec3 GetCurrentOffset() const;

    // The items a character is made ready to carry without allocating (the stack grows beyond).
    static constexpr std::size_t kReservedItems = 4;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool Holds(const ItemView& item) const;
    void ReturnAll();

    std::vector<Platform::Ref<ItemView>> _items;
    std::vector<Platform::Ref<ItemView>> _spareItems;  // ReturnAll's, kept for its room
};

}  // namespace Game::Characters::Core
