/*
 * Keeps a character's carried items stacked under one transform, in step with the attack module's
 * weapons and the has-items applier. Items enter the list only through Add, which AddAnimated
 * calls when its throw ends, or at once without a container. Taking one item empties the stack:
 * Get picks the top with TakeLast, then Remove frees it and sends the rest to the fabrics through
 * ReturnAll. OnDisable leaves the same empty stack.
 */
#include "GameCore/Game/Scripts/Characters/CharacterContainer.h"

#include <algorithm>

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Pool/SceneFabrics.h"
#include "GameCore/Game/Scripts/Characters/AttackModule.h"
#include "GameCore/Game/Scripts/Items/ItemView.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Rotation.h"
#include "Platform/Tweening/Tweens.h"

namespace Game::Characters::Core {

using GameCore::Game::Scripts::Items::ItemView;

void CharacterContainer::DeclareBinds(Platform::BindTable<CharacterContainer>& t) {
    t.Add(&CharacterContainer::attackModule, "attackModule");
}

bool CharacterContainer::Holds(const ItemView& item) const {
    return std::any_of(_items.begin(), _items.end(),
                       [&](const Platform::Ref<ItemView>& r) { return r.get() == &item; });
}

// The place of the next item to come: with an offset of 0.5 and two items held, 1.0 up.
glm::vec3 CharacterContainer::GetCurrentOffset() const {
    return Platform::Math::Up * _offset * static_cast<float>(_items.size());
}

void CharacterContainer::Add(ItemView& item) {
    if (Holds(item)) return;
    if (auto* attack = attackModule.get(); attack && item.config()) attack->AddWeapon(item.config());
    _items.emplace_back(&item);
    Platform::Transform& t = item.transform();
    if (Platform::Transform* parent = _container.get()) t.SetParent(parent, false);
    // The item is already counted, hence the minus one: at 0.5 apart the third item sits at 1.0,
    // as GetCurrentOffset gave before it joined.
    t.localPosition(Platform::Math::Up * _offset * static_cast<float>(_items.size() - 1));
    t.localScale(glm::vec3(1.f));
    if (Platform::Transform* reference = _itemReferencePoint.get())
        t.localRotation(reference->localRotation());
    if (auto* applier = _haveItems.get()) applier->ApplyBool(true);
}

void CharacterContainer::AddAnimated(ItemView& item) {
    Platform::Transform* parent = _container.get();
    if (!parent) {
        Add(item);
        return;
    }
    Platform::Transform& t = item.transform();
    t.SetParent(parent, true);
    // Fixed when the throw starts. Add sets the local position again from the count at landing,
    // which allows for items that joined meanwhile.
    const glm::vec3 landing = parent->position() + GetCurrentOffset();
    const glm::vec3 euler = parent->eulerAngles();
    // Handles rather than pointers, since either object may be destroyed during the half-second
    // flight; the landing then does nothing.
    Platform::Ref<CharacterContainer> self(this);
    Platform::Ref<ItemView> thrown(&item);
    namespace Tw = Platform::Tweening;
    Tw::Tweens::Sequence()
        .Append(Tw::Tweens::Jump(t, landing, 3.f, 1, 0.5f))
        .Join(Tw::Tweens::Rotate(t, euler, 0.35f))
        .OnComplete([self, thrown] {
            CharacterContainer* container = self.get();
            ItemView* view = thrown.get();
            if (container && view) container->Add(*view);
        });
}

// Null means an empty stack or a destroyed top item; Get tells them apart by looking at the list
// again.
ItemView* CharacterContainer::TakeLast() {
    if (_items.empty()) return nullptr;
    Platform::Tweening::Tweens::KillByTarget(*this);
    ItemView* last = _items.back().get();
    if (last) last->transform().localScale(glm::vec3(1.f));
    return last;
}

void CharacterContainer::ReturnAll() {
    auto* fabrics = CoreSdk::Core::Modules::Get<CoreSdk::Core::Pool::SceneFabrics>();
    // Handed over first, since returning may reach this container again; the two lists trade
    // places, so that both keep their room.
    std::vector<Platform::Ref<ItemView>> held = std::move(_items);
    _items = std::move(_spareItems);
    _items.clear();
    for (auto& r : held) {
        ItemView* view = r.get();
        // An item without a config has no id to return it by, so it is only dropped from the list.
        if (view && fabrics && view->config()) fabrics->Return<ItemView>(view->config()->id, view);
    }
    held.clear();
    _spareItems = std::move(held);
}

void CharacterContainer::Remove(ItemView& item) {
    if (!Holds(item)) return;
    item.transform().SetParent(nullptr, true);
    // Must come before ReturnAll, or the item being taken would go to the fabrics too: removing C
    // from A, B, C returns just A and B.
    std::erase_if(_items, [&](const Platform::Ref<ItemView>& r) { return r.get() == &item; });
    if (auto* attack = attackModule.get()) attack->RemoveWeapon();
    ReturnAll();
    if (auto* applier = _haveItems.get()) applier->ApplyBool(false);
}

ItemView* CharacterContainer::Get() {
    ItemView* last = TakeLast();
    if (!last) {
        // A destroyed top item: drop it and report nothing.
        if (!_items.empty()) _items.pop_back();
        return nullptr;
    }
    Remove(*last);
    return last;
}

void CharacterContainer::Awake() {
    // At the first activation (a pool's warm-up) rather than in the frame of a first load.
    _items.reserve(kReservedItems);
    _spareItems.reserve(kReservedItems);
    if (Platform::Transform* parent = _container.get()) {
        Platform::SceneObject& stack = parent->sceneObject();
        // Added to the present count, as the container may already have children of its own.
        stack.ReserveChildren(stack.childCount() + kReservedItems);
    }
    if (auto* attack = attackModule.get()) attack->ReserveWeapons(kReservedItems);
}

void CharacterContainer::OnDisable() {
    if (auto* attack = attackModule.get()) attack->RemoveWeapon();
    ReturnAll();
    if (auto* applier = _haveItems.get()) applier->ApplyBool(false);
}

}  // namespace Game::Characters::Core
