#include <string>
#include <vector>

#include "../Waves/WaveLevelTest.h"
#include "CoreSdk/Core/UI/Sliders/MonoSlider.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "CoreSdk/CountingAllocator.h"
#include "GameCore/Game/Scripts/Combat/Characters/Modules/HealthModule.h"
#include "GameCore/Game/Scripts/Combat/Damage.h"
#include "GameCore/Game/Scripts/Combat/Tower/TowerDamageFx.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBar.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarAutoHider.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarDamageView.h"
#include "GameCore/Game/Scripts/Combat/Views/HealthBar/HealthBarTextUpdater.h"
#include "Platform/Devices/Haptics.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Label.h"

namespace WaveTesting {
namespace {

namespace Bars = CoreSdk::AutoBattlers::Combat::Views::HealthBar;

// The tower of the wave fixture carries the bar every fighter gets, and the hit feedback.
class HealthBarTest : public WaveLevelTest {
protected:
    void SetUp() override {
        WaveLevelTest::SetUp();
        Build(Waves({1}));
        bar = tower->sceneObject().GetComponentInChildren<Bars::HealthBar>(true);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->health(), tower->healthModule.get());
    }
    float Alpha() { return bar->_canvasGroup->alpha(); }
    float Fill() { return bar->_slider->value(); }
    std::vector<std::string> Numbers() {
        std::vector<std::string> out;
        for (auto* item : bar->sceneObject().GetComponentsInChildren<Bars::HealthBarDamageItem>(false)) {
            out.push_back(item->text()->text());
        }
        return out;
    }

    Bars::HealthBar* bar = nullptr;
};

using GameCore::Game::Scripts::Combat::Characters::Modules::HealthModule;

// Hears its character's death while switched on, as the character's death effect does.
class DeathListener : public Platform::Component {
    PLATFORM_OBJECT(DeathListener, Platform::Component)

    Platform::Ref<HealthModule> health;
    int deaths = 0;

protected:
    void OnEnable() override {
        if (auto* h = health.get()) h->onDie.On(this, &DeathListener::OnDie);
    }
    void OnDisable() override {
        if (auto* h = health.get()) h->onDie.Off(this, &DeathListener::OnDie);
    }

private:
    void OnDie() { ++deaths; }
};

// A pooled character: its module, a death listener beside it and its bar below, all switching on
// and off with it.
class PooledBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = &engine.Build("character", [](Platform::SceneObject& r) {
            auto& health = r.AddComponent<HealthModule>();
            health._maxHealth.SetStartValue(100.f);
            r.AddComponent<DeathListener>().health = Platform::Ref<HealthModule>(&health);
            Platform::SceneObject::CreateChild(r, "Bar").AddComponent<Bars::HealthBar>();
        });
        health = root->GetComponent<HealthModule>();
        listener = root->GetComponent<DeathListener>();
        bar = root->GetComponentInChildren<Bars::HealthBar>(true);
        bar->onChange.On([this] { ++changes; });
    }

    Platform::Engine engine;
    Platform::SceneObject* root = nullptr;
    HealthModule* health = nullptr;
    DeathListener* listener = nullptr;
    Bars::HealthBar* bar = nullptr;
    int changes = 0;
};

// A death by damage marks the bar hidden and fades it; a revive's change shows it again.
TEST_F(HealthBarTest, TheBarFillsWithHealthFadesAtDeathAndComesBackOnRevive) {
    auto* health = tower->healthModule.get();
    health->Damage(25.f);
    EXPECT_FLOAT_EQ(Fill(), 0.75f);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    health->Damage(100.f);
    EXPECT_TRUE(bar->isHidden());
    engine.StepSeconds(0.35 + 2 * kFrame);
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
    health->Revive();
    engine.StepSeconds(0.35 + 2 * kFrame);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    EXPECT_FLOAT_EQ(Fill(), 1.f);
}

// "-13" for 12.6 and "+5" for a heal float up and go back to their pool after the life time and
// the fade-out.
TEST_F(HealthBarTest, DamageAndHealNumbersFloatAndReturn) {
    auto* health = tower->healthModule.get();
    health->Damage(12.6f);
    health->Heal(5.f);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"-13", "+5"}));
    engine.StepSeconds(0.65);
    EXPECT_EQ(Numbers().size(), 2u);
    engine.StepSeconds(0.35 + 2 * kFrame);
    EXPECT_TRUE(Numbers().empty());
}

// The number counts one by one, 0.025 s apart; a new change restarts from the number shown.
TEST_F(HealthBarTest, TheHealthNumberCountsTowardEachNewAmount) {
    SceneObject& textObject = SceneObject::CreateChild(bar->sceneObject(), "Text", true);
    auto& label = textObject.AddComponent<Platform::Label>();
    // On the bar's own object, as authored.
    auto& updater = bar->sceneObject().AddComponent<Bars::HealthBarTextUpdater>();
    updater._healthText = Ref<Platform::Label>(&label);
    updater._showMax = true;
    bar->sceneObject().SetActive(false);
    bar->sceneObject().SetActive(true);
    EXPECT_EQ(label.text(), "100/100");
    tower->healthModule->Damage(10.f);
    EXPECT_EQ(label.text(), "99/100");
    engine.StepSeconds(0.1 + kFrame / 2);
    const int shown = updater.currentAmount();
    EXPECT_LT(shown, 99);
    EXPECT_GT(shown, 90);
    tower->healthModule->Heal(10.f);
    EXPECT_EQ(updater.currentAmount(), shown + 1) << "counts up from the number shown";
    engine.StepSeconds(0.5);
    EXPECT_EQ(label.text(), "100/100");
}

// With `_dontHideAfterShow` the group stays in after the first change; otherwise it fades out
// `_hideDelay` after the last one.
TEST_F(HealthBarTest, TheAutoHiderShowsTheBarForAWhileAfterEachChange) {
    auto* hider = bar->sceneObject().GetComponent<Bars::HealthBarAutoHider>();
    ASSERT_NE(hider, nullptr);
    Platform::CanvasGroup* group = hider->_hideGroup.get();
    engine.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f) << "faded out at start";
    hider->_hideDelay = 1.f;
    tower->healthModule->Damage(1.f);
    engine.StepSeconds(0.75);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    engine.StepSeconds(0.75);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f) << "faded out from 1 s after the change";
    hider->_dontHideAfterShow = true;
    tower->healthModule->Damage(1.f);
    engine.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
}

// Three hits 0.2 s apart with a hide delay of 0.5: the view shows at the first and hides 0.5 s
// after the third; the vibration plays three times.
TEST_F(HealthBarTest, TowerHitsKeepTheDamageViewUpUntilTheLastHitsDelay) {
    auto* fx = tower->sceneObject().GetComponentInChildren<Combat::Tower::TowerDamageFx>(true);
    ASSERT_NE(fx, nullptr);
    fx->_viewHideDelay = 0.5f;
    auto& haptics = engine.System<Platform::Haptics>();
    haptics.ClearRecord();
    for (int i = 0; i < 3; ++i) {
        Combat::Damage hit(1.f, tower, *tower);
        tower->damageModule->TryDamage(hit);
        EXPECT_TRUE(fx->_view->hideBlocker.Contains(*fx));
        engine.StepSeconds(0.2);
    }
    engine.StepSeconds(0.25);
    EXPECT_TRUE(fx->_view->hideBlocker.Contains(*fx)) << "0.45 s after the third hit";
    engine.StepSeconds(0.1);
    EXPECT_FALSE(fx->_view->hideBlocker.Contains(*fx));
    EXPECT_EQ(haptics.played().size(), 3u);
}

// The pool's warm-up switches the character on and off once; from then on its bar takes up its
// subscriptions again, and hears each change once, as does the listener beside it.
TEST_F(PooledBarTest, ASwitchedOnBarFollowsItsModuleAgainWithoutAllocating) {
    if (!test_alloc::available()) GTEST_SKIP() << "the sanitizer build keeps its own allocator";
    root->SetActive(false);
    root->SetActive(true);
    root->SetActive(false);
    test_alloc::AllocationCount count;
    root->SetActive(true);
    EXPECT_EQ(count.Stop(), 0u);

    health->Damage(30.f);
    EXPECT_EQ(changes, 1);
    health->Damage(100.f);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(listener->deaths, 1);
    EXPECT_EQ(health->onDie.count(), 2) << "the listener and the bar, once each";
    health->Revive();
    EXPECT_FALSE(bar->isHidden());

    root->SetActive(false);
    EXPECT_EQ(health->onDie.count(), 0);
    EXPECT_EQ(health->onHealthChange.count(), 0);
}

// A bar moved to another module follows that one only.
TEST_F(PooledBarTest, ABarGivenAnotherModuleLeavesTheOldOne) {
    Platform::SceneObject& other = engine.Build("other", [](Platform::SceneObject& o) {
        o.AddComponent<HealthModule>()._maxHealth.SetStartValue(100.f);
    });
    auto* otherHealth = other.GetComponent<HealthModule>();
    bar->ChangeHealthModule(otherHealth);
    health->Damage(10.f);
    EXPECT_EQ(changes, 0);
    otherHealth->Damage(10.f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(health->onDie.count(), 1) << "the listener alone";
    bar->ChangeHealthModule(health);
    otherHealth->Damage(10.f);
    health->Damage(10.f);
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace WaveTesting
