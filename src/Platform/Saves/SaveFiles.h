#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Saves/SaveFileError.h"
#include "Platform/Saves/SaveValue.h"

namespace Platform {

// Files of typed values by string key, under the persistent data folder.
//
// Each file may have an in-memory copy. Load, Save, HasKey, DeleteKey and Keys work on the copy
// only; Prime reads the copy from disk and Store writes it back. The *Direct operations read and
// write the file on disk and leave any copy alone.
//
// Values: bool, integers ("int"), float and double ("float"), std::string, std::vector<std::string>
// ("strings") and records: any other type with nlohmann-json to_json / from_json. A value stored
// under another type than the one asked for, or one the asked type cannot hold, reads as missing
// (the default). The text format is described in SaveFileFormat.h.
//
// Paths are relative to dataPath(); an empty or absolute path or one with a ".." part is refused
// with SaveFileError. A damaged file is moved aside with a ".corrupt" suffix, reported once on
// stderr and read as empty. Main thread only.
class SaveFiles {
public:
    using Json = nlohmann::json;

    // ---- Settings ----

    // The folder every path is relative to: the one set here, else the current engine's
    // persistentDataPath(). Raises SaveFileError when neither exists.
    static std::filesystem::path dataPath();
    // An empty path follows the current engine again.
    static void dataPath(std::filesystem::path path);
    // The file used when a call names none; initially "SaveFile.save".
    static const std::string& defaultFile();
    static void defaultFile(std::string file);
    // Where `file` lies: dataPath() joined with the checked, normalised path.
    static std::filesystem::path FullPath(const std::string& file);

    // ---- In-memory copies ----

    // Replaces the copy with the file on disk. A file not on disk changes nothing (a file without
    // a copy keeps none); a damaged file gives an empty copy.
    static void Prime(const std::string& file = defaultFile());
    static bool HasCopy(const std::string& file = defaultFile());
    // The value under `key` in the copy; `defaultValue` when there is no copy, no such key, or
    // the key holds another type.
    template <class T>
    static T Load(const std::string& key, const T& defaultValue, const std::string& file = defaultFile());
    // Puts a snapshot of `value` under `key` in the copy, making the copy when there is none.
    // Non-finite numbers and text that is not UTF-8 are refused with SaveFileError.
    template <class T>
    static void Save(const std::string& key, const T& value, const std::string& file = defaultFile());
    static bool HasKey(const std::string& key, const std::string& file = defaultFile());
    static void DeleteKey(const std::string& key, const std::string& file = defaultFile());
    // The keys of the copy, sorted; empty without a copy.
    static std::vector<std::string> Keys(const std::string& file = defaultFile());
    // Writes the whole copy to disk atomically, replacing the file. Without a copy nothing is
    // written (the file on disk is kept as it is).
    static void Store(const std::string& file = defaultFile());
    // Forgets the copy; the file on disk stays.
    static void Drop(const std::string& file = defaultFile());
    static void DropAll();

    // ---- On disk, without a copy ----

    static bool Exists(const std::string& file = defaultFile());
    template <class T>
    static T LoadDirect(const std::string& key, const T& defaultValue,
                        const std::string& file = defaultFile());
    // Reads the file, sets the key and writes the file back atomically.
    template <class T>
    static void SaveDirect(const std::string& key, const T& value, const std::string& file = defaultFile());
    static bool HasKeyDirect(const std::string& key, const std::string& file = defaultFile());
    static void DeleteKeyDirect(const std::string& key, const std::string& file = defaultFile());
    // Deletes a folder with everything in it, and drops the copies of the files in it so that a
    // later Store cannot bring them back. A missing folder is no error; a path that names a file
    // is refused.
    static void DeleteFolder(const std::string& folder);

private:
    static const Json* CopyEntry(const std::string& key, const std::string& file);
    static void PutCopyEntry(const std::string& key, Json entry, const std::string& file);
    static std::optional<Json> DiskEntry(const std::string& key, const std::string& file);
    static void PutDiskEntry(const std::string& key, Json entry, const std::string& file);
};

template <class T>
T SaveFiles::Load(const std::string& key, const T& defaultValue, const std::string& file) {
    const Json* entry = CopyEntry(key, file);
    if (!entry) return defaultValue;
    std::optional<T> value = SaveValue::Decode<T>(*entry);
    return value ? std::move(*value) : defaultValue;
}

template <class T>
void SaveFiles::Save(const std::string& key, const T& value, const std::string& file) {
    PutCopyEntry(key, SaveValue::Encode(value), file);
}

template <class T>
T SaveFiles::LoadDirect(const std::string& key, const T& defaultValue, const std::string& file) {
    const std::optional<Json> entry = DiskEntry(key, file);
    if (!entry) return defaultValue;
    std::optional<T> value = SaveValue::Decode<T>(*entry);
    return value ? std::move(*value) : defaultValue;
}

template <class T>
void SaveFiles::SaveDirect(const std::string& key, const T& value, const std::string& file) {
    PutDiskEntry(key, SaveValue::Encode(value), file);
}

}  // namespace Platform
