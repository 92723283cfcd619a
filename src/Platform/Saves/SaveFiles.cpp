#include "Platform/Saves/SaveFiles.h"

#include <cmath>
#include <map>
#include <system_error>

#include "Platform/Core/Engine.h"
#include "Platform/Saves/SaveFileDisk.h"
#include "Platform/Saves/SaveFileFormat.h"

namespace Platform {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct State {
    fs::path dataPath;
    std::string defaultFile = "SaveFile.save";
    // Keyed by the file's normalised full path, so that copies of different data folders
    // (one per test engine, say) never mix.
    std::map<std::string, Json> copies;
};

State& state() {
    static State s;
    return s;
}

std::string Quoted(const std::string& p) {
    return "\"" + p + "\"";
}

// Checks a path given by a caller and returns it normalised; `folder` allows a trailing "/".
fs::path Relative(const std::string& p, bool folder) {
    if (p.empty()) throw SaveFileError("save path is empty");
    if (p.find('\0') != std::string::npos)
        throw SaveFileError("save path " + Quoted(p) + " contains a NUL character");
    const fs::path rel(p);
    if (rel.has_root_path()) {
        throw SaveFileError("save path " + Quoted(p) +
                            " is absolute; save paths are relative to the data folder");
    }
    for (const fs::path& part : rel) {
        if (part == "..") throw SaveFileError("save path " + Quoted(p) + " leaves the data folder (\"..\")");
    }
    fs::path norm = rel.lexically_normal();
    if (!norm.has_filename() && folder) norm = norm.parent_path();
    if (norm.empty() || norm == ".")
        throw SaveFileError("save path " + Quoted(p) + " names the data folder itself");
    if (!norm.has_filename()) throw SaveFileError("save path " + Quoted(p) + " names a folder, not a file");
    return norm;
}

fs::path Full(const std::string& p, bool folder) {
    return (SaveFiles::dataPath() / Relative(p, folder)).lexically_normal();
}

std::string CopyKey(const std::string& file) {
    return Full(file, false).string();
}

bool HasNonFinite(const Json& j) {
    if (j.is_number_float()) return !std::isfinite(j.get<double>());
    if (j.is_structured()) {
        for (const Json& child : j) {
            if (HasNonFinite(child)) return true;
        }
    }
    return false;
}

// Refuses what could not be written back faithfully, before it reaches a copy or a file.
void CheckEntry(const std::string& key, const Json& entry, const std::string& file) {
    const std::string where = "key " + Quoted(key) + " of save file " + Quoted(file);
    if (HasNonFinite(entry)) throw SaveFileError("cannot save a non-finite number under " + where);
    try {
        (void)Json(key).dump();
        (void)entry.dump();
    } catch (const Json::exception& e) {
        throw SaveFileError("cannot save " + where + ": " + e.what());
    }
}

}  // namespace

// ---- Settings ----

fs::path SaveFiles::dataPath() {
    if (!state().dataPath.empty()) return state().dataPath;
    if (Engine::HasCurrent() && !Engine::Current().persistentDataPath().empty()) {
        return Engine::Current().persistentDataPath();
    }
    throw SaveFileError("save files have no data folder: set SaveFiles::dataPath or run an engine");
}

void SaveFiles::dataPath(fs::path path) {
    state().dataPath = std::move(path);
}

const std::string& SaveFiles::defaultFile() {
    return state().defaultFile;
}

void SaveFiles::defaultFile(std::string file) {
    (void)Relative(file, false);
    state().defaultFile = std::move(file);
}

fs::path SaveFiles::FullPath(const std::string& file) {
    return Full(file, false);
}

// ---- In-memory copies ----

void SaveFiles::Prime(const std::string& file) {
    const fs::path full = Full(file, false);
    SaveFileDisk::ReadResult read = SaveFileDisk::Read(full);
    if (read.status == SaveFileDisk::ReadStatus::Missing) return;
    state().copies[full.string()] = std::move(read.values);
}

bool SaveFiles::HasCopy(const std::string& file) {
    return state().copies.count(CopyKey(file)) != 0;
}

const Json* SaveFiles::CopyEntry(const std::string& key, const std::string& file) {
    const auto copy = state().copies.find(CopyKey(file));
    if (copy == state().copies.end()) return nullptr;
    const auto entry = copy->second.find(key);
    return entry == copy->second.end() ? nullptr : &*entry;
}

void SaveFiles::PutCopyEntry(const std::string& key, Json entry, const std::string& file) {
    const std::string copyKey = CopyKey(file);
    CheckEntry(key, entry, file);
    auto [copy, made] = state().copies.try_emplace(copyKey, Json::object());
    copy->second[key] = std::move(entry);
}

bool SaveFiles::HasKey(const std::string& key, const std::string& file) {
    return CopyEntry(key, file) != nullptr;
}

void SaveFiles::DeleteKey(const std::string& key, const std::string& file) {
    const auto copy = state().copies.find(CopyKey(file));
    if (copy != state().copies.end()) copy->second.erase(key);
}

std::vector<std::string> SaveFiles::Keys(const std::string& file) {
    std::vector<std::string> keys;
    const auto copy = state().copies.find(CopyKey(file));
    if (copy == state().copies.end()) return keys;
    for (const auto& [key, entry] : copy->second.items()) keys.push_back(key);
    return keys;
}

void SaveFiles::Store(const std::string& file) {
    const fs::path full = Full(file, false);
    const auto copy = state().copies.find(full.string());
    if (copy == state().copies.end()) return;
    SaveFileDisk::WriteAtomic(full, SaveFileFormat::Serialize(copy->second));
}

void SaveFiles::Drop(const std::string& file) {
    state().copies.erase(CopyKey(file));
}

void SaveFiles::DropAll() {
    state().copies.clear();
}

// ---- On disk ----

bool SaveFiles::Exists(const std::string& file) {
    std::error_code ec;
    return fs::is_regular_file(Full(file, false), ec);
}

std::optional<Json> SaveFiles::DiskEntry(const std::string& key, const std::string& file) {
    SaveFileDisk::ReadResult read = SaveFileDisk::Read(Full(file, false));
    const auto entry = read.values.find(key);
    if (entry == read.values.end()) return std::nullopt;
    return std::move(*entry);
}

void SaveFiles::PutDiskEntry(const std::string& key, Json entry, const std::string& file) {
    const fs::path full = Full(file, false);
    CheckEntry(key, entry, file);
    SaveFileDisk::ReadResult read = SaveFileDisk::Read(full);
    read.values[key] = std::move(entry);
    SaveFileDisk::WriteAtomic(full, SaveFileFormat::Serialize(read.values));
}

bool SaveFiles::HasKeyDirect(const std::string& key, const std::string& file) {
    return SaveFileDisk::Read(Full(file, false)).values.contains(key);
}

void SaveFiles::DeleteKeyDirect(const std::string& key, const std::string& file) {
    const fs::path full = Full(file, false);
    SaveFileDisk::ReadResult read = SaveFileDisk::Read(full);
    if (read.values.erase(key) == 0) return;
    SaveFileDisk::WriteAtomic(full, SaveFileFormat::Serialize(read.values));
}

void SaveFiles::DeleteFolder(const std::string& folder) {
    const fs::path full = Full(folder, true);
    std::error_code ec;
    const fs::file_status st = fs::status(full, ec);
    if (st.type() != fs::file_type::not_found) {
        if (ec)
            throw SaveFileError("cannot inspect save folder " + Quoted(full.string()) + ": " + ec.message());
        if (!fs::is_directory(st))
            throw SaveFileError("save folder " + Quoted(full.string()) + " is not a folder");
        fs::remove_all(full, ec);
        if (ec)
            throw SaveFileError("cannot delete save folder " + Quoted(full.string()) + ": " + ec.message());
    }
    const std::string prefix = (full / "").string();
    auto& copies = state().copies;
    for (auto it = copies.lower_bound(prefix); it != copies.end() && it->first.starts_with(prefix);) {
        it = copies.erase(it);
    }
}

}  // namespace Platform
