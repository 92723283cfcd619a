#include <gtest/gtest.h>

#include <cmath>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Scripts/RollButton.h"
#include "CoreSdk/Core/Currencies/CurrencyModel.h"
#include "SelectionFixture.h"

using namespace SelectionTest;

namespace {

class PerkReelsTest : public SelectionFixture {
protected:
    // Every slot is one spacing above the previous one, counted round the reel: the slots move
    // together, whatever wraps.
    ::testing::AssertionResult Together(Scripts::Views::UpgradeRollView2D& r) {
        const auto& slots = r.slotPoints();
        const float loop = kSpacing * static_cast<float>(slots.size());
        for (std::size_t i = 0; i + 1 < slots.size(); ++i) {
            const float gap = std::fmod(slots[i + 1]->transform().localPosition().y -
                                            slots[i]->transform().localPosition().y + 2.f * loop,
                                        loop);
            if (std::abs(gap - kSpacing) > 0.05f && std::abs(gap - kSpacing - loop) > 0.05f)
                return ::testing::AssertionFailure()
                       << "slots " << i << " and " << i + 1 << " are " << gap << " apart";
        }
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

// 1.125 s at 18 slots/s and 0.5 s at 9 slots/s pass 20 + 4 slots: on a reel of 10 the index
// advances by 4, every slot moves with the others, and the target stops in the visible slot. A
// second spin goes on from there.
TEST_F(PerkReelsTest, AReelPassesWholeSlotsTogetherAndStopsOnItsTarget) {
    auto perk = MakePerk("P", Rarity::Fine);
    Add(perk);
    Start();
    auto& r = reel(0);
    ASSERT_EQ(r.slotPoints().size(), static_cast<std::size_t>(kSlots));
    for (int spin = 1; spin <= 2; ++spin) {
        bool ended = false;
        r.SetTargetToRotateTo(perk, perk->icon);
        r.Rotate(1.125f, 0.5f, [&ended] { ended = true; });
        EXPECT_EQ(r.currentIndex(), (4 * spin) % kSlots);
        for (int frame = 0; frame < 200 && !ended; ++frame) {
            engine.Step();
            ASSERT_TRUE(Together(r)) << "spin " << spin << " frame " << frame;
        }
        ASSERT_TRUE(ended);
        const auto& target = *r.slotPoints()[static_cast<std::size_t>(r.currentIndex())];
        EXPECT_EQ(target.config(), perk);
        EXPECT_NEAR(target.transform().localPosition().y, 0.f, 1e-3f);
        EXPECT_EQ(target._image->sprite(), perk->icon);
    }
}

// An Epic card raises its badge twice, at the interval and at twice the interval plus one
// animation, on unscaled time; a Fine card never. A slot without a perk shows no image.
TEST_F(PerkReelsTest, AnEpicCardRaisesItsRarityTwiceOnItsSchedule) {
    Add(MakePerk("E", Rarity::Epic));
    Add(MakePerk("F", Rarity::Fine));
    Start();
    auto& epic = *view(0).rotator();
    auto& fine = *view(1).rotator();
    epic._changeRarityInterval = 0.5f;
    epic._changeRarityAnimTime = 0.3f;
    std::vector<double> raises;
    epic.onRarityUpgrade.On([&] { raises.push_back(engine.time().unscaledTime); });
    int fineRaises = 0;
    fine.onRarityUpgrade.On([&fineRaises] { ++fineRaises; });
    const double start = engine.time().unscaledTime;
    view(0).SetPreRotate();
    view(0).RotateToConfig(group->items[0], 2.f, 0.5f, {});
    view(1).RotateToConfig(group->items[1], 2.f, 0.5f, {});
    Advance(3.0);
    ASSERT_EQ(raises.size(), 2u);
    EXPECT_NEAR(raises[0] - start, 0.5, 1.5 / 60.0);
    EXPECT_NEAR(raises[1] - start, 1.3, 1.5 / 60.0);
    EXPECT_EQ(fineRaises, 0);
    EXPECT_EQ(epic._rarityValidator->rarity(), Rarity::Epic);
    const auto& stars = epic._rarityValidator->_stars;
    EXPECT_EQ(std::count_if(stars.begin(), stars.end(), [](const auto& s) { return s->activeSelf(); }), 3)
        << "a fourth star stays off";

    Scripts::Views::UpgradeRollPointView& slot = *reel(2).slotPoints()[0];
    slot.SetConfig(nullptr, {});
    EXPECT_FALSE(slot._image->enabled());
}

// A spin cut short without a skip (the popup hidden mid-spin) leaves its rarity raises pending:
// the next spin ends them before it paints its card, so no stale raise repaints the new spin.
TEST_F(PerkReelsTest, ANewSpinEndsTheRarityRaisesOfAnInterruptedOne) {
    Add(MakePerk("E", Rarity::Epic));
    Add(MakePerk("F", Rarity::Fine));
    Start();
    auto& rotator = *view(0).rotator();
    rotator._changeRarityInterval = 0.5f;
    rotator._changeRarityAnimTime = 0.3f;
    int raises = 0;
    rotator.onRarityUpgrade.On([&raises] { ++raises; });
    view(0).SetPreRotate();
    view(0).RotateToConfig(group->items[0], 2.f, 0.5f, {});
    Advance(0.25);

    view(0).SetPreRotate();
    EXPECT_EQ(rotator._rarityValidator->rarity(), Rarity::Fine);
    view(0).RotateToConfig(group->items[1], 2.f, 0.5f, {});
    Advance(3.0);
    EXPECT_EQ(raises, 0);
    EXPECT_EQ(rotator._rarityValidator->rarity(), Rarity::Fine);
}

// A re-roll is clickable by the balance when it comes on; a click that can pay starts a new roll,
// one that cannot, or whose roll would offer nothing, changes nothing.
TEST_F(PerkReelsTest, AReRollPaysForANewRoll) {
    for (const char* id : {"A", "B", "C"}) Add(MakePerk(id, Rarity::Fine));
    SceneObject& buttonObject = SceneObject::CreateChild(*popup->_content, "Reroll", true);
    buttonObject.SetActive(false);
    buttonObject.AddComponent<Platform::Button>();
    auto& reroll = buttonObject.AddComponent<Scripts::RollButton>();
    reroll._reRollCost = 40.9f;
    reroll._popUp = Ref<SelectUpgradePopUp>(popup);
    reroll._textLabel = Ref<Platform::Label>(&buttonObject.AddComponent<Platform::Label>());
    CoreSdk::Core::Currencies::SoftCurrencyModel currency;
    currency.amount(50.f);
    Start();
    reroll.currencyModel = Ref<CoreSdk::Core::Currencies::SoftCurrencyModel>(&currency);
    CountRotations();
    popup->Show();
    ASSERT_TRUE(engine.StepUntil([this] { return rotateEnds == 1; }, 600));

    buttonObject.SetActive(true);
    EXPECT_TRUE(buttonObject.GetComponent<Platform::Button>()->interactable());
    EXPECT_EQ(reroll._textLabel->text(), "40");
    reroll.Click();
    EXPECT_FLOAT_EQ(currency.amount(), 50.f - 40.9f);
    ASSERT_TRUE(engine.StepUntil([this] { return rotateStarts == 2; }, 120)) << "a new roll started";

    reroll.Click();  // 9.1 left
    EXPECT_FLOAT_EQ(currency.amount(), 50.f - 40.9f);
    buttonObject.SetActive(false);
    buttonObject.SetActive(true);
    EXPECT_FALSE(buttonObject.GetComponent<Platform::Button>()->interactable());
    Advance(1.0);
    EXPECT_EQ(rotateStarts, 2);

    // A roll that could offer nothing is not paid for, and the popup stays.
    currency.amount(50.f);
    for (const auto& perk : group->items) Exec(perk).can = false;
    reroll.Click();
    EXPECT_FLOAT_EQ(currency.amount(), 50.f);
    EXPECT_FALSE(popup->isHidden());
}
