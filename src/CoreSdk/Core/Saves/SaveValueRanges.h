#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Marvek::Core::Saves {

// The values each saved number may take: what its writers can store. A saved number outside its
// range is damaged (see TheSaveProperty): the file is copied aside, that is reported, and the
// value reads as its default.
struct SaveValueRange {
    // The file, relative to the data folder, and the key. A '*' stands for any text: in the
    // file, within one part of the path (a level id, say).
    std::string_view file;
    std::string_view key;
    double min;
    double max;
    // Why, from the writers: said in the report.
    std::string_view reason;

    bool Contains(double value) const { return value >= min && value <= max; }
};

// Counters the game raises by one (the level index, draws, waves) stay far below the int limit,
// so that raising one never overflows.
inline constexpr double kSavedCounterMax = 1'000'000'000;
// The copies of one talent a player can own.
inline constexpr int kSavedTalentCountMax = 3;

// The whole table, one row per saved number of the game, in the order of the search.
std::span<const SaveValueRange> SaveValueRanges();
// The first row whose file and key patterns match, or null when the number has no range.
const SaveValueRange* FindSaveValueRange(std::string_view file, std::string_view key);
// Why `value` is damaged under `range`, for the report; none when it lies inside it.
std::optional<std::string> OutOfRange(const SaveValueRange& range, double value);

}  // namespace Marvek::Core::Saves
