#include "Platform/Saves/SaveDiskWorker.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <utility>

#include "Platform/Saves/SaveFileDisk.h"
#include "Platform/Saves/SaveFileError.h"

namespace Platform {

namespace {
// Counts the forks this process came out of, so that a worker can tell that its thread stayed
// behind in the parent without a system call on every use.
std::atomic<unsigned> g_forks{0};
const int g_forksCounted = ::pthread_atfork(nullptr, nullptr, [] { g_forks.fetch_add(1); });
}  // namespace

SaveDiskWorker::~SaveDiskWorker() {
    if (!_thread) return;
    if (_owner != g_forks.load(std::memory_order_relaxed)) {
        // A forked copy: the thread and whatever it held belong to the parent.
        (void)_thread.release();
        (void)_shared.release();
        return;
    }
    RequestSync();
    {
        std::lock_guard lock(_shared->mutex);
        _shared->stop = true;
    }
    _shared->wake.notify_all();
    _thread->join();
}

void SaveDiskWorker::Start() {
    (void)g_forksCounted;
    const unsigned self = g_forks.load(std::memory_order_relaxed);
    if (_thread && _owner == self) return;
    if (_thread) {
        // Forked: the thread does not exist here and the lock may be held by it for good. The
        // queued writes are the parent's to do.
        (void)_thread.release();
        (void)_shared.release();
        _shared = std::make_unique<Shared>();
        _shared->finished = _serial;
    }
    _owner = self;
    _thread = std::make_unique<std::thread>(Run, std::ref(*_shared));
}

bool SaveDiskWorker::Under(const std::string& path, const std::string& prefix) {
    return path.starts_with(prefix);
}

std::uint64_t SaveDiskWorker::Write(const std::string& path, std::string bytes) {
    Start();
    std::lock_guard lock(_shared->mutex);
    for (Job& job : _shared->jobs) {
        if (job.path == path) {
            job.bytes = std::move(bytes);
            return job.serial;
        }
    }
    _shared->jobs.push_back(Job{++_serial, path, std::move(bytes)});
    _shared->wake.notify_one();
    return _serial;
}

void SaveDiskWorker::RequestSync() {
    Start();
    std::lock_guard lock(_shared->mutex);
    ++_shared->syncsAsked;
    _shared->wake.notify_one();
}

void SaveDiskWorker::WaitIdle() {
    if (!_thread) return;
    Start();
    std::unique_lock lock(_shared->mutex);
    _shared->done.wait(lock, [this] {
        return _shared->jobs.empty() && _shared->running.empty() && _shared->syncsDone == _shared->syncsAsked;
    });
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
        auto& jobs = _shared->jobs;
        for (auto it = jobs.begin(); it != jobs.end();) {
            if (Under(it->path, prefix)) {
                it = jobs.erase(it);
            } else {
                ++it;
            }
        }
        std::erase_if(_shared->unsynced, [&prefix](const std::string& p) { return Under(p, prefix); });
    }
    _shared->done.wait(lock, [this, &prefix] {
        return !Under(_shared->running, prefix) &&
               std::none_of(_shared->jobs.begin(), _shared->jobs.end(),
                            [&prefix](const Job& job) { return Under(job.path, prefix); });
    });
}

std::optional<std::string> SaveDiskWorker::Queued(const std::string& path) {
    if (!_thread) return std::nullopt;
    Start();
    std::unique_lock lock(_shared->mutex);
    for (const Job& job : _shared->jobs) {
        if (job.path == path) return job.bytes;
    }
    _shared->done.wait(lock, [this, &path] { return _shared->running != path; });
    return std::nullopt;
}

std::vector<SaveDiskWorker::Result> SaveDiskWorker::TakeResults() {
    if (!_thread) return {};
    Start();
    std::lock_guard lock(_shared->mutex);
    std::vector<Result> results;
    results.swap(_shared->results);
    return results;
}

std::uint64_t SaveDiskWorker::syncCount() {
    if (!_thread) return 0;
    Start();
    std::lock_guard lock(_shared->mutex);
    return _shared->filesSynced;
}

void SaveDiskWorker::Run(Shared& s) {
    std::unique_lock lock(s.mutex);
    std::vector<std::string> toSync;
    std::uint64_t syncTarget = 0;
    for (;;) {
        s.wake.wait(lock, [&s, &toSync] {
            return s.stop || !s.jobs.empty() || !toSync.empty() || s.syncsDone != s.syncsAsked;
        });
        // Writes go first, also in the middle of a flush to the device, so that a wait for one
        // is never longer than a single file's flush.
        if (!s.jobs.empty()) {
            Job job = std::move(s.jobs.front());
            s.jobs.pop_front();
            s.running = job.path;
            lock.unlock();
            std::string error;
            try {
                SaveFileDisk::WriteAtomic(job.path, job.bytes, false);
            } catch (const SaveFileError& e) {
                error = e.what();
            } catch (const std::exception& e) {
                error = "cannot write save file \"" + job.path + "\": " + e.what();
            }
            lock.lock();
            if (error.empty()) s.unsynced.insert(job.path);
            s.results.push_back(Result{job.serial, std::move(job.path), std::move(error)});
            s.running.clear();
            s.finished = std::max(s.finished, job.serial);
            s.done.notify_all();
            continue;
        }
        if (toSync.empty() && s.syncsDone != s.syncsAsked) {
            syncTarget = s.syncsAsked;
            toSync.assign(s.unsynced.begin(), s.unsynced.end());
            s.unsynced.clear();
            if (toSync.empty()) {
                s.syncsDone = syncTarget;
                s.done.notify_all();
                continue;
            }
        }
        if (!toSync.empty()) {
            const std::string path = std::move(toSync.back());
            toSync.pop_back();
            lock.unlock();
            // Each folder once, after its files: it makes the renames in it durable.
            const std::string folder = SaveFileDisk::Sync(path, false).string();
            std::set<std::string> folders;
            if (!folder.empty()) s.folders.insert(folder);  // only this thread touches it
            if (toSync.empty()) folders.swap(s.folders);
            for (const std::string& f : folders) SaveFileDisk::SyncFolder(f);
            lock.lock();
            ++s.filesSynced;
            if (toSync.empty()) {
                s.syncsDone = syncTarget;
                s.done.notify_all();
            }
            continue;
        }
        if (s.stop) return;
    }
}

}  // namespace Platform
