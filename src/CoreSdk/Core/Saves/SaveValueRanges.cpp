/*
 * Looks up the permitted range of a saved number and words the complaint when a value falls
 * outside it. FindSaveValueRange walks the table from the top and returns the first row whose two
 * patterns match, so a row for a named key must stand above a "*" row for the same file.
 * OutOfRange then tests a value against the row found. The table is constant and lives for the
 * whole run, so the pointers and spans handed out stay valid.
 */
#include "CoreSdk/Core/Saves/SaveValueRanges.h"

#include <array>
#include <filesystem>
#include <limits>
#include <sstream>

namespace Marvek::Core::Saves {

namespace {

// A double holds every float and every 32-bit int exactly, so a value right at a limit still
// counts as inside.
constexpr double kFloatMax = std::numeric_limits<float>::max();
constexpr double kIntMin = std::numeric_limits<int>::min();
constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kCounter = kSavedCounterMax;

// Bools, lists and records have no range: their type says it all.
constexpr std::array kRanges{
    SaveValueRange{
        "Saves/CrossLevel/Default.save", "LevelIndex", 0, kCounter,
        "starts at 0 and is raised by one on a victory; an index past the last level plays the last"},
    SaveValueRange{"Saves/CrossLevel/Default.save", "CurrentLevel", 0, kCounter, "a level index"},
    SaveValueRange{"Saves/CrossLevel/Default.save", "Renovate_Level", 0, kCounter,
                   "a renovation stage, raised from 0"},
    SaveValueRange{"Saves/CrossLevel/Default.save", "*", 0, kCounter, "an upgrade level, raised from 0"},
    SaveValueRange{"Saves/CrossLevel/upgrades_*.save", "*", 0, kCounter,
                   "an upgrade level, raised from 0 (a perk may raise its maximum)"},
    SaveValueRange{"Saves/CrossLevel/TimeFetcher.save", "AddTimeCheat", kIntMin, kIntMax,
                   "a signed offset in seconds"},
    SaveValueRange{"Saves/CrossLevel/Currencies.save", "SoftCurrencyAmount", 0, kFloatMax,
                   "a currency is never stored below 0 nor above the largest float"},
    SaveValueRange{"Saves/CrossLevel/Currencies.save", "HardCurrencyAmount", 0, kFloatMax,
                   "a currency is never stored below 0 nor above the largest float"},
    SaveValueRange{"Saves/Game/Default.save", "Draws_Count", 0, kCounter,
                   "the talent draws made, counted from 0"},
    SaveValueRange{"Saves/Game/Talents.save", "*", 0, kSavedTalentCountMax,
                   "the copies of a talent owned, at most 3"},
    SaveValueRange{"Saves/*/LevelDefault.save", "SpeedBoostersUseCount", 0, kCounter,
                   "the boosters used, counted from 0"},
    SaveValueRange{"Saves/*/LevelDefault.save", "CurrentWave", 0, kCounter,
                   "the waves passed, counted from 0; one past the last completes the level"},
    SaveValueRange{"Saves/*/ProducersUpgrade.save", "*_upgradeLevel", 0, kCounter,
                   "an upgrade level, raised from 0 (a perk may raise its maximum)"},
    SaveValueRange{"Saves/*/TowerDamage", "Damage", 0, kFloatMax,
                   "the sum of the damage taken, each hit above 0"},
    SaveValueRange{"Saves/*/Renovate", "Renovate_Level*", 0, kCounter, "a renovation stage, raised from 0"},
    SaveValueRange{"*", "WavePerkIndex", 0, kCounter, "the wave perks given, counted from 0"},
};

// '*' matches any run of characters other than `stop`.
bool Matches(std::string_view pattern, std::string_view text, char stop) {
    // The pattern must use up the whole text; matching just the beginning is not enough.
    if (pattern.empty()) return text.empty();
    if (pattern.front() == '*') {
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (Matches(pattern.substr(1), text.substr(i), stop)) return true;
            // Tested after the attempt above, because the rest of the pattern may itself begin
            // with the stop character. In "Saves/a/b/TowerDamage" the '*' gets no further than
            // "a", and the match fails.
            if (i < text.size() && text[i] == stop) break;
        }
        return false;
    }
    return !text.empty() && pattern.front() == text.front() &&
           Matches(pattern.substr(1), text.substr(1), stop);
}

// The classic locale keeps the text the same whatever the global locale is. Nine significant
// digits tell any two floats apart; 1,000,000,000 comes out as "1e+09".
std::string Number(double v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(9);
    out << v;
    return out.str();
}

}  // namespace

std::span<const SaveValueRange> SaveValueRanges() {
    return kRanges;
}

const SaveValueRange* FindSaveValueRange(std::string_view file, std::string_view key) {
    // The patterns are compared as text, so the path is first brought to one spelling with forward
    // slashes: "Saves//Game/./Talents.save" becomes "Saves/Game/Talents.save".
    const std::string path = std::filesystem::path(file).lexically_normal().generic_string();
    for (const SaveValueRange& range : kRanges) {
        // In the file a '*' stays within one folder or file name, so the pattern "*" alone matches
        // just files at the top of the data folder. In the key it may run across slashes.
        if (Matches(range.file, path, '/') && Matches(range.key, key, '\0')) return &range;
    }
    return nullptr;
}

std::optional<std::string> OutOfRange(const SaveValueRange& range, double value) {
    // NaN fails both comparisons in Contains and is therefore reported too. A talent count of 4
    // gives "4 is outside 0 to 3: " followed by the row's reason.
    if (range.Contains(value)) return std::nullopt;
    return Number(value) + " is outside " + Number(range.min) + " to " + Number(range.max) + ": " +
           std::string(range.reason);
}

}  // namespace Marvek::Core::Saves
