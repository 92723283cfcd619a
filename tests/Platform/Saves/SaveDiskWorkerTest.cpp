#include "Platform/Saves/SaveDiskWorker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Platform/Saves/SaveFileDisk.h"
#include "Platform/Saves/SaveFileError.h"
#include "Platform/TestFolder.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

class SaveDiskWorkerTest : public ::testing::Test {
protected:
    void SetUp() override { dir = TestSupport::FreshTestFolder("disk-worker"); }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& rel) const { return (dir / rel).string(); }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

// The flush runs beside the writes: it must still wait for every write handed over before it was
// asked for, in every folder, and a write dropped with its folder must not hold it up. A dropped
// folder's file already written may or may not be flushed, depending on whether the flush took its
// list of files before the drop; half the rounds let that write finish before the drop.
TEST_F(SaveDiskWorkerTest, AFlushCoversEveryWriteHandedOverBeforeItAndNoDroppedOneHoldsItUp) {
    SaveDiskWorker worker;
    const std::uint64_t ownSyncs = SaveFileDisk::SyncsOnThisThread();
    std::uint64_t synced = 0;
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 12; ++i) {
            (void)worker.Write(Path("F" + std::to_string(i % 3) + "/f" + std::to_string(i)),
                               "round " + std::to_string(round));
        }
        const std::string doomed = "Doomed" + std::to_string(round) + "/";
        const std::uint64_t doomedWrite = worker.Write(Path(doomed + "f"), "dropped");
        worker.RequestSync();
        if (round % 2 == 0) worker.WaitDone(doomedWrite);
        worker.Settle(Path(doomed), true);  // the last write before the request, maybe not yet done
        worker.WaitIdle();
        std::uint64_t kept = 0;     // files written outside the dropped folder
        std::uint64_t dropped = 0;  // files written in it before the drop
        for (const SaveDiskWorker::Result& r : worker.TakeResults()) {
            EXPECT_EQ(r.error, "");
            ++(r.path->starts_with(Path(doomed)) ? dropped : kept);
        }
        EXPECT_EQ(kept, 12u);
        const std::uint64_t flushed = worker.syncCount() - synced;
        synced += flushed;
        EXPECT_GE(flushed, kept) << "round " << round << ": every file kept is flushed";
        EXPECT_LE(flushed, kept + dropped) << "round " << round;
        EXPECT_EQ(Contents(Path("F2/f11")), "round " + std::to_string(round));
    }
    EXPECT_EQ(SaveFileDisk::SyncsOnThisThread(), ownSyncs) << "the caller's thread never flushes";
}

// A flush's files and their folders go to the device in one round, a batch at a time when there
// are many; each descriptor is flushed once and closed.
TEST_F(SaveDiskWorkerTest, AFlushSyncsEveryFileAndEachFolderOnceInOneRound) {
    std::vector<std::string> files;
    for (int i = 0; i < 150; ++i) {
        files.push_back(Path("F" + std::to_string(i % 3) + "/f" + std::to_string(i)));
        SaveFileDisk::WriteAtomic(files.back(), "x", false);
    }
    files.push_back(Path("Gone/f"));  // removed since it was written: no error, nothing to flush
    const auto openFiles = [] { return std::distance(fs::directory_iterator("/proc/self/fd"), {}); };
    const auto before = openFiles();
    std::vector<std::size_t> rounds;
    SaveFileDisk::SyncTogether(files, [&](std::size_t n, const std::function<void(std::size_t)>& each) {
        rounds.push_back(n);
        for (std::size_t i = 0; i < n; ++i) each(i);
    });
    EXPECT_EQ(rounds, (std::vector<std::size_t>{64, 64, 25})) << "150 files and 3 folders";
    EXPECT_EQ(openFiles(), before);
}

// The flushing thread's helpers are kept from one flush to the next: flushes of every size, one
// after another, each cover all their files, and the worker ends with none left waiting.
TEST_F(SaveDiskWorkerTest, FlushesOfEverySizeReuseTheirHelpersAndCoverEveryFile) {
    SaveDiskWorker worker;
    const std::uint64_t ownSyncs = SaveFileDisk::SyncsOnThisThread();
    std::uint64_t synced = 0;
    for (const int files : {1, 40, 2, 7, 100, 1, 33}) {
        for (int i = 0; i < files; ++i)
            (void)worker.Write(Path("F" + std::to_string(i % 4) + "/f" + std::to_string(i)), "x");
        worker.RequestSync();
        worker.WaitIdle();
        EXPECT_EQ(worker.syncCount() - synced, static_cast<std::uint64_t>(files));
        synced = worker.syncCount();
    }
    EXPECT_EQ(SaveFileDisk::SyncsOnThisThread(), ownSyncs);
}

// A read of a file being written sees the write (the bytes the file is about to hold), queued or
// on its way, without waiting for the disk; every file ends with its last write.
TEST_F(SaveDiskWorkerTest, AWriteQueuedOrOnItsWayIsWhatTheFileHolds) {
    SaveDiskWorker worker;
    for (int i = 0; i < 200; ++i) {
        const std::string path = Path("F/f" + std::to_string(i % 4));
        const std::string bytes = "value " + std::to_string(i);
        (void)worker.Write(path, bytes);
        const std::optional<std::string> queued = worker.Queued(path);
        EXPECT_EQ(queued.value_or(Contents(path)), bytes) << "write " << i;
    }
    worker.WaitIdle();
    EXPECT_FALSE(worker.Queued(Path("F/f0")));
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(Contents(Path("F/f" + std::to_string(f))), "value " + std::to_string(196 + f));
}

// The writer's hand-over trades buffers with the worker instead of copying: whatever buffer the
// caller gets back and scribbles over for its next text, every write (queued, replacing a queued
// one, or on its way) lands whole, long texts after short ones and short after long.
TEST_F(SaveDiskWorkerTest, TextsHandedOverInTradedBuffersLandWholeWhateverTheCallerDoesWithItsBuffer) {
    SaveDiskWorker worker;
    std::vector<SaveDiskWorker::Path> paths;
    for (int f = 0; f < 3; ++f)
        paths.push_back(std::make_shared<const std::string>(Path("T/f" + std::to_string(f))));
    std::string buffer;
    std::vector<std::string> last(paths.size());
    for (int i = 0; i < 300; ++i) {
        const std::size_t f = static_cast<std::size_t>(i) % paths.size();
        const std::string text =
            "write " + std::to_string(i) + " " + std::string((i * 37) % 2000, 'a' + i % 26);
        buffer += text;  // a buffer handed back holds nothing, or this would carry its leftovers
        (void)worker.Write(paths[f], buffer, i % 5 != 0);
        if (i % 5 != 0) worker.WakeWriter();
        last[f] = text;
        EXPECT_EQ(worker.Queued(*paths[f]).value_or(Contents(*paths[f])), text) << "write " << i;
        buffer.assign(buffer.capacity(), '#');  // the caller's next text is made in what it got back
        buffer.clear();
    }
    worker.WaitIdle();
    for (std::size_t f = 0; f < paths.size(); ++f) EXPECT_EQ(Contents(*paths[f]), last[f]);
    for (const SaveDiskWorker::Result& r : worker.TakeResults()) EXPECT_EQ(r.error, "");
}

// The buffers handed back have room for a save file's text from the first write on, also for a
// batch handed over before any write came back and after a write of the caller's own small
// string came back: the caller's next texts are made in them without growing them (an empty or
// small one grew in the frame that wrote a batch).
TEST_F(SaveDiskWorkerTest, ABatchHandedOverToAFreshWorkerGetsBuffersWithRoomBack) {
    SaveDiskWorker worker;
    std::string first = "first";
    (void)worker.Write(std::make_shared<const std::string>(Path("B/first")), first);
    worker.WaitIdle();
    std::string buffer;
    for (int f = 0; f < 6; ++f) {
        buffer.clear();
        buffer += "text " + std::to_string(f);
        (void)worker.Write(std::make_shared<const std::string>(Path("B/f" + std::to_string(f))), buffer,
                           false);
        EXPECT_GE(buffer.capacity(), SaveDiskWorker::kBufferRoom) << "write " << f;
        EXPECT_TRUE(buffer.empty());
    }
    worker.WakeWriter();
    worker.WaitIdle();
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(Contents(Path("B/f" + std::to_string(f))), "text " + std::to_string(f));
}

// A write hands the old file back whole under a name of its own instead of freeing it, and never
// swaps a file for what is not one; the worker removes what was handed back.
TEST_F(SaveDiskWorkerTest, AReplacedFileIsHandedBackWholeAndTheWorkerRemovesIt) {
    fs::create_directories(dir / "F/folder");
    std::ofstream(dir / "F/old") << "old";
    std::ofstream(dir / "F/target") << "target's old";
    fs::create_symlink("target", dir / "F/link");
    struct Case {
        std::string path;
        std::string before;  // what `replaced` holds; empty: nothing was replaced
        std::string file;    // where the new bytes land
    };
    for (const Case& c : {Case{"F/new", "", "F/new"}, Case{"F/old", "old", "F/old"},
                          Case{"F/link", "target's old", "F/target"}}) {
        SCOPED_TRACE(c.path);
        fs::path replaced = "unset";
        SaveFileDisk::WriteAtomic(Path(c.path), "fresh", false, &replaced);
        EXPECT_EQ(Contents(Path(c.file)), "fresh");
        if (c.before.empty()) {
            EXPECT_TRUE(replaced.empty());
        } else {
            EXPECT_EQ(replaced.parent_path(), dir / "F");
            EXPECT_EQ(Contents(replaced.string()), c.before);
            fs::remove(replaced);
        }
    }
    EXPECT_TRUE(fs::is_symlink(dir / "F/link"));
    fs::path replaced;
    EXPECT_THROW(SaveFileDisk::WriteAtomic(Path("F/folder"), "fresh", false, &replaced), SaveFileError);
    EXPECT_TRUE(fs::is_directory(dir / "F/folder")) << "a folder is never swapped out";

    SaveDiskWorker worker;
    for (int i = 0; i < 5; ++i) (void)worker.Write(Path("G/f"), "value " + std::to_string(i));
    worker.WaitIdle();
    EXPECT_EQ(Contents(Path("G/f")), "value 4");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir / "G")) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"f"}) << "the old files are removed";
}

// The old copies a steady writer leaves are not removed one wake at a time but go with the next
// flush: nobody waits for the worker here, yet once the flush is asked for they all go.
TEST_F(SaveDiskWorkerTest, TheOldCopiesOfWritesGoWithTheNextFlushWithoutAWaitForTheWorker) {
    SaveDiskWorker worker;
    for (const char* f : {"H/f0", "H/f1"}) (void)worker.Write(Path(f), "first");
    worker.WaitIdle();  // every thread of the worker asleep: only a wake brings the removing one back
    std::uint64_t last = 0;
    for (int i = 0; i < 6; ++i)
        last = worker.Write(Path("H/f" + std::to_string(i % 2)), "value " + std::to_string(i));
    worker.WaitDone(last);  // written, their old copies left beside them
    worker.RequestSync();
    const auto listing = [this] {
        std::vector<std::string> names;
        std::error_code ec;  // the folder may not be made yet
        for (fs::directory_iterator it(dir / "H", ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> files{"f0", "f1"};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (listing() != files && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(listing(), files);
    EXPECT_EQ(Contents(Path("H/f1")), "value 5");
}

}  // namespace
}  // namespace Platform
