/*
 * Checks how a group config behaves as a list and how config assets and settings are read from
 * JSON. The asset tests write JSON into an AssetFolder and then load it by the same path, so each
 * write has to come before its load. A small string group counts its validation calls, and two
 * settings classes show the accessor working for a declared type and throwing for one without a
 * declaration.
 */
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreSdk/AssetFolder.h"
#include "CoreSdk/Core/Configs/CurveConfig.h"
#include "CoreSdk/Core/Configs/GroupDataConfig.h"
#include "CoreSdk/Core/Configs/IdConfig.h"
#include "CoreSdk/Core/Settings/Settings.h"
#include "Platform/Assets/Assets.h"

using CoreSdk::Core::Configs::CurveConfig;
using CoreSdk::Core::Configs::IdConfig;
using ZelvoCore::Game::Configs::DataConfigs::Groups::GroupDataConfig;
namespace Assets = Platform::Assets;

namespace {

class NameGroup : public GroupDataConfig<std::string> {
    PLATFORM_OBJECT(NameGroup, GroupDataConfig<std::string>)
    int validations = 0;

protected:
    void ValidateInternal() override { ++validations; }
};

}  // namespace

namespace Features {

class PerkSettings : public Marvek::Core::Settings::Settings<PerkSettings> {
    PLATFORM_OBJECT(PerkSettings, Marvek::Core::Settings::Settings<PerkSettings>)
    int rerolls = 0;
};

// nlohmann::json finds this function by argument-dependent lookup, so it has to stay in the
// namespace of PerkSettings.
void from_json(const nlohmann::json& j, PerkSettings& s) {
    Platform::Json::ReadOptional(j, "rerolls", s.rerolls);
}

// Forgets to declare its type.
class Undeclared : public Marvek::Core::Settings::Settings<Undeclared> {};
void from_json(const nlohmann::json&, Undeclared&) {}

}  // namespace Features

TEST(GroupDataConfig, ListOperationsWorkOnTheItems) {
    GroupDataConfig<int> g;
    g.items = {1, 2, 3};
    EXPECT_FALSE(g.IsReadOnly());
    g[1] = 9;
    EXPECT_EQ(g.items, (std::vector<int>{1, 9, 3})) << "an indexed write replaces in the middle";
    EXPECT_EQ(g.Count(), 3u);
    g.Add(4);
    EXPECT_EQ(g.Count(), 4u);
    EXPECT_TRUE(g.Remove(9));
    EXPECT_FALSE(g.Remove(42));
    EXPECT_EQ(g.Count(), 3u);
    // The items are 1, 3, 4 here. Index 0 puts the new item in front, and an index equal to
    // Count() is still valid and appends.
    g.Insert(0, 0);
    g.Insert(g.Count(), 5);
    EXPECT_EQ(g.items, (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(g.IndexOf(3), 2);
    EXPECT_EQ(g.IndexOf(7), -1);
    EXPECT_TRUE(g.Contains(5));
    g.RemoveAt(0);

    std::vector<int> seen;
    for (int v : g) seen.push_back(v);
    g.ForEach([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4, 5, 1, 3, 4, 5}));

    // Four items copied from slot 2 fill slots 2 to 5 exactly, and the first two slots keep their
    // zeros.
    std::array<int, 6> out{};
    g.CopyTo(out, 2);
    EXPECT_EQ(out, (std::array<int, 6>{0, 0, 1, 3, 4, 5}));

    // Start 3 plus four items needs seven slots where the array has six, and start 7 already lies
    // past its end.
    EXPECT_THROW(g.CopyTo(out, 3), std::out_of_range);
    EXPECT_THROW(g.CopyTo(out, 7), std::out_of_range);
    // With four items, reads and removals accept 0 to 3, while Insert also accepts 4 as the append
    // position.
    EXPECT_THROW(g[4], std::out_of_range);
    EXPECT_THROW(g.Insert(6, 1), std::out_of_range);
    EXPECT_THROW(g.RemoveAt(4), std::out_of_range);
    g.Clear();
    EXPECT_EQ(g.Count(), 0u);
}

TEST(DataConfigs, AssetsReadTheirFieldsAndAGroupIsValidatedOnLoad) {
    AssetsTesting::AssetFolder folder;
    folder.Write("Perks/Names", R"({"items": ["speed", "damage", "income"]})");
    folder.Write("Perks/Bad", R"({"items": ["speed", 3]})");
    folder.Write("Curves/Punch", R"({"curve": {"keys": [{"time": 0, "value": 0, "outTangent": 1},
                                                        {"time": 1, "value": 1, "inTangent": 1}]}})");
    folder.Write("Curves/Empty", R"({})");
    folder.Write("Ids/Garden", R"({"id": "garden"})");

    const auto group = Assets::Load<NameGroup>("Perks/Names");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->items, (std::vector<std::string>{"speed", "damage", "income"}));
    EXPECT_EQ(group->validations, 1);
    // A second load of the same path returns the same object, not a new copy.
    EXPECT_EQ(Assets::Load<NameGroup>("Perks/Names"), group);
    EXPECT_EQ(group->GetType().name(), "NameGroup");
    try {
        Assets::Load<NameGroup>("Perks/Bad");
        FAIL();
    } catch (const Platform::AssetError& e) {
        // The field is a JSON pointer to the offending element: index 1 of items holds the number
        // 3 where a string is expected.
        EXPECT_EQ(e.field(), "/items/1");
    }

    // Tangents of 1 between (0, 0) and (1, 1) make the segment a straight line, so the midpoint is
    // 0.5.
    EXPECT_FLOAT_EQ(Assets::Load<CurveConfig>("Curves/Punch")->Evaluate(0.5f), 0.5f);
    EXPECT_EQ(Assets::Load<CurveConfig>("Curves/Empty")->Evaluate(0.5f), 0.f);
    EXPECT_EQ(Assets::Load<IdConfig>("Ids/Garden")->id, "garden");
    EXPECT_NE(Assets::Load<IdConfig>("Ids/Garden")->instanceId(),
              Assets::Load<CurveConfig>("Curves/Punch")->instanceId());
}

TEST(Settings, LoadedOnceFromTheSimpleClassNameAndLookedForAgainWhileMissing) {
    AssetsTesting::AssetFolder folder;
    using Features::PerkSettings;
    // A missing file gives null, and that result is not remembered: the same call finds the
    // settings once the file is written.
    EXPECT_EQ(PerkSettings::data(), nullptr);

    folder.Write("Settings/PerkSettings", R"({"rerolls": 2})");
    const auto first = PerkSettings::data();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->rerolls, 2);
    // Clearing the loaded assets must not affect settings already handed out.
    Assets::Clear();
    EXPECT_EQ(PerkSettings::data(), first) << "kept for the run";

    EXPECT_THROW(Features::Undeclared::data(), std::logic_error);
}
