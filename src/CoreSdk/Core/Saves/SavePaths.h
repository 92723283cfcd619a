#pragma once

#include <string>

namespace Marvek::Core::Utilities {

// The layout of the save files, relative to the persistent data folder. Folder names end in "/".
class SavePaths {
public:
    SavePaths() = delete;

    static const std::string& defaultPath();  // "Saves/"

    static const std::string& appFolder();
    static const std::string& appDefaultFile();
    static const std::string& appAnalyticsFile();
    static const std::string& gameFolder();
    static const std::string& gameDefaultFile();
    static const std::string& crossLevelFolder();
    static const std::string& crossLevelDefaultFile();

    // A level's folder, "Saves/" + levelId + "/". The level reload deletes it with everything in
    // it, and the id also names a file at the data folder's top, so a level id is refused with
    // std::invalid_argument when it is empty, holds a path separator or "..", is ".", names one
    // of the shared folders (App, Game, Map, CrossLevel) or something the data folder holds at
    // its top ("data.lock", "Saves", the save library's default file), or has the shape of a
    // save writer's temporary or moved-aside file. Names compare in any letter case, as a
    // phone's file system may.
    static std::string GetLevelFolder(const std::string& levelId);
    static std::string GetLevelFile(const std::string& levelId, const std::string& fileName);
    static std::string GetLevelDefaultFile(const std::string& levelId);

    // Throws std::invalid_argument for a level id the level builders refuse.
    static void CheckLevelId(const std::string& levelId);
    // A file inside some level's folder ("Saves/<level id>/..."), as opposed to the shared
    // folders, the files directly in "Saves/" and everything outside it.
    static bool IsInLevelFolder(const std::string& path);
};

}  // namespace Marvek::Core::Utilities
