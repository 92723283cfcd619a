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
    // it, so a level id that is empty, holds a path separator or "..", is "." or names one of the
    // shared folders (App, Game, Map, CrossLevel; in any letter case) is refused with
    // std::invalid_argument: it would name another folder or the whole save folder.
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
