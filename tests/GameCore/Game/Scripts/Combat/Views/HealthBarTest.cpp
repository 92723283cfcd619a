#include <string>
#include <vector>

#include "../Waves/WaveLevelTest.h"
#include "CoreSdk/Core/UI/Sliders/MonoSlider.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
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

}  // namespace
}  // namespace WaveTesting
