/*
 * Drives a scene load manager and its loading screen through a stepped engine, and checks the
 * flags, events, slider value, caption and overlay alpha that result. The fixture builds a loader
 * object with a child overlay. The manager tests then either change to the registered "Menu" scene
 * or bracket an outside load between ChangeSceneExternal and CompleteExternal. Fades, loads and
 * destruction need engine steps to finish, so the checks are placed between steps. The last test
 * leaves the loader out and runs an InitOrder in an engine of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreSdk/Core/Scenes/InitOrder.h"
#include "CoreSdk/Core/Scenes/LoadingScreen.h"
#include "CoreSdk/Core/Scenes/SceneChangeButton.h"
#include "CoreSdk/Core/Scenes/SceneLoadManager.h"
#include "CoreSdk/Core/UI/Sliders/ImageSlider.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"

using namespace CoreSdk::Core::Scenes;
using Platform::Ref;
using Platform::SceneObject;

namespace {

class SceneLoadManagerTest : public ::testing::Test {
protected:
    // The menu scene has to be registered before a test asks for it, and the screen needs its
    // slider and text before the manager is given the screen.
    void SetUp() override {
        engine.scenes().Register("Menu", [](Platform::Scene& s) { SceneObject::Create("menu", &s); });
        SceneObject& o = SceneObject::Create("loader");
        manager = &o.AddComponent<SceneLoadManager>();
        manager->_secondLoadingDuration = 0.25f;
        SceneObject& overlay = SceneObject::CreateChild(o, "overlay", true);
        group = &overlay.AddComponent<Platform::CanvasGroup>();
        screen = &overlay.AddComponent<LoadingScreen>();
        screen->_slider = Ref<Marvek::Core::UI::Sliders::MonoSlider>(
            SceneObject::CreateChild(overlay, "slider", true)
                .AddComponent<Marvek::Core::UI::Sliders::ImageSlider>());
        screen->_progressText = Ref<Platform::Label>(
            SceneObject::CreateChild(overlay, "text", true).AddComponent<Platform::Label>());
        manager->_loadingScreen = Ref<LoadingScreen>(screen);
        engine.Step();  // the screen's first frame
    }
    // The quiet switch is static, so a test that turns it on would silence the tests after it.
    // Resetting it here also covers a test that stopped at a failed assertion.
    void TearDown() override { Platform::Log::Quiet(false); }

    Platform::Engine engine;
    // These pointers are borrowed from the scene objects made in SetUp; the fixture does not
    // delete them.
    SceneLoadManager* manager = nullptr;
    LoadingScreen* screen = nullptr;
    Platform::CanvasGroup* group = nullptr;
};

TEST_F(SceneLoadManagerTest, CompletionShowsCompletingAndFadesTheScreenOut) {
    EXPECT_EQ(SceneLoadManager::instance(), manager);
    int completed = 0;
    manager->onLoadingCompleted.On([&completed] { ++completed; });
    manager->ChangeSceneExternal();
    EXPECT_TRUE(manager->isLoading);
    EXPECT_FALSE(manager->isLoadedInternal);
    EXPECT_FLOAT_EQ(screen->sliderValue(), 0.f);

    // Called on the class, without naming a manager, yet it reaches this fixture's screen.
    SceneLoadManager::ApplyProgress("Launch", 0.85f);
    EXPECT_EQ(screen->caption(), "Launch");
    EXPECT_FLOAT_EQ(screen->sliderValue(), 0.85f);

    // The flag, the event and the caption have all changed by the time this returns, before the
    // engine steps.
    manager->CompleteExternal();
    EXPECT_FALSE(manager->isLoading);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(screen->caption(), "Completing");
    // The fade is caught part way here. After 0.3 seconds more, 0.55 in all, the overlay is off
    // and its slider is back at 0.
    engine.StepSeconds(0.25);
    EXPECT_TRUE(screen->sceneObject().activeSelf());
    EXPECT_GT(group->alpha(), 0.f);
    EXPECT_LT(group->alpha(), 1.f);
    engine.StepSeconds(0.3);
    EXPECT_FALSE(screen->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(screen->sliderValue(), 0.f);

    // Showing again brings the overlay back, opaque.
    manager->ChangeSceneExternal();
    EXPECT_TRUE(screen->sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
}

TEST_F(SceneLoadManagerTest, ChangeSceneRisesThroughBothStagesAndIgnoresASecondRequest) {
    std::vector<float> progress;
    manager->onLoadingProgressChange.On([&progress](const float& p) { progress.push_back(p); });
    int completed = 0;
    manager->onLoadingCompleted.On([&completed] { ++completed; });
    manager->ChangeScene("Menu");
    EXPECT_TRUE(manager->isLoading);
    manager->ChangeScene("Menu");  // ignored while loading
    ASSERT_TRUE(engine.StepUntil([this] { return !manager->isLoading; }, 200));
    EXPECT_EQ(completed, 1);
    // Must stop the test on failure, because front() and back() on an empty vector are undefined.
    ASSERT_GE(progress.size(), 4u);
    EXPECT_FLOAT_EQ(progress.front(), 0.f);
    // Equal neighbours pass, so a frame without progress is fine, but the second stage must not
    // start below the value the first one reached.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    EXPECT_LE(progress.back(), 1.f);
    EXPECT_GT(progress.back(), 0.9f);
    EXPECT_NE(engine.scenes().GetSceneByName("Menu"), nullptr);
    // The screen followed the loader's progress; it survived the single load.
    EXPECT_EQ(SceneLoadManager::instance(), manager);
}

TEST_F(SceneLoadManagerTest, AnUnknownSceneIsReportedAndNothingLoads) {
    Platform::Log::Quiet(true);
    // The error counter is static and may already be above zero, so the check compares with its
    // value before the call.
    const int errors = Platform::Log::errorCount();
    manager->ChangeScene("Nowhere");
    EXPECT_EQ(Platform::Log::errorCount(), errors + 1);
    EXPECT_FALSE(manager->isLoading);
}

TEST_F(SceneLoadManagerTest, ALaterManagerDestroysItsOwnObject) {
    // A Ref turns false once its object is destroyed, which makes the object's end testable where
    // a plain reference would dangle.
    Ref<SceneObject> second(SceneObject::Create("second"));
    second->AddComponent<SceneLoadManager>();
    engine.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(SceneLoadManager::instance(), manager);
}

TEST_F(SceneLoadManagerTest, ASceneButtonChangesTheSceneUnlessALoadingRuns) {
    SceneObject& o = SceneObject::Create("button");
    auto& button = o.AddComponent<Platform::Button>();
    o.AddComponent<SceneChangeButton>()._sceneName = "Menu";
    // The external load keeps isLoading true, so the first click must do nothing. Ten frames give
    // a wrongly started load time to show up.
    manager->ChangeSceneExternal();
    button.onClick().Invoke();
    engine.StepFrames(10);
    EXPECT_EQ(engine.scenes().GetSceneByName("Menu"), nullptr);
    manager->CompleteExternal();
    button.onClick().Invoke();
    EXPECT_TRUE(manager->isLoading);
}

TEST(InitOrderTest, SwitchesItsObjectsOnOnePerFrame) {
    Platform::Engine engine;
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b");
    a.SetActive(false);
    b.SetActive(false);
    // The first object is already on when Build returns, and the second follows after one step.
    engine.Build("order", [&a, &b](SceneObject& o) {
        o.AddComponent<InitOrder>()._sceneObjects = {Ref<SceneObject>(a), Ref<SceneObject>(b)};
    });
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    engine.Step();
    EXPECT_TRUE(b.activeSelf());
}

}  // namespace
