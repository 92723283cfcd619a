/*
 * Parses small JSON texts into perk configs, drop chances and settings, and checks the resulting
 * values or the error thrown at load. SetUp registers a recording executor kind, so a config can
 * name it as its "type"; parsing then builds it and fills it from the same JSON. Its calls go to
 * one static log, which outlives each test and is therefore cleared before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CoreSdk/AutoBattlers/SelectUpgrade/Configs/SelectableUpgradeConfigsGroup.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/SelectUpgradeSettings.h"
#include "CoreSdk/AutoBattlers/SelectUpgrade/Settings/UpgradeDropChances.h"
#include "Platform/Assets/AssetError.h"
#include "Platform/Assets/Assets.h"

namespace {

using namespace CoreSdk::AutoBattlers::SelectUpgrade;
using Configs::SelectableUpgradeConfig;
using Configs::SelectableUpgradeConfigsGroup;
using Settings::Rarity;
using Settings::UpgradeDropChances;

// Shows the configured modifiers, counts its executions with their senders and may refuse.
class RecordingExecutor : public SelectableUpgradeExecutor {
    PLATFORM_OBJECT(RecordingExecutor, SelectableUpgradeExecutor)

    static inline std::vector<std::string> log;

    // Tells the parts of a composite apart in the log; empty when the JSON gives none.
    std::string name;
    bool can = true;
    std::vector<FloatModifier> modifiers;

    bool CanExecute() const override { return can; }
    // Writes the name and the sender's instance id, such as "a@7" for sender 7, so one log entry
    // shows both who ran and which sender reached it.
    void Execute(const Platform::Object& sender) override {
        log.push_back(name + "@" + std::to_string(sender.instanceId().value));
    }
    std::vector<FloatModifier> GetModifiers() const override { return modifiers; }
    // Each key is optional: a bare {"type": "RecordingExecutor"} gives an unnamed executor that
    // agrees to run and has no modifiers.
    void Read(const nlohmann::json& j) override {
        name = j.value("name", std::string());
        can = j.value("can", true);
        for (const auto& m : j.value("modifiers", nlohmann::json::array()))
            modifiers.push_back(m.get<FloatModifier>());
    }
};

class SelectUpgradeConfigsTest : public ::testing::Test {
protected:
    // Registration has to come before the first parse, or the "type" in the configs would be an
    // unknown kind, which is a load error.
    void SetUp() override {
        UpgradeExecutorKinds::Register<RecordingExecutor>();
        RecordingExecutor::log.clear();
    }

    // Goes through text rather than handing over the JSON object, so the whole parsing path is
    // used, and its errors surface as AssetError.
    static SelectableUpgradeConfig Config(const nlohmann::json& j) {
        return Platform::Assets::Parse<SelectableUpgradeConfig>(j.dump(), "test");
    }
    // The action is the number behind NumericAction. In the cases below 1 shows as a plus, 2 as a
    // minus and 3, Multiply, as a percentage change.
    static nlohmann::json Modifier(int action, float value) {
        return {{"_numericAction", action}, {"_valueModifier", value}};
    }
};

TEST_F(SelectUpgradeConfigsTest, TheDescriptionFillsItsSlotsInOrderAndKeepsTheSpareOnes) {
    // The markup that opens and closes around each filled value; the sign and the suffix stand
    // inside it.
    const std::string g = "<color=#3BB143><size=135%>";
    const std::string e = "</size></color>";
    struct Case {
        std::string description;
        nlohmann::json modifiers;
        bool round;
        std::string suffix;
        std::string expected;
    };
    // Modifiers and slots are paired from the left. Multiplying by 1.2 shows as (1.2 - 1) x 100 =
    // +20%, with no suffix configured. With one modifier for two slots the second {value} stays as
    // text; with two modifiers for one slot the 7 is left out. The "%" suffix is added to each
    // filled value, giving +10% and -3%.
    const std::vector<Case> cases{
        {"Damage {value}", {Modifier(3, 1.2f)}, true, "", "Damage " + g + "+20%" + e},
        {"Damage {value} and {value}",
         {Modifier(3, 1.2f)},
         true,
         "",
         "Damage " + g + "+20%" + e + " and {value}"},
        {"Coins {value}", {Modifier(1, 5.f), Modifier(1, 7.f)}, true, "", "Coins " + g + "+5" + e},
        {"Chance {value} / {value}",
         {Modifier(1, 10.f), Modifier(2, 3.f)},
         true,
         "%",
         "Chance " + g + "+10%" + e + " / " + g + "-3%" + e},
        {"Plain", nlohmann::json::array(), true, "", "Plain"},
    };
    for (const Case& c : cases) {
        const SelectableUpgradeConfig config =
            Config({{"id", "a"},
                    {"description", c.description},
                    {"roundValues", c.round},
                    {"suffix", c.suffix},
                    {"executor", {{"type", "RecordingExecutor"}, {"modifiers", c.modifiers}}}});
        EXPECT_EQ(config.GetDescription(), c.expected) << c.description;
        // Filling must not alter the stored template, so the raw text still has its slots after
        // GetDescription.
        EXPECT_EQ(config.GetRawDescription(), c.description);
    }
}

TEST_F(SelectUpgradeConfigsTest, ACompositeRunsEveryPartInOrderAndRefusesWhenAnyPartRefuses) {
    const nlohmann::json parts = {
        {{"type", "RecordingExecutor"}, {"name", "a"}, {"modifiers", {Modifier(1, 1.f)}}},
        {{"type", "RecordingExecutor"}, {"name", "b"}, {"modifiers", {Modifier(3, 2.f)}}}};
    const SelectableUpgradeConfig both =
        Config({{"id", "c"}, {"executor", {{"type", "CompositeUpgradeExecutor"}, {"_executors", parts}}}});
    ASSERT_TRUE(both.executor->CanExecute());
    Platform::Object sender;
    // The composite passes on the sender it was given, not itself: both log entries carry this
    // object's id.
    both.executor->Execute(sender);
    const std::string id = std::to_string(sender.instanceId().value);
    EXPECT_EQ(RecordingExecutor::log, (std::vector<std::string>{"a@" + id, "b@" + id}));
    // The parts' modifiers are joined in part order, so index 1 is b's, whose action 3 is
    // Multiply.
    const std::vector<FloatModifier> shown = both.executor->GetModifiers();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].action(), NumericAction::Multiply);

    // Only the second part refuses, so a composite that asked just its first part would fail here.
    nlohmann::json refusing = parts;
    refusing[1]["can"] = false;
    EXPECT_FALSE(
        Config({{"id", "d"}, {"executor", {{"type", "CompositeUpgradeExecutor"}, {"_executors", refusing}}}})
            .executor->CanExecute());
    // With no "_executors" at all there is no part to refuse, so the composite can execute.
    EXPECT_TRUE(
        Config({{"id", "e"}, {"executor", {{"type", "CompositeUpgradeExecutor"}}}}).executor->CanExecute());
}

TEST_F(SelectUpgradeConfigsTest, MalformedConfigsAreErrorsAtLoad) {
    // Valid as it stands, so in the rows that use it the id or the rarity alone causes the error.
    const nlohmann::json executor = {{"type", "RecordingExecutor"}};
    const std::vector<nlohmann::json> bad{
        {{"id", "x"}},                                                   // no executor
        {{"id", "x"}, {"executor", {{"type", "NoSuchPerk"}}}},           // unknown kind
        {{"id", "x"}, {"executor", {{"name", "untyped"}}}},              // no kind
        {{"id", ""}, {"executor", executor}},                            // empty id
        {{"id", "../x"}, {"executor", executor}},                        // leaves a folder
        {{"id", "a/b"}, {"executor", executor}},                         // a separator
        {{"id", "x"}, {"rarity", "Legendary"}, {"executor", executor}},  // unknown rarity
        {{"id", "x"}, {"rarity", 3}, {"executor", executor}},            // rarity out of range
    };
    for (const nlohmann::json& j : bad) EXPECT_THROW(Config(j), Platform::AssetError) << j.dump();

    // Each item would load by itself; the repeated id can be noticed only by the group that holds
    // both.
    const nlohmann::json repeated = {
        {"items", {{{"id", "x"}, {"executor", executor}}, {{"id", "x"}, {"executor", executor}}}}};
    EXPECT_THROW(Platform::Assets::Parse<SelectableUpgradeConfigsGroup>(repeated.dump(), "group"),
                 Platform::AssetError);
}

TEST_F(SelectUpgradeConfigsTest, DropChancesNeedEveryRarityAndCompareInFloat) {
    auto chances = [](const nlohmann::json& list) {
        return Platform::Assets::Parse<UpgradeDropChances>(nlohmann::json{{"_chances", list}}.dump(),
                                                           "chances");
    };
    auto entry = [](const char* r, float c) { return nlohmann::json{{"rarity", r}, {"chance", c}}; };
    // The first list has no Fine entry. The second names all three rarities, but its Epic chance
    // of 1.5 is more than a whole.
    EXPECT_THROW(chances({entry("Epic", 0.1f), entry("Rare", 0.3f)}), Platform::AssetError);
    EXPECT_THROW(chances({entry("Epic", 1.5f), entry("Rare", 0.3f), entry("Fine", 0.6f)}),
                 Platform::AssetError);

    // Each chance's own percentage passes; in double these fall just below it.
    for (float c : {0.7f, 0.35f, 0.45f, 0.95f, 0.1f, 0.3f}) {
        // Rare and Fine are there because a list without them would not load; only Epic is tested.
        const UpgradeDropChances d = chances({entry("Epic", c), entry("Rare", 0.f), entry("Fine", 1.f)});
        // The limit is inclusive: for 0.7 the percentage is 70, so 70 passes and 71 does not.
        // Rounding gives a whole number to compare with.
        const float percent = std::round(c * 100.f);
        EXPECT_TRUE(d.Passes(Rarity::Epic, percent)) << c;
        EXPECT_FALSE(d.Passes(Rarity::Epic, percent + 1.f)) << c;
    }
    // The list starts with Fine, so the expected order, rarest first, cannot simply be the order
    // of the entries.
    const UpgradeDropChances d = chances({entry("Fine", 0.6f), entry("Epic", 0.1f), entry("Rare", 0.3f)});
    EXPECT_EQ(d.rarityCheckOrder(), (std::vector<Rarity>{Rarity::Epic, Rarity::Rare, Rarity::Fine}));
    // GetChange returns the chance as configured, a fraction and not a percentage.
    EXPECT_FLOAT_EQ(d.GetChange(Rarity::Rare), 0.3f);
}

TEST_F(SelectUpgradeConfigsTest, AMissingRarityVisualIsAnEmptyRecord) {
    // The key rarityVidsualDataList has to be spelled this way for the Rare entry to be found
    // below. An empty items list is accepted.
    const nlohmann::json j = {
        {"selectableUpgradeConfigsGroup", {{"items", nlohmann::json::array()}}},
        {"rarityVidsualDataList", {{{"rarity", "Rare"}, {"title", "Rare"}, {"effectColor", {2, 1, 1}}}}}};
    const auto settings = Platform::Assets::Parse<Settings::SelectUpgradeSettings>(j.dump(), "settings");
    EXPECT_EQ(settings.GetRarityVisualData(Rarity::Rare).title, "Rare");
    // Colour components may exceed 1: the 2 comes back unclamped.
    EXPECT_FLOAT_EQ(settings.GetRarityVisualData(Rarity::Rare).effectColor.x, 2.f);
    // Epic has no entry, yet the lookup does not throw, so a caller can read the fields without
    // first testing whether the rarity is listed.
    EXPECT_EQ(settings.GetRarityVisualData(Rarity::Epic).title, "");
}

}  // namespace
