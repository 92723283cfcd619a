/*
 * Exercises SaveFiles against a real folder on disk. Values go by Save into a copy in memory, by
 * Store or StoreLater from there to the file, and come back through Prime and Load, while the
 * Direct calls work on the file itself. SaveFiles is used through static calls, so the fixture
 * gives every test a fresh folder and a live session and takes both away afterwards. A test that
 * must show a value came from disk drops the copy before it primes again, since Load reads the
 * copy.
 */
#include "Platform/Saves/SaveFiles.h"
#include "Platform/Saves/SaveSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Saves/SaveFileDisk.h"
#include "Platform/TestFolder.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Stands in for a record that game code would save. The macro below converts it by member name and
// needs both members to be present, so an object with one missing does not convert. The defaulted
// comparison lets a test check the whole record at once.
struct Sound {
    float musicVolume = 1.f;
    float soundsVolume = 1.f;
    bool operator==(const Sound&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Sound, musicVolume, soundsVolume)

class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestSupport::FreshTestFolder("saves");
        session.emplace();
        SaveFiles::dataPath(dir);
        // Comes last, so that nothing logged while the session and the folder are set up counts in
        // a test's errors.
        Log::ResetCounters();
    }

    void TearDown() override {
        // The session ends while its folder still exists, so nothing it does on disk as it closes
        // meets a removed folder. Quiet is undone here and not in the tests that set it, which
        // holds even when one of them stops early.
        session.reset();
        Log::Quiet(false);
        fs::remove_all(dir);
    }

    // Reads the bytes past SaveFiles, in binary so that line ends stay as they are. A file that
    // cannot be opened gives an empty string and no error, so a match with a text that is not
    // empty also shows that the file exists.
    std::string ReadText(const std::string& rel) const {
        std::ifstream in(dir / rel, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Puts a file on disk without SaveFiles knowing, after making the folders it needs. The stream
    // is a temporary that closes at the end of its statement, so the text is written out before
    // the next call looks at the file.
    void WriteText(const std::string& rel, const std::string& text) const {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << text;
    }

    // Names in a folder of the data folder, sorted.
    Strings Listing(const std::string& rel = ".") const {
        // Looks one level deep: a subfolder shows as one name, and a missing folder throws.
        Strings names;
        for (const auto& e : fs::directory_iterator(dir / rel)) names.push_back(e.path().filename().string());
        // The iterator gives names in no set order, so a comparison with a fixed list needs the
        // sort.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    std::optional<SaveSession> session;
};

TEST_F(SaveFilesTest, PrimeReplacesTheCopyDropForgetsItAndRePrimeReadsTheDisk) {
    const std::string f = "Saves/App/Default.save";
    SaveFiles::Prime(f);
    EXPECT_FALSE(SaveFiles::HasCopy(f)) << "a file not on disk leaves no copy";
    EXPECT_EQ(SaveFiles::Load("LevelIndex", 7, f), 7);

    // Save makes the copy by itself when there is none, with no Prime that found a file before it.
    SaveFiles::Save("LevelIndex", 3, f);
    EXPECT_TRUE(SaveFiles::HasCopy(f));
    SaveFiles::Store(f);

    SaveFiles::Save("LevelIndex", 9, f);  // not stored
    SaveFiles::Save("Extra", true, f);
    // The disk holds LevelIndex 3 and nothing else, so 9 goes back to 3 and Extra disappears:
    // Prime swaps the copy and does not merge into it.
    SaveFiles::Prime(f);
    EXPECT_EQ(SaveFiles::Load("LevelIndex", 0, f), 3) << "prime replaces the copy with the disk";
    EXPECT_FALSE(SaveFiles::HasKey("Extra", f));

    SaveFiles::Drop(f);
    EXPECT_FALSE(SaveFiles::HasCopy(f));
    EXPECT_EQ(SaveFiles::Load("LevelIndex", -1, f), -1) << "a file without a copy reads as empty";
    EXPECT_TRUE(SaveFiles::Exists(f)) << "drop keeps the file on disk";
    SaveFiles::Store(f);  // no copy: must not wipe the file
    SaveFiles::Prime(f);
    EXPECT_EQ(SaveFiles::Load("LevelIndex", -1, f), 3);

    // A missing file leaves an existing copy as it is.
    SaveFiles::Save("Unstored", 5, "Other.save");
    SaveFiles::Prime("Other.save");
    EXPECT_EQ(SaveFiles::Load("Unstored", 0, "Other.save"), 5);
}

TEST_F(SaveFilesTest, SaveIntoTheCopyIsASnapshot) {
    Strings perks{"a", "b"};
    SaveFiles::Save("Perks", perks, "Perks.save");
    // The list changes after the save. Had the copy kept a reference to it, "c" would turn up in
    // the first Load and then in the file.
    perks.push_back("c");
    EXPECT_EQ(SaveFiles::Load("Perks", Strings{}, "Perks.save"), (Strings{"a", "b"}));
    SaveFiles::Store("Perks.save");
    SaveFiles::Drop("Perks.save");
    SaveFiles::Prime("Perks.save");
    EXPECT_EQ(SaveFiles::Load("Perks", Strings{}, "Perks.save"), (Strings{"a", "b"}));
}

TEST_F(SaveFilesTest, StoreWritesEveryKeyInTheDocumentedFormat) {
    SaveFiles::Save("SoftCurrencyAmount", 12.5f, "Currencies.save");
    SaveFiles::Save("HardCurrencyAmount", 2.f, "Currencies.save");
    SaveFiles::Store("Currencies.save");
    // One key changes between the two stores, and the second must still write the other:
    // HardCurrencyAmount goes from 2 to 3 while SoftCurrencyAmount stays 12.5.
    SaveFiles::Save("HardCurrencyAmount", 3.f, "Currencies.save");
    SaveFiles::Store("Currencies.save");

    // Both sides are parsed before they are compared, so key order and spacing do not matter here,
    // but the type names and the nesting do.
    const auto doc = nlohmann::json::parse(ReadText("Currencies.save"));
    EXPECT_EQ(doc, nlohmann::json::parse(R"({"version": 1, "values": {
        "HardCurrencyAmount": {"type": "float", "value": 3.0},
        "SoftCurrencyAmount": {"type": "float", "value": 12.5}}})"));
}

TEST_F(SaveFilesTest, ReadsAHandWrittenFileOfEveryType) {
    WriteText("Saves/Game/Default.save", R"({"version": 1, "values": {
        "b": {"type": "bool", "value": true},
        "i": {"type": "int", "value": -4},
        "f": {"type": "float", "value": 0.25},
        "s": {"type": "string", "value": "x"},
        "l": {"type": "strings", "value": ["p", "q"]},
        "r": {"type": "record", "value": {"musicVolume": 0.5, "soundsVolume": 0.0}},
        "odd": 17}})");
    const std::string f = "Saves/Game/Default.save";
    SaveFiles::Prime(f);
    EXPECT_EQ(SaveFiles::Load("b", false, f), true);
    EXPECT_EQ(SaveFiles::Load("i", 0, f), -4);
    // 0.25 and 0.5 have exact binary forms, so plain equality is enough for these floats.
    EXPECT_EQ(SaveFiles::Load("f", 0.f, f), 0.25f);
    EXPECT_EQ(SaveFiles::Load("s", std::string(), f), "x");
    EXPECT_EQ(SaveFiles::Load("l", Strings{}, f), (Strings{"p", "q"}));
    EXPECT_EQ(SaveFiles::Load("r", Sound{}, f), (Sound{0.5f, 0.f}));
    EXPECT_EQ(SaveFiles::Load("odd", 1, f), 1) << "an entry of another shape reads as missing";
    // ...and is kept when the file is written back.
    SaveFiles::Save("i", 5, f);
    // Store writes from the copy, so an entry that Load treats as missing has to live on there, or
    // this write would erase it from the file.
    SaveFiles::Store(f);
    EXPECT_EQ(nlohmann::json::parse(ReadText(f))["values"]["odd"], 17);
}

TEST_F(SaveFilesTest, TypedRoundTripThroughDisk) {
    const std::string f = "Saves/Level03/LevelDefault.save";
    const Sound sound{0.25f, 0.75f};
    SaveFiles::Save("bool", false, f);
    // The integers sit at the ends of their ranges. The largest uint64 is above what an int64 can
    // hold and the largest int64 is above what a double holds exactly, so a detour through either
    // type would change a value.
    SaveFiles::Save("int", std::numeric_limits<int>::min(), f);
    SaveFiles::Save("int64", std::numeric_limits<std::int64_t>::max(), f);
    SaveFiles::Save("uint64", std::numeric_limits<std::uint64_t>::max(), f);
    // 0.1 has no exact binary form, and its float and double values differ, so saving both shows
    // that each comes back unchanged in its own type.
    SaveFiles::Save("float", 0.1f, f);
    SaveFiles::Save("double", 0.1, f);
    SaveFiles::Save("string", std::string("text é"), f);
    SaveFiles::Save("strings", Strings{"", "two words"}, f);
    SaveFiles::Save("record", sound, f);
    SaveFiles::Store(f);
    // Without this, a value missing from the file could still be served by the copy made above.
    SaveFiles::DropAll();
    SaveFiles::Prime(f);

    EXPECT_EQ(SaveFiles::Load("bool", true, f), false);
    EXPECT_EQ(SaveFiles::Load("int", 0, f), std::numeric_limits<int>::min());
    EXPECT_EQ(SaveFiles::Load("int64", std::int64_t{0}, f), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SaveFiles::Load("uint64", std::uint64_t{0}, f), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(SaveFiles::Load("float", 0.f, f), 0.1f);
    EXPECT_EQ(SaveFiles::Load("double", 0.0, f), 0.1);
    EXPECT_EQ(SaveFiles::Load("string", std::string(), f), "text é");
    EXPECT_EQ(SaveFiles::Load("strings", Strings{}, f), (Strings{"", "two words"}));
    EXPECT_EQ(SaveFiles::Load("record", Sound{}, f), sound);

    // Another type than the stored one, or a value the type cannot hold, reads as the default.
    EXPECT_EQ(SaveFiles::Load("int", true, f), true);
    // The default is chosen to differ from what a conversion would give: false would become 0, not
    // 8. In the same way the float 0.1 asked as an int would become 0, not 6.
    EXPECT_EQ(SaveFiles::Load("bool", 8, f), 8);
    EXPECT_EQ(SaveFiles::Load("int", 2.f, f), 2.f);
    EXPECT_EQ(SaveFiles::Load("float", 6, f), 6);
    // Integers of different widths share one stored type, so here the value decides and not the
    // type: the largest int64 does not fit an int, the largest uint64 does not fit an int64, and
    // the smallest int is below zero.
    EXPECT_EQ(SaveFiles::Load("int64", 1, f), 1) << "out of int's range";
    EXPECT_EQ(SaveFiles::Load("uint64", std::int64_t{1}, f), 1);
    EXPECT_EQ(SaveFiles::Load("int", std::uint32_t{4}, f), 4u) << "negative for an unsigned";
    EXPECT_EQ(SaveFiles::Load("double", Sound{}, f), Sound{});
    EXPECT_EQ(SaveFiles::Load("string", Strings{"d"}, f), Strings{"d"});
    EXPECT_EQ(SaveFiles::Load("missing", 11, f), 11);
}

TEST_F(SaveFilesTest, ValuesTheAskedTypeCannotTakeReadAsTheDefault) {
    WriteText("r.save", R"({"version": 1, "values": {
        "partial": {"type": "record", "value": {"musicVolume": 0.5}},
        "wrong": {"type": "record", "value": {"musicVolume": "loud", "soundsVolume": 1}},
        "huge": {"type": "float", "value": 1e300}}})");
    SaveFiles::Prime("r.save");
    // A record is taken whole or not at all: the 0.5 found in the file is not mixed with the
    // default's soundsVolume, and the result stays 0.1 and 0.2.
    EXPECT_EQ(SaveFiles::Load("partial", Sound{0.1f, 0.2f}, "r.save"), (Sound{0.1f, 0.2f}));
    EXPECT_EQ(SaveFiles::Load("wrong", Sound{0.1f, 0.2f}, "r.save"), (Sound{0.1f, 0.2f}));
    EXPECT_EQ(SaveFiles::Load("huge", 3.f, "r.save"), 3.f) << "beyond float's range";
    // The same entry reads well as a double. The largest float is about 3.4e38, so whether 1e300
    // is refused depends on the type asked for and not on the entry.
    EXPECT_EQ(SaveFiles::Load("huge", 0.0, "r.save"), 1e300);
}

TEST_F(SaveFilesTest, ValuesThatCannotBeWrittenBackAreRefusedAndLeaveTheCopyAlone) {
    // A good value goes in first, so that a refused save which had already touched the copy would
    // show as a lost or changed 4.
    SaveFiles::Save("Damage", 4.f, "TowerDamage");
    // JSON has no way to write NaN or infinity, and the library would dump them as null, so the
    // number would be gone when the file is next read.
    EXPECT_THROW(SaveFiles::Save("Damage", std::numeric_limits<float>::quiet_NaN(), "TowerDamage"),
                 SaveFileError);
    EXPECT_THROW(SaveFiles::Save("Damage", std::numeric_limits<double>::infinity(), "TowerDamage"),
                 SaveFileError);
    // The infinity sits inside a record, so the check has to go through the converted value and
    // not just its outermost type.
    EXPECT_THROW(SaveFiles::Save("r", Sound{std::numeric_limits<float>::infinity(), 1.f}, "TowerDamage"),
                 SaveFileError);
    EXPECT_THROW(SaveFiles::Save("Damage", std::string("\xff\xfe"), "TowerDamage"), SaveFileError);
    // The key is checked like the value: 0xc3 opens a two-byte UTF-8 sequence that is never
    // completed.
    EXPECT_THROW(SaveFiles::Save(std::string("\xc3"), 1, "TowerDamage"), SaveFileError);
    EXPECT_THROW(SaveFiles::SaveDirect("Damage", std::numeric_limits<float>::quiet_NaN(), "Direct"),
                 SaveFileError);
    EXPECT_EQ(SaveFiles::Keys("TowerDamage"), Strings{"Damage"});
    EXPECT_EQ(SaveFiles::Load("Damage", 0.f, "TowerDamage"), 4.f);
    // A bad value left in the copy would make this Store fail and take the good 4 with it.
    EXPECT_NO_THROW(SaveFiles::Store("TowerDamage"));
    EXPECT_FALSE(SaveFiles::Exists("Direct"));
    // The refused changes are lost: the files stay named, a later good write of theirs included.
    EXPECT_EQ(SaveFiles::failedFiles(), (Strings{(dir / "Direct").string(), (dir / "TowerDamage").string()}));
    SaveFiles::Save("k", 1, "Fine.save");
    SaveFiles::Store("Fine.save");
    EXPECT_EQ(SaveFiles::failedFiles().size(), 2u);
}

TEST_F(SaveFilesTest, AtomicStoreLeavesOnlyTheFileAndCreatesFolders) {
    const std::string f = "Saves/CrossLevel/Default.save";
    for (int i = 0; i < 3; ++i) {
        SaveFiles::Save("LevelIndex", i, f);
        SaveFiles::Store(f);
    }
    // A direct save takes the same care as Store: it makes the folders it needs and leaves no
    // extra file behind.
    SaveFiles::SaveDirect("Checkpoint", Strings{"x"}, "Saves/CrossLevel/Analytics.save");
    // The old files a store replaced are removed on the writer's thread.
    EXPECT_TRUE(SaveFiles::Flush());
    EXPECT_EQ(Listing("Saves/CrossLevel"), (Strings{"Analytics.save", "Default.save"}));

    // A stale temporary file of an interrupted store is simply replaced.
    WriteText(SaveFileDisk::TempPath(dir / f).lexically_relative(dir).string(), "half a fi");
    SaveFiles::Store(f);
    EXPECT_TRUE(SaveFiles::Flush());
    EXPECT_EQ(Listing("Saves/CrossLevel"), (Strings{"Analytics.save", "Default.save"}));
    SaveFiles::DropAll();
    SaveFiles::Prime(f);
    // 2 is the value of the loop's last round, so neither the half-written text nor an earlier
    // round is what the file holds.
    EXPECT_EQ(SaveFiles::Load("LevelIndex", -1, f), 2);
}

TEST_F(SaveFilesTest, AFailedStoreRaisesKeepsTheCopyAndLeavesNoTemporaryFile) {
    // The folder is not empty, so a store that cleared the way for itself would be caught by the
    // loss of what is inside.
    fs::create_directories(dir / "Blocked.save" / "inside");  // a folder where the file should go
    SaveFiles::Save("k", 1, "Blocked.save");
    EXPECT_THROW(SaveFiles::Store("Blocked.save"), SaveFileError);
    EXPECT_EQ(Listing(), Strings{"Blocked.save"});
    EXPECT_TRUE(fs::exists(dir / "Blocked.save" / "inside"));
    // The value is still in the copy after the failure, so a later Store can try again once the
    // way is clear.
    EXPECT_EQ(SaveFiles::Load("k", 0, "Blocked.save"), 1);
    EXPECT_THROW(SaveFiles::Prime("Blocked.save"), SaveFileError) << "a folder is not a save file";

    WriteText("File", "");
    SaveFiles::Save("k", 1, "File/Sub.save");
    EXPECT_THROW(SaveFiles::Store("File/Sub.save"), SaveFileError) << "a file in the way of a folder";
}

TEST_F(SaveFilesTest, ADataFolderSpelledRelativeStoresItsTopLevelFiles) {
    fs::create_directories(dir / "other");
    const fs::path cwd = fs::current_path();
    // The working folder belongs to the whole process, so the old one is kept and put back before
    // the test ends; the tests that run after this one depend on it.
    fs::current_path(dir);
    for (const char* spelling : {".", "./", "other/..", "./other/../"}) {
        SCOPED_TRACE(spelling);
        SaveFiles::DropAll();
        // The file goes before each spelling is tried, so every Store has to create it anew and
        // cannot pass on the file of the round before.
        fs::remove(dir / "SaveFile.save");
        SaveFiles::dataPath(spelling);
        SaveFiles::Save("k", 7);
        EXPECT_NO_THROW(SaveFiles::Store());
        // Copies are found by full path. If "other/.." were kept as written, one file could have
        // two copies, and the later store would undo the earlier.
        EXPECT_EQ(SaveFiles::FullPath("SaveFile.save"), dir / "SaveFile.save") << "one key per file";
    }
    // A folder spelled relative is the working folder's at each call.
    fs::current_path(dir / "other");
    // The last spelling, "./other/../", now starts at dir/other and ends there again, although no
    // folder "other" exists inside it: the dots fold that name away.
    EXPECT_EQ(SaveFiles::FullPath("SaveFile.save"), dir / "other" / "SaveFile.save");
    fs::current_path(cwd);
    SaveFiles::dataPath(dir);
    // Back at the first folder, the 7 stored there by the loop is read from disk.
    EXPECT_EQ(SaveFiles::LoadDirect("k", 0), 7);
}

// A save file may be a link the user made (to keep it elsewhere): the link stays and what it leads
// to is read and replaced, atomically in its own folder.
TEST_F(SaveFilesTest, ASymbolicLinkInPlaceOfASaveFileKeepsLeadingToItsTarget) {
    const std::string f = "Saves/CrossLevel/Currencies.save";
    fs::create_directories(dir / "Saves/CrossLevel");
    fs::create_directories(dir / "elsewhere/deeper");
    WriteText("elsewhere/deeper/real.save", R"({"version":1,"values":{"Soft":{"type":"float","value":40}}})");
    const struct {
        const char* why;
        fs::path link;  // the link's own text
        fs::path target;
    } cases[] = {
        {"a relative link", "../../elsewhere/deeper/real.save", dir / "elsewhere/deeper/real.save"},
        {"an absolute link", dir / "elsewhere/deeper/real.save", dir / "elsewhere/deeper/real.save"},
        {"a link to a link", "../../elsewhere/hop", dir / "elsewhere/deeper/real.save"},
        {"a link to a file not made yet", "../../elsewhere/new.save", dir / "elsewhere/new.save"},
    };
    // A link's text counts from the folder the link is in. This one lies in "elsewhere", so
    // "deeper/real.save" leads to elsewhere/deeper/real.save.
    fs::create_symlink("deeper/real.save", dir / "elsewhere/hop");
    // Follows what real.save holds from case to case, since the first three share it: they read
    // 40, 41 and 42 and store 41, 42 and 43. The fourth finds no target, reads the default -1 and
    // stores 44 in new.save.
    float soft = 40.f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SaveFiles::DropAll();
        // Removes the link and not what it leads to, so the target keeps the value that the next
        // case expects.
        fs::remove(dir / f);
        fs::create_symlink(c.link, dir / f);
        // Has to be asked before the store, which creates the target in the last case.
        const bool made = fs::exists(c.target);
        SaveFiles::Prime(f);
        EXPECT_EQ(SaveFiles::Load("Soft", -1.f, f), made ? soft : -1.f) << "read through the link";
        soft += 1.f;
        SaveFiles::Save("Soft", soft, f);
        SaveFiles::Store(f);
        // The first write was made at once by Store; this one goes through the writer, which has
        // to follow the link too. The Save after it repeats the same value, so the file ends with
        // soft whichever state is written.
        SaveFiles::StoreLater(f);
        SaveFiles::Save("Soft", soft, f);
        EXPECT_TRUE(SaveFiles::Flush());

        EXPECT_TRUE(fs::is_symlink(dir / f)) << "the link was replaced by a file";
        // The link's text is compared and not just where it leads, so a relative link rewritten as
        // an absolute one would be caught.
        EXPECT_EQ(fs::read_symlink(dir / f), c.link);
        EXPECT_EQ(SaveFiles::LoadDirect("Soft", -1.f, f), soft);
        EXPECT_EQ(Listing("Saves/CrossLevel"), Strings{"Currencies.save"});
    }
    EXPECT_EQ(Listing("elsewhere"), (Strings{"deeper", "hop", "new.save"})) << "no temporary file left";
    EXPECT_EQ(Listing("elsewhere/deeper"), Strings{"real.save"});

    // A link whose target folder is missing fails, and is left as it was.
    SaveFiles::DropAll();
    fs::remove(dir / f);
    fs::create_symlink("../../gone/real.save", dir / f);
    SaveFiles::Save("Soft", 1.f, f);
    EXPECT_THROW(SaveFiles::Store(f), SaveFileError);
    EXPECT_TRUE(fs::is_symlink(dir / f));
    // Store makes the missing folders of the path it is given, as other tests show, but not those
    // that a link points into.
    EXPECT_FALSE(fs::exists(dir / "gone"));
}

TEST_F(SaveFilesTest, ADamagedFileIsMovedAsideReportedOnceAndReadsEmpty) {
    // A hundred arrays inside each other are valid JSON, so this text counts as damaged for its
    // depth alone.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // The texts differ in what is wrong: no text at all, a missing bracket, a wrong outer type, a
    // missing or different version, values that are not an object, bad bytes, a number beyond
    // double's range, too much depth, and repeated outer keys. The byte 0xff stands in an ordinary
    // literal between two raw ones because a raw string does not read escapes.
    const Strings damaged = {
        "",
        "{\"version\": 1, \"values\": {\"k\": {\"type\": \"int\", \"value\": 3}",  // torn
        "not json",
        "[1, 2]",
        R"({"values": {}})",
        R"({"version": 2, "values": {}})",
        R"({"version": 1, "values": []})",
        R"({"version": 1, "values": {"k": {"type": "string", "value": ")"
        "\xff"
        R"("}}})",  // not UTF-8
        R"({"version": 1, "values": {"k": {"type": "float", "value": 1e999}}})",
        R"({"version": 1, "values": {"k": {"type": "record", "value": )" + deep + "}}}",
        R"({"version": 1, "version": 1, "values": {}})",  // a key repeated outside the values
        R"({"version": 1, "values": {}, "values": {"k": {"type": "int", "value": 3}}})",
    };
    Log::Quiet(true);
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 60));
        fs::remove_all(dir / "Saves");
        WriteText("Saves/Talents.save", text);
        Log::ResetCounters();
        // Gives the copy an entry before Prime. A missing file would leave that copy alone, but a
        // damaged one has to replace it with an empty copy, or "stale" would reach the fresh file
        // at the next store.
        SaveFiles::Save("stale", 1, "Saves/Talents.save");

        SaveFiles::Prime("Saves/Talents.save");
        EXPECT_EQ(Log::errorCount(), 1);
        EXPECT_NE(Log::lastError().find("Talents.save"), std::string::npos);
        EXPECT_TRUE(SaveFiles::HasCopy("Saves/Talents.save"));
        EXPECT_EQ(SaveFiles::Keys("Saves/Talents.save"), Strings{}) << "reads as empty";
        EXPECT_EQ(Listing("Saves"), Strings{"Talents.save.corrupt"});
        EXPECT_EQ(ReadText("Saves/Talents.save.corrupt"), text) << "kept byte for byte";

        // The damaged file has been moved away, so this Prime finds nothing on disk and has
        // nothing to report.
        SaveFiles::Prime("Saves/Talents.save");
        EXPECT_EQ(Log::errorCount(), 1) << "reported once";

        SaveFiles::Save("k", 4, "Saves/Talents.save");
        SaveFiles::Store("Saves/Talents.save");
        // The copy holds 4 as well, so it has to go before the check that the fresh file can be
        // read.
        SaveFiles::DropAll();
        SaveFiles::Prime("Saves/Talents.save");
        EXPECT_EQ(SaveFiles::Load("k", 0, "Saves/Talents.save"), 4) << "the next store writes a fresh file";
        EXPECT_EQ(Log::errorCount(), 1);
    }

    // Earlier quarantined files are never overwritten.
    WriteText("Saves/Talents.save", "second");
    SaveFiles::Prime("Saves/Talents.save");
    WriteText("Saves/Talents.save", "third");
    EXPECT_EQ(SaveFiles::LoadDirect("k", 9, "Saves/Talents.save"), 9) << "direct reads quarantine too";
    // The plain .corrupt name is taken by the last text of the loop, so "second" gets 1 and
    // "third" gets 2. No Talents.save remains, because the direct read moved it and wrote nothing
    // in its place.
    EXPECT_EQ(Listing("Saves"),
              (Strings{"Talents.save.1.corrupt", "Talents.save.2.corrupt", "Talents.save.corrupt"}));
    // Each round of the loop empties the folder first, so the one file left over from it holds the
    // last text of the list.
    EXPECT_EQ(ReadText("Saves/Talents.save.corrupt"), damaged.back());
    EXPECT_EQ(ReadText("Saves/Talents.save.1.corrupt"), "second");
    EXPECT_EQ(ReadText("Saves/Talents.save.2.corrupt"), "third");

    // A direct save over a damaged file writes a fresh one.
    WriteText("Saves/Talents.save", "fourth");
    // A direct save reads the file first to keep its other keys, and so it comes upon the damage
    // and moves the old text aside as number 3 before it writes.
    SaveFiles::SaveDirect("k", 2, "Saves/Talents.save");
    EXPECT_EQ(SaveFiles::LoadDirect("k", 0, "Saves/Talents.save"), 2);
    EXPECT_EQ(ReadText("Saves/Talents.save.3.corrupt"), "fourth");
}

TEST_F(SaveFilesTest, AValueWithARepeatedKeyIsKeptAsideReportedAndReadsAsItsDefault) {
    const char* const other = R"("other": {"type": "int", "value": 7})";
    // The key is repeated at three depths: the whole entry, a field of the entry, and a member of
    // the record inside it. In each case only "k" is lost, whereas a key repeated outside the
    // values makes the whole file count as damaged.
    const Strings values = {
        R"("k": {"type": "int", "value": 1}, "k": {"type": "int", "value": 2})",
        R"("k": {"type": "int", "value": 1, "value": 2})",
        R"("k": {"type": "record", "value": {"musicVolume": 0.5, "musicVolume": 1, "soundsVolume": 1}})",
    };
    Log::Quiet(true);
    for (const std::string& entries : values) {
        SCOPED_TRACE(entries);
        SaveFiles::DropAll();
        fs::remove_all(dir / "Saves");
        const std::string text = R"({"version": 1, "values": {)" + entries + ", " + other + "}}";
        WriteText("Saves/A.save", text);
        Log::ResetCounters();

        SaveFiles::Prime("Saves/A.save");
        EXPECT_EQ(Log::errorCount(), 1);
        // The message has to name the key, since the rest of the file reads normally and would
        // give no hint of what was lost.
        EXPECT_NE(Log::lastError().find("\"k\""), std::string::npos) << Log::lastError();
        EXPECT_EQ(ReadText("Saves/A.save.corrupt"), text) << "kept aside before any write";
        EXPECT_FALSE(SaveFiles::HasKey("k", "Saves/A.save")) << "reads as its default";
        EXPECT_EQ(SaveFiles::Load("other", 0, "Saves/A.save"), 7) << "the other values stay";
        SaveFiles::Prime("Saves/A.save");
        EXPECT_EQ(Log::errorCount(), 1) << "reported once";

        // The copy holds "other" and no "k", so the file written from it has no repeated key and
        // the direct read below adds no error.
        SaveFiles::Store("Saves/A.save");
        SaveFiles::DropAll();
        EXPECT_EQ(SaveFiles::LoadDirect("other", 0, "Saves/A.save"), 7);
        EXPECT_EQ(Log::errorCount(), 1) << "the file written back repeats nothing";

        // The same text under a new name is a new finding, so the count goes from 1 to 2 and the
        // file gets its own .corrupt copy.
        WriteText("Saves/B.save", text);
        EXPECT_EQ(SaveFiles::LoadDirect("k", 0, "Saves/B.save"), 0) << "direct reads too";
        EXPECT_EQ(Log::errorCount(), 2);
        EXPECT_EQ(ReadText("Saves/B.save.corrupt"), text);
    }
}

TEST_F(SaveFilesTest, PathsThatLeaveTheDataFolderAreRefused) {
    // A valid save file right beside the data folder: a path that slipped through would read or
    // change it, and would not fail just because nothing is there. Its name is built from the test
    // folder's own.
    const std::string outside = "../" + dir.filename().string() + ".outside";
    WriteText(outside, R"({"version": 1, "values": {}})");
    // "a/../b" is refused although it would end up inside the folder. The length given with the
    // last string keeps its null byte, which would otherwise cut the name down to "a".
    const Strings bad = {"/etc/passwd", "..", outside,  "a/../../b",           "a/../b", "Saves/..", "",
                         ".",           "./", "Saves/", std::string("a\0b", 3)};
    for (const std::string& p : bad) {
        SCOPED_TRACE(p);
        EXPECT_THROW(SaveFiles::Prime(p), SaveFileError);
        EXPECT_THROW(SaveFiles::Save("k", 1, p), SaveFileError);
        EXPECT_THROW(SaveFiles::Load("k", 1, p), SaveFileError);
        EXPECT_THROW(SaveFiles::Store(p), SaveFileError);
        EXPECT_THROW(SaveFiles::SaveDirect("k", 1, p), SaveFileError);
        EXPECT_THROW(SaveFiles::LoadDirect("k", 1, p), SaveFileError);
        EXPECT_THROW(SaveFiles::DeleteKeyDirect("k", p), SaveFileError);
        // With its trailing slash this names a folder, which is wrong for a file but a normal
        // argument for DeleteFolder.
        if (p != "Saves/") {
            EXPECT_THROW(SaveFiles::DeleteFolder(p), SaveFileError);
        }
    }
    try {
        SaveFiles::Prime("a/../../b");
        FAIL();
    } catch (const SaveFileError& e) {
        EXPECT_NE(std::string(e.what()).find("leaves the data folder"), std::string::npos) << e.what();
    }
    // The name is checked when it is set, not when the default file is first used.
    EXPECT_THROW(SaveFiles::defaultFile("/abs.save"), SaveFileError);
    EXPECT_EQ(ReadText(outside), R"({"version": 1, "values": {}})") << "the file outside is untouched";
    fs::remove(dir / outside);
    // None of the refused calls left a file or a folder behind, not even the ones that save.
    EXPECT_EQ(Listing(), Strings{});

    // Harmless spellings address the same file.
    SaveFiles::Save("k", 1, "./Saves//a.save");
    EXPECT_EQ(SaveFiles::Load("k", 0, "Saves/a.save"), 1);
}

TEST_F(SaveFilesTest, DeleteFolderRemovesEverythingInItAndItsCopies) {
    SaveFiles::SaveDirect("k", 1, "Saves/Level03/LevelDefault.save");
    SaveFiles::SaveDirect("k", 1, "Saves/Level03/Deep/BuyZones.save");
    // This file has the same name as the last part of the folder to be deleted, and Level030 below
    // begins with the same letters. Matching copies by the bare text "Saves/Level03" would take
    // Level030 along with it.
    SaveFiles::SaveDirect("WavePerkIndex", 2, "Level03");
    SaveFiles::SaveDirect("k", 1, "Saves/Level030/LevelDefault.save");
    SaveFiles::Prime("Saves/Level03/LevelDefault.save");
    // Exists as a copy and has no file, so the copies to drop cannot be found by walking the
    // folder on disk.
    SaveFiles::Save("unstored", 1, "Saves/Level03/New.save");
    SaveFiles::Prime("Saves/Level030/LevelDefault.save");

    SaveFiles::DeleteFolder("Saves/Level03");
    EXPECT_FALSE(fs::exists(dir / "Saves/Level03"));
    EXPECT_FALSE(SaveFiles::HasCopy("Saves/Level03/LevelDefault.save"));
    EXPECT_FALSE(SaveFiles::HasCopy("Saves/Level03/New.save"));
    SaveFiles::Store("Saves/Level03/LevelDefault.save");
    EXPECT_FALSE(fs::exists(dir / "Saves/Level03")) << "a dropped copy cannot bring the file back";

    EXPECT_EQ(SaveFiles::LoadDirect("WavePerkIndex", 0, "Level03"), 2) << "the bare-id file survives";
    EXPECT_TRUE(SaveFiles::HasCopy("Saves/Level030/LevelDefault.save"))
        << "a sibling with a longer name stays";
    EXPECT_TRUE(SaveFiles::Exists("Saves/Level030/LevelDefault.save"));

    // The folder is already gone, and the one in the next line was never made: deleting a missing
    // folder does nothing and raises nothing, with or without a trailing slash.
    EXPECT_NO_THROW(SaveFiles::DeleteFolder("Saves/Level03"));
    EXPECT_NO_THROW(SaveFiles::DeleteFolder("Saves/Never/"));
    EXPECT_THROW(SaveFiles::DeleteFolder("Level03"), SaveFileError) << "a file is not a folder";
    EXPECT_TRUE(SaveFiles::Exists("Level03"));
    // Waits for the writer, so that the listing shows how things stand after its work is done.
    EXPECT_TRUE(SaveFiles::Flush());
    EXPECT_EQ(Listing("Saves"), Strings{"Level030"}) << "nothing of the deleted folder is left beside it";
}

TEST_F(SaveFilesTest, DirectLoadAndSaveWorkOnDiskWithoutACopy) {
    const std::string f = "Saves/App/Analytics.save";
    EXPECT_EQ(SaveFiles::LoadDirect("Checkpoint", Strings{"none"}, f), Strings{"none"});
    EXPECT_FALSE(SaveFiles::Exists(f)) << "a direct read writes nothing";

    SaveFiles::SaveDirect("Checkpoint", Strings{"a"}, f);
    // A direct save changes one key and has to carry the others over, so Checkpoint must still be
    // there afterwards.
    SaveFiles::SaveDirect("Design", Strings{"b"}, f);
    EXPECT_FALSE(SaveFiles::HasCopy(f));
    EXPECT_EQ(SaveFiles::LoadDirect("Checkpoint", Strings{}, f), Strings{"a"});
    EXPECT_EQ(SaveFiles::LoadDirect("Design", Strings{}, f), Strings{"b"});
    EXPECT_TRUE(SaveFiles::HasKeyDirect("Design", f));

    SaveFiles::DeleteKeyDirect("Design", f);
    EXPECT_FALSE(SaveFiles::HasKeyDirect("Design", f));
    EXPECT_EQ(SaveFiles::LoadDirect("Checkpoint", Strings{}, f), Strings{"a"});
    // With no file there is no key to remove, and the call must not create an empty file on the
    // way.
    EXPECT_NO_THROW(SaveFiles::DeleteKeyDirect("x", "Saves/Missing.save"));
    EXPECT_FALSE(SaveFiles::Exists("Saves/Missing.save"));

    // A copy is neither read nor changed by direct operations.
    SaveFiles::Prime(f);
    // From here the copy and the file go apart: the file gets "disk", the copy gets "copy", and
    // each kind of Load sees its own side.
    SaveFiles::SaveDirect("Checkpoint", Strings{"disk"}, f);
    SaveFiles::Save("Checkpoint", Strings{"copy"}, f);
    EXPECT_EQ(SaveFiles::LoadDirect("Checkpoint", Strings{}, f), Strings{"disk"});
    EXPECT_EQ(SaveFiles::Load("Checkpoint", Strings{}, f), Strings{"copy"});
}

TEST_F(SaveFilesTest, DeleteKeyAndHasKeyWorkOnTheCopy) {
    // With no file named, these calls work on the default file.
    SaveFiles::Save("a", 1);
    SaveFiles::Save("b", 2);
    SaveFiles::Store();
    // Takes the key out of the copy; the file keeps it until the Store below.
    SaveFiles::DeleteKey("a");
    EXPECT_FALSE(SaveFiles::HasKey("a"));
    EXPECT_TRUE(SaveFiles::HasKey("b"));
    EXPECT_TRUE(SaveFiles::HasKeyDirect("a")) << "the disk changes with the next store";
    SaveFiles::Store();
    EXPECT_FALSE(SaveFiles::HasKeyDirect("a"));
    EXPECT_NO_THROW(SaveFiles::DeleteKey("a", "NoCopy.save"));
}

// An owned folder's missing files are not looked for again, yet every way this session writes a
// file makes it found: stored at once, by the writer, dropped with a change on its way, and written
// into a folder deleted after it was found missing.
TEST_F(SaveFilesTest, AFileFoundMissingInAnOwnedFolderIsFoundOnceTheSessionWritesIt) {
    // This Prime runs before the file exists, so a miss that was remembered would make the second
    // Prime fail to find it.
    SaveFiles::Prime("Outside.save");
    WriteText("Outside.save", R"({"version": 1, "values": {"k": {"type": "int", "value": 4}}})");
    SaveFiles::Prime("Outside.save");
    EXPECT_EQ(SaveFiles::Load("k", 0, "Outside.save"), 4) << "not owned: a file made by another is read";

    SaveFiles::dataFolderOwned(true);
    // The order matters: the file at index i is given the value i + 1 below, and the loop near the
    // end checks by that rule.
    const Strings files = {"Stored.save", "Written.save", "Dropped.save", "Saves/Level1/Deleted.save"};
    for (const std::string& f : files) {
        SaveFiles::Prime(f);
        // Having nothing at that path is no reason to move anything aside, so the answer is false
        // for a missing file.
        EXPECT_FALSE(SaveFiles::MoveAsideIfNotAFile(f));
        EXPECT_FALSE(SaveFiles::HasCopy(f)) << f;
    }
    SaveFiles::Save("k", 1, "Stored.save");
    SaveFiles::Store("Stored.save");
    SaveFiles::Save("k", 2, "Written.save");
    SaveFiles::StoreLater("Written.save");
    EXPECT_TRUE(SaveFiles::Flush());
    SaveFiles::Save("k", 3, "Dropped.save");
    SaveFiles::StoreLater("Dropped.save");
    // The copy goes while its write may still be under way, so the next Prime has to take the
    // value from that write or from the finished file, and must not answer from the earlier miss.
    SaveFiles::Drop("Dropped.save");
    SaveFiles::Prime("Dropped.save");
    EXPECT_EQ(SaveFiles::Load("k", 0, "Dropped.save"), 3) << "read while on its way, or from disk";
    // The folder does not exist yet, and the file in it was already found missing. The delete must
    // not keep the later Store from making the file known.
    SaveFiles::DeleteFolder("Saves/Level1");
    SaveFiles::Save("k", 4, "Saves/Level1/Deleted.save");
    SaveFiles::Store("Saves/Level1/Deleted.save");
    // Every copy goes, so the loop below succeeds only if Prime looks on disk again for files it
    // once found missing.
    SaveFiles::DropAll();
    for (std::size_t i = 0; i < files.size(); ++i) {
        SaveFiles::Prime(files[i]);
        EXPECT_EQ(SaveFiles::Load("k", 0, files[i]), static_cast<int>(i) + 1) << files[i];
    }

    SaveFiles::Prime("Unseen.save");
    WriteText("Unseen.save", R"({"version": 1, "values": {"k": {"type": "int", "value": 5}}})");
    SaveFiles::Prime("Unseen.save");
    EXPECT_FALSE(SaveFiles::HasCopy("Unseen.save")) << "owned: nobody else adds files";
    // Giving up ownership also ends the trust in earlier misses, so the same file that was passed
    // over a moment ago is now read.
    SaveFiles::dataFolderOwned(false);
    SaveFiles::Prime("Unseen.save");
    EXPECT_EQ(SaveFiles::Load("k", 0, "Unseen.save"), 5);
}

TEST_F(SaveFilesTest, DefaultFileAndDataFolderFollowTheSettingsAndTheEngine) {
    SaveFiles::Save("SoundSetting", Sound{0.5f, 0.5f});
    SaveFiles::Store();
    EXPECT_TRUE(fs::exists(dir / "SaveFile.save"));
    EXPECT_EQ(SaveFiles::Load("SoundSetting", Sound{}, "SaveFile.save"), (Sound{0.5f, 0.5f}));

    // An empty path takes the set folder away, after which an engine's folder is used if there is
    // one, and a call fails if there is none.
    SaveFiles::dataPath({});
    EXPECT_THROW(SaveFiles::Prime(), SaveFileError) << "no engine and no folder set";
    {
        EngineSettings settings;
        settings.persistentDataPath = dir / "engine";
        Engine engine(settings);
        EXPECT_EQ(SaveFiles::dataPath(), dir / "engine");
        // The file name is the same but the folder is not, and copies belong to full paths, so the
        // record saved above does not show here.
        EXPECT_EQ(SaveFiles::Load("SoundSetting", Sound{}), Sound{}) << "another folder, another copy";
        SaveFiles::SaveDirect("k", 1);
        EXPECT_TRUE(fs::exists(dir / "engine" / "SaveFile.save"));
    }
    SaveFiles::dataPath(dir);
    // Nothing is primed after the folder is set back, so the value comes from the copy made at the
    // start: a change of folder leaves the copies of the old one in place.
    EXPECT_EQ(SaveFiles::Load("SoundSetting", Sound{}), (Sound{0.5f, 0.5f}));
}

}  // namespace
}  // namespace Platform
