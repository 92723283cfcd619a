// Saved numbers outside what their writers store are damaged: kept aside, reported, read as the
// default. Each row of the table, on files written to a fresh data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CoreSdk/Core/Saves/SaveFixture.h"
#include "CoreSdk/Core/Saves/SaveValueRanges.h"
#include "CoreSdk/Core/Saves/TheSaveProperty.h"
#include "Platform/Core/Log.h"

using Marvek::Core::Saves::FindSaveValueRange;
using Marvek::Core::Saves::TheSaveProperty;
namespace fs = std::filesystem;

namespace {

// Adds raw file access to the shared save fixture, so a test can place a value that the property
// classes themselves might refuse to store, then compare the file's bytes afterwards.
class SaveValueRangesTest : public SavesTesting::SaveFolderTest {
protected:
    // The log's quiet switch is static, so it outlasts the test object. Lifting it here also
    // covers a test that leaves early through a fatal assertion. The base version must still be
    // called, because it closes the save session and removes the folder.
    void TearDown() override {
        Platform::Log::Quiet(false);
        SaveFolderTest::TearDown();
    }
    // A save file holding one entry, as the game's writer lays it out; answers its text.
    std::string Write(const std::string& file, const std::string& key, const std::string& entry) const {
        // Key and entry are pasted in without escaping, so both must already be valid JSON text.
        // Key LevelIndex with an int entry of 40 gives {"version": 1, "values": {"LevelIndex":
        // {"type": "int", "value": 40}}}.
        const std::string text = R"({"version": 1, "values": {")" + key + R"(": )" + entry + "}}";
        fs::create_directories((dir / file).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the text is on disk before anything reads it.
        std::ofstream(dir / file) << text;
        return text;
    }
    // Binary mode keeps the bytes as they are, so the comparison is exact. A file that can't be
    // opened yields an empty string, which fails against the non-empty text that Write returned.
    std::string Text(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The number is held as a double for both kinds. That is exact for the int rows, including
// 2147483647, and isFloat decides how the number is written and which property type reads it back.
struct Row {
    const char* file;
    const char* key;
    bool isFloat;
    double stored;
    bool damaged;
};

TEST_F(SaveValueRangesTest, ANumberOutsideWhatItsWritersStoreIsDamaged) {
    // Several keys appear on both sides of a limit: archer accepts 3 and refuses 4, and
    // CurrentWave accepts 99 and refuses -1. AddTimeCheat shows that a negative number isn't
    // damaged in itself.
    const Row rows[] = {
        {"Saves/CrossLevel/Currencies.save", "SoftCurrencyAmount", true, -5e9, true},
        {"Saves/CrossLevel/Currencies.save", "SoftCurrencyAmount", true, 12.5, false},
        {"Saves/CrossLevel/Currencies.save", "HardCurrencyAmount", true, -1e30, true},
        {"Saves/CrossLevel/Currencies.save", "HardCurrencyAmount", true, 3.4028234663852886e38, false},
        {"Saves/CrossLevel/Default.save", "LevelIndex", false, -1, true},
        {"Saves/CrossLevel/Default.save", "LevelIndex", false, 40, false},  // past the last level
        {"Saves/CrossLevel/Default.save", "LevelIndex", false, 2147483647, true},
        {"Saves/CrossLevel/Default.save", "Renovate_Level", false, -1, true},
        {"Saves/CrossLevel/Default.save", "CurrentLevel", false, -3, true},
        {"Saves/CrossLevel/Default.save", "speedUpgrade", false, -1, true},
        {"Saves/CrossLevel/upgrades_Level1.save", "speedUpgrade", false, 12, false},
        {"Saves/CrossLevel/upgrades_Level1.save", "speedUpgrade", false, -2, true},
        {"Saves/CrossLevel/TimeFetcher.save", "AddTimeCheat", false, -86400, false},
        {"Saves/Game/Default.save", "Draws_Count", false, -1, true},
        {"Saves/Game/Talents.save", "archer", false, 3, false},
        {"Saves/Game/Talents.save", "archer", false, 4, true},
        {"Saves/Game/Talents.save", "archer", false, 2147483647, true},
        {"Saves/Game/Talents.save", "archer", false, -1, true},
        {"Saves/Level1/LevelDefault.save", "CurrentWave", false, 99, false},  // past the waves
        {"Saves/Level1/LevelDefault.save", "CurrentWave", false, -1, true},
        {"Saves/Level1/LevelDefault.save", "SpeedBoostersUseCount", false, -4, true},
        {"Saves/Level1/ProducersUpgrade.save", "bun_upgradeLevel", false, 9, false},  // a perk's maximum
        {"Saves/Level1/ProducersUpgrade.save", "bun_upgradeLevel", false, -1, true},
        {"Saves/Level1/TowerDamage", "Damage", true, -5, true},
        {"Saves/Level1/TowerDamage", "Damage", true, 120, false},
        {"Saves/Level1/Renovate", "Renovate_Level_bun", false, -1, true},
        {"Level1", "WavePerkIndex", false, -1, true},
        {"Level1", "WavePerkIndex", false, 6, false},
    };
    Platform::Log::Quiet(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " " + row.key + " " + std::to_string(row.stored));
        // Neighbouring rows reuse the same path, so the copies in memory have to go along with the
        // folder. A .corrupt file left by the previous row would also break the check that an
        // accepted value leaves none.
        Platform::SaveFiles::DropAll();
        fs::remove_all(dir);
        // std::to_string writes a double in fixed notation with six decimals, so -5 becomes
        // -5.000000 and -1e30 is spelled out in full digits. The cast to long long keeps decimals
        // out of the int entries.
        const std::string entry =
            row.isFloat
                ? R"({"type": "float", "value": )" + std::to_string(row.stored) + "}"
                : R"({"type": "int", "value": )" + std::to_string(static_cast<long long>(row.stored)) + "}";
        const std::string text = Write(row.file, row.key, entry);
        Platform::Log::ResetCounters();

        double read = 0;
        if (row.isFloat) {
            read = TheSaveProperty<float>(row.key, row.file, 0.f).value();
        } else {
            read = TheSaveProperty<int>(row.key, row.file, 0).value();
        }
        // The suffix is added to the whole name, so Saves/Level1/TowerDamage is looked for as
        // Saves/Level1/TowerDamage.corrupt.
        const fs::path aside = dir / (std::string(row.file) + ".corrupt");
        if (row.damaged) {
            // No damaged row stores 0, so reading 0 can't be the stored number coming through.
            EXPECT_EQ(read, 0.0) << "reads as the default";
            EXPECT_EQ(Platform::Log::errorCount(), 1);
            EXPECT_NE(Platform::Log::lastError().find(row.key), std::string::npos)
                << Platform::Log::lastError();
            EXPECT_EQ(Text(aside), text) << "kept aside";
        } else {
            // The comparison is made in float precision, which the largest float among the rows
            // needs as well as 12.5.
            EXPECT_FLOAT_EQ(read, row.stored);
            EXPECT_EQ(Platform::Log::errorCount(), 0) << Platform::Log::lastError();
            EXPECT_FALSE(fs::exists(aside));
        }
    }
}

TEST_F(SaveValueRangesTest, AFirstSetOverAnOutOfRangeValueKeepsTheOriginalAsideFirst) {
    const std::string file = "Saves/CrossLevel/Currencies.save";
    const std::string text = Write(file, "SoftCurrencyAmount", R"({"type": "float", "value": -5e9})");
    Platform::Log::Quiet(true);
    Platform::Log::ResetCounters();
    TheSaveProperty<float> soft("SoftCurrencyAmount", file, 0.f);
    // The property is set without being read first, so the damage has to be noticed on the way to
    // the write. Otherwise 7 would replace the original before a copy existed.
    soft.value(7.f);
    EXPECT_EQ(Platform::Log::errorCount(), 1);
    EXPECT_EQ(Text(dir / (file + ".corrupt")), text);
    // The fallback of -1 differs from both the new value and the property's default, so a missing
    // entry can't pass for a stored one.
    EXPECT_EQ(Disk("SoftCurrencyAmount", file, -1.f), 7.f);
}

TEST_F(SaveValueRangesTest, FlagsListsAndUnknownKeysHaveNoRange) {
    EXPECT_EQ(FindSaveValueRange("Saves/CrossLevel/TimeFetcher.save", "Other"), nullptr);
    EXPECT_EQ(FindSaveValueRange("Saves/Level1/LevelDefault.save", "FirstLaunch"), nullptr);
    EXPECT_EQ(FindSaveValueRange("Saves/Level1/Sub/LevelDefault.save", "CurrentWave"), nullptr)
        << "a level id is one part of the path";
    // A leading ./ doesn't hide the file from the lookup. The extra Sub folder above does, since
    // it makes the path one part too deep.
    ASSERT_NE(FindSaveValueRange("./Saves/Level1/LevelDefault.save", "CurrentWave"), nullptr);
    // A bool under a key of a ranged file is read as its type says.
    Write("Saves/CrossLevel/Default.save", "CheatPanelOpened", R"({"type": "bool", "value": true})");
    Platform::Log::ResetCounters();
    EXPECT_TRUE(TheSaveProperty<bool>("CheatPanelOpened", "Saves/CrossLevel/Default.save", false).value());
    EXPECT_EQ(Platform::Log::errorCount(), 0);
}

}  // namespace
