#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Reading and writing whole save files. Failures of the file system raise SaveFileError.
namespace Platform::SaveFileDisk {

enum class ReadStatus {
    Missing,      // no file at the path
    Read,         // parsed
    Quarantined,  // damaged: moved aside and reported, reads as empty
};

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    nlohmann::json values = nlohmann::json::object();
    // Damaged values left out of `values` (a repeated key, see SaveFileFormat.h), for the caller
    // to report.
    std::vector<std::string> repeatedKeys;
};

// Reads the values of a save file (through a symbolic link, its target's). A file that is not a valid save
// file is renamed with a
// ".corrupt" suffix (never deleted, never overwritten) and reported once on stderr. Anything at
// the path that is not a regular file (a folder, a FIFO) raises SaveFileError.
ReadResult Read(const std::filesystem::path& path);

// Moves aside, as Read moves a damaged file, whatever stands at `path` that is not a regular file
// (a folder, a FIFO, a socket), and reports it. Answers where it went, or an empty path when
// nothing had to move.
std::filesystem::path MoveAsideIfNotAFile(const std::filesystem::path& path);

// Copies the file at `path` beside it under the next free ".corrupt" name, leaving it in place,
// and answers the copy's path (empty when there is no regular file to copy).
std::filesystem::path CopyAside(const std::filesystem::path& path);

// Replaces the file at `path` with `bytes` so that it is at any moment either the old or the
// new file: writes a temporary file beside it, renames it over the old one. With `sync` the
// temporary file is flushed to the device before the rename and the folder after it; without,
// a killed process still leaves the old or the new file, only a power loss may not. Creates
// missing folders. A symbolic link at `path` stays: the file it leads to is replaced, the same
// way, in that file's own folder, which must exist. With `replaced`, the old file is not freed
// here: the two names swap, and `replaced` names the temporary file that now holds the old
// content, for the caller to remove (empty when there was no old file). Freeing a file's blocks
// can wait long for a busy device (a discard queued behind its writes), so the caller can do it
// where nothing waits for it.
void WriteAtomic(const std::filesystem::path& path, std::string_view bytes, bool sync = true,
                 std::filesystem::path* replaced = nullptr);

// Moves a folder aside under a temporary name beside it (as TempPath names them), so that it is
// gone from `folder` at once and its files can be removed later, off the path of whoever waits.
// Answers the name it went to. Raises SaveFileError when it cannot be moved.
std::filesystem::path MoveAsideForRemoval(const std::filesystem::path& folder);
// Removes a file or a whole folder. Best effort: a temporary name left behind is the next
// process's RemoveStaleTemporaries'.
void Remove(const std::filesystem::path& path);

// Flushes a file already written, and its folder unless `folder` is false (a caller flushing
// many files of one folder flushes it once), to the device. Best effort: a file that is gone is
// no error. Answers the folder that holds the file (a link's target's).
std::filesystem::path Sync(const std::filesystem::path& path, bool folder = true);
// Runs each(0) .. each(n - 1) side by side, the caller's thread among those that run them, and
// returns once all are done.
using Parallel = std::function<void(std::size_t n, const std::function<void(std::size_t)>& each)>;
// Flushes many files already written, and the folders that hold them (links' targets'), each once,
// to the device together: the write-back of every file is started before the first is waited for,
// and files and folders are flushed side by side through `run`, so that the device gets them in one go and
// their waits overlap rather than add up. Best effort, as Sync.
void SyncTogether(const std::vector<std::string>& files, const Parallel& run);
// Flushes a folder to the device, making the renames in it durable. Best effort.
void SyncFolder(const std::filesystem::path& folder);

// Flushes to the device (fsync) made by the calling thread so far: for tests that keep the main
// thread off the disk.
std::uint64_t SyncsOnThisThread();

// Removes the temporary files that stores of other processes left under `folder` when they were
// killed mid-write (regular files named as TempPath names them, with another process id), and
// the folders they had moved aside for removal (named the same way). Only for a folder this
// process holds (see DataFolderLock). Answers how many went.
std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder);

// Whether a file name (no folder) has the shape of the names this writer gives its own files
// beside a save file: a temporary file ("<name>.tmp.<pid>.<n>") or one moved aside
// ("<name>.corrupt", "<name>.<n>.corrupt"). Letter case is ignored, as some file systems do.
bool IsWriterName(std::string_view name);

// The temporary file the next WriteAtomic of `path` tries first: unique to this process (its id
// and a counter), so that two processes never write one temporary file.
std::filesystem::path TempPath(const std::filesystem::path& path);

}  // namespace Platform::SaveFileDisk
