/*
 * Clicks the perks button of a started level and checks what each click does to the soft currency,
 * the use count, the price label and the perk selection. A purchase runs in a circle: the click
 * charges and opens the selection, the button hides, and closing the selection brings it back at
 * the next price. Tests set the balance first and then call OpenGate, unless ShowForFree brings
 * the button up. The waves pay income as well, so the test that sums its purchases adds the earned
 * counter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/SelectUpgradePopUp.h"
#include "CoreSdk/Core/UI/Popups/DefaultPopup.h"
#include "CoreSdk/Core/UI/Popups/PopupStorage.h"
#include "CoreSdk/Core/Utilities/UiButton.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/Scripts/Boosters/PerksButton.h"
#include "GameCore/Game/Scripts/Combat/Waves/WavesIncome.h"
#include "GameCore/Game/Scripts/Level/LevelStarter.h"
#include "GameCore/Game/Support/StartedLevelTest.h"

namespace {

using CoreSdk::AutoBattlers::SelectUpgrade::Scripts::SelectUpgradePopUp;
using Game::Boosters::PerksButton;
using Platform::Ref;
using Platform::SceneObject;

// The level's perks button over an income estimate of 100 for its 60 s, beside the level's perk
// selection, in a level without producers: its start gate has not opened yet.
class PerksButtonTest : public LevelTesting::StartedLevelTest {
protected:
    PerksButtonTest() {
        harness.ShippedAssets();
        StartLevel();
        // The first price equals this income, 100, so the expected prices below are 100 times a
        // power of 1.06.
        Module<GameCore::Game::Scripts::Combat::Waves::WavesIncome>().income.SetStartValue(100.f);
        button().onApply.On([this] { ++applied; });
        Module<GameCore::Game::Scripts::Combat::Waves::WavesIncome>().onPaid.On(
            [this](float paid) { earned += paid; });
    }

    PerksButton& button() { return InLevel<PerksButton>(); }
    SelectUpgradePopUp& popup() { return InLevel<SelectUpgradePopUp>(); }
    const CoreSdk::Core::Views::ViewPresenter& view() { return *button()._view; }
    Marvek::Core::UI::Popups::PopupStorage& storage() {
        return Module<Marvek::Core::UI::Popups::PopupStorage>();
    }

    void OpenGate() {
        Module<GameCore::Game::Scripts::Level::LevelStarter>().StartLevel();
        engine.StepSeconds(0.6);
    }
    // The click event is dispatched straight at the component, so a click also reaches a button
    // that is hidden, and the refusal has to come from the button's own handler.
    void Click() {
        button().sceneObject().GetComponent<CoreSdk::Core::Utilities::UiButton>()->onClick.Dispatch();
    }
    void ClosePopup() {
        popup().Hide();
        engine.StepSeconds(0.5);
    }
    int SavedUses() { return OnDisk<int>(PerksButton::kUseCountKey, LevelFile("LevelDefault.save"), -1); }
    std::string label() { return button()._priceLabel->text(); }

    int applied = 0;
    float earned = 0.f;  // what the level's waves paid: the first pays its income once it starts
};

TEST_F(PerksButtonTest, StaysHiddenUntilTheStartGateAnnouncesTheStart) {
    soft().amount(1000.f);
    EXPECT_FALSE(view().showed());
    Click();
    EXPECT_EQ(applied, 0) << "not armed before the start";
    OpenGate();
    EXPECT_TRUE(view().showed());
    EXPECT_FLOAT_EQ(button().price(), 100.f);
    EXPECT_EQ(label(), "100");
}

TEST_F(PerksButtonTest, EachSelectionCostsSixPercentMoreAsAFloatPowerOfTheUses) {
    soft().amount(1000.f);
    OpenGate();
    float paid = 0.f;
    for (int uses = 0; uses < 3; ++uses) {
        // Gives 100, 106 and 112.36. The comparison is exact, so the power has to be taken in
        // float here too; in double the last bits could differ.
        const float expected = 100.f * std::pow(1.06f, static_cast<float>(uses));
        EXPECT_EQ(button().price(), expected) << "uses " << uses;
        // Read right before the click, because stepping the engine in ClosePopup can bring in wave
        // income.
        const float before = soft().amount();
        Click();
        EXPECT_FLOAT_EQ(before - soft().amount(), expected);
        paid += expected;
        EXPECT_EQ(applied, uses + 1);
        EXPECT_FALSE(popup().isHidden()) << "the bought selection opens";
        EXPECT_FALSE(view().showed()) << "hidden while it is open";
        ClosePopup();
        EXPECT_TRUE(view().showed()) << "back with the next price as the selection hides";
    }
    EXPECT_NEAR(button().price(), 100.f * 1.06f * 1.06f * 1.06f, 1e-3f);
    // The three purchases sum to 318.36; what the waves paid is added back before the comparison.
    EXPECT_FLOAT_EQ(1000.f + earned - soft().amount(), paid);
    EXPECT_EQ(SavedUses(), 3);
}

TEST_F(PerksButtonTest, TheLabelTruncatesThePrice) {
    soft().amount(1000.f);
    OpenGate();
    Click();
    ClosePopup();
    Click();
    ClosePopup();
    // Two uses give 100 * 1.06 * 1.06 = 112.36, of which the label keeps 112; rounding up would
    // show 113.
    EXPECT_NEAR(button().price(), 112.36f, 1e-3f);
    EXPECT_EQ(label(), "112");
}

// Each refusal on a fixture of its own.
class PerksButtonRefusals : public PerksButtonTest, public ::testing::WithParamInterface<int> {};

TEST_P(PerksButtonRefusals, ChargeNothingCountNothingAnnounceNothing) {
    soft().amount(1000.f);
    OpenGate();
    switch (GetParam()) {
        case 0:  // opened by another source (a wave) meanwhile
            popup().Show();
            break;
        case 1: {  // held back by a wait for another popup
            auto& other = SceneObject::Create("other").AddComponent<Marvek::Core::UI::Popups::DefaultPopup>();
            other.popupStorage = Ref(&storage());
            other.Initialize();
            storage().WaitFor(other);
            break;
        }
        case 2:  // not affordable
            // Half of the first price, set after the gate has opened so that income paid at the
            // start cannot lift the balance again.
            soft().amount(50.f);
            break;
    }
    const float before = soft().amount();
    Click();
    EXPECT_FLOAT_EQ(soft().amount(), before);
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(button().useCount(), 0);
    EXPECT_FALSE(button().isBoosted());
}

// Each value needs its case in the switch: one without a case would block nothing, the click would
// buy, and the test would fail.
INSTANTIATE_TEST_SUITE_P(PerksButton, PerksButtonRefusals, ::testing::Values(0, 1, 2));

TEST_F(PerksButtonTest, AFreeSelectionCostsNothingButCountsAsAUse) {
    // Too little for the price of 100, so a charge or a check of the balance would show.
    soft().amount(10.f);
    button().ShowForFree();
    EXPECT_TRUE(view().showed());
    EXPECT_EQ(label(), "0");
    Click();
    EXPECT_FLOAT_EQ(soft().amount(), 10.f);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(button().useCount(), 1);
    EXPECT_FALSE(popup().isHidden());
}

TEST_F(PerksButtonTest, AStartAnnouncedWhileItsSelectionIsOpenKeepsTheButtonHidden) {
    soft().amount(1000.f);
    button().ShowForFree();
    Click();
    OpenGate();  // the tutorial's hold ends while the free selection is still open
    EXPECT_FALSE(view().showed());
    Click();
    EXPECT_FLOAT_EQ(soft().amount(), 1000.f);
    EXPECT_EQ(applied, 1);
    ClosePopup();
    EXPECT_TRUE(view().showed());
    // The free use counts towards the price: one use makes 106, though nothing was paid.
    EXPECT_EQ(button().price(), 100.f * 1.06f);
}

}  // namespace
