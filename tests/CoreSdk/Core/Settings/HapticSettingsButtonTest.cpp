#include <gtest/gtest.h>

#include "../../../Platform/UI/UiTestObjects.h"
#include "../Saves/SaveFixture.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Settings/HapticSettingsButton.h"
#include "CoreSdk/Core/Tools/Haptic/HapticInstaller.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "Platform/Core/Engine.h"
#include "Platform/Input/ScriptedInput.h"

using CoreSdk::Core::Modules::CrossSceneContainer;
using CoreSdk::Core::Modules::SceneModulesContainer;
using CoreSdk::Core::Tools::Haptic::HapticInstaller;
using CoreSdk::Core::Tools::Haptic::IHapticService;
using CoreSdk::Core::Utilities::UiButton;
using Marvek::Core::Settings::HapticSettingsButton;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// Spelled out: a renamed key or file would lose every player's setting.
constexpr const char* kSaveKey = "HapticEnabled";
constexpr const char* kAppDefaultFile = "Saves/App/Default.save";

class HapticSettingsButtonTest : public SavesTesting::SaveFolderTest {
protected:
    // The run's cross-scene container with the haptics service.
    void MakeBoot() {
        engine.Build("boot", [](SceneObject& o) {
            o.AddComponent<CrossSceneContainer>();
            o.AddComponent<HapticInstaller>();
        });
    }
    // Looked up on every call rather than stored, so it can also be used before MakeBoot, when
    // there is nothing to find.
    IHapticService* service() { return CoreSdk::Core::Modules::Get<IHapticService>(); }

    // A settings screen (the level root's container scans it) with the toggle on a UI button.
    HapticSettingsButton& MakeScreen() {
        SceneObject& canvas = UiTest::MakeCanvas("settings");
        canvas.SetActive(false);
        SceneObject& b = UiTest::MakeButton(canvas, "haptics", uiClicks, {0.f, -200.f}).sceneObject();
        b.AddComponent<UiButton>();
        SceneObject& on = SceneObject::CreateChild(b, "on", true);
        SceneObject& off = SceneObject::CreateChild(b, "off", true);
        auto& toggle = b.AddComponent<HapticSettingsButton>();
        toggle._activeView = &on;
        toggle._disabledView = &off;
        auto& container = canvas.AddComponent<SceneModulesContainer>();
        container._scope = {Ref<Platform::Transform>(&canvas.transform())};
        canvas.SetActive(true);  // the container runs as it first becomes active
        // The level is running: the toggle's first frame delivers its deferred activation.
        CoreSdk::Core::Api::CallbackExecutor::Initialize();
        engine.Step();
        return toggle;
    }

    // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
    // checks.
    void Click(HapticSettingsButton& toggle) {
        auto& driver = Platform::ScriptedInput::current();
        ASSERT_TRUE(driver.TapUi(toggle.sceneObject()));
        ASSERT_TRUE(driver.RunUntilIdle(engine));
    }

    // Also checks that exactly one of the two views is on, so reading the active view is enough to
    // know the state.
    bool Shown(HapticSettingsButton& toggle) {
        EXPECT_NE(toggle._activeView->activeSelf(), toggle._disabledView->activeSelf());
        return toggle._activeView->activeSelf();
    }

    int uiClicks = 0;
    Platform::Engine engine;
};

}  // namespace

TEST_F(HapticSettingsButtonTest, FreshInstallIsOnAndWritesNothingThenEachClickFlipsAndStores) {
    MakeBoot();
    ASSERT_NE(service(), nullptr);
    service()->enabled(false);  // the level start must apply the flag
    // The service was just switched off, so finding it on after this call proves that building the
    // screen applied the default.
    HapticSettingsButton& toggle = MakeScreen();
    EXPECT_EQ(toggle.hapticService(), service()) << "bound from the cross-scene container";
    EXPECT_TRUE(service()->enabled());
    EXPECT_TRUE(Shown(toggle));
    EXPECT_FALSE(OnDisk(kAppDefaultFile)) << "a fresh install writes nothing";

    Click(toggle);
    EXPECT_FALSE(service()->enabled());
    EXPECT_FALSE(Shown(toggle));
    // The last argument is the opposite of the expected value, so the check cannot pass by getting
    // that argument back.
    EXPECT_FALSE(Disk<bool>(kSaveKey, kAppDefaultFile, true));

    // Switched off and on again: still exactly one subscription, so one click flips once.
    toggle.sceneObject().SetActive(false);
    toggle.sceneObject().SetActive(true);
    EXPECT_EQ(toggle.button()->onClick.count(), 1);
    Click(toggle);
    EXPECT_TRUE(service()->enabled());
    EXPECT_TRUE(Shown(toggle));
    EXPECT_TRUE(Disk<bool>(kSaveKey, kAppDefaultFile, false));
    Click(toggle);
}

TEST_F(HapticSettingsButtonTest, TheSavedChoiceIsAppliedAtTheNextStart) {
    MakeBoot();
    HapticSettingsButton& first = MakeScreen();
    Click(first);
    // Takes down the whole canvas, not just the button, and the step lets the destruction finish
    // before a second screen is built.
    first.sceneObject().root().Destroy();
    engine.Step();

    // As after a restart: every copy of the save files is read from disk again.
    Marvek::Core::Saves::SavesStorage::ClearCash();
    Platform::SaveFiles::DropAll();
    // The stored choice is off, so the service is set to on first. Otherwise the check below would
    // pass even if nothing had been applied.
    service()->enabled(true);
    HapticSettingsButton& toggle = MakeScreen();
    EXPECT_FALSE(service()->enabled());
    EXPECT_FALSE(Shown(toggle));
}

TEST_F(HapticSettingsButtonTest, WithoutAHapticsServiceTheViewsStillFollowTheChoice) {
    // MakeBoot is left out on purpose, so no haptics service exists to bind. The click must still
    // switch the views and store the choice.
    HapticSettingsButton& toggle = MakeScreen();
    EXPECT_EQ(toggle.hapticService(), nullptr);
    Click(toggle);
    EXPECT_FALSE(Shown(toggle));
    EXPECT_FALSE(Disk<bool>(kSaveKey, kAppDefaultFile, true));
}

// A level prepared while another one runs is switched on once before it starts: the toggle reads
// its flag only at its deferred activation, so a stale copy can never be flushed over a newer one.
TEST_F(HapticSettingsButtonTest, SwitchedOnBeforeItsLevelStartsTheToggleReadsNothing) {
    MakeBoot();
    SceneObject& canvas = UiTest::MakeCanvas("settings");
    SceneObject& b = UiTest::MakeButton(canvas, "haptics", uiClicks, {0.f, -200.f}).sceneObject();
    b.AddComponent<UiButton>();
    const std::uint64_t built = Marvek::Core::Saves::ISaveProperty::built();
    auto& toggle = b.AddComponent<HapticSettingsButton>();
    engine.Step();
    EXPECT_EQ(Marvek::Core::Saves::ISaveProperty::built(), built);

    Platform::SaveFiles::SaveDirect<bool>(kSaveKey, false, kAppDefaultFile);  // the running level's click
    CoreSdk::Core::Api::CallbackExecutor::Initialize();
    EXPECT_FALSE(toggle.enabledProp().value()) << "read at the level's start";
    EXPECT_EQ(toggle.button()->onClick.count(), 1);
}
