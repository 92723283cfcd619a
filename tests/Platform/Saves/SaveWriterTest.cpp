#include "Platform/Saves/SaveWriter.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Saves/DataFolderLock.h"
#include "Platform/Saves/SaveFileDisk.h"
#include "Platform/Saves/SaveFiles.h"
#include "Platform/Saves/SaveSession.h"
#include "Platform/TestFolder.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

// An engine on a fresh data folder, with the writer's clock in the test's hands.
class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestSupport::FreshTestFolder("writer");
        session.emplace();
        SaveFiles::clock([this] { return now; });
        engine = std::make_unique<Engine>(EngineSettings{.persistentDataPath = dir});
        Log::ResetCounters();
    }
    void TearDown() override {
        engine.reset();
        session.reset();
        Log::Quiet(false);
        fs::remove_all(dir);
    }

    // What is on disk, read past every copy.
    int OnDisk(const std::string& key, const std::string& file) const {
        // The result is -1 for a missing file, a missing key or an unreadable value. The tests
        // save non-negative numbers, so -1 cannot be mistaken for one of them.
        return SaveFiles::LoadDirect(key, -1, file);
    }
    // One frame, `later` after the last one.
    void Frame(std::chrono::milliseconds later = 16ms) {
        // Time moves before the step, so a write that becomes due exactly at the new time happens
        // in this frame.
        now += later;
        engine->Step();
    }
    Strings Listing(const std::string& rel) const {
        Strings names;
        for (const auto& e : fs::directory_iterator(dir / rel)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    SaveFiles::Clock::time_point now = SaveFiles::Clock::time_point{} + 1000h;
    std::optional<SaveSession> session;  // before the engine, which writes into it at its end
    std::unique_ptr<Engine> engine;
};

TEST_F(SaveWriterTest, AFileChangedManyTimesIsWrittenOnceAtTheFrameEndThenAtMostEveryInterval) {
    const std::string a = "Saves/CrossLevel/Currencies.save";
    const std::string b = "Saves/CrossLevel/Default.save";
    // A hundred changes to one file and one change to another should cost two writes in total,
    // with the newest value winning.
    for (int i = 1; i <= 100; ++i) {
        SaveFiles::Save("SoftCurrencyAmount", i, a);
        SaveFiles::StoreLater(a);
    }
    SaveFiles::Save("LevelIndex", 2, b);
    SaveFiles::StoreLater(b);
    EXPECT_EQ(SaveFiles::Load("SoftCurrencyAmount", 0, a), 100) << "the copy has the change at once";
    EXPECT_EQ(OnDisk("SoftCurrencyAmount", a), -1) << "nothing is written during the frame";

    // The counter is compared with its earlier value, so writes made before this point don't
    // matter.
    const auto before = SaveFiles::writeCount();
    Frame();
    EXPECT_EQ(SaveFiles::writeCount() - before, 2u) << "one write per changed file";
    EXPECT_EQ(OnDisk("SoftCurrencyAmount", a), 100);
    EXPECT_EQ(OnDisk("LevelIndex", b), 2);

    // Changed again within the interval: it waits, then goes out once.
    SaveFiles::Save("SoftCurrencyAmount", 101, a);
    SaveFiles::StoreLater(a);
    // Two frames of 16 ms make 32 ms since the last write, less than the 50 ms interval, so the
    // file stays pending. The 18 ms frame completes the 50 and the write goes out.
    Frame(16ms);
    Frame(16ms);
    EXPECT_EQ(OnDisk("SoftCurrencyAmount", a), 100);
    EXPECT_TRUE(SaveFiles::HasPending(a));
    Frame(18ms);  // 50 ms after the last write
    EXPECT_EQ(OnDisk("SoftCurrencyAmount", a), 101);
    EXPECT_EQ(SaveFiles::writeCount() - before, 3u);
    Frame(1s);
    EXPECT_EQ(SaveFiles::writeCount() - before, 3u) << "nothing pending, nothing written";
    EXPECT_EQ(Listing("Saves/CrossLevel"), (Strings{"Currencies.save", "Default.save"}));
}

// A file changed in every frame is on the device within a second of each write, and is flushed
// there at most once a second.
TEST_F(SaveWriterTest, WhatTheWriterWritesIsFlushedToTheDeviceWithinTheSecond) {
    const std::string f = "Saves/CrossLevel/Currencies.save";
    const std::uint64_t ownSyncs = SaveFileDisk::SyncsOnThisThread();
    std::uint64_t synced = SaveFiles::syncCount();
    std::optional<SaveFiles::Clock::time_point> lastSync;
    std::optional<SaveFiles::Clock::time_point> oldestUnsynced;
    int flushes = 0;
    for (int i = 0; i < 36; ++i) {
        SaveFiles::Save("SoftCurrencyAmount", i, f);
        SaveFiles::StoreLater(f);
        Frame(100ms);  // written at the end of this frame
        if (!oldestUnsynced) oldestUnsynced = now;
        if (const std::uint64_t count = SaveFiles::syncCount(); count != synced) {
            if (lastSync)
                EXPECT_GE(now - *lastSync, 1s) << "frame " << i << ": flushed at most once a second";
            synced = count;
            lastSync = now;
            oldestUnsynced.reset();
            ++flushes;
        } else {
            EXPECT_LT(now - *oldestUnsynced, 1s)
                << "frame " << i << ": a write waits a second at most for its flush";
        }
    }
    EXPECT_EQ(flushes, 3);
    EXPECT_EQ(SaveFileDisk::SyncsOnThisThread(), ownSyncs) << "the frames never wait for the device";
}

// The files of a boot and those written soon after reach the device in one flush rather than
// one flush each; a Flush (a quit) waits for no such delay.
TEST_F(SaveWriterTest, FilesWrittenCloseTogetherShareOneFlushAndAFlushGoesAtOnce) {
    const Strings files = {"Saves/App/Default.save", "Saves/Game/Default.save",
                           "Saves/CrossLevel/Default.save"};
    for (const std::string& f : files) {
        SaveFiles::Save("k", 1, f);
        SaveFiles::StoreLater(f);
        Frame(300ms);
        EXPECT_EQ(SaveFiles::syncCount(), 0u) << f << ": the first write waits for those after it";
    }
    Frame(200ms);  // the first write is 800 ms old
    EXPECT_EQ(SaveFiles::syncCount(), 3u) << "one flush for the three";

    SaveFiles::Save("k", 2, files[0]);
    SaveFiles::StoreLater(files[0]);
    EXPECT_TRUE(SaveFiles::Flush());
    EXPECT_EQ(SaveFiles::syncCount(), 4u) << "flushed at once, however soon after the last flush";
}

TEST_F(SaveWriterTest, APendingChangeSurvivesAPrimeAndADropAndTheEngineShutdownWritesIt) {
    const std::string f = "Saves/Game/Talents.save";
    SaveFiles::SaveDirect("talent_a", 3, f);
    SaveFiles::Prime(f);
    SaveFiles::Save("talent_b", 4, f);
    SaveFiles::StoreLater(f);
    // The disk has talent_a alone at this point. A plain reload would lose talent_b before it was
    // ever written, so Prime must not discard a copy with a pending change.
    SaveFiles::Prime(f);
    EXPECT_EQ(SaveFiles::Load("talent_b", 0, f), 4) << "a re-prime keeps the pending change";
    SaveFiles::Drop(f);
    EXPECT_EQ(OnDisk("talent_b", f), 4) << "a drop writes the change first";
    EXPECT_EQ(OnDisk("talent_a", f), 3);

    SaveFiles::Prime(f);
    SaveFiles::Save("talent_b", 5, f);
    SaveFiles::StoreLater(f);
    engine.reset();
    // The engine supplied the data folder and is gone, so the folder is set explicitly before the
    // disk can be read.
    SaveFiles::dataPath(dir);
    EXPECT_EQ(OnDisk("talent_b", f), 5) << "written when the engine shuts down";
}

TEST_F(SaveWriterTest, AFailedWriteIsReportedOnceRetriedAndCountsAsLostUntilItSucceeds) {
    const std::string f = "Saves/CrossLevel/Currencies.save";
    fs::create_directories(dir / "Saves");
    // A regular file stands where the parent folder must be created, so each write attempt fails
    // until it is removed.
    std::ofstream(dir / "Saves/CrossLevel") << "a file where the folder must be";
    Log::Quiet(true);
    SaveFiles::Save("SoftCurrencyAmount", 7, f);
    SaveFiles::StoreLater(f);
    Frame();
    // 60 ms is longer than the write interval, so each of these frames is due for another attempt.
    // One log entry for three frames shows that repeats stay quiet.
    Frame(60ms);
    Frame(60ms);
    EXPECT_EQ(Log::errorCount(), 1) << "reported once, retried quietly";
    EXPECT_NE(Log::lastError().find("Currencies.save"), std::string::npos);
    EXPECT_EQ(SaveFiles::failedFiles(), Strings{(dir / f).string()});
    // Flush returns false while a change cannot be written, and the change stays pending. A caller
    // can therefore tell that data is still at risk.
    EXPECT_FALSE(SaveFiles::Flush());
    EXPECT_TRUE(SaveFiles::HasPending(f)) << "the change is kept";

    fs::remove(dir / "Saves/CrossLevel");
    // No new Save is needed after the obstacle is gone, because the retry takes the value still
    // waiting in the copy.
    Frame(60ms);
    EXPECT_EQ(OnDisk("SoftCurrencyAmount", f), 7);
    EXPECT_EQ(SaveFiles::failedFiles(), Strings{});
    EXPECT_TRUE(SaveFiles::Flush());
}

TEST_F(SaveWriterTest, DeletingAFolderDropsItsPendingChangesAndWritesTheOthersFirst) {
    SaveFiles::Save("k", 1, "Saves/Level1/LevelDefault.save");
    SaveFiles::StoreLater("Saves/Level1/LevelDefault.save");
    SaveFiles::Save("k", 2, "Saves/CrossLevel/Default.save");
    SaveFiles::StoreLater("Saves/CrossLevel/Default.save");
    SaveFiles::DeleteFolder("Saves/Level1");
    EXPECT_EQ(OnDisk("k", "Saves/CrossLevel/Default.save"), 2);
    // A frame far beyond the interval and a Flush give a forgotten pending write every chance to
    // recreate the folder.
    Frame(1s);
    EXPECT_TRUE(SaveFiles::Flush());
    EXPECT_FALSE(fs::exists(dir / "Saves/Level1")) << "no pending write brings the folder back";
    // The second argument is a deletion count taken earlier, with 0 meaning from the start.
    // Level10 does not match Level1 despite the shared prefix, and with the current count there is
    // no later deletion to find.
    EXPECT_TRUE(SaveFiles::DeletedSince("Saves/Level1/LevelDefault.save", 0));
    EXPECT_FALSE(SaveFiles::DeletedSince("Saves/Level10/LevelDefault.save", 0));
    EXPECT_FALSE(SaveFiles::DeletedSince("Saves/Level1/LevelDefault.save", SaveFiles::folderDeletions()));
}

// A dropped copy's change goes to the writer's thread at once; a folder deleted right after, while
// that write may still be on its way and the folder not yet made, is gone all the same.
TEST_F(SaveWriterTest, AFolderDeletedWhileItsFirstWriteIsOnItsWayIsGone) {
    for (int i = 0; i < 200; ++i) {
        const std::string folder = "Saves/Level" + std::to_string(i);
        SaveFiles::Save("k", i, folder + "/LevelDefault.save");
        SaveFiles::StoreLater(folder + "/LevelDefault.save");
        SaveFiles::Drop(folder + "/LevelDefault.save");
        SaveFiles::DeleteFolder(folder);
        ASSERT_TRUE(SaveFiles::Flush());
        ASSERT_FALSE(fs::exists(dir / folder)) << "round " << i;
    }
}

TEST_F(SaveWriterTest, TemporaryNamesAreUniqueAndWhatStandsInTheirWayBlocksNothing) {
    const std::string f = "Saves/App/Default.save";
    const fs::path full = dir / f;
    const fs::path first = SaveFileDisk::TempPath(full);
    EXPECT_NE(first.filename().string().find(std::to_string(::getpid())), std::string::npos);
    // An old fixed temporary name left as a folder, and folders and a FIFO at the next names.
    fs::create_directories(full.string() + ".tmp");
    // Occupies the name the next store would take, so Store has to move on to another one instead
    // of failing.
    fs::create_directories(first);
    SaveFiles::Save("HapticEnabled", true, f);
    SaveFiles::Store(f);
    // TempPath now gives a later name, and a FIFO is put there. Opening a FIFO for writing can
    // wait forever for a reader, so the store must avoid it and not just try it.
    ASSERT_EQ(::mkfifo(SaveFileDisk::TempPath(full).c_str(), 0644), 0);
    SaveFiles::Save("HapticEnabled", false, f);
    SaveFiles::Store(f);
    EXPECT_NE(SaveFileDisk::TempPath(full), first) << "each store takes a name of its own";

    SaveFiles::DropAll();
    EXPECT_EQ(SaveFiles::LoadDirect("HapticEnabled", true, f), false);
    const Strings names = Listing("Saves/App");
    EXPECT_EQ(
        std::count_if(names.begin(), names.end(), [](const std::string& n) { return n == "Default.save"; }),
        1);
    // The four are the save file, the folder with the fixed .tmp name, the folder at the first
    // temporary name and the FIFO.
    EXPECT_EQ(names.size(), 4u) << "only the file and what stood in the way";
}

TEST_F(SaveWriterTest, StaleTemporariesOfOtherProcessesAreRemovedAndNothingElse) {
    fs::create_directories(dir / "Saves/CrossLevel");
    const Strings kept = {"Default.save", "Default.save.corrupt", "Default.save.tmp", "Notes.tmp.txt",
                          "Default.save.tmp." + std::to_string(::getpid()) + ".3"};
    for (const std::string& name : kept) std::ofstream(dir / "Saves/CrossLevel" / name) << "x";
    std::ofstream(dir / "Saves/CrossLevel/Default.save.tmp.999999.12") << "half a fi";
    std::ofstream(dir / "TowerDamage.tmp.4242.0") << "half";
    // A folder a killed process had moved aside for removal, and one it was still removing.
    fs::create_directories(dir / "Saves/Level2.tmp.4242.7/Deep");
    std::ofstream(dir / "Saves/Level2.tmp.4242.7/Deep/LevelDefault.save") << "x";
    fs::create_directories(dir / "Saves/Level3.tmp.4242.8");
    fs::create_directories(dir / "Saves/Level4");
    EXPECT_EQ(SaveFileDisk::RemoveStaleTemporaries(dir), 4u);
    Strings expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing("Saves/CrossLevel"), expected);
    EXPECT_FALSE(fs::exists(dir / "TowerDamage.tmp.4242.0"));
    EXPECT_EQ(Listing("Saves"), (Strings{"CrossLevel", "Level4"}));
}

// The names told apart from the end: the last ".tmp." before two digit runs is the temporary's,
// something must precede it, and a line break in a name keeps it from being the writer's.
TEST_F(SaveWriterTest, WriterNamesAreTheTemporariesAndTheFilesMovedAside) {
    const struct {
        std::string name;
        bool writer;
    } cases[] = {
        {"Default.save.tmp.12.0", true},
        {"A.TMP.3.4", true},
        {"a.tmp.1.2.tmp.3.4", true},
        {"a.tmp.1.2.3", false},
        {".tmp.1.2", false},
        {"tmp.1.2", false},
        {"a.tmp..2", false},
        {"a.tmp.1.", false},
        {"a.tmp.1.2x", false},
        {"a\n.tmp.1.2", false},
        {"Default.save.corrupt", true},
        {"a.1.CORRUPT", true},
        {".corrupt", false},
        {"a\r.corrupt", false},
        {"corrupt", false},
        {"Level1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveFileDisk::IsWriterName(c.name), c.writer) << c.name;

    // The process id is the run before the counter, even past an earlier temporary's.
    fs::create_directories(dir / "Saves");
    const std::string own = std::to_string(::getpid());
    std::ofstream(dir / "Saves" / ("A.tmp.4242.1.tmp." + own + ".2")) << "x";
    std::ofstream(dir / "Saves" / ("B.tmp." + own + ".1.tmp.4242.2")) << "x";
    std::ofstream(dir / "Saves" / "C\n.tmp.4242.2") << "x";
    EXPECT_EQ(SaveFileDisk::RemoveStaleTemporaries(dir), 1u);
    EXPECT_EQ(Listing("Saves"), (Strings{"A.tmp.4242.1.tmp." + own + ".2", "C\n.tmp.4242.2"}));
}

// A process killed at any moment while it keeps changing two files leaves each one whole, with
// its old or its new content: one file is written at once (Store), the other by the end-of-frame
// writer's thread as the game writes. The child tells, through memory shared with the test, which value each
// file held last on disk and which one it is writing; after the kill the file holds one of the two.
TEST_F(SaveWriterTest, AKillAtAnyMomentLeavesEveryFileWithItsOldOrItsNewValue) {
    struct Progress {
        std::atomic<int> stored[2];   // the value on disk
        std::atomic<int> writing[2];  // the value that may be on its way to disk
    };
    void* shared =
        ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress{};
    const Strings files = {"Saves/CrossLevel/Currencies.save", "Saves/Level1/LevelDefault.save"};
    const auto padding = [](int n) { return std::string(static_cast<std::size_t>(n % 4096), 'p'); };
    std::mt19937 random(20261227u);
    std::uniform_int_distribution<int> delayUs(0, 12000);
    int killedWhileWriting = 0;
    int last = 0;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        int onDisk[2];
        for (int i = 0; i < 2; ++i) {
            onDisk[i] = std::max(0, OnDisk("n", files[static_cast<std::size_t>(i)]));
            progress->stored[i] = onDisk[i];
            progress->writing[i] = onDisk[i];
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Counts on from what the disk holds until killed.
            SaveFiles::clock({});
            int n = std::max(onDisk[0], onDisk[1]);
            for (;;) {
                ++n;
                progress->writing[0] = n;
                SaveFiles::Save("n", n, files[0]);
                SaveFiles::Save("padding", padding(n), files[0]);
                SaveFiles::Store(files[0]);
                progress->stored[0] = n;

                progress->writing[1] = n;
                SaveFiles::Save("n", n, files[1]);
                SaveFiles::Save("padding", padding(n), files[1]);
                SaveFiles::StoreLater(files[1]);
                engine->Step();
                if (!SaveFiles::HasPending(files[1])) progress->stored[1] = n;
            }
        }
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        for (int i = 0; i < 2; ++i) {
            const std::string& f = files[static_cast<std::size_t>(i)];
            SCOPED_TRACE("round " + std::to_string(round) + ", " + f);
            const int before = progress->stored[i];
            const int after = progress->writing[i];
            if (after != before) ++killedWhileWriting;
            const SaveFileDisk::ReadResult read = SaveFileDisk::Read(dir / f);
            ASSERT_NE(read.status, SaveFileDisk::ReadStatus::Quarantined) << "a torn file";
            if (read.status == SaveFileDisk::ReadStatus::Missing) {
                EXPECT_EQ(before, 0) << "a file once written is never lost";
                continue;
            }
            const int n = OnDisk("n", f);
            if (i == 0) {
                EXPECT_TRUE(n == before || n == after) << n << " is neither " << before << " nor " << after;
            } else {
                // Handed to the writer's thread is not yet on disk: any value handed over since the
                // round began may be the last one written, each of them whole.
                EXPECT_TRUE(n >= onDisk[i] && n <= after)
                    << n << " is not within " << onDisk[i] << " to " << after;
            }
            EXPECT_EQ(SaveFiles::LoadDirect("padding", std::string("?"), f), padding(n))
                << "both keys come from the same write";
        }
        last = std::max(last, OnDisk("n", files[0]));
    }
    ::munmap(shared, sizeof(Progress));
    EXPECT_GT(last, 0) << "the children got to write";
    EXPECT_GT(killedWhileWriting, 0) << "some kills fell between a change and its write";
}

TEST_F(SaveWriterTest, ADamagedValueIsCopiedAsideReportedOnceAndReadsAsTheDefault) {
    // Each entry is valid JSON but cannot be read as an int. For example, 9000000000 is above the
    // int maximum of 2147483647, and 1.5 must not be cut down to 1.
    const struct {
        const char* entry;
        const char* why;
    } cases[] = {
        {R"({"type": "float", "value": 2})", "a wrong type tag"},
        {R"({"type": "int", "value": "two"})", "text for a number"},
        {R"({"type": "int", "value": 1.5})", "a fraction for an int"},
        {R"({"type": "int", "value": 9000000000})", "out of int's range"},
        {R"({"value": 2})", "no type tag"},
    };
    const std::string f = "Saves/CrossLevel/Default.save";
    Log::Quiet(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SaveFiles::DropAll();
        fs::remove_all(dir / "Saves");
        fs::create_directories(dir / "Saves/CrossLevel");
        // The second key is intact in each case, which later shows that one bad entry does not
        // cost the file its other values.
        const std::string text = std::string(R"({"version": 1, "values": {"LevelIndex": )") + c.entry +
                                 R"(, "Renovate_Level": {"type": "int", "value": 4}}})";
        std::ofstream(dir / f) << text;
        Log::ResetCounters();

        SaveFiles::Prime(f);
        // Two reads from the copy and one from disk meet the same bad entry, and together they may
        // produce a single report.
        EXPECT_EQ(SaveFiles::Load("LevelIndex", 0, f), 0);
        EXPECT_EQ(SaveFiles::Load("LevelIndex", 0, f), 0);
        EXPECT_EQ(SaveFiles::LoadDirect("LevelIndex", 0, f), 0);
        EXPECT_EQ(Log::errorCount(), 1) << "reported once";
        EXPECT_NE(Log::lastError().find("LevelIndex"), std::string::npos);
        // The file is copied here, not moved, because its other values are still in use. The copy
        // holds the text from before the next store.
        std::ifstream aside(dir / (f + ".corrupt"));
        std::stringstream kept;
        kept << aside.rdbuf();
        EXPECT_EQ(kept.str(), text) << "the original is kept before anything overwrites it";

        SaveFiles::Save("LevelIndex", 1, f);
        SaveFiles::StoreLater(f);
        EXPECT_TRUE(SaveFiles::Flush());
        EXPECT_EQ(OnDisk("LevelIndex", f), 1);
        EXPECT_EQ(OnDisk("Renovate_Level", f), 4);
    }
}

TEST_F(SaveWriterTest, AnythingButARegularFileWhereTheFileShouldBeIsMovedAside) {
    Log::Quiet(true);
    // A folder with content and a FIFO take the places of two save files. Both are renamed whole,
    // so the inner folder turns up under the new name.
    fs::create_directories(dir / "Saves/Currencies.save/inside");
    ASSERT_EQ(::mkfifo((dir / "SaveFile.save").c_str(), 0644), 0);
    EXPECT_TRUE(SaveFiles::MoveAsideIfNotAFile("Saves/Currencies.save"));
    EXPECT_TRUE(SaveFiles::MoveAsideIfNotAFile("SaveFile.save"));
    EXPECT_EQ(Log::errorCount(), 2);
    EXPECT_TRUE(fs::exists(dir / "Saves/Currencies.save.corrupt/inside"));
    EXPECT_TRUE(fs::is_fifo(dir / "SaveFile.save.corrupt"));
    EXPECT_FALSE(SaveFiles::MoveAsideIfNotAFile("SaveFile.save")) << "nothing there any more";
    // The path is free after the move, so a normal save works there again. A regular file is then
    // left in place without another error.
    SaveFiles::SaveDirect("k", 1, "SaveFile.save");
    EXPECT_FALSE(SaveFiles::MoveAsideIfNotAFile("SaveFile.save")) << "a regular file stays";
    EXPECT_EQ(Log::errorCount(), 2);
}

TEST_F(SaveWriterTest, ADataFolderIsLockedByOneHolderAtATime) {
    // The optional lets the test release the lock at a chosen moment. While it is held, a second
    // holder is refused even within the same process.
    std::optional<DataFolderLock> first(std::in_place, dir);
    EXPECT_THROW(DataFolderLock second(dir), DataFolderInUse);
    first.reset();
    EXPECT_NO_THROW(DataFolderLock again(dir)) << "released with its holder";
    // A folder that does not exist raises a different error than one in use, so callers can tell
    // the two cases apart.
    EXPECT_THROW(DataFolderLock missing(dir / "missing"), SaveFileError);
}

}  // namespace
}  // namespace Platform
