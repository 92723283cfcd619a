#include "Platform/Saves/SaveDiskWorker.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <utility>

#include "Platform/Saves/SaveFileDisk.h"
#include "Platform/Saves/SaveFileError.h"

namespace Platform {

namespace {
// Flushes to the device waited for at once: a busy device queues each behind its own writes, so
// that one after another (even a few left over for a second round) they add up; issued together
// they share the wait. A game's flush has a dozen or so.
constexpr std::size_t kSyncThreads = 32;
// Old copies a steady writer leaves before the removing thread is woken for them without a flush.
constexpr std::size_t kRemovalBatch = 16;
// Counts the forks this process came out of, so that a worker can tell that its thread stayed
// behind in the parent without a system call on every use.
std::atomic<unsigned> g_forks{0};
const int g_forksCounted = ::pthread_atfork(nullptr, nullptr, [] { g_forks.fetch_add(1); });
}  // namespace

SaveDiskWorker::~SaveDiskWorker() {
    if (!_thread) return;
    if (_owner != g_forks.load(std::memory_order_relaxed)) {
        // A forked copy: the threads and whatever they held belong to the parent.
        (void)_thread.release();
        (void)_syncThread.release();
        (void)_removeThread.release();
        (void)_shared.release();
        return;
    }
    RequestSync();
    {
        std::lock_guard lock(_shared->mutex);
        _shared->stop = true;
    }
    _shared->wake.notify_all();
    _shared->syncWake.notify_all();
    _thread->join();
    _syncThread->join();
    _removeThread->join();
    Helpers& helpers = _shared->helpers;
    {
        std::lock_guard lock(helpers.mutex);
        helpers.stop = true;
    }
    helpers.wake.notify_all();
    for (std::thread& helper : helpers.threads) helper.join();
}

void SaveDiskWorker::Start() {
    (void)g_forksCounted;
    const unsigned self = g_forks.load(std::memory_order_relaxed);
    if (_thread && _owner == self) return;
    if (_thread) {
        // Forked: the threads do not exist here and the lock may be held by one of them for good.
        // The queued writes are the parent's to do.
        (void)_thread.release();
        (void)_syncThread.release();
        (void)_removeThread.release();
        (void)_shared.release();
        _shared = std::make_unique<Shared>();
        _shared->finished = _serial;
    }
    _owner = self;
    // Before the threads, so under no lock: a batch handed over before any job is written takes
    // these instead of empty strings, in which its next texts would grow in the frame.
    _shared->spare.reserve(kSpareBuffers);
    while (_shared->spare.size() < kSpareBuffers) {
        _shared->spare.emplace_back();
        _shared->spare.back().reserve(kBufferRoom);
    }
    _thread = std::make_unique<std::thread>(RunWrites, std::ref(*_shared));
    _syncThread = std::make_unique<std::thread>(RunSyncs, std::ref(*_shared));
    _removeThread = std::make_unique<std::thread>(RunRemovals, std::ref(*_shared));
}

bool SaveDiskWorker::Under(const std::string& path, const std::string& prefix) {
    return path.starts_with(prefix);
}

// The threads are woken once the lock is let go: on a core shared with the caller, one woken
// under it would run at once only to wait for the lock, and switch back and forth twice more.

std::uint64_t SaveDiskWorker::Write(const std::string& path, std::string bytes, bool wake) {
    return Queue(std::make_shared<const std::string>(path), bytes, wake);
}

std::uint64_t SaveDiskWorker::Write(Path path, std::string& bytes, bool wake) {
    return Queue(std::move(path), bytes, wake);
}

std::uint64_t SaveDiskWorker::Queue(Path path, std::string& bytes, bool wake) {
    Start();
    {
        std::lock_guard lock(_shared->mutex);
        for (Job& job : _shared->jobs) {
            if (*job.path == *path) {
                job.bytes.swap(bytes);
                bytes.clear();
                return job.serial;
            }
        }
        _shared->jobs.push_back(Job{++_serial, std::move(path), std::move(bytes)});
        bytes.clear();
        if (!_shared->spare.empty()) {
            bytes.swap(_shared->spare.back());
            _shared->spare.pop_back();
        }
    }
    if (wake) _shared->wake.notify_one();
    return _serial;
}

void SaveDiskWorker::WakeWriter() {
    if (_thread) _shared->wake.notify_one();
}

void SaveDiskWorker::RequestSync() {
    Start();
    bool removals = false;
    {
        std::lock_guard lock(_shared->mutex);
        ++_shared->syncsAsked;
        _shared->syncAfter = _serial;
        removals = !_shared->removals.empty();
    }
    _shared->syncWake.notify_one();
    // The old copies left so far go with the flush (at most one a second), not one wake per write.
    if (removals) _shared->removeWake.notify_one();
}

void SaveDiskWorker::RemoveLater(std::string path) {
    Start();
    {
        std::lock_guard lock(_shared->mutex);
        _shared->removals.push_back(std::move(path));
    }
    _shared->removeWake.notify_one();
}

void SaveDiskWorker::WaitIdle() {
    if (!_thread) return;
    Start();
    std::unique_lock lock(_shared->mutex);
    ++_shared->idleWaiters;
    // Woken only for something to remove: a caller that waits every frame (a test's clock) must not
    // cost a switch to the removing thread each time.
    if (!_shared->removals.empty()) _shared->removeWake.notify_one();
    _shared->done.wait(lock, [this] {
        return _shared->jobs.empty() && !_shared->running.path && _shared->syncsDone == _shared->syncsAsked &&
               _shared->removals.empty() && !_shared->removing;
    });
    --_shared->idleWaiters;
}

void SaveDiskWorker::WaitDone(std::uint64_t serial) {
    if (!_thread) return;
    Start();
    std::unique_lock lock(_shared->mutex);
    _shared->done.wait(lock, [this, serial] { return _shared->finished >= serial; });
}

void SaveDiskWorker::Settle(const std::string& prefix, bool drop) {
    if (!_thread) return;
    Start();
    std::unique_lock lock(_shared->mutex);
    if (drop) {
        std::erase_if(_shared->jobs, [&prefix](const Job& job) { return Under(*job.path, prefix); });
        std::erase_if(_shared->unsynced, [&prefix](const std::string& p) { return Under(p, prefix); });
        // A flush may be waiting for a write just dropped.
        _shared->done.notify_all();
    }
    _shared->done.wait(lock, [this, &prefix] {
        return (!_shared->running.path || !Under(*_shared->running.path, prefix)) &&
               std::none_of(_shared->jobs.begin(), _shared->jobs.end(),
                            [&prefix](const Job& job) { return Under(*job.path, prefix); });
    });
}

std::optional<std::string> SaveDiskWorker::Queued(const std::string& path) {
    if (!_thread) return std::nullopt;
    Start();
    std::lock_guard lock(_shared->mutex);
    for (const Job& job : _shared->jobs) {
        if (*job.path == path) return job.bytes;
    }
    // Not waited for: a write on its way is what the file holds once it is done.
    if (_shared->running.path && *_shared->running.path == path) return _shared->running.bytes;
    return std::nullopt;
}

std::vector<SaveDiskWorker::Result>& SaveDiskWorker::TakeResults() {
    // The taken list's room goes back to the worker, so that neither side allocates for it again.
    _taken.clear();
    if (!_thread) return _taken;
    Start();
    // Checked every frame: no lock while the writer has added nothing (what it adds meanwhile is
    // taken at the next call; a wait for the writer takes its lock and sees all of it).
    if (!_shared->hasResults.load(std::memory_order_acquire)) return _taken;
    std::lock_guard lock(_shared->mutex);
    _taken.swap(_shared->results);
    _shared->hasResults.store(false, std::memory_order_relaxed);
    return _taken;
}

std::uint64_t SaveDiskWorker::syncCount() {
    if (!_thread) return 0;
    Start();
    std::lock_guard lock(_shared->mutex);
    return _shared->filesSynced;
}

void SaveDiskWorker::RunWrites(Shared& s) {
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&s] { return s.stop || !s.jobs.empty(); });
        if (s.jobs.empty()) {
            // Stopped, and everything handed over is written.
            s.writerGone = true;
            s.removeWake.notify_one();
            return;
        }
        s.running = std::move(s.jobs.front());
        s.jobs.erase(s.jobs.begin());
        const Job& job = s.running;
        lock.unlock();
        std::string error;
        std::filesystem::path replaced;
        try {
            SaveFileDisk::WriteAtomic(*job.path, job.bytes, false, &replaced);
        } catch (const SaveFileError& e) {
            error = e.what();
        } catch (const std::exception& e) {
            error = "cannot write save file \"" + *job.path + "\": " + e.what();
        }
        lock.lock();
        if (error.empty()) s.unsynced.insert(*job.path);
        if (!replaced.empty()) s.removals.push_back(replaced.string());
        const std::uint64_t serial = job.serial;
        s.results.push_back(Result{serial, std::move(s.running.path), std::move(error)});
        s.hasResults.store(true, std::memory_order_release);
        if (s.spare.size() < kSpareBuffers) {
            s.running.bytes.clear();
            // A caller's first texts come in strings of their own size: what goes back has the
            // room of the others, grown here rather than in the caller's frame.
            s.running.bytes.reserve(kBufferRoom);
            s.spare.push_back(std::move(s.running.bytes));
        }
        s.running = Job{};
        s.finished = std::max(s.finished, serial);
        // Nothing needs the old copies gone soon: they wait for the next flush, a pile of them or
        // someone waiting for the worker, and then go in one wake of the removing thread, which
        // costs the core it shares with the frames less than one for each write. While a flush
        // runs they go at once, beside its waits for the device.
        const bool batchDone =
            s.jobs.empty() && !s.removals.empty() &&
            (s.removals.size() >= kRemovalBatch || s.idleWaiters > 0 || s.syncsDone != s.syncsAsked);
        lock.unlock();
        s.done.notify_all();
        if (batchDone) s.removeWake.notify_one();
        lock.lock();
    }
}

void SaveDiskWorker::RunSyncs(Shared& s) {
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.syncWake.wait(lock, [&s] { return s.stop || s.syncsDone != s.syncsAsked; });
        if (s.syncsDone == s.syncsAsked) return;  // stopped with no flush outstanding
        const std::uint64_t target = s.syncsAsked;
        const std::uint64_t after = s.syncAfter;
        // The writes handed over before the request first (jobs run in the order of their
        // serials; one dropped with its folder is no longer waited for).
        s.done.wait(lock, [&s, after] {
            return (!s.running.path || s.running.serial > after) &&
                   (s.jobs.empty() || s.jobs.front().serial > after);
        });
        const std::vector<std::string> files(s.unsynced.begin(), s.unsynced.end());
        s.unsynced.clear();
        lock.unlock();
        // With each folder once: it makes the renames in it durable.
        SaveFileDisk::SyncTogether(files, [&s](std::size_t n, const std::function<void(std::size_t)>& each) {
            RunParallel(s.helpers, n, each);
        });
        lock.lock();
        s.filesSynced += files.size();
        s.syncsDone = target;
        lock.unlock();
        s.done.notify_all();
        lock.lock();
    }
}

void SaveDiskWorker::RunParallel(Helpers& h, std::size_t n, const std::function<void(std::size_t)>& each) {
    const std::size_t wanted = std::min(n, kSyncThreads) - std::min<std::size_t>(n, 1);
    std::unique_lock lock(h.mutex);
    h.each = &each;
    h.count = n;
    h.next = 0;
    h.joined = 0;
    h.wanted = std::min(wanted, h.threads.size());
    const std::size_t kept = h.wanted;
    lock.unlock();
    for (std::size_t i = 0; i < kept; ++i) h.wake.notify_one();
    // More than ever before: each new helper joins as soon as it runs, not once all are made.
    while (h.threads.size() < wanted) {
        lock.lock();
        try {
            h.threads.emplace_back(RunHelper, std::ref(h));
            ++h.wanted;
        } catch (const std::system_error&) {
            lock.unlock();
            break;  // fewer helpers: the others do the rest
        }
        lock.unlock();
    }
    for (std::size_t i = h.next.fetch_add(1); i < n; i = h.next.fetch_add(1)) each(i);
    lock.lock();
    // Every helper asked has taken part, so that none comes to this batch once it is gone.
    h.done.wait(lock, [&h] { return h.joined == h.wanted && h.active == 0; });
    h.wanted = 0;
    h.each = nullptr;
}

void SaveDiskWorker::RunHelper(Helpers& h) {
    std::unique_lock lock(h.mutex);
    for (;;) {
        h.wake.wait(lock, [&h] { return h.stop || h.joined < h.wanted; });
        if (h.stop) return;
        ++h.joined;
        ++h.active;
        const std::function<void(std::size_t)>& each = *h.each;
        const std::size_t n = h.count;
        lock.unlock();
        for (std::size_t i = h.next.fetch_add(1); i < n; i = h.next.fetch_add(1)) each(i);
        lock.lock();
        --h.active;
        if (h.joined == h.wanted && h.active == 0) h.done.notify_all();
    }
}

void SaveDiskWorker::RunRemovals(Shared& s) {
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.removeWake.wait(lock, [&s] { return !s.removals.empty() || (s.stop && s.writerGone); });
        if (s.removals.empty()) return;  // stopped, and nothing is left to remove
        const std::string path = std::move(s.removals.front());
        s.removals.pop_front();
        s.removing = true;
        lock.unlock();
        SaveFileDisk::Remove(path);
        lock.lock();
        // The next removal, if any, goes at once; waiters only care once none is left.
        s.removing = false;
        if (!s.removals.empty()) continue;
        lock.unlock();
        s.done.notify_all();
        lock.lock();
    }
}

}  // namespace Platform
