/*
 * Builds the save files' relative paths and decides which level ids may become folder names. Each
 * fixed path is a function-local static assembled from its parent folder's function at the first
 * call, so static objects in other source files can ask for one during start-up. Both level file
 * builders go through GetLevelFolder, which runs CheckLevelId before joining, so a refused id
 * throws before a path exists. IsInLevelFolder works from the other end, judging a finished path
 * by its parts against the same list of shared folders.
 */
#include "CoreSdk/Core/Saves/SavePaths.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "Platform/Saves/DataFolderLock.h"
#include "Platform/Saves/SaveFileDisk.h"
#include "Platform/Saves/SaveFiles.h"

namespace Marvek::Core::Utilities {

namespace {

// A folder shared between levels must be listed here. Otherwise a level id equal to its name
// passes CheckLevelId, and IsInLevelFolder takes its files for a level's.
constexpr std::array<std::string_view, 4> kSharedFolders = {"App", "Game", "Map", "CrossLevel"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters of b as a has. The
    // casts matter too: tolower is undefined for a negative char, which non-ASCII bytes can be.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsSharedFolder(std::string_view name) {
    return std::any_of(kSharedFolders.begin(), kSharedFolders.end(),
                       [name](std::string_view shared) { return EqualsIgnoringCase(name, shared); });
}

// What the data folder holds at its top besides the level files: the lock, the save folder and
// the save library's default file (its first part, when it lies in a folder).
bool IsTopLevelName(std::string_view name) {
    // Drops the trailing slash: of the six characters of "Saves/" the first five are kept, since a
    // level id never contains a separator.
    const std::string saves(SavePaths::defaultPath(), 0, SavePaths::defaultPath().size() - 1);
    const std::filesystem::path defaultFile(Platform::SaveFiles::defaultFile());
    // The begin iterator of a path without parts must not be dereferenced, hence the test. For a
    // default file such as "a/b.save" the first part is "a".
    const std::string defaultTop =
        defaultFile.begin() == defaultFile.end() ? "" : defaultFile.begin()->string();
    return EqualsIgnoringCase(name, Platform::DataFolderLock::kFileName) || EqualsIgnoringCase(name, saves) ||
           EqualsIgnoringCase(name, defaultTop);
}

[[noreturn]] void Refuse(const std::string& levelId, const std::string& why) {
    throw std::invalid_argument("level id \"" + levelId + "\" cannot name a level save folder: " + why);
}

}  // namespace

const std::string& SavePaths::defaultPath() {
    static const std::string path = "Saves/";
    return path;
}

const std::string& SavePaths::appFolder() {
    static const std::string path = defaultPath() + "App/";
    return path;
}

const std::string& SavePaths::appDefaultFile() {
    static const std::string path = appFolder() + "Default.save";
    return path;
}

const std::string& SavePaths::appAnalyticsFile() {
    static const std::string path = appFolder() + "Analytics.save";
    return path;
}

const std::string& SavePaths::gameFolder() {
    static const std::string path = defaultPath() + "Game/";
    return path;
}

const std::string& SavePaths::gameDefaultFile() {
    static const std::string path = gameFolder() + "Default.save";
    return path;
}

const std::string& SavePaths::crossLevelFolder() {
    static const std::string path = defaultPath() + "CrossLevel/";
    return path;
}

const std::string& SavePaths::crossLevelDefaultFile() {
    static const std::string path = crossLevelFolder() + "Default.save";
    return path;
}

// The tests run in order and the first that fails supplies the reason in the message.
void SavePaths::CheckLevelId(const std::string& levelId) {
    if (levelId.empty()) Refuse(levelId, "it is empty and would name the whole save folder");
    if (levelId.find_first_of("/\\") != std::string::npos) Refuse(levelId, "it contains a path separator");
    // A std::string can carry a NUL, but file calls that take C strings stop at it, so "a\0b"
    // would end up naming the folder "a".
    if (levelId.find('\0') != std::string::npos) Refuse(levelId, "it contains a NUL character");
    // Refused anywhere in the id, so "wave..2" fails as well as a plain "..".
    if (levelId.find("..") != std::string::npos) Refuse(levelId, "it contains \"..\"");
    if (levelId == ".") Refuse(levelId, "it names the save folder itself");
    if (IsSharedFolder(levelId)) Refuse(levelId, "it is the name of a shared save folder");
    // The id also names a file beside "Saves/" (the wave perk index).
    if (IsTopLevelName(levelId)) Refuse(levelId, "it is the name of a file or folder of the data folder");
    if (Platform::SaveFileDisk::IsWriterName(levelId))
        Refuse(levelId, "it has the shape of a save writer's temporary or moved-aside file");
}

std::string SavePaths::GetLevelFolder(const std::string& levelId) {
    CheckLevelId(levelId);
    return defaultPath() + levelId + "/";
}

std::string SavePaths::GetLevelFile(const std::string& levelId, const std::string& fileName) {
    return GetLevelFolder(levelId) + fileName;
}

std::string SavePaths::GetLevelDefaultFile(const std::string& levelId) {
    return GetLevelFolder(levelId) + "LevelDefault.save";
}

bool SavePaths::IsInLevelFolder(const std::string& path) {
    // Normalising resolves "." and ".." by text alone, without touching the disk:
    // "Saves/L1/../Game/x.save" becomes "Saves/Game/x.save" and is then rejected as shared.
    const std::filesystem::path norm = std::filesystem::path(path).lexically_normal();
    auto part = norm.begin();
    const std::string root(defaultPath(), 0, defaultPath().size() - 1);  // "Saves"
    if (part == norm.end() || *part != root) return false;
    if (++part == norm.end()) return false;
    const std::string folder = part->string();
    // Iterating a path that ends in a slash yields an empty last part, so "Saves/" arrives here
    // with an empty folder name.
    if (folder.empty() || folder == "." || folder == ".." || IsSharedFolder(folder)) return false;
    // The folder must hold something named: "Saves/<id>" alone is a file directly in "Saves/".
    return ++part != norm.end() && !part->empty();
}

}  // namespace Marvek::Core::Utilities
