#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Platform {

// The save library's disk work off the main thread: atomic file writes (SaveFileDisk::
// WriteAtomic, unsynced) in the order they were handed over on one thread, and flushes to the
// device of what was written on another, so that a write (which a Store waits for) never queues
// behind a flush that a busy device makes slow. The save files decide what to write and when; this
// only keeps the main thread off the disk. Files are removed on a third thread (the old content a
// write replaced, a folder moved aside): freeing blocks can wait long for a busy device, and
// nothing needs it done before the next write, so the old copies of a steady writer go together
// with its next flush. All members are called from the thread that owns the save session; the
// worker's threads touch nothing but what is guarded here. They start with the first job and end
// with the worker; a process forked from the owner gets threads of its own on its first job.
class SaveDiskWorker {
public:
    // A file's full path, shared by its in-memory copy and every job and result for it: handing
    // over a write copies no path.
    using Path = std::shared_ptr<const std::string>;
    // The room of the buffers a hand-over gives back before any written one came back: a save
    // file's text is a few hundred bytes to a few kilobytes.
    static constexpr std::size_t kBufferRoom = 4096;

    struct Result {
        std::uint64_t serial = 0;
        Path path;
        std::string error;  // empty: written
    };

    SaveDiskWorker() = default;
    // Waits for everything handed over, flushes it to the device and ends the thread.
    ~SaveDiskWorker();
    SaveDiskWorker(const SaveDiskWorker&) = delete;
    SaveDiskWorker& operator=(const SaveDiskWorker&) = delete;

    // Hands over a write of `bytes` to `path`; a write of the same file still waiting is replaced
    // (it would be overwritten at once). Answers the job's serial. Without `wake`, the writing
    // thread is left asleep until WakeWriter, which the caller owes before anything waits for the
    // write, so that a batch of writes handed over together wakes it once.
    std::uint64_t Write(const std::string& path, std::string bytes, bool wake = true);
    // The same without a copy of the path or the text: `bytes` is taken and left holding a spent
    // buffer of an earlier write or one of kBufferRoom bytes at least (nothing once many more
    // writes wait than a batch makes), for the caller's next text.
    std::uint64_t Write(Path path, std::string& bytes, bool wake = true);
    void WakeWriter();
    // Flushes every file written so far to the device once the writes handed over before it are
    // done (later writes may be flushed with it).
    void RequestSync();
    // Removes a file or a folder (see SaveFileDisk::Remove) once the removals handed over before it
    // are done.
    void RemoveLater(std::string path);
    // Waits until no write or removal is queued or running and no flush is outstanding.
    void WaitIdle();
    // Waits until the job `serial` and those before it are done.
    void WaitDone(std::uint64_t serial);
    // Waits until no write of a file under `prefix` (a full path, or a folder with a final
    // separator) is queued or running; queued ones are dropped when `drop` is set.
    void Settle(const std::string& prefix, bool drop);
    // The bytes of the write of `path` still waiting or running (what the file is about to hold);
    // nothing when none is.
    std::optional<std::string> Queued(const std::string& path);
    // What the jobs came to since the last call, oldest first; valid until the next call. Takes
    // no lock while there is nothing to take.
    std::vector<Result>& TakeResults();
    // Files flushed to the device so far.
    std::uint64_t syncCount();

private:
    struct Job {
        std::uint64_t serial = 0;
        Path path;
        std::string bytes;
    };
    // Buffers of written texts kept for the next ones, so that a steady writer allocates none:
    // the worker starts with as many of kBufferRoom bytes, so that a batch of writes handed over
    // before any is written gets one back for each of its texts too.
    static constexpr std::size_t kSpareBuffers = 8;
    // The threads a flush waits for the device on besides the flushing one: kept for the worker's
    // life, as starting threads for each flush cost the core it shares with the frames more than
    // the flushes themselves. Guarded by its own lock.
    struct Helpers {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable done;
        std::vector<std::thread> threads;
        const std::function<void(std::size_t)>* each = nullptr;
        std::size_t count = 0;
        std::atomic<std::size_t> next{0};
        std::size_t wanted = 0;  // helpers asked to join the current batch
        std::size_t joined = 0;  // of them, those that took part
        std::size_t active = 0;  // of them, those still running its jobs
        bool stop = false;
    };
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;        // the writing thread's
        std::condition_variable syncWake;    // the flushing thread's
        std::condition_variable removeWake;  // the removing thread's
        std::condition_variable done;
        // Oldest first; a handful at most, kept with its room.
        std::vector<Job> jobs;
        // The job being written (path null when none). Only the writing thread changes it, under
        // the lock; it reads it without, as the others may.
        Job running;
        std::vector<std::string> spare;  // emptied buffers of written jobs
        std::uint64_t finished = 0;      // serial of the latest job done
        std::uint64_t syncsAsked = 0;
        std::uint64_t syncsDone = 0;
        std::uint64_t syncAfter = 0;  // the last serial handed over before the latest request
        std::uint64_t filesSynced = 0;
        bool stop = false;
        bool writerGone = false;  // the writing thread ended: nothing more to remove comes
        std::deque<std::string> removals;
        bool removing = false;
        int idleWaiters = 0;  // callers in WaitIdle: the removals they wait for go at once
        std::set<std::string> unsynced;
        std::vector<Result> results;
        // Set with `results` growing from empty, under the lock; read without it by the owner.
        std::atomic<bool> hasResults{false};
        Helpers helpers;
    };

    void Start();
    static void RunWrites(Shared& shared);
    static void RunSyncs(Shared& shared);
    static void RunRemovals(Shared& shared);
    static void RunParallel(Helpers& helpers, std::size_t n, const std::function<void(std::size_t)>& each);
    static void RunHelper(Helpers& helpers);
    static bool Under(const std::string& path, const std::string& prefix);

    std::uint64_t Queue(Path path, std::string& bytes, bool wake);

    std::unique_ptr<Shared> _shared = std::make_unique<Shared>();
    std::vector<Result> _taken;  // the owner's: what TakeResults answered last
    std::unique_ptr<std::thread> _thread;
    std::unique_ptr<std::thread> _syncThread;
    std::unique_ptr<std::thread> _removeThread;
    unsigned _owner = 0;  // the fork generation (see the .cpp) of the process the thread runs in
    std::uint64_t _serial = 0;
};

}  // namespace Platform
