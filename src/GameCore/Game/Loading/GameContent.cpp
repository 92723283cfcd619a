/*
 * Checks the game's data files and registers, by name, the builders that put together its scenes
 * and level templates. Register comes first: it reads the data, registers the builders and then
 * has each level's template built once, so bad data stops the boot before a scene opens.
 * OpenLoadingScene then opens the first scene by name, and that scene's level loader refers to the
 * level root template by name as well. The root carries a spawner with the level configs and,
 * beside the level slot, the HUD. Failures leave as exceptions whose text names the file or level
 * at fault.
 */
#include "GameCore/Game/Loading/GameContent.h"

#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "CoreSdk/Core/Analytics/AnalyticsInstaller.h"
#include "CoreSdk/Core/Currencies/CurrencyDisplay.h"
#include "CoreSdk/Core/Modules/CrossSceneContainer.h"
#include "CoreSdk/Core/Modules/SceneModulesContainer.h"
#include "CoreSdk/Core/Saves/SaveManager.h"
#include "CoreSdk/Core/Scenes/LoadingScreen.h"
#include "CoreSdk/Core/Scenes/SceneLoadManager.h"
#include "CoreSdk/Core/Sounds/Ambient.h"
#include "CoreSdk/Core/Sounds/SoundManager.h"
#include "CoreSdk/Core/Tools/Haptic/HapticInstaller.h"
#include "CoreSdk/Core/UI/Menus/Hud.h"
#include "CoreSdk/Core/UI/Menus/HudItem.h"
#include "CoreSdk/Core/UI/Sliders/ImageSlider.h"
#include "CoreSdk/Core/Utilities/Pulser.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "GameCore/Game/Loading/DataFiles.h"
#include "GameCore/Game/Loading/LevelData/LevelFiles.h"
#include "GameCore/Game/Loading/LevelData/LevelListData.h"
#include "GameCore/Game/Loading/LevelLoader.h"
#include "GameCore/Game/Loading/Levels/LevelBuildContext.h"
#include "GameCore/Game/Loading/Levels/ShopLevelBuilder.h"
#include "GameCore/Game/Loading/LoadingScene.h"
#include "GameCore/Game/Perks/PerkExecutors.h"
#include "GameCore/Game/Scripts/Installers/SceneInstancesInstaller.h"
#include "GameCore/Game/Scripts/Level/GameLevel.h"
#include "GameCore/Game/Scripts/Level/LevelLabel.h"
#include "GameCore/Game/Scripts/Level/LevelSpawner.h"
#include "GameCore/Game/Scripts/Level/NextLevelLabel.h"
#include "GameCore/Game/Scripts/Misc/ReloadLevelButton.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Label.h"

namespace GameCore::Game::Loading {

using Platform::Ref;
using Platform::SceneObject;
using Scripts::Level::LevelConfig;

namespace {

constexpr double kMusicLength = 120.0;
constexpr int kLoadingScreenSortOrder = 1000;
constexpr float kSliderSmoothTime = 0.2f;

using Levels::LabelChild;
using Levels::UiChild;

// Builds the object for the services that outlast a single scene. One looping audio source serves
// both tracks: Ambient holds a reference to it together with the battle and the menu clip, so the
// source has to be added before Ambient is wired.
void BuildCrossSceneObject(SceneObject& o) {
    o.AddComponent<CoreSdk::Core::Modules::CrossSceneContainer>();
    auto& music = o.AddComponent<Platform::AudioSource>();
    music.loop(true);
    o.AddComponent<CoreSdk::Core::Sounds::SoundManager>();
    auto& ambient = o.AddComponent<CoreSdk::Core::Sounds::Ambient>();
    ambient._source = Ref<Platform::AudioSource>(music);
    ambient._fightMusic = Platform::AudioClip::Create("BattleMusic", kMusicLength);
    ambient._menuMusic = Platform::AudioClip::Create("MenuMusic", kMusicLength);
    o.AddComponent<CoreSdk::Core::Tools::Haptic::HapticInstaller>();
    o.AddComponent<CoreSdk::Core::Analytics::DebugAnalyticsInstaller>();
    o.AddComponent<Marvek::Core::Saves::SaveManager>();
}

// Wires a chain of references from the outside in: the manager points to the loading screen, the
// screen to its slider and progress text, and the slider to the image that shows the fill. Each
// part is created before the reference to it is taken, which is why the manager's own reference is
// set last.
void BuildSceneLoader(SceneObject& o) {
    auto& manager = o.AddComponent<CoreSdk::Core::Scenes::SceneLoadManager>();
    SceneObject& overlay = SceneObject::CreateChild(o, "LoadingScreen", true);
    // The high sorting order draws the overlay above canvases of a lower order, such as the HUD's,
    // which is given none here.
    overlay.AddComponent<Platform::Canvas>().sortingOrder(kLoadingScreenSortOrder);
    overlay.AddComponent<Platform::CanvasGroup>();
    overlay.AddComponent<Platform::Image>();
    auto& screen = overlay.AddComponent<CoreSdk::Core::Scenes::LoadingScreen>();
    SceneObject& bar = UiChild(overlay, "Slider", {0.f, -600.f}, {800.f, 40.f});
    auto& slider = bar.AddComponent<Marvek::Core::UI::Sliders::ImageSlider>();
    slider._smoothTime = kSliderSmoothTime;
    // The fill has the bar's own size, 800 by 40, and no offset, so a full slider covers the bar
    // exactly.
    slider._image =
        Ref<Platform::Image>(UiChild(bar, "Fill", {0.f, 0.f}, {800.f, 40.f}).AddComponent<Platform::Image>());
    screen._slider = Ref<Marvek::Core::UI::Sliders::MonoSlider>(slider);
    screen._progressText =
        Ref<Platform::Label>(LabelChild(overlay, "Progress", {0.f, -660.f}, {800.f, 60.f}));
    manager._loadingScreen = Ref<CoreSdk::Core::Scenes::LoadingScreen>(screen);
}

// Lays out the HUD by fixed positions: level number, soft currency and reload button share the
// height 860 at x -400, 0 and 420, and the level name sits below them at 780. Moving one item
// means checking its neighbours by hand, as nothing here arranges them.
void BuildHud(SceneObject& hud) {
    hud.AddComponent<Platform::Canvas>();
    // One item: the whole HUD fades while the staged finish or a renovation holds it.
    hud.AddComponent<Platform::CanvasGroup>();
    hud.AddComponent<Marvek::Core::UI::Menus::Hud>();
    hud.AddComponent<Marvek::Core::UI::Menus::HudItem>();
    // The icon and the amount are children of the currency object, so they move with it and their
    // positions are relative to it: -110 and 40 around its middle.
    SceneObject& soft = UiChild(hud, "SoftCurrency", {0.f, 860.f}, {300.f, 80.f});
    auto& display = soft.AddComponent<CoreSdk::Core::Currencies::SoftCurrencyDisplay>();
    display._mainDisplay = true;
    display._iconRect =
        Ref<Platform::RectTransform>(UiChild(soft, "Icon", {-110.f, 0.f}, {64.f, 64.f}).rectTransform());
    display._amountText = Ref<Platform::Label>(LabelChild(soft, "Amount", {40.f, 0.f}, {200.f, 64.f}));
    auto& pulse = soft.AddComponent<Marvek::Core::Utilities::Pulser>();
    pulse._selfTarget = true;
    pulse._zoomDelta = 0.2f;
    pulse._zoomOutSpeed = 1.f;
    pulse._maxScale = 1.5f;

    SceneObject& reload = UiChild(hud, "ReloadButton", {420.f, 860.f}, {120.f, 120.f});
    reload.AddComponent<Platform::Image>();
    reload.AddComponent<Platform::Button>();
    reload.AddComponent<CoreSdk::Core::Utilities::UiButton>();
    reload.AddComponent<Scripts::Misc::ReloadLevelButton>();

    // The label text sits on the same object as the component that fills it. The script is added
    // first and reached by reference, then the Label is added to its object and handed back to it;
    // the level number below is wired the same way.
    auto& name =
        UiChild(hud, "LevelName", {0.f, 780.f}, {400.f, 64.f}).AddComponent<Scripts::Level::LevelLabel>();
    name._txtLabel = Ref<Platform::Label>(name.sceneObject().AddComponent<Platform::Label>());

    auto& number = UiChild(hud, "LevelNumber", {-400.f, 860.f}, {240.f, 64.f})
                       .AddComponent<Scripts::Level::NextLevelLabel>();
    number._text = Ref<Platform::Label>(number.sceneObject().AddComponent<Platform::Label>());
}

}  // namespace

// Reads the list anew on each call, so callers that need the paths and the configs side by side
// rely on both following the order of the list. A missing list and a refused one both end in a
// runtime_error, the second with one indented line per problem.
std::vector<std::string> GameContent::levelConfigPaths() {
    const std::shared_ptr<const nlohmann::json> list = Platform::Assets::LoadJson(kLevelList);
    const std::string where = "the level list '" + std::string(kLevelList) + ".json' in the assets folder " +
                              Platform::Assets::root().string();
    if (!list) throw std::runtime_error(where + " is missing");
    std::vector<std::string> errors;
    LevelData::LevelListData read =
        LevelData::ReadLevelList(*list, std::string(kLevelList) + ".json", errors);
    if (!errors.empty()) {
        std::string message = where + " is refused:";
        for (const std::string& e : errors) message += "\n  " + e;
        throw std::runtime_error(message);
    }
    // The move is spelled out because a member of a local object is not moved implicitly on
    // return; without it the paths would be copied.
    return std::move(read.levels);
}

// Stops at the first config that is missing or repeats an id instead of skipping it. The result
// therefore has one entry per listed path, in list order, and Register depends on that when it
// pairs the two by index.
std::vector<std::shared_ptr<const LevelConfig>> GameContent::LoadLevelConfigs() {
    std::vector<std::shared_ptr<const LevelConfig>> configs;
    std::map<std::string, std::string> pathOfId;
    for (const std::string& path : levelConfigPaths()) {
        std::shared_ptr<const LevelConfig> config = Platform::Assets::Load<LevelConfig>(path);
        if (!config) {
            throw std::runtime_error("level config '" + path + "' is missing from the assets folder " +
                                     Platform::Assets::root().string());
        }
        // emplace leaves an existing entry alone, so on a clash `known` still holds the path that
        // took the id first. If Levels/Level1 and Levels/Level2 both carry the id "a", the message
        // names Level1 from the map and Level2 from the loop. The map keeps its own copy of the
        // id, so the config can be moved into the result afterwards.
        const auto [known, fresh] = pathOfId.emplace(config->id, path);
        if (!fresh) {
            throw std::runtime_error("level configs '" + known->second + "' and '" + path +
                                     "' share the id '" + config->id +
                                     "': each level needs an id of its own");
        }
        configs.push_back(std::move(config));
    }
    return configs;
}

// Call this once per engine before OpenLoadingScene. The steps run from data to builders to a
// trial build, and a throw in an early step leaves the later ones undone.
void GameContent::Register(Platform::Engine& engine) {
    GameCore::Game::Perks::RegisterPerkExecutors();
    // Before anything is built or allocated from the numbers the level files carry: every field
    // of every data file, then the data rules of every level. The level files' problems and the
    // other data assets' are told in one message; the rules wait for clean data assets, as they
    // wait for a level's own files to read, so a refused file is not told twice.
    std::string assets;
    // Only LevelDataError is held back here, so that the level files are still read and reported.
    // A missing or refused level list throws a plain runtime_error from levelConfigPaths and ends
    // the boot at once, since without the list there are no files to go through.
    try {
        ReadDataAssets(levelConfigPaths());
    } catch (const Levels::LevelDataError& e) {
        assets = e.what();
    }
    std::string refused;
    try {
        // The second argument switches the data rules on. With a refused data asset it is false:
        // the level files are still read field by field, but no rule is judged.
        LevelData::ReadLevelFiles(levelConfigPaths(), assets.empty());
    } catch (const Levels::LevelDataError& e) {
        refused = e.what();
    }
    // The level files' text goes first and the assets' text follows on a new line; the line break
    // is left out when there is only the latter.
    if (!assets.empty()) refused += (refused.empty() ? "" : "\n") + assets;
    if (!refused.empty()) throw Levels::LevelDataError(refused);
    engine.scenes().Register(kLoadingScene, BuildLoadingScene);
    engine.scenes().Register(kStaticScene, BuildStaticScene);
    engine.templates().Register(kLevelRoot, BuildLevelRoot);
    std::set<std::string> registered;
    for (const auto& config : LoadLevelConfigs()) {
        // `name` refers into the config, which the loop's list keeps alive for the whole pass. An
        // empty name is refused along with a repeated one, because the template is registered and
        // looked up by it.
        const std::string& name = config->levelTemplate.name();
        // A template shared by several configs would carry only one of them.
        if (name.empty() || !registered.insert(name).second) {
            throw std::runtime_error("level '" + config->id + "' needs a level template of its own, not '" +
                                     name + "'");
        }
        // The lambda captures the shared pointer by value, so the config lives as long as the
        // registered builder, well after this loop's list is gone.
        engine.templates().Register(name, [config](SceneObject& root) { BuildLevel(root, config); });
    }
    // A level whose layout is missing or whose template does not build fails here, before any
    // level starts: a level without its layout would start empty and never end.
    const std::vector<std::string> paths = levelConfigPaths();
    const auto configs = LoadLevelConfigs();
    // One index serves both lists: paths[i] is the file configs[i] was loaded from. The path is
    // needed only for the message, as the config itself knows just its id.
    for (std::size_t i = 0; i < configs.size(); ++i) {
        const auto& config = configs[i];
        if (!LevelData::HasShopFile(config->id)) {
            throw std::runtime_error(
                "level config '" + paths[i] + "' (id '" + config->id + "') has no layout: 'Shop/" +
                config->id + ".json' is missing from the assets folder " + Platform::Assets::root().string());
        }
        try {
            // The returned template is not used; the call is made for the errors that building it
            // brings up. A JSON exception is rethrown with the level and its files named, while
            // other exceptions pass through as they are.
            engine.templates().Get(config->levelTemplate.name());
        } catch (const nlohmann::json::exception& e) {
            // The reader names the field; the file is known here.
            throw Levels::LevelDataError("level '" + config->id + "' (Shop/" + config->id +
                                         ".json and its level config): " + e.what());
        }
    }
}

// Needs Register to have run, since the scene is found by the name registered there.
void GameContent::OpenLoadingScene(Platform::Engine& engine) {
    engine.scenes().LoadScene(kLoadingScene);
}

void GameContent::BuildLoadingScene(Platform::Scene& scene) {
    BuildCrossSceneObject(SceneObject::Create("CrossScene", &scene));
    BuildSceneLoader(SceneObject::Create("SceneLoadManager", &scene));
    SceneObject& boot = SceneObject::Create("Loading", &scene);
    // The loader gets the template's name, not a built root, so the level root is not put together
    // while this scene is being built.
    boot.AddComponent<LevelLoader>()._level = Platform::TemplateRef(kLevelRoot);
    boot.AddComponent<LoadingScene>();
}

void GameContent::BuildStaticScene(Platform::Scene& scene) {
    // What every level shares; each level brings its own camera rig.
    SceneObject::Create("Environment", &scene);
}

// Loads the configs again on each build of the root, so a config that no longer loads makes the
// build throw.
void GameContent::BuildLevelRoot(SceneObject& root) {
    BuildLevelRootFor(root, LoadLevelConfigs());
}

// Takes the configs by value and moves them into the spawner. The container is added before the
// spawner that refers to it, and its scope is the root's transform, which has both the level slot
// and the HUD beneath it.
void GameContent::BuildLevelRootFor(SceneObject& root,
                                    std::vector<std::shared_ptr<const Scripts::Level::LevelConfig>> configs) {
    auto& container = root.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
    container._autoRun = false;  // the level start runs it while the root is still switched off
    container._scope = {Ref<Platform::Transform>(root.transform())};
    root.AddComponent<Scripts::Installers::SceneInstancesInstaller>();
    auto& spawner = root.AddComponent<Scripts::Level::LevelSpawner>();
    spawner._container = Ref<CoreSdk::Core::Modules::SceneModulesContainer>(container);
    spawner._configs = std::move(configs);
    // Spawned levels get a slot of their own, which keeps them apart from the HUD, its sibling
    // under the root.
    spawner._parent = Ref<Platform::Transform>(SceneObject::CreateChild(root, "Level").transform());
    BuildHud(SceneObject::CreateChild(root, "Hud", true));
}

// Called through the builder that Register stores for each config; what it throws on a JSON error
// is given the level's name there.
void GameContent::BuildLevel(SceneObject& root, std::shared_ptr<const LevelConfig> config) {
    Levels::BuildShopLevel(root, config);
}

}  // namespace GameCore::Game::Loading
