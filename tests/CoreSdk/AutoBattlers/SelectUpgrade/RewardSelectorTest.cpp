#include <gtest/gtest.h>

#include <set>

#include "SelectionFixture.h"

using namespace SelectionTest;

namespace {

class RewardSelectorTest : public SelectionFixture {};

}  // namespace

// Chances Epic 0.1, Rare 0.3, Fine 0.6 are thresholds from the rarest down; a miss raises the pity
// bonus by 10 and Fine comes; the first match clears it.
TEST_F(RewardSelectorTest, TheRollTestsThresholdsRarestFirstWithAPityBonus) {
    struct Case {
        int roll;
        Rarity rarity;
        int pityAfter;
    };
    const Case cases[] = {
        {0, Rarity::Epic, 0},   {10, Rarity::Epic, 0},  {11, Rarity::Rare, 0},
        {30, Rarity::Rare, 0},  {31, Rarity::Fine, 0},  {60, Rarity::Fine, 0},
        {61, Rarity::Fine, 10}, {99, Rarity::Fine, 20}, {25, Rarity::Epic, 0},  // 25 - 20 = 5
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selector->RollRarity(c.roll), c.rarity) << "roll " << c.roll;
        EXPECT_EQ(selector->_rarityAdditionalChance, c.pityAfter) << "roll " << c.roll;
    }

    chances->_chances = {{Rarity::Epic, 0.f}, {Rarity::Rare, 0.f}, {Rarity::Fine, 0.5f}};
    selector->_rarityAdditionalChance = 30;
    EXPECT_EQ(selector->RollRarity(20), Rarity::Epic) << "a roll clamped to 0 reaches even a chance of 0";
}

// The threshold is chance x 100 in single precision: 0.7 reaches 70 exactly (in double it would
// be 69.99998 and refuse 70), and likewise for other fractions.
TEST_F(RewardSelectorTest, TheThresholdIsTakenInFloat) {
    for (const float chance : {0.35f, 0.45f, 0.7f, 0.95f, 0.29f, 0.57f}) {
        const int edge = static_cast<int>(std::lround(chance * 100.f));
        chances->_chances = {{Rarity::Epic, chance}, {Rarity::Rare, 0.f}, {Rarity::Fine, 0.f}};
        EXPECT_EQ(selector->RollRarity(edge), Rarity::Epic) << chance;
        EXPECT_EQ(selector->RollRarity(edge + 1), Rarity::Fine) << chance;
    }
}

// A rolled rarity without an executable perk gives way to the more common ones first, then to the
// rarer; with nothing executable there is nothing to offer, and the popup will not open.
TEST_F(RewardSelectorTest, AnEmptyRarityFallsBackCommonFirstThenRarer) {
    auto fine = MakePerk("Fine", Rarity::Fine);
    auto rare = MakePerk("Rare", Rarity::Rare);
    auto epic = MakePerk("Epic", Rarity::Epic);
    Add(fine);
    Add(rare);
    Add(epic);
    Start();

    struct Case {
        bool fine, rare, epic;
        Rarity rolled;
        std::optional<Rarity> offered;
    };
    const Case cases[] = {
        {true, false, false, Rarity::Epic, Rarity::Fine},  {true, true, false, Rarity::Epic, Rarity::Rare},
        {false, true, true, Rarity::Fine, Rarity::Rare},   {false, false, true, Rarity::Fine, Rarity::Epic},
        {false, false, true, Rarity::Rare, Rarity::Epic},  {true, false, true, Rarity::Rare, Rarity::Fine},
        {false, false, false, Rarity::Epic, std::nullopt},
    };
    // The rolled rarity is forced through the chances: everything above it at 0, it at 1.
    for (const Case& c : cases) {
        Exec(fine).can = c.fine;
        Exec(rare).can = c.rare;
        Exec(epic).can = c.epic;
        chances->_chances = {{Rarity::Epic, c.rolled == Rarity::Epic ? 1.f : -1.f},
                             {Rarity::Rare, c.rolled == Rarity::Rare ? 1.f : -1.f},
                             {Rarity::Fine, 1.f}};
        selector->_rarityAdditionalChance = 0;
        selector->ResetRandom();
        EXPECT_EQ(selector->GetRarityToOffer(), c.offered) << static_cast<int>(c.rolled);
        EXPECT_EQ(selector->HasAnyReward(), c.offered.has_value());
    }
    EXPECT_FALSE(popup->CanShow());
    popup->Show();
    EXPECT_TRUE(popup->isHidden()) << "no perk can execute: the selection does not open";
}

// Cards of one roll never repeat a perk, a perk listed twice counts once, and refused perks
// never show; spin times grow with the rarity.
TEST_F(RewardSelectorTest, OneRollOffersDistinctExecutablePerks) {
    auto a = MakePerk("A", Rarity::Rare);
    auto b = MakePerk("B", Rarity::Rare);
    auto refused = MakePerk("C", Rarity::Rare);
    Exec(refused).can = false;
    Add(a);
    Add(a);
    Add(b);
    Add(refused);
    Start();
    ASSERT_EQ(manager->allConfigs.size(), 4u);
    EXPECT_EQ(manager->upgradesModels().size(), 3u);

    for (int round = 0; round < 20; ++round) {
        selector->ResetRandom();
        EXPECT_EQ(selector->GetRewards(3, Rarity::Rare).size(), 2u);
        std::set<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            if (auto config = selector->GetReward(Rarity::Rare)) EXPECT_TRUE(shown.insert(config->id).second);
        }
        EXPECT_EQ(shown, (std::set<std::string>{"A", "B"}));
    }
    EXPECT_FLOAT_EQ(selector->GetRotationTime(Rarity::Fine), 0.75f);
    EXPECT_FLOAT_EQ(selector->GetRotationTime(Rarity::Rare), 1.125f);
    EXPECT_FLOAT_EQ(selector->GetRotationTime(Rarity::Epic), 1.5f);
}
