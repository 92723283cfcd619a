#include <gtest/gtest.h>

#include "CoreSdk/Core/Pause/PauseManager.h"
#include "Platform/Saves/SaveFiles.h"
#include "SelectionFixture.h"

using namespace SelectionTest;

namespace {

class SelectUpgradePopUpTest : public SelectionFixture {
protected:
    // Three Rare perks; every roll lands on Rare.
    void ThreeRare() {
        for (const char* id : {"R1", "R2", "R3"}) Add(MakePerk(id, Rarity::Rare));
        chances->_chances = {{Rarity::Epic, -1.f}, {Rarity::Rare, 1.f}, {Rarity::Fine, 1.f}};
    }
    // The card's reel stands still with its perk in the visible slot.
    void ExpectTargetVisible(int card) {
        auto& r = reel(card);
        const auto& slot = *r.slotPoints()[static_cast<std::size_t>(r.currentIndex())];
        EXPECT_EQ(slot.config(), view(card).config()) << "card " << card;
        EXPECT_NEAR(slot.transform().localPosition().y, 0.f, 1e-3f) << "card " << card;
    }
    std::vector<std::string> Saved() {
        return Platform::SaveFiles::Load<std::vector<std::string>>("Perks", {},
                                                                   "Saves/SelectLevel/Perks.save");
    }
};

}  // namespace

// With the engine's time scale at 0 the roll, the reels and the cards still run: the cards become
// clickable together when the last reel stops, each reel stops on its perk, and the soft display
// is raised above the popup; a tap picks, sends the analytics pair, saves the id and runs the perk
// only once the hide has completed.
TEST_F(SelectUpgradePopUpTest, ARollSpinsAndPicksOnUnscaledTimeWhileTheGameIsPaused) {
    ThreeRare();
    Start();
    CountRotations();
    ASSERT_TRUE(popup->CanShow());
    popup->Show();
    ASSERT_FALSE(popup->isHidden());
    EXPECT_TRUE(CoreSdk::Core::Modules::Modules::Get<CoreSdk::Core::Pause::PauseManager>()->isPaused());

    ASSERT_TRUE(engine.StepUntil([this] { return rotateStarts == 1; }, 120))
        << "the intro ends on unscaled time";
    EXPECT_TRUE(popup->_skipButton->sceneObject().activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Clickable(i)) << i;
    EXPECT_FALSE(Raised());

    // Rare: 1.125 / 1.625 / 2.125 s at full speed, then 0.5 s each.
    Advance(1.125 + 0.5 + 0.1);
    EXPECT_TRUE(popup->rotating()) << "one reel stopped, the others still spin";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Clickable(i)) << i;
    ASSERT_TRUE(RunUntilRotateEnd());
    EXPECT_EQ(rotateEnds, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Clickable(i)) << i;
        ExpectTargetVisible(i);
        EXPECT_EQ(view(i).rotator()->_rarityValidator->rarity(), Rarity::Rare);
    }
    EXPECT_NE(view(0).config(), view(1).config());
    EXPECT_FALSE(popup->_skipButton->sceneObject().activeSelf());
    EXPECT_TRUE(Raised());
    EXPECT_EQ(engine.time().time, 0.f) << "no game time passed";

    const SelectableUpgradeConfigPtr picked = view(1).config();
    Tap(view(1).sceneObject());
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"Perks_" + picked->id + "_Select",
                                                          "Perks:" + picked->id + "_Select"}));
    EXPECT_EQ(Saved(), std::vector<std::string>{picked->id});
    EXPECT_TRUE(popup->isHidden());
    EXPECT_EQ(Exec(picked).executions, 0) << "the perk waits for the hide to complete";
    EXPECT_EQ(manager->upgradesModels().size(), 3u);

    Tap(view(0).sceneObject());  // a second pick in the same roll
    Advance(0.5);
    EXPECT_EQ(Exec(picked).executions, 1);
    EXPECT_EQ(analytics.events.size(), 2u) << "the second pick is ignored";
    EXPECT_EQ(Saved().size(), 1u);
    EXPECT_FALSE(Raised());
}

// A skip stops every reel at once and paints each card's rarity; with fewer perks than card slots
// the unused slot is switched off, and the skip leaves it alone (it never had a perk).
TEST_F(SelectUpgradePopUpTest, SkipStopsEveryReelAndPassesOverSlotsWithoutAPerk) {
    Add(MakePerk("E1", Rarity::Epic));
    Add(MakePerk("E2", Rarity::Epic));
    chances->_chances = {{Rarity::Epic, 1.f}, {Rarity::Rare, 1.f}, {Rarity::Fine, 1.f}};
    Start();
    CountRotations();
    int completions = 0;
    for (int i = 0; i < 3; ++i) view(i).rotator()->onComplete.On([&completions] { ++completions; });
    popup->Show();
    ASSERT_TRUE(engine.StepUntil([this] { return rotateStarts == 1; }, 120));
    EXPECT_TRUE(view(0).sceneObject().activeSelf());
    EXPECT_TRUE(view(1).sceneObject().activeSelf());
    EXPECT_FALSE(view(2).sceneObject().activeSelf());
    EXPECT_EQ(view(2).config(), nullptr);

    Advance(0.6);  // inside the first rarity raise, before it paints
    EXPECT_EQ(view(0).rotator()->_rarityValidator->rarity(), Rarity::Fine);
    Tap(popup->_skipButton->sceneObject());
    EXPECT_FALSE(popup->rotating());
    EXPECT_EQ(rotateEnds, 1);
    EXPECT_EQ(completions, 0) << "a skip is not a completion";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(view(i).rotator()->_rarityValidator->rarity(), Rarity::Epic) << i;
        EXPECT_TRUE(Clickable(i)) << i;
        EXPECT_EQ(reel(i).currentIndex(), 0) << "a skip puts the reel back on its first slot";
    }
    EXPECT_EQ(view(2).rotator()->_rarityValidator->rarity(), Rarity::Fine);
    Advance(3.0);
    EXPECT_EQ(rotateEnds, 1) << "the skipped reels never end again";
    EXPECT_TRUE(Raised());
}

// A new roll while the reels spin replaces the old one: its ends are ignored (no early clickable
// cards, no second end), and the new reels still stop on their perks.
TEST_F(SelectUpgradePopUpTest, ANewSpinKillsTheRunningOne) {
    ThreeRare();
    Start();
    CountRotations();
    popup->Show();
    ASSERT_TRUE(engine.StepUntil([this] { return rotateStarts == 1; }, 120));
    Advance(0.8);
    popup->StartRotate();
    EXPECT_EQ(rotateEnds, 1) << "the interrupted spin has ended";
    ASSERT_TRUE(engine.StepUntil([this] { return rotateStarts == 2; }, 120));
    Advance(1.2);  // the old first reel would have stopped by now
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Clickable(i)) << i;
    EXPECT_TRUE(popup->rotating());
    ASSERT_TRUE(engine.StepUntil([this] { return !popup->rotating(); }, 600));
    EXPECT_EQ(rotateEnds, 2);
    for (int i = 0; i < 3; ++i) ExpectTargetVisible(i);
}

// Hidden mid-roll, the popup leaves the soft display where it was, and ends its spin.
TEST_F(SelectUpgradePopUpTest, HiddenMidRollTheCurrencyDisplayStaysDown) {
    ThreeRare();
    Start();
    CountRotations();
    popup->Show();
    ASSERT_TRUE(engine.StepUntil([this] { return rotateStarts == 1; }, 120));
    popup->Hide();
    EXPECT_EQ(rotateEnds, 1);
    Advance(4.0);
    EXPECT_FALSE(Raised());
    EXPECT_EQ(rotateEnds, 1);

    // Raised in the choosing state, lowered by the hide.
    popup->Show();
    ASSERT_TRUE(RunUntilRotateEnd());
    ASSERT_TRUE(engine.StepUntil([this] { return rotateEnds == 2; }, 600));
    EXPECT_TRUE(Raised());
    popup->Hide();
    EXPECT_FALSE(Raised());
}

// A show that cuts a pick's hide short runs the pick then, once; the next roll is fresh.
TEST_F(SelectUpgradePopUpTest, AnInterruptedHideAppliesThePickOnce) {
    ThreeRare();
    Start();
    CountRotations();
    popup->Show();
    ASSERT_TRUE(engine.StepUntil([this] { return rotateEnds == 1; }, 600));
    const SelectableUpgradeConfigPtr picked = view(0).config();
    Tap(view(0).sceneObject());
    ASSERT_TRUE(popup->isHidden());
    EXPECT_EQ(applier->pendingCount(), 1u);
    popup->Show();  // within the 0.2 s hide
    ASSERT_FALSE(popup->isHidden());
    EXPECT_EQ(Exec(picked).executions, 1);
    EXPECT_EQ(applier->pendingCount(), 0u);
    EXPECT_TRUE(popup->selectionEnded()) << "the pick flag is cleared only when the new reels start";
    ASSERT_TRUE(engine.StepUntil([this] { return rotateStarts == 2; }, 600));
    EXPECT_FALSE(popup->selectionEnded());

    ASSERT_TRUE(engine.StepUntil([this] { return rotateEnds == 2; }, 600));
    popup->Hide();
    Advance(0.5);
    EXPECT_EQ(Exec(picked).executions, 1) << "a hide without a pick runs nothing";
    EXPECT_EQ(Saved(), std::vector<std::string>{picked->id});
}

// Saved picks come back at the level's start, in order, with unknown ids passed over.
TEST_F(SelectUpgradePopUpTest, SavedPicksAreRunAgainAtTheStart) {
    auto a = MakePerk("A", Rarity::Fine);
    auto b = MakePerk("B", Rarity::Fine);
    auto refused = MakePerk("C", Rarity::Fine);
    Exec(refused).can = false;
    Add(a);
    Add(b);
    Add(refused);
    Platform::SaveFiles::Save<std::vector<std::string>>("Perks", {"A", "Gone", "A", "C", "B"},
                                                        "Saves/SelectLevel/Perks.save");
    Start();
    EXPECT_EQ(Exec(a).executions, 2);
    EXPECT_EQ(Exec(b).executions, 1);
    EXPECT_EQ(Exec(refused).executions, 0);
    EXPECT_EQ(Saved().size(), 5u) << "the list is kept as it was";
}

// A level without a soft-currency display or analytics still rolls, skips and picks.
TEST_F(SelectUpgradePopUpTest, WithoutACurrencyDisplayOrAnalyticsARollRunsToThePick) {
    ThreeRare();
    Start();
    popup->currencyDisplay = nullptr;
    popup->analytics = nullptr;
    CountRotations();
    popup->Show();
    ASSERT_TRUE(engine.StepUntil([this] { return rotateStarts == 1; }, 120));
    popup->Skip();
    const SelectableUpgradeConfigPtr picked = view(2).config();
    Tap(view(2).sceneObject());
    Advance(0.5);
    EXPECT_EQ(Exec(picked).executions, 1);
    EXPECT_EQ(Saved(), std::vector<std::string>{picked->id});
}

// A damaged saved list (a number where the ids belong) reads as empty: the start runs nothing and
// the next pick is saved as the list's first id.
TEST_F(SelectUpgradePopUpTest, ADamagedSavedListStartsEmpty) {
    ThreeRare();
    Platform::SaveFiles::Save<int>("Perks", 3, "Saves/SelectLevel/Perks.save");
    Start();
    for (const auto& config : group->items) EXPECT_EQ(Exec(config).executions, 0);
    CountRotations();
    popup->Show();
    ASSERT_TRUE(engine.StepUntil([this] { return rotateEnds == 1; }, 600));
    const SelectableUpgradeConfigPtr picked = view(0).config();
    Tap(view(0).sceneObject());
    EXPECT_EQ(Saved(), std::vector<std::string>{picked->id});
}
