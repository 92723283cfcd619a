/*
 * Builds the serving side of a shop: customer templates with the fabric and manager that use them,
 * the orders manager, a worker template with its pool, and the order points where both sides meet.
 * Customers and workers are registered as named factories in the engine's template registry, and
 * share one helper for walking and carrying. The numbers from the level data are copied into those
 * factories, since they can run after the build has finished. Customer configs refer to their
 * template by name, whereas the worker pool holds the template's component directly, so the worker
 * template has to be registered before the pool is filled in.
 */
#include "GameCore/Game/Loading/Levels/ShopOrdersBuilder.h"

#include <memory>
#include <string>

#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/Loading/Levels/BattleBuilder.h"
#include "GameCore/Game/Loading/Levels/CharacterFxBuilder.h"
#include "GameCore/Game/Loading/Levels/WavesBuilder.h"
#include "GameCore/Game/Scripts/Characters/Ally/AllyConfig.h"
#include "GameCore/Game/Scripts/Characters/AttackModule.h"
#include "GameCore/Game/Scripts/Characters/CharacterContainer.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Characters/InitModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Configs/CharacterCollectionConfig.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/WarriorsFabric.h"
#include "GameCore/Game/Scripts/Interactions/TimeInteractionPlace.h"
#include "GameCore/Game/Scripts/Items/ItemsPool.h"
#include "GameCore/Game/Scripts/Orders/CustomersManager.h"
#include "GameCore/Game/Scripts/Orders/OrderPoint.h"
#include "GameCore/Game/Scripts/Orders/OrderView.h"
#include "GameCore/Game/Scripts/Orders/OrdersManager.h"
#include "GameCore/Game/Scripts/Orders/WorkersTakeInteraction.h"
#include "GameCore/Game/Scripts/Workers/WorkersFabric.h"
#include "Platform/Core/Engine.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using CoreSdk::Core::Modules::GroupModulesContainer;
using CoreSdk::Core::Modules::LocalModulesContainer;
using Platform::Ref;
using Platform::SceneObject;
using Platform::Transform;
namespace Orders = Scripts::Orders;
namespace Workers = Scripts::Workers;
namespace Chars = ::Game::Characters::Core;
namespace Modules = Scripts::Combat::Characters::Modules;

// Creates one child per position and returns their transforms in the same order; an empty list
// gives an empty result. With the prefix "CustomerSpawn" and two positions the children are
// "CustomerSpawn0" and "CustomerSpawn1".
std::vector<Ref<Transform>> SpawnPoints(SceneObject& parent, const std::string& prefix,
                                        const std::vector<glm::vec3>& positions) {
    std::vector<Ref<Transform>> points;
    int i = 0;
    for (const glm::vec3& p : positions) {
        SceneObject& o = SceneObject::CreateChild(parent, prefix + std::to_string(i++));
        // Sets the world position, unlike the hand or the order places, which are local. The
        // data's coordinates therefore hold wherever the parent stands.
        o.transform().position(p);
        points.emplace_back(&o.transform());
    }
    return points;
}

// The parts every walking character of the shop has: container first (it binds the others),
// movement, a hand to carry items in, and the attack module the carried items arm.
template <class TCharacter>
TCharacter& AddWalker(SceneObject& root, float speed, float stopDistance) {
    // Call this helper before adding any other component to the root, otherwise the container no
    // longer comes first.
    root.AddComponent<LocalModulesContainer>();
    auto& character = root.AddComponent<TCharacter>();
    auto& movement = root.AddComponent<Chars::CharacterMovement>();
    // At build time the target is the character's own transform; no destination is chosen here.
    movement._moveTarget = Ref<Transform>(&root.transform());
    movement._speed.SetStartValue(speed);
    movement._stopDistance = stopDistance;
    SceneObject& hand = SceneObject::CreateChild(root, "Hand");
    // A local offset, so the hand turns and moves with the character. The same transform serves
    // below both as the parent for carried items and as their reference point.
    hand.transform().localPosition({0.f, 1.f, 0.5f});
    auto& container = root.AddComponent<Chars::CharacterContainer>();
    container._container = Ref<Transform>(&hand.transform());
    container._itemReferencePoint = Ref<Transform>(&hand.transform());
    container._offset = 0.3f;
    root.AddComponent<Chars::AttackModule>();
    return character;
}

// Makes one config per item, plus a template for each config to name. The fabric and the manager
// are created even when there are no items; the collection is then simply empty.
void BuildCustomers(const LevelBuildContext& c) {
    const LevelData::CustomersData& s = c.shopData().customers;
    // Copied out of the level data because the factory below captures these values. The context
    // they come from lives only as long as BuildShopLevel, while the registered factory stays in
    // the engine's registry.
    const float speed = s.speed;
    const float stopDistance = s.stopDistance;
    const float health = s.health;
    const LevelData::AttackData attack = s.attack;

    auto collection = std::make_shared<Scripts::Combat::Characters::Configs::CharacterCollectionConfig>();
    auto& templates = Platform::Engine::Current().templates();
    if (c.items) {
        for (const auto& item : c.items->items) {
            if (!item) continue;
            // The level id is part of the name because speed, health and attack belong to the
            // level: the same item in two levels needs two templates.
            const std::string name = CustomerTemplateName(c.config.id, item->id);
            auto config = std::make_shared<Chars::Ally::AllyConfig>();
            config->item = item;
            config->_template = Platform::TemplateRef(name);
            // When a level is built again the name is already taken, so the existing template
            // stays, along with the numbers and the config it captured the first time.
            if (!templates.Has(name)) {
                templates.Register(name, [config, speed, stopDistance, health, attack](SceneObject& root) {
                    auto& customer = AddWalker<Orders::Customer>(root, speed, stopDistance);
                    customer._config = config;
                    root.AddComponent<Chars::InitModule>();
                    root.AddComponent<Modules::HealthModule>()._maxHealth.SetStartValue(health);
                    root.AddComponent<Modules::DamageModule>();
                    AddAllyAttack(root, attack);
                    AddHealthBar(root);
                    AddCharacterFx(root, CharacterFxKind::Customer, speed);
                });
            }
            // Done whether or not the template was new, so the collection holds a config for every
            // non-null item, in collection order.
            collection->_configs.push_back(config);
        }
    }

    SceneObject& fabric = SceneObject::CreateChild(c.level, "WarriorsFabric");
    auto& warriors = fabric.AddComponent<Scripts::Combat::WarriorsFabric>();
    warriors._collection = collection;
    warriors._poolSize = s.poolSize;

    SceneObject& managerObject = SceneObject::CreateChild(c.level, "CustomersManager");
    auto& manager = managerObject.AddComponent<Orders::CustomersManager>();
    manager._maxCustomers.SetStartValue(s.maxCustomers);
    manager._newCustomerDelay = s.newCustomerDelay;
    manager._customersLimit = s.customersLimit;
    manager._spawnPoints = SpawnPoints(managerObject, "CustomerSpawn", s.spawnPoints);
}

// Builds the point in two stages: the callback creates and wires the components, then the caller's
// part places the finished object and sets whether it is active.
void BuildOrderPoint(SceneObject& shop, int index, const LevelData::OrderPointData& p) {
    SceneObject& root =
        SceneObject::BuildChild(shop, "OrderPoint" + std::to_string(index), [p](SceneObject& o) {
            o.AddComponent<GroupModulesContainer>();
            auto& point = o.AddComponent<Orders::OrderPoint>();

            SceneObject& orderPlace = SceneObject::CreateChild(o, "OrderPlace");
            orderPlace.transform().localPosition(p.orderPlace);
            // A half turn about the vertical axis, relative to the point. With a point rotated by
            // 90 degrees the order place ends up at 270, facing opposite to the point.
            orderPlace.transform().localEulerAngles({0.f, 180.f, 0.f});
            orderPlace.AddComponent<LocalModulesContainer>();
            auto& place = orderPlace.AddComponent<Orders::OrderPlace>();
            place._completeDelay = p.completeDelay;
            place._completeEffectsDuration = p.completeEffectsDuration;

            SceneObject& workersPlace = SceneObject::CreateChild(o, "WorkersPlace");
            workersPlace.transform().localPosition(p.workersPlace);
            workersPlace.AddComponent<LocalModulesContainer>();
            // The timed place and the take interaction sit on the same object; the point below
            // gets a reference to each, the timed place through its base type.
            auto& handOver = workersPlace.AddComponent<Scripts::Interactions::TimeInteractionPlace>();
            handOver._startDuration = p.handOverDuration;
            handOver._completeDelay = p.handOverCompleteDelay;
            handOver._completeEffectsDuration = p.handOverEffectsDuration;
            auto& take = workersPlace.AddComponent<Orders::WorkersTakeInteraction>();

            point._orderPlace = Ref<Orders::OrderPlace>(&place);
            point._workersPlace = Ref<Scripts::Interactions::BaseInteractionPlace>(&handOver);
            point._takeInteraction = Ref<Orders::WorkersTakeInteraction>(&take);

            // The bubble on a world canvas over the counter.
            SceneObject& bubble = SceneObject::CreateChild(o, "OrderBubble", true);
            // A canvas unit is a hundredth of a world unit; the bubble never catches a tap, so taps
            // on the world behind it still reach the world buttons.
            bubble.transform().localPosition({0.f, 2.5f, 0.f});
            // With this scale the 120 by 120 canvas set on the next line covers 1.2 by 1.2 world
            // units.
            bubble.transform().localScale(glm::vec3(0.01f));
            // The cast is unchecked. It relies on the bubble having been created with the true
            // flag, so that its transform is a RectTransform.
            static_cast<Platform::RectTransform&>(bubble.transform()).sizeDelta({120.f, 120.f});
            bubble.AddComponent<Platform::Canvas>().renderMode(Platform::RenderMode::WorldSpace);
            auto& presenter = bubble.AddComponent<CoreSdk::Core::Views::ViewPresenter>();
            SceneObject& icon = SceneObject::CreateChild(bubble, "Icon", true);
            auto& image = icon.AddComponent<Platform::Image>();
            // Must be switched off on the icon and the label alike; any further graphic put in the
            // bubble needs the same, or it would take the taps.
            image.raycastTarget(false);
            SceneObject& amount = SceneObject::CreateChild(bubble, "Amount", true);
            auto& label = amount.AddComponent<Platform::Label>();
            label.raycastTarget(false);
            auto& view = bubble.AddComponent<Orders::OrderView>();
            view._view = Ref<CoreSdk::Core::Views::ViewPresenter>(&presenter);
            view._icon = Ref<Platform::Image>(&image);
            view._amount = Ref<Platform::Label>(&label);
        });
    // World coordinates, set after the children exist. Their local placement makes the counter,
    // both places and the bubble follow.
    root.transform().position(p.position);
    root.transform().eulerAngles(p.rotation);
    // An inactive point is still fully built and wired, so it only has to be activated later to be
    // complete.
    if (!p.active) root.SetActive(false);
}

// One template serves all workers of a level. Unlike customers they get no health, damage or ally
// attack set-up here, only the walker parts and the worker effects.
void BuildWorkers(const LevelBuildContext& c) {
    const LevelData::WorkersData& s = c.shopData().workers;
    const float speed = s.speed;
    const float stopDistance = s.stopDistance;
    const std::string name = c.config.id + "_Worker";
    auto& templates = Platform::Engine::Current().templates();
    if (!templates.Has(name)) {
        templates.Register(name, [speed, stopDistance](SceneObject& root) {
            AddWalker<Workers::Worker>(root, speed, stopDistance);
            AddCharacterFx(root, CharacterFxKind::Worker, speed);
        });
    }
    SceneObject& fabricObject = SceneObject::CreateChild(c.level, "WorkersFabric");
    auto& fabric = fabricObject.AddComponent<Workers::WorkersFabric>();
    // Read after the registration above, so a first build finds the template too. If the registry
    // returns null, the pool gets an empty Ref instead of a null dereference.
    SceneObject* source = templates.Get(name);
    fabric._workerPool._itemTemplate =
        Ref<Workers::Worker>(source ? source->GetComponent<Workers::Worker>() : nullptr);
    fabric._workerPool._parent = Ref<Transform>(&fabricObject.transform());
    fabric._workerPool._startSize = s.poolSize;
    fabric._workersLimit = s.workersLimit;
    fabric._spawnPoints = SpawnPoints(fabricObject, "WorkerSpawn", s.spawnPoints);
}

}  // namespace

// Level "Shop1" and item "Burger" give "Shop1_Customer_Burger". BuildCustomers uses the result
// both to register the template and to refer to it, so code that needs a customer's template
// should ask here rather than join the strings itself.
std::string CustomerTemplateName(const std::string& levelId, const std::string& itemId) {
    return levelId + "_Customer_" + itemId;
}

void BuildShopOrders(const LevelBuildContext& c) {
    BuildCustomers(c);
    SceneObject::CreateChild(c.level, "OrdersManager").AddComponent<Orders::OrdersManager>();
    BuildWorkers(c);
    int i = 0;
    // The index follows data order and counts inactive points too, so switching a point on or off
    // keeps its name. Inserting one in the middle renames those after it, which matters to data
    // that refers to points by object name.
    for (const LevelData::OrderPointData& p : c.shopData().orders.points) BuildOrderPoint(c.shop, i++, p);
}

}  // namespace GameCore::Game::Loading::Levels
