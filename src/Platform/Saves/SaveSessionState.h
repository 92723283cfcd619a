#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Platform/Saves/SaveDiskWorker.h"
#include "Platform/Saves/SaveFiles.h"
#include "Platform/Saves/SaveSession.h"

namespace Platform {

class Engine;

// What one save session holds for SaveFiles (SaveFiles.cpp alone works on it).
struct SaveSession::State {
    std::filesystem::path dataPath;
    std::string defaultFile = "SaveFile.save";
    // Keyed by the file's normalised full path, so that copies of different data folders
    // (one per test engine, say) never mix.
    std::map<std::string, std::shared_ptr<SaveFileCopy>> copies;
    // Copies with a change the writer has not written yet, in the order they changed.
    std::vector<std::shared_ptr<SaveFileCopy>> pending;
    // Something was handed to the disk worker since its last flush to the device was asked for.
    bool unsynced = false;
    SaveFiles::Clock::time_point firstUnsynced{};  // when `unsynced` was last set
    SaveFiles::Clock::time_point lastSync{};
    std::function<SaveFiles::Clock::time_point()> clock;
    // Files whose latest write failed, and those already reported in the current failure.
    std::set<std::string> failed;
    // Files that refused a value: that change never reaches them, whatever is written later.
    std::set<std::string> refused;
    // Damaged values reported, as full path + '\n' + key.
    std::set<std::string> reportedValues;
    // The latest deletion of each folder deleted so far, by the folder's full path with a final
    // separator: one entry per folder, however often a level reload deletes it again.
    std::map<std::string, std::uint64_t> deletions;
    std::uint64_t deletionCount = 0;
    std::uint64_t writes = 0;
    // The last shape given to a copy; sessions start far apart, so that a slot remembered from a
    // copy of an earlier session never matches one of this session.
    std::uint64_t layouts = 0;
    const Engine* writerEngine = nullptr;
    // Where the writer's next text is made: it trades buffers with the disk worker at each
    // write, so that a steady writer allocates none.
    std::string text;
    // Full paths by the path a caller named (a file's, a folder's), worked out for the absolute
    // data folder `fullPathsBase`; forgotten when it changes, and all at once past a bound.
    static constexpr std::size_t kMaxFullPaths = 4096;
    std::string fullPathsBase;
    std::unordered_map<std::string, std::string> fullPaths[2];
    // With the data folder owned: the files (full paths) found missing on disk with nothing on its
    // way to them, until a write is handed over for one; all forgotten past a bound.
    static constexpr std::size_t kMaxMissing = 4096;
    bool folderOwned = false;
    std::unordered_set<std::string> missing;
    // Last, so that it is the first to go: it finishes its writes while the rest still stands.
    SaveDiskWorker writer;
};

}  // namespace Platform
