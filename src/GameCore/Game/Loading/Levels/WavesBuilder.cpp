/*
 * Turns the level data into the fighting part of a level and its ending. BuildWaves first makes
 * one config and one registered template per enemy kind, then resolves the units of each wave
 * against those kinds by id and gives the result to the wave starter. BuildLevelEnd creates the
 * complete and fail popups, the reward flow, the finisher and the tower's hit feedback. Enemies
 * and the tower share AddHealthBar. The code here only assembles and links components, so the
 * field with its tower must be in place before BuildLevelEnd looks for it.
 */
#include "GameCore/Game/Loading/Levels/WavesBuilder.h"

#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"

#include <map>
#include <memory>
#include <set>

#include "CoreSdk/AutoBattlers/Projectiles/ProjectileMover.h"
#include "CoreSdk/Core/Fx/Effects/EffectPlayer.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Modules/MonoModulesContainer.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/UI/Popups/PopupPause.h"
#include "CoreSdk/Core/UI/Sliders/ImageSlider.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/Loading/Levels/CharacterFxBuilder.h"
#include "GameCore/Game/Loading/Levels/MenuBuilder.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacter.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyCharacterConfig.h"
#include "GameCore/Game/Scripts/Characters/Enemies/EnemyMovement.h"
#include "GameCore/Game/Scripts/Characters/Enemies/SuicideModule.h"
#include "GameCore/Game/Scripts/Characters/InitModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Configs/CharacterCollectionConfig.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/DamageModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/ProvocationModule.h"
#include "GameCore/Game/Scripts/Combat/EnemyFabric.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatRow.h"
#include "GameCore/Game/Scripts/Combat/Tower/PlayerTower.h"
#include "GameCore/Game/Scripts/Combat/Tower/TowerDamageFx.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBar.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarAutoHider.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarDamageView.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveHeal.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveSlider.h"
#include "GameCore/Game/Scripts/Combat/Waves/WaveStarter.h"
#include "GameCore/Game/Scripts/Level/FirstLaunchPlayer.h"
#include "GameCore/Game/Scripts/Level/Fx/LevelRewardView.h"
#include "GameCore/Game/Scripts/Level/LevelCompletePopup.h"
#include "GameCore/Game/Scripts/Level/LevelFailPopup.h"
#include "GameCore/Game/Scripts/Level/LevelFinisher.h"
#include "Platform/Core/Engine.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Loading::Levels {

namespace {

using Platform::Ref;
using Platform::SceneObject;
using Platform::Transform;
namespace Chars = ::Game::Characters::Core;
namespace Modules = Scripts::Combat::Characters::Modules;
namespace Waves = Scripts::Combat::Waves;
namespace Bars = CoreSdk::AutoBattlers::Combat::Views::HealthBar;

// Above the tutorial canvas's 400, so that the end popups cover the tutorial.
constexpr int kLevelEndSortOrder = 500;

// The level id is part of the name because templates are registered engine-wide: enemy "rat" in
// level "L1" becomes "L1_Enemy_rat" and does not collide with the "rat" of another level.
std::string EnemyTemplateName(const std::string& levelId, const std::string& enemyId) {
    return levelId + "_Enemy_" + enemyId;
}

// Makes a tappable object with a fixed size of 400 by 140. The image gives the button something to
// be hit on, and the returned UiButton is what callers attach their click handler to.
CoreSdk::Core::Utilities::UiButton& ButtonChild(SceneObject& parent, const std::string& name,
                                                glm::vec2 position) {
    SceneObject& o = UiChild(parent, name, position, {400.f, 140.f});
    o.AddComponent<Platform::Image>();
    o.AddComponent<Platform::Button>();
    return o.AddComponent<CoreSdk::Core::Utilities::UiButton>();
}

// Fills the root of an enemy template; MakeEnemyKind registers it as a callback, so it runs when
// the template is built, not when the level data is read. The modules container goes on first,
// ahead of the modules that share the root with it.
void BuildEnemyTemplate(SceneObject& root,
                        const std::shared_ptr<const Chars::Enemies::EnemyCharacterConfig>& config,
                        float speed, float stopDistance, float health) {
    root.AddComponent<CoreSdk::Core::Modules::LocalModulesContainer>();
    root.AddComponent<Chars::Enemies::EnemyCharacter>()._config = config;
    auto& movement = root.AddComponent<Chars::Enemies::EnemyMovement>();
    // The enemy moves its own root, so the health bar and effects below it travel along.
    movement._moveTarget = Ref<Transform>(&root.transform());
    movement._speed.SetStartValue(speed);
    movement._stopDistance = stopDistance;
    root.AddComponent<Chars::InitModule>();
    root.AddComponent<Modules::HealthModule>()._maxHealth.SetStartValue(health);
    root.AddComponent<Modules::DamageModule>();
    root.AddComponent<Modules::ProvocationModule>();
    root.AddComponent<Chars::Enemies::SuicideModule>();
    AddHealthBar(root, 1.8f);
    // The effects get the configured speed too, so a change of speed in the data reaches both
    // movement and effects.
    AddCharacterFx(root, CharacterFxKind::Enemy, speed);
}

// Fills two views of the same configs: the collection that the fabric keeps, and the map by id
// that BuildWaves uses to resolve units. If an id is repeated, the map keeps the later config
// while the collection holds both.
void BuildEnemies(const LevelBuildContext& c, const LevelData::ShopWavesData& s,
                  std::map<std::string, std::shared_ptr<const Chars::Enemies::EnemyCharacterConfig>>& kinds) {
    auto collection = std::make_shared<Scripts::Combat::Characters::Configs::CharacterCollectionConfig>();
    int poolSize = 0;
    for (const LevelData::EnemyData& e : s.enemies) {
        std::shared_ptr<const Chars::Enemies::EnemyCharacterConfig> config = MakeEnemyKind(c.config.id, e);
        // The fabric has one pool size, so the largest request wins: sizes 5, 12 and 8 give 12. If
        // no enemy asks for a positive size, the fallback of 20 below applies.
        poolSize = std::max(poolSize, e.poolSize);
        kinds[config->id()] = config;
        collection->_configs.push_back(config);
    }
    SceneObject& fabricObject = SceneObject::CreateChild(c.level, "EnemyFabric");
    auto& fabric = fabricObject.AddComponent<Scripts::Combat::EnemyFabric>();
    fabric._collection = collection;
    fabric._poolSize = poolSize > 0 ? poolSize : 20;
}

}  // namespace

// Creates a new config on each call, but registers the template just the first time a name is
// seen. The config refers to its template by name, so it can be filled in before the template
// exists.
std::shared_ptr<const Chars::Enemies::EnemyCharacterConfig> MakeEnemyKind(const std::string& levelId,
                                                                          const LevelData::EnemyData& e) {
    auto config = std::make_shared<Chars::Enemies::EnemyCharacterConfig>();
    config->_id = e.id;
    config->destinationDamage = e.destinationDamage;
    config->health = e.health;
    config->moveSpeed = e.speed;
    const std::string name = EnemyTemplateName(levelId, config->_id);
    config->_template = Platform::TemplateRef(name);
    auto& templates = Platform::Engine::Current().templates();
    // On a repeated call for the same level and enemy the first registration stays, along with the
    // config, speed, health and stop distance it captured. The new config then points by name at
    // that earlier template.
    if (!templates.Has(name)) {
        const float speed = config->moveSpeed;
        const float health = config->health;
        const float stopDistance = e.stopDistance;
        // The callback outlives this function, so it holds its own shared pointer to the config
        // and plain copies of the numbers. Capturing by reference would leave it with dangling
        // data.
        std::shared_ptr<const Chars::Enemies::EnemyCharacterConfig> shared = config;
        templates.Register(name, [shared, speed, stopDistance, health](SceneObject& root) {
            BuildEnemyTemplate(root, shared, speed, stopDistance, health);
        });
    }
    return config;
}

// Hangs a complete world-space bar with fill, hiding and damage numbers over a character; the
// height is in the character's local units. It does not look for an existing bar, so a second call
// would stack another one.
void AddHealthBar(SceneObject& characterRoot, float height) {
    SceneObject& bar = SceneObject::CreateChild(characterRoot, "HealthBar", true);
    bar.transform().localPosition({0.f, height, 0.f});
    // The canvas is laid out in UI units and scaled down to fit the world: 120 by 16 units at 0.01
    // become 1.2 by 0.16 in the character's space.
    bar.transform().localScale(glm::vec3(0.01f));
    bar.AddComponent<Platform::Canvas>().renderMode(Platform::RenderMode::WorldSpace);
    bar.rectTransform()->sizeDelta({120.f, 16.f});
    auto& outer = bar.AddComponent<Platform::CanvasGroup>();

    SceneObject& body = UiChild(bar, "Body", {0.f, 0.f}, {120.f, 16.f});
    // Two canvas groups keep two controls apart: HealthBar works on the outer one, the auto hider
    // on this inner one around the body. The damage numbers hang under the bar and not under the
    // body, so they are not faded when the hider fades the body.
    auto& inner = body.AddComponent<Platform::CanvasGroup>();
    body.AddComponent<Platform::Image>().raycastTarget(false);
    SceneObject& fillObject = UiChild(body, "Fill", {0.f, 0.f}, {120.f, 16.f});
    auto& fill = fillObject.AddComponent<Platform::Image>();
    fill.raycastTarget(false);
    auto& slider = body.AddComponent<Marvek::Core::UI::Sliders::ImageSlider>();
    slider._image = Ref<Platform::Image>(&fill);

    auto& healthBar = bar.AddComponent<Bars::HealthBar>();
    healthBar._canvasGroup = Ref<Platform::CanvasGroup>(&outer);
    healthBar._slider = Ref<Marvek::Core::UI::Sliders::MonoSlider>(&slider);
    // The gradient needs the fill image set below, the same image the slider drives, so the length
    // and the colour of the bar change together.
    healthBar._useGradient = true;
    healthBar._fillImage = Ref<Platform::Image>(&fill);
    // Runs from red at 0 through yellow at 0.5 to green at 1, with full opacity throughout.
    // Halfway between the first two keys, at 0.25, the blend is about (0.925, 0.475, 0.1).
    healthBar._gradient = Platform::Math::Gradient({{glm::vec4(0.9f, 0.15f, 0.1f, 1.f), 0.f},
                                                    {glm::vec4(0.95f, 0.8f, 0.1f, 1.f), 0.5f},
                                                    {glm::vec4(0.2f, 0.85f, 0.2f, 1.f), 1.f}},
                                                   {{1.f, 0.f}, {1.f, 1.f}});
    auto& hider = bar.AddComponent<Bars::HealthBarAutoHider>();
    hider._hideGroup = Ref<Platform::CanvasGroup>(&inner);

    auto& numbers = bar.AddComponent<Bars::HealthBarDamageView>();
    numbers._healthBar = Ref<Bars::HealthBarBase>(&healthBar);
    SceneObject& pool = UiChild(bar, "Numbers", {0.f, 20.f}, {120.f, 40.f});
    SceneObject& item = SceneObject::BuildChild(pool, "Number", [](SceneObject& o) {
        o.AddComponent<Platform::CanvasGroup>();
        auto& label = o.AddComponent<Platform::Label>();
        label.raycastTarget(false);
        o.AddComponent<Bars::HealthBarDamageItem>()._text = Ref<Platform::Label>(&label);
    });
    // The object serves as the pool's pattern, so it is switched off to keep a blank number from
    // showing over the bar.
    item.SetActive(false);
    numbers._itemsPool._itemTemplate =
        Ref<Bars::HealthBarDamageItem>(item.GetComponent<Bars::HealthBarDamageItem>());
    // Items share the parent of their pattern, placed 20 units above the bar's centre, so they
    // stay with the character.
    numbers._itemsPool._parent = Ref<Transform>(&pool.transform());
    numbers._itemsPool._startSize = 3;
    numbers._moveOffset = {0.f, 60.f, 0.f};
    numbers._xSpawnRange = {-30.f, 30.f};
}

// The enemy kinds come first because the waves below are resolved against them. Enemies and
// timings are read from the shop data, while the list of waves comes from the level config.
void BuildWaves(const LevelBuildContext& c) {
    const LevelData::ShopWavesData& s = c.shopData().waves;
    std::map<std::string, std::shared_ptr<const Chars::Enemies::EnemyCharacterConfig>> kinds;
    BuildEnemies(c, s, kinds);

    SceneObject& driver = SceneObject::CreateChild(c.level, "WaveStarter");
    auto& starter = driver.AddComponent<Waves::WaveStarter>();
    driver.AddComponent<CoreSdk::Core::Pause::PauseUser>();
    starter._rowsRange = s.rowsRange;
    starter._inRowDelayRange = s.inRowDelayRange;
    starter._newRowDelayRange = s.newRowDelayRange;
    auto waves = std::make_shared<Waves::WaveConfigCollection>();
    for (const LevelData::WaveData& w : c.config.waves) {
        // The wave is added before its units are looked at, so a wave without units still takes
        // its place and the numbering of later waves does not shift. The reference is used only
        // until the next wave is appended, since growing the vector may move its elements.
        Waves::WaveData& wave = waves->waves.emplace_back();
        for (const LevelData::WaveUnitData& unit : w.unitsData) {
            // The boot refuses a unit of an enemy the level does not declare.
            if (const auto kind = kinds.find(unit.character); kind != kinds.end())
                wave.unitsData.emplace_back(kind->second, unit.amount);
        }
    }
    // Handed over once filled, so the starter never sees a partial list from here.
    starter._waves = waves;
    SceneObject::CreateChild(c.level, "WaveHeal").AddComponent<Waves::WaveHeal>();

    SceneObject& hud = SceneObject::CreateChild(c.level, "BattleHud", true);
    hud.AddComponent<Platform::Canvas>();
    auto& slider = UiChild(hud, "WaveCounter", {0.f, 700.f}, {400.f, 64.f}).AddComponent<Waves::WaveSlider>();
    slider._prefix = s.counterPrefix;
    // The label is a child of the counter object and is found by the slider through this
    // reference, not by its name.
    slider._waveLabel =
        Ref<Platform::Label>(&LabelChild(slider.sceneObject(), "Label", {0.f, 0.f}, {400.f, 64.f}));
}

// Builds the popups under one canvas and the helper objects directly under the level.
// BuildTutorial later searches the level for the complete popup and its content, so this has to
// run before it.
void BuildLevelEnd(const LevelBuildContext& c) {
    const LevelData::LevelEndData& s = c.shopData().levelEnd;

    SceneObject& canvas = SceneObject::CreateChild(c.level, "LevelEndCanvas", true);
    canvas.AddComponent<Platform::Canvas>().sortingOrder(kLevelEndSortOrder);

    SceneObject& popupObject = UiChild(canvas, "LevelCompletePopup", {0.f, 0.f}, {1080.f, 1920.f});
    auto& popup = popupObject.AddComponent<::Game::Level::LevelCompletePopup>();
    popupObject.AddComponent<Marvek::Core::UI::Popups::PopupPause>();
    // Everything visible goes under this child and the popup component stays on the parent, so the
    // content can be hidden without switching off the popup that has to show it again.
    SceneObject& content = UiChild(popupObject, "Content", {0.f, 0.f}, {1080.f, 1920.f});
    popup._content = Ref<SceneObject>(&content);
    popup._graphic = Ref<Platform::CanvasGroup>(&content.AddComponent<Platform::CanvasGroup>());
    SceneObject& victory = UiChild(content, "Victory", {0.f, 500.f}, {800.f, 120.f});
    LabelChild(victory, "Title", {0.f, 0.f}, {800.f, 120.f}).text("Victory!");
    SceneObject& death = UiChild(content, "Death", {0.f, 500.f}, {800.f, 120.f});
    LabelChild(death, "Title", {0.f, 0.f}, {800.f, 120.f}).text("Defeat");
    // Both titles are built at the same place, and the popup is given both, so it can show the one
    // that fits the outcome. Left on together they would overlap.
    popup._victoryVariant = Ref<SceneObject>(&victory);
    popup._deathVariant = Ref<SceneObject>(&death);

    SceneObject& rewardObject = UiChild(content, "Reward", {0.f, 0.f}, {800.f, 400.f});
    // The reward has its own presenter, separate from the complete view's below, so the two parts
    // of the screen can be shown at different times.
    auto& rewardPresenter = rewardObject.AddComponent<CoreSdk::Core::Views::ViewPresenter>();
    auto& reward = rewardObject.AddComponent<::Game::Level::Fx::LevelRewardView>();
    reward._rewardText =
        Ref<Platform::Label>(&LabelChild(rewardObject, "Amount", {0.f, 100.f}, {600.f, 120.f}));
    reward._applyDuration = s.applyDuration;
    reward._showDelay = s.showDelay;
    reward._rewardView = Ref<CoreSdk::Core::Views::ViewPresenter>(&rewardPresenter);
    // The take button calls Apply, as the popup's control is wired in the level data.
    auto& take = ButtonChild(rewardObject, "TakeReward", {0.f, -100.f});
    // The handler is bound to this very reward component; the button is its child, so both belong
    // to the same part of the scene tree.
    take.onClick.On(&reward, &::Game::Level::Fx::LevelRewardView::Apply);

    SceneObject& completeObject = UiChild(content, "Complete", {0.f, -500.f}, {800.f, 200.f});
    auto& completePresenter = completeObject.AddComponent<CoreSdk::Core::Views::ViewPresenter>();
    // The reward view holds the presenter of the complete block, a sibling and not a child, so
    // hiding the reward does not hide the menu with it.
    reward._completeView = Ref<CoreSdk::Core::Views::ViewPresenter>(&completePresenter);
    // The end screen: the menu tabs with the level screen (the reload button) and the talents.
    BuildEndScreenMenu(c, completeObject);
    popup._rewardView = Ref<::Game::Level::Fx::LevelRewardView>(&reward);

    // A sibling of the complete popup on the same canvas. It has no content of its own here, just
    // the component.
    SceneObject& failObject = UiChild(canvas, "LevelFailPopup", {0.f, 0.f}, {1080.f, 1920.f});
    failObject.AddComponent<Scripts::Level::LevelFailPopup>();

    SceneObject& firstLaunch = SceneObject::CreateChild(c.level, "FirstLaunchPlayer");
    auto& firstLaunchPlayer = firstLaunch.AddComponent<::Game::Level::FirstLaunchPlayer>();
    firstLaunchPlayer._effectPlayer = Ref<Marvek::Core::Fx::Effects::EffectPlayer>(
        &firstLaunch.AddComponent<Marvek::Core::Fx::Effects::EffectPlayer>());

    SceneObject& finisherObject = SceneObject::CreateChild(c.level, "LevelFinisher");
    auto& finisher = finisherObject.AddComponent<::Game::Level::LevelFinisher>();
    finisher._player = Ref<Marvek::Core::Fx::Effects::EffectPlayer>(
        &finisherObject.AddComponent<Marvek::Core::Fx::Effects::EffectPlayer>());
    SceneObject& finishCamera = SceneObject::CreateChild(finisherObject, "FinishCamera");
    // The camera starts switched off so that it does not take over the view during play; the
    // finisher holds the reference to it.
    finishCamera.SetActive(false);
    finisher._camera = Ref<SceneObject>(&finishCamera);

    // The tower's bar and hit feedback.
    if (auto* tower = c.field.GetComponentInChildren<Scripts::Combat::Tower::PlayerTower>(true)) {
        // A field without a tower skips this whole block, and the rest of the level end is
        // unaffected. The bar is hung at 4, against 1.8 for enemies.
        SceneObject& towerObject = tower->sceneObject();
        AddHealthBar(towerObject, 4.f);
        SceneObject& fxObject = SceneObject::CreateChild(towerObject, "TowerDamageFx");
        auto& fx = fxObject.AddComponent<Scripts::Combat::Tower::TowerDamageFx>();
        fx._viewHideDelay = s.towerFxHideDelay;
        // The hit view is a child of its own, so it can be hidden while the object with the effect
        // component and its player stays active.
        SceneObject& view = SceneObject::CreateChild(fxObject, "HitView");
        fx._view = Ref<CoreSdk::Core::Views::ViewPresenter>(
            &view.AddComponent<CoreSdk::Core::Views::ViewPresenter>());
        fx._player = Ref<Marvek::Core::Fx::Effects::EffectPlayer>(
            &fxObject.AddComponent<Marvek::Core::Fx::Effects::EffectPlayer>());
    }
}

}  // namespace GameCore::Game::Loading::Levels
