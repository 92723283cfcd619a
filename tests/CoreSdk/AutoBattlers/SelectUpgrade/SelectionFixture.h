/*
 * Builds a small level for the upgrade selection tests, in which a popup with three card views can
 * be rolled and tapped frame by frame. SetUp creates and wires the scene while its root is
 * inactive; Start then runs the modules, hands over the analytics and switches the root on, so
 * perks and settings can still be changed between the two. The perk group and the drop chances are
 * shared by pointer with the scene's components. Waiting for the end of a roll relies on counters
 * that stay at zero until CountRotations has subscribed to the popup's events.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfigsGroup.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/RewardSelector.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/Views/SelectableUpgradeView.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradeManager.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/SelectableUpgradesApplier.h"
#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Currencies/CurrencyDisplay.h"
#include "CoreSdk/Core/Modules/Installers.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Pause/PauseManager.h"
#include "CoreSdk/Core/UI/Popups/PopupPause.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/TempDataFolder.h"
#include "Platform/Core/Engine.h"
#include "Platform/Input/ScriptedInput.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"

namespace SelectionTest {

using namespace CoreSdk::AutoBattlers::SelectUpgrade;
using Configs::SelectableUpgradeConfig;
using Configs::SelectableUpgradeConfigPtr;
using Platform::Ref;
using Platform::SceneObject;
using Scripts::SelectableUpgradeView;
using Scripts::SelectUpgradePopUp;
using Settings::Rarity;

// Counts its executions; may refuse.
class CountingExecutor : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(CountingExecutor, SelectableUpgradeExecutor)
    bool can = true;
    int executions = 0;
    bool CanExecute() const override { return can; }
    void Execute(const Platform::Object&) override { ++executions; }
    // Takes nothing from JSON: the tests set `can` directly on the object.
    void Read(const nlohmann::json&) override {}
};

// Keeps the names of design and grouped events in one list, in the order they were sent, so a test
// can compare the whole sequence.
class RecordingAnalytics : public Platform::Object, public CoreSdk::Core::Analytics::IAnalytics {
    PLATFORM_OBJECT(RecordingAnalytics, Platform::Object, CoreSdk::Core::Analytics::IAnalytics)
    std::vector<std::string> events;
    bool isLoaded() const override { return true; }
    void SendDesignEvent(const std::string& name) override { events.push_back(name); }
    void SendEvent(const std::string& name, const std::string& group) override {
        // The group goes first: name "pick" with group "perk" is recorded as "perk_pick".
        events.push_back(group + "_" + name);
    }
    // Checkpoints are dropped, so they never show up among the recorded events.
    void SendCheckpoint(const std::string&) override {}
};

class LevelInstaller : public CoreSdk::Core::Modules::SceneModulesInstaller {
    PLATFORM_OBJECT(LevelInstaller, CoreSdk::Core::Modules::SceneModulesInstaller)
    std::vector<CoreSdk::Core::Modules::ModuleInfo<CoreSdk::Core::Modules::ISceneModule>> GetModules()
        override {
        using Info = CoreSdk::Core::Modules::ModuleInfo<CoreSdk::Core::Modules::ISceneModule>;
        // New instances are made at each call, so no popup or pause state is carried from one
        // level to the next.
        return {Info(std::make_shared<Marvek::Core::UI::Popups::PopupStorage>()),
                Info(std::make_shared<CoreSdk::Core::Pause::PauseManager>())};
    }
};

// The id also serves as the description and as the end of the icon name: "heal" gives the icon
// "Icon_heal".
inline SelectableUpgradeConfigPtr MakePerk(const std::string& id, Rarity rarity,
                                           std::shared_ptr<CountingExecutor> executor = nullptr) {
    auto config = std::make_shared<SelectableUpgradeConfig>();
    config->id = id;
    config->rarity = rarity;
    config->icon = "Icon_" + id;
    config->description = id;
    // Without an executor of its own choice the caller gets a new one per perk, so the counts stay
    // apart. Passing the same executor to several perks adds their executions up in one counter.
    config->executor = executor ? executor : std::make_shared<CountingExecutor>();
    return config;
}

inline CountingExecutor& Exec(const SelectableUpgradeConfigPtr& config) {
    // The cast is unchecked: the config must hold a CountingExecutor, as those from MakePerk do,
    // and its executor must not be null.
    return static_cast<CountingExecutor&>(*config->executor);
}

// A level with the perk catalogue, the roller, the applier and the popup with three cards, each
// with a reel of `kSlots` slots; the engine's time scale is 0, as while the game is paused.
class SelectionFixture : public ::testing::Test {
protected:
    static constexpr int kSlots = 10;
    static constexpr float kSpacing = 100.f;

    void SetUp() override {
        // The callback executor is reached through static calls and so outlives a single fixture.
        // It is reset before the level is built.
        CoreSdk::Core::Api::CallbackExecutor::Reset();
        // Registered before the cards are built, because Card fetches this template by name and
        // dereferences the result.
        engine.templates().Register("Slot", [](SceneObject& root) {
            auto& image = root.AddComponent<Platform::Image>();
            // The slots lie on top of the card, so their images must not catch the tap meant for
            // the card's button.
            image.raycastTarget(false);
            root.AddComponent<Scripts::Views::UpgradeRollPointView>()._image = Ref<Platform::Image>(&image);
        });
        level = &engine.Build("level", [](SceneObject& root) {
            // The root stays inactive while its components are added and wired; Start switches it
            // on when the references are in place.
            root.SetActive(false);
            auto& c = root.AddComponent<CoreSdk::Core::Modules::SceneModulesContainer>();
            // The container must not run by itself: Start calls Run at a fixed point, before the
            // level is switched on.
            c._autoRun = false;
            c._scope = {Ref<Platform::Transform>(&root.transform())};
            root.AddComponent<LevelInstaller>();
        });
        SceneObject& modules = SceneObject::CreateChild(*level, "Perks");
        manager = &modules.AddComponent<SelectableUpgradeManager>();
        // The manager gets the same group object that Add appends to, so perks added after SetUp
        // are in its group too.
        manager->_group = group;
        applier = &modules.AddComponent<SelectableUpgradesApplier>();
        applier->_levelId = "SelectLevel";
        selector = &modules.AddComponent<RewardSelector>();
        chances = std::make_shared<Settings::UpgradeDropChances>();
        // The three chances add up to 1.
        chances->_chances = {{Rarity::Epic, 0.1f}, {Rarity::Rare, 0.3f}, {Rarity::Fine, 0.6f}};
        selector->_dropChances = chances;

        SceneObject& canvas = SceneObject::CreateChild(*level, "Canvas", true);
        canvas.AddComponent<Platform::Canvas>();
        display = &SceneObject::CreateChild(canvas, "Soft", true)
                       .AddComponent<CoreSdk::Core::Currencies::SoftCurrencyDisplay>();
        SceneObject& popupObject = SceneObject::CreateChild(canvas, "Popup", true);
        popupObject.rectTransform()->sizeDelta({1080.f, 1920.f});
        popup = &popupObject.AddComponent<SelectUpgradePopUp>();
        popupObject.AddComponent<Marvek::Core::UI::Popups::PopupPause>();
        popup->_raritySelector = Ref<RewardSelector>(selector);
        SceneObject& content = SceneObject::CreateChild(popupObject, "Content", true);
        content.rectTransform()->sizeDelta({1080.f, 1920.f});
        popup->_content = Ref<SceneObject>(&content);
        popup->_graphic = Ref<Platform::CanvasGroup>(&content.AddComponent<Platform::CanvasGroup>());
        popup->_title = Ref<SceneObject>(&SceneObject::CreateChild(content, "Title", true));
        popup->_select = Ref<SceneObject>(&SceneObject::CreateChild(content, "Select", true));
        for (int i = 0; i < 3; ++i) popup->_upgradeViews.emplace_back(&Card(content, i));
        SceneObject& skip = SceneObject::CreateChild(content, "Skip", true);
        skip.rectTransform()->sizeDelta({300.f, 100.f});
        // With a height of 100 the button covers -650 to -550, well below the cards, which cover
        // -250 to 250. A tap on one therefore cannot land on the other.
        skip.rectTransform()->anchoredPosition({0.f, -600.f});
        skip.AddComponent<Platform::Image>();
        popup->_skipButton = Ref<Platform::Button>(&skip.AddComponent<Platform::Button>());
        engine.timeScale(0.f);
    }

    SelectableUpgradeView& Card(SceneObject& parent, int i) {
        SceneObject& card = SceneObject::CreateChild(parent, "Card" + std::to_string(i), true);
        card.rectTransform()->sizeDelta({300.f, 500.f});
        // Cards 0, 1 and 2 sit at x = -340, 0 and 340. At a width of 300 this leaves gaps of 40,
        // and the row spans -490 to 490, inside the content's width of 1080.
        card.rectTransform()->anchoredPosition({(static_cast<float>(i) - 1.f) * 340.f, 0.f});
        card.AddComponent<Platform::Image>();
        auto& view = card.AddComponent<SelectableUpgradeView>();
        view._button = Ref<Platform::Button>(&card.AddComponent<Platform::Button>());
        auto& validator = card.AddComponent<Scripts::Views::SelectableUpgradeViewRarityValidator>();
        validator._settings = std::make_shared<Settings::SelectUpgradeSettings>();
        for (int s = 0; s < 4; ++s)
            validator._stars.emplace_back(&SceneObject::CreateChild(card, "Star", true));
        SceneObject& body = SceneObject::CreateChild(card, "Body", true);
        SceneObject& roll = SceneObject::CreateChild(card, "Roll", true);
        SceneObject& reelObject = SceneObject::CreateChild(roll, "Reel", true);
        auto& reel = reelObject.AddComponent<Scripts::Views::UpgradeRollView2D>();
        reel._pointsCount = kSlots;
        reel._yOffset = kSpacing;
        // The pool's template is the component on the registered "Slot" object, and the slots get
        // the reel object as their parent.
        reel._slotPointsPool._itemTemplate = Ref<Scripts::Views::UpgradeRollPointView>(
            engine.templates().Get("Slot")->GetComponent<Scripts::Views::UpgradeRollPointView>());
        reel._slotPointsPool._parent = Ref<Platform::Transform>(&reelObject.transform());
        auto& rotator = card.AddComponent<Scripts::Views::SelectableUpgradeViewRotator>();
        rotator._upgradeRollView2D = Ref<Scripts::Views::UpgradeRollView2D>(&reel);
        rotator._rarityValidator = Ref<Scripts::Views::SelectableUpgradeViewRarityValidator>(&validator);
        rotator._rollContainer = Ref<SceneObject>(&roll);
        // The body and the roll are siblings under the card, so the rotator can treat the card's
        // normal content and its reel separately.
        rotator._deactivateContainer =
            Ref<Platform::CanvasGroup>(&body.AddComponent<Platform::CanvasGroup>());
        rotator._bgLineEffectOver = Ref<Platform::Image>(
            &SceneObject::CreateChild(card, "Over", true).AddComponent<Platform::Image>());
        // The link that view(i).rotator() follows; reel(i) depends on it.
        view._selectableUpgradeViewRotator = Ref<Scripts::Views::SelectableUpgradeViewRotator>(&rotator);
        return view;
    }

    // Brings the built level to life. The order matters: modules and analytics are in place before
    // the components wake, and one frame passes before the callback executor is initialized.
    void Start() {
        level->GetComponent<CoreSdk::Core::Modules::SceneModulesContainer>()->Run();
        popup->analytics = Ref<CoreSdk::Core::Analytics::IAnalytics>(&analytics);
        level->SetActive(true);
        engine.Step();
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
    }

    void Add(const SelectableUpgradeConfigPtr& config) {
        // Casting the const away is valid here because the group was created as a non-const
        // object; only the pointer type is const.
        std::const_pointer_cast<Configs::SelectableUpgradeConfigsGroup>(group)->items.push_back(config);
    }

    // The index is not checked: it must be 0, 1 or 2.
    SelectableUpgradeView& view(int i) { return *popup->_upgradeViews[static_cast<std::size_t>(i)]; }
    Scripts::Views::UpgradeRollView2D& reel(int i) { return *view(i).rotator()->_upgradeRollView2D; }
    bool Clickable(int i) { return view(i)._button->interactable(); }
    bool Raised() const { return display->sortingBlocker().Contains(*popup); }
    // Needs CountRotations beforehand, or the end counter stays 0 and the wait uses up its frames.
    // The counter is not reset here, so before waiting for a second roll set it to 0. The default
    // of 600 frames is 10 s at 1/60 s each.
    bool RunUntilRotateEnd(int frames = 600) {
        return engine.StepUntil([this] { return !popup->rotating() && rotateEnds > 0; }, frames);
    }
    // A failed assertion leaves just this helper, not the calling test, which goes on after it.
    void Tap(const SceneObject& o) {
        auto& driver = Platform::ScriptedInput::current();
        ASSERT_TRUE(driver.TapUi(o));
        ASSERT_TRUE(driver.RunUntilIdle(engine));
    }
    // Real (unscaled) seconds: game time stands still at a time scale of 0.
    void Advance(double seconds) { engine.StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Subscribe before the roll begins: starts and ends dispatched earlier are not counted.
    void CountRotations() {
        popup->onRotateStart.On([this] { ++rotateStarts; });
        popup->onRotateEnd.On([this] { ++rotateEnds; });
    }

    // Declared before the engine that uses its path, so the folder exists first and is destroyed
    // after the engine.
    TestSupport::TempDataFolder data;
    // The frame time of 1/60 s is what Advance assumes when it turns seconds into frames at 60 per
    // second.
    Platform::Engine engine{Platform::EngineSettings{1.0 / 60.0, 0.02, data.path()}};
    std::shared_ptr<const Configs::SelectableUpgradeConfigsGroup> group =
        std::make_shared<Configs::SelectableUpgradeConfigsGroup>();
    // The selector holds this same object, so a test can change the chances after SetUp.
    std::shared_ptr<Settings::UpgradeDropChances> chances;
    RecordingAnalytics analytics;
    // These pointers do not own their objects, which live in the engine's scene; they are null
    // until SetUp has run.
    SceneObject* level = nullptr;
    SelectableUpgradeManager* manager = nullptr;
    SelectableUpgradesApplier* applier = nullptr;
    RewardSelector* selector = nullptr;
    SelectUpgradePopUp* popup = nullptr;
    CoreSdk::Core::Currencies::SoftCurrencyDisplay* display = nullptr;
    int rotateStarts = 0;
    int rotateEnds = 0;
};

}  // namespace SelectionTest
