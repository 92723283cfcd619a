/*
 * Assembles one level under a given root object: it reads the level's shop data, registers a view
 * template for the items, then hands the same LevelBuildContext to a fixed series of part
 * builders. The context carries the level root, config, shop data, item collection and the shop
 * and battlefield objects, so each builder adds its own objects and components without calling the
 * others. The item collection is loaded before the first builder runs and stays null when the data
 * names none. The series must keep its order, because a later part can look up objects by the
 * names an earlier part gave them.
 */
#include "GameCore/Game/Loading/Levels/ShopLevelBuilder.h"

#include <string>

#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/Pool/SceneFabrics.h"
#include "CoreSdk/Idle/Scripts/Entities/Movement/EntitiesMovement.h"
#include "GameCore/Game/Loading/LevelData/LevelFiles.h"
#include "GameCore/Game/Loading/Levels/BattleBuilder.h"
#include "GameCore/Game/Loading/Levels/CharacterFxBuilder.h"
#include "GameCore/Game/Loading/Levels/MenuBuilder.h"
#include "GameCore/Game/Loading/Levels/MessagesBuilder.h"
#include "GameCore/Game/Loading/Levels/PerksBuilder.h"
#include "GameCore/Game/Loading/Levels/ShopEconomyBuilder.h"
#include "GameCore/Game/Loading/Levels/ShopOrdersBuilder.h"
#include "GameCore/Game/Loading/Levels/TutorialBuilder.h"
#include "GameCore/Game/Loading/Levels/WavePerksBuilder.h"
#include "GameCore/Game/Loading/Levels/WavesBuilder.h"
#include "GameCore/Game/Perks/PerkExecutors.h"
#include "GameCore/Game/Scripts/Characters/CharacterMovement.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemiesDieIncome.h"
#include "GameCore/Game/Scripts/Characters/InitModule.h"
#include "GameCore/Game/Scripts/Combat/CharacterFabric.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatRow.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Combat/WarriorsFabric.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavesIncome.h"
#include "GameCore/Game/Scripts/Fx/GameParticles.h"
#include "GameCore/Game/Scripts/Fx/GameSounds.h"
#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "GameCore/Game/Scripts/Items/ItemView.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "GameCore/Game/Scripts/Items/ItemsPool.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Misc/CameraSwipeController.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Core/Engine.h"
#include "Platform/Rendering/Camera.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using Platform::Ref;
using Platform::SceneObject;
using Platform::Transform;
namespace Chars = ::Game::Characters::Core;
namespace Combat = Scripts::Combat;

// Places the child in the parent's local space, so moving the parent carries the point along. The
// returned reference lets the caller take the transform for a Ref field in the same expression.
SceneObject& Point(SceneObject& parent, const std::string& name, const glm::vec3& position) {
    SceneObject& o = SceneObject::CreateChild(parent, name);
    o.transform().localPosition(position);
    return o;
}

// Each item's view template, registered once per name.
void RegisterItemViews(const Scripts::Items::ItemsCollection& items) {
    // The registry belongs to the engine, not to the level, so names registered by an earlier
    // build are still there. That is why each name is tested first. Two items with the same view
    // name share the template of whichever came first, so view names have to differ between items.
    auto& templates = Platform::Engine::Current().templates();
    for (const auto& item : items.items) {
        if (!item || templates.Has(item->view.name())) continue;
        // The item is captured by value: the factory can run long after this loop has ended, when
        // a reference to the loop variable would dangle.
        templates.Register(item->view.name(), [item](SceneObject& root) {
            root.AddComponent<Scripts::Items::ItemView>()._config = item;
        });
    }
}

// The level's own scene modules: fabrics, items, income, the mover and the small incomes.
void BuildModules(const LevelBuildContext& c) {
    // These managers share one object, while the mover, the item pool and each effect get objects
    // of their own below.
    SceneObject& modules = SceneObject::CreateChild(c.level, "Modules");
    modules.AddComponent<CoreSdk::Core::Pool::SceneFabrics>();
    modules.AddComponent<Scripts::Items::ItemsController>();
    modules.AddComponent<Scripts::Income::IncomeManager>();
    modules.AddComponent<Chars::Enemies::EnemiesDieIncome>();
    modules.AddComponent<Combat::Waves::WavesIncome>();
    GameCore::Game::Perks::RegisterPerkExecutors();  // before the talents collection loads
    modules.AddComponent<CoreSdk::AutoBattlers::Talents::TalentsManager>();

    SceneObject& mover = SceneObject::CreateChild(c.level, "EntitiesMovement");
    mover.AddComponent<CoreSdk::Idle::Scripts::Entities::Movement::EntitiesMovement>();
    mover.AddComponent<CoreSdk::Core::Pause::PauseUser>();

    SceneObject& pool = SceneObject::CreateChild(c.level, "ItemsPool");
    auto& itemsPool = pool.AddComponent<Scripts::Items::ItemsPool>();
    // This is null when the level names no item collection; the pool object is created either way.
    itemsPool._itemsCollection = c.items;
    itemsPool._startSize = c.shopData().items.startSize;

    SceneObject& fx = SceneObject::CreateChild(c.level, "Fx");
    SceneObject::CreateChild(fx, "CoinSound").AddComponent<::Game::Fx::CoinSound>();
    SceneObject::CreateChild(fx, "CompleteSound").AddComponent<::Game::Fx::CompleteSound>();
    SceneObject::CreateChild(fx, "PuffSound").AddComponent<::Game::Fx::PuffSound>();
    SceneObject::CreateChild(fx, "ThrowSound").AddComponent<::Game::Fx::ThrowSound>();
    SceneObject::CreateChild(fx, "DamageSound").AddComponent<::Game::Fx::DamageSound>();
    SceneObject::CreateChild(fx, "PopSound").AddComponent<::Game::Fx::PopSound>();
    SceneObject::CreateChild(fx, "CoinBastParticle").AddComponent<::Game::Fx::CoinBastParticle>();
    SceneObject::CreateChild(fx, "SmokeParticle").AddComponent<::Game::Fx::SmokeParticle>();
}

// The battlefield: its lanes and enter point, and the player's tower at the lanes' end.
void BuildCombat(const LevelBuildContext& c) {
    const LevelData::CombatData& s = c.shopData().combat;
    // The field component goes on the object that already exists in the context, not on a new
    // child. The lanes and the tower become children of that object, so their coordinates are all
    // relative to the field.
    auto& field = c.field.AddComponent<Combat::Field::CombatField>();
    field._enterPoint = Ref<Transform>(&Point(c.field, "EnterPoint", s.enterPoint).transform());
    int i = 0;
    for (const LevelData::CombatRowData& r : s.rows) {
        // Lanes are numbered from zero in data order: the third entry becomes "CombatRow2". The
        // row object itself is never moved, so its start and end points are in effect field
        // coordinates.
        SceneObject& rowObject = SceneObject::CreateChild(c.field, "CombatRow" + std::to_string(i++));
        auto& row = rowObject.AddComponent<Combat::Field::CombatRow>();
        row._enemyStartPoint = Ref<Transform>(&Point(rowObject, "EnemyStart", r.start).transform());
        row._enemyEndPoint = Ref<Transform>(&Point(rowObject, "EnemyEnd", r.end).transform());
    }

    SceneObject& tower = SceneObject::CreateChild(c.field, "PlayerTower");
    tower.transform().localPosition(s.towerPosition);
    // The module container is added before the tower's modules, in the same order as for the
    // walking characters; keep new modules below it.
    tower.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
    tower.AddComponent<Combat::Tower::PlayerTower>();
    tower.AddComponent<Chars::InitModule>();
    // AddComponent returns the new module, so the health from the level data is set as its start
    // value while the tower is still being put together.
    tower.AddComponent<Combat::Characters::Modules::HealthModule>()._maxHealth.SetStartValue(s.towerHealth);
    tower.AddComponent<Combat::Characters::Modules::DamageModule>();
}

// The level's camera, with the swipe that moves it along the shop.
void BuildCameraRig(const LevelBuildContext& c) {
    // Position and rotation are split over two objects: the rig takes the position and its child
    // camera takes the tilt. The rig's own axes therefore stay unturned, and the swipe controller
    // sits on the rig, not on the tilted camera.
    const LevelData::CameraData& s = c.shopData().camera;
    SceneObject& rig = SceneObject::CreateChild(c.level, "CameraRig");
    rig.transform().localPosition(s.position);
    SceneObject& camera = SceneObject::CreateChild(rig, "Main Camera");
    camera.transform().localEulerAngles(s.rotation);
    camera.AddComponent<Platform::Camera>().isMain(true);
    auto& swipe = rig.AddComponent<Scripts::Misc::CameraSwipeController>();
    swipe._moveRange = s.moveRange;
    swipe._swipeMinDelta = s.swipeMinDelta;
}

}  // namespace

// The config must not be null: it is stored on the level component and then dereferenced for the
// context and for the id that selects the shop file.
void BuildShopLevel(SceneObject& root, const std::shared_ptr<const Scripts::Level::LevelConfig>& config) {
    root.AddComponent<Scripts::Level::GameLevel>()._config = config;
    SceneObject::CreateChild(root, "Environment");

    SceneObject& shop = SceneObject::CreateChild(root, "Shop");
    SceneObject& field = SceneObject::CreateChild(root, "CombatField");
    // The shop and field objects are created before this line because the context is given both on
    // construction. The null is the item collection, filled in just below if the data names one.
    LevelBuildContext context{root, *config, LevelData::ReadShopFile(config->id), nullptr, shop, field};
    // An empty name means a level without items: nothing is loaded, no item views are registered,
    // and the builders receive a null collection that they have to check for.
    if (const std::string& items = context.shopData().items.collection; !items.empty())
        context.items = Platform::Assets::Load<Scripts::Items::ItemsCollection>(items);
    if (context.items) RegisterItemViews(*context.items);

    // The parts, in this order: the level's own modules first, every other part after them.
    BuildModules(context);
    BuildMessages(context);
    BuildCombat(context);
    BuildBattle(context);
    BuildCameraRig(context);
    BuildShopOrders(context);
    // Comes after the orders because the economy finds the objects it unlocks by name, and order
    // points such as "OrderPoint0" exist only once BuildShopOrders has run.
    BuildShopEconomy(context);
    BuildWaves(context);
    BuildLevelEnd(context);
    BuildPerks(context);
    BuildMenu(context);
    BuildCharacterFx(context);
    BuildWavePerks(context);
    BuildTutorial(context);
}

}  // namespace GameCore::Game::Loading::Levels
