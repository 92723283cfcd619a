#pragma once

#include <filesystem>

#include "Platform/Saves/SaveFileError.h"

namespace Platform {

// Raised when another running game (another process, or another lock in this one) holds the data
// folder.
class DataFolderInUse : public SaveFileError {
public:
    using SaveFileError::SaveFileError;
};

// Holds the advisory lock of a data folder for its lifetime (flock on kFileName inside it), so that
// one running game at a time reads and writes its save files. The lock goes with the process, so
// a killed game never leaves its folder locked.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "data.lock";

    // Takes the lock, without waiting. Throws DataFolderInUse when it is held, SaveFileError when
    // the lock file cannot be opened.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& folder() const { return _folder; }

private:
    std::filesystem::path _folder;
    int _fd = -1;
};

}  // namespace Platform
