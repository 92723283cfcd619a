// The headless devices' records serve tests and run logs; a long run keeps only the latest
// entries, so that play time does not grow the memory.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/BoundedRecord.h"
#include "Platform/Core/Engine.h"
#include "Platform/Devices/Haptics.h"
#include "Platform/Devices/PublisherSdk.h"

using namespace Platform;

TEST(DeviceRecordsTest, KeepTheLatestEntriesInOrder) {
    Engine engine;
    auto& sdk = engine.System<PublisherSdk>();
    // Going 40 past the limit forces old entries out. If the record is full at the end, its first
    // name is event40.
    const std::size_t sent = PublisherSdk::kKeptRecords + 40;
    for (std::size_t i = 0; i < sent; ++i) sdk.SendDesignEvent("event" + std::to_string(i));
    const auto names = sdk.designEvents();
    ASSERT_LE(sdk.events().size(), PublisherSdk::kKeptRecords);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "event" + std::to_string(sent - 1));
    // The first name is derived from the number kept, so the entries must be the latest ones
    // without a gap, whatever their count within the limit.
    EXPECT_EQ(names.front(), "event" + std::to_string(sent - names.size()));

    auto& haptics = engine.System<Haptics>();
    for (std::size_t i = 0; i < Haptics::kKeptRecords * 2; ++i) {
        ASSERT_TRUE(haptics.Play(HapticKind::Selection));
        engine.Step();
    }
    ASSERT_EQ(haptics.played().size(), Haptics::kKeptRecords);
    // One play per step puts consecutive entries one frame apart, so n kept entries span n - 1
    // frames.
    EXPECT_EQ(haptics.played().back().frame - haptics.played().front().frame,
              static_cast<long>(Haptics::kKeptRecords) - 1);
}

// Appends 1 to 5 under each limit: 3 leaves 3, 4, 5, a limit of 0 keeps nothing, and 9 is never
// reached.
TEST(DeviceRecordsTest, AppendBoundedDropsTheOldest) {
    struct Case {
        std::size_t limit;
        std::vector<int> kept;
    };
    for (const Case& c : {Case{0, {}}, Case{1, {5}}, Case{3, {3, 4, 5}}, Case{9, {1, 2, 3, 4, 5}}}) {
        std::vector<int> record;
        for (int i = 1; i <= 5; ++i) AppendBounded(record, i, c.limit);
        EXPECT_EQ(record, c.kept) << "limit " << c.limit;
    }
}
