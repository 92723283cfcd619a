#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Saves/SaveFileError.h"
#include "Platform/Saves/SaveValue.h"

namespace Platform {

// The in-memory copy of one save file. Users that touch one file often (a save property) keep
// it to skip the path lookup of every call; it outlives a Drop, after which live() is false and
// the holder asks SaveFiles for the file's copy again.
class SaveFileCopy : public std::enable_shared_from_this<SaveFileCopy> {
public:
    using Json = nlohmann::json;
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit SaveFileCopy(std::string path) : _path(std::make_shared<const std::string>(std::move(path))) {
        Reshaped();
    }

    bool live() const { return _live; }
    // Changed since it was last written, waiting for the save writer.
    bool pending() const { return _pending; }
    // The file's full path.
    const std::string& path() const { return *_path; }

private:
    friend class SaveFiles;

    // Any change that may move entries gives the copy a new shape, unique among all copies (the
    // save session numbers them), so that remembered slots (SaveFileSlot) of the old one are never
    // used.
    void Reshaped();

    std::uint64_t _layout = 0;
    std::shared_ptr<const std::string> _path;  // shared with the writes handed to the disk worker
    Json _values = Json::object();
    bool _live = true;
    bool _pending = false;
    TimePoint _lastWrite{};  // by this copy; the epoch: never
};

// Where a flag or a number sits in a file's copy, remembered by a user that sets the same key
// often (a save property), so that the next set writes it in place without any lookup. Any
// change to the copy's shape makes it stale, and the next set finds the value again.
struct SaveFileSlot {
    nlohmann::json* value = nullptr;
    std::uint64_t layout = 0;
};

// Files of typed values by string key, under the persistent data folder.
//
// Each file may have an in-memory copy. Load, Save, HasKey, DeleteKey and Keys work on the copy
// only; Prime reads the copy from disk. Store writes it back at once; StoreLater leaves that to
// the save writer, which writes each changed file at the end of a frame, at most once per
// kWriteInterval of the machine's monotonic clock, and on Flush. The *Direct operations read and
// write the file on disk and leave any copy alone.
//
// Values: bool, integers ("int"), float and double ("float"), std::string, std::vector<std::string>
// ("strings") and records: any other type with nlohmann-json to_json / from_json. A value stored
// under another type than the one asked for, one the asked type cannot hold, or one under a
// key the file repeats, is damaged: the file is copied aside with a ".corrupt" suffix, that is
// reported once, and it reads as the default. The text format is described in SaveFileFormat.h.
//
// Paths are relative to dataPath(); an empty or absolute path or one with a ".." part is refused
// with SaveFileError. A damaged file is moved aside with a ".corrupt" suffix, reported once on
// stderr and read as empty.
//
// The state behind these functions belongs to the current SaveSession. They are called on one
// thread, the one that made the session; the disk work of the writer (writes, renames, flushes to
// the device) runs on the session's own thread, and a read of a file sees a write still on its
// way. Store and the *Direct writes wait until the file is on disk, not for its flush to the
// device, which comes with the writer's next one.
class SaveFiles {
public:
    using Json = nlohmann::json;
    using Clock = std::chrono::steady_clock;

    // A file changed again is written at most this often by the save writer.
    static constexpr std::chrono::milliseconds kWriteInterval{50};
    // The save writer flushes what it wrote to the device at most this often (and on Flush).
    static constexpr std::chrono::milliseconds kSyncInterval{1000};
    // A write waits this long for its flush, so that what is written soon after (a boot's files and
    // those of a quit that follows) joins the same flush instead of queueing behind one of its own;
    // with the frame that asks for it, the flush still comes within the second of the write.
    static constexpr std::chrono::milliseconds kSyncDelay{800};

    // ---- Settings ----

    // The folder every path is relative to: the one set here, else the current engine's
    // persistentDataPath(). Raises SaveFileError when neither exists.
    static std::filesystem::path dataPath();
    // An empty path follows the current engine again.
    static void dataPath(std::filesystem::path path);
    // The file used when a call names none; initially "SaveFile.save".
    static const std::string& defaultFile();
    static void defaultFile(std::string file);
    // Where `file` lies: dataPath(), made absolute against the working folder, joined with the
    // checked path and normalised lexically.
    static std::filesystem::path FullPath(const std::string& file);
    // The clock the save writer paces itself by; empty: the machine's monotonic clock. For tests.
    static void clock(std::function<Clock::time_point()> now);
    // Whether the data folder is this session's alone (its game holds the folder's lock, see
    // DataFolderLock): nothing else adds files to it, so a file found missing stays missing until
    // the session writes it, and is not looked for on the disk again (a game's many properties
    // of files not written yet would each look). Off by default: anything may change the folder.
    static void dataFolderOwned(bool owned);

    // ---- In-memory copies ----

    // Replaces the copy with the file on disk. A file not on disk changes nothing (a file without
    // a copy keeps none); a damaged file gives an empty copy. A copy with a pending change is
    // newer than the disk and is kept as it is.
    static void Prime(const std::string& file = defaultFile());
    static bool HasCopy(const std::string& file = defaultFile());
    // The copy of `file`, primed from disk when there is none. When the file is not on disk
    // either: an empty copy made when `make` is true, else null.
    static std::shared_ptr<SaveFileCopy> CopyOf(const std::string& file, bool make);
    // The value under `key` in the copy; `defaultValue` when there is no copy, no such key, or
    // the key holds a damaged value (reported, see above).
    template <class T>
    static T Load(const std::string& key, const T& defaultValue, const std::string& file = defaultFile());
    template <class T>
    static T Load(const std::string& key, const T& defaultValue, const SaveFileCopy& copy);
    // Puts a snapshot of `value` under `key` in the copy, making the copy when there is none.
    // Non-finite numbers and text that is not UTF-8 are refused with SaveFileError.
    template <class T>
    static void Save(const std::string& key, const T& value, const std::string& file = defaultFile());
    // The same on a live copy.
    template <class T>
    static void Save(const std::string& key, const T& value, SaveFileCopy& copy);
    // The same for a flag or a number, through the slot the caller keeps for the key.
    template <class T>
    static void Save(const std::string& key, const T& value, SaveFileCopy& copy, SaveFileSlot& slot);
    static bool HasKey(const std::string& key, const std::string& file = defaultFile());
    static void DeleteKey(const std::string& key, const std::string& file = defaultFile());
    // The keys of the copy, sorted; empty without a copy.
    static std::vector<std::string> Keys(const std::string& file = defaultFile());
    // Writes the whole copy to disk atomically now, replacing the file (and ending a pending
    // change). Without a copy nothing is written (the file on disk is kept as it is).
    static void Store(const std::string& file = defaultFile());
    // Forgets the copy; the file on disk stays. A pending change is written first.
    static void Drop(const std::string& file = defaultFile());
    // Forgets every copy, pending change and recorded failure (a fresh start, as in a new run).
    static void DropAll();

    // ---- The save writer ----

    // Marks the copy as changed: the save writer writes it. Nothing is read or written here.
    static void StoreLater(const std::string& file = defaultFile());
    static void StoreLater(SaveFileCopy& copy);
    static bool HasPending(const std::string& file = defaultFile());
    static std::size_t pendingCount();
    // Writes every pending change now and flushes everything written to the device, and waits for
    // both: for quit, the application going to the background, and tests. Answers whether all of
    // it reached the disk; a file that failed is reported and stays pending.
    static bool Flush();
    // The end-of-frame step: hands the writer each pending file whose last write is
    // kWriteInterval old, and asks for a flush to the device once the oldest write not flushed
    // is kSyncDelay old and kSyncInterval has passed since the last flush; it waits for none of it.
    // Failures are reported (at a later step) once per file and retried. With a clock set for
    // tests it waits for the writer, so that a test sees each outcome in the step it was due in.
    static void WriteDue();
    // Full paths of the files whose latest write failed (their changes are not on disk), and of
    // those that refused a value since the last DropAll (that change never reached them), sorted.
    static std::vector<std::string> failedFiles();
    // Files written to disk by this process: for tests and benchmarks. Waits for the writer.
    static std::uint64_t writeCount();
    // Files flushed to the device by this session's writer: for tests. Waits for the writer.
    static std::uint64_t syncCount();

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
    // Moves aside, like a damaged file, anything at the file's path that is not a regular file
    // (a folder, a FIFO), so that the file can be read and written again; reported once. Answers
    // whether something was moved.
    static bool MoveAsideIfNotAFile(const std::string& file);
    // Reports a damaged value under `key` in the copy's file as a read of a damaged value does
    // (the file copied aside, reported once per file and key): for checks made beyond the type,
    // such as a number outside the range its writers keep. `problem` says what is wrong.
    static void ReportDamaged(const std::string& key, const std::string& problem, const SaveFileCopy& copy);
    // Deletes a folder with everything in it. Copies of the files in it are dropped and their
    // pending changes discarded, so that no later write brings them back; every other pending
    // change is written first. A missing folder is no error; a path that names a file is refused.
    static void DeleteFolder(const std::string& folder);
    // Folders deleted so far, as a serial number, and whether one deleted after `serial` held `file`.
    static std::uint64_t folderDeletions();
    static bool DeletedSince(const std::string& file, std::uint64_t serial);

private:
    friend class SaveWriter;
    static bool WriteAll(bool sync);
    static int Collect(std::uint64_t direct = 0, std::string* directError = nullptr);
    static void WriteFile(const std::string& path, std::string bytes);
    static void SettleForTests();
    static void WriterGone();
    static const Json* CopyEntry(const std::string& key, const std::string& file, const SaveFileCopy** copy);
    static Json* FindEntry(SaveFileCopy& copy, const std::string& key);
    static Json* FindValue(SaveFileCopy& copy, const std::string& key, std::string_view type);
    static void PutCopyEntry(const std::string& key, Json entry, const std::string& file);
    static void PutCopyEntry(const std::string& key, Json entry, SaveFileCopy& copy);
    static std::optional<Json> DiskEntry(const std::string& key, const std::string& file);
    static void PutDiskEntry(const std::string& key, Json entry, const std::string& file);
    // Refuses what could not be written back faithfully (SaveFileError).
    static void CheckValue(const std::string& key, const Json& entry, const std::string& file);
    static void ReportDamagedValue(const std::string& key, std::string_view type,
                                   const std::string& fullPath);
    static std::string FullPathOf(const std::string& file);
};

template <class T>
T SaveFiles::Load(const std::string& key, const T& defaultValue, const std::string& file) {
    const SaveFileCopy* copy = nullptr;
    const Json* entry = CopyEntry(key, file, &copy);
    if (!entry) return defaultValue;
    std::optional<T> value = SaveValue::Decode<T>(*entry);
    if (value) return std::move(*value);
    ReportDamagedValue(key, SaveValue::TypeName<T>(), copy->path());
    return defaultValue;
}

template <class T>
T SaveFiles::Load(const std::string& key, const T& defaultValue, const SaveFileCopy& copy) {
    const auto entry = copy._values.find(key);
    if (entry == copy._values.end()) return defaultValue;
    std::optional<T> value = SaveValue::Decode<T>(*entry);
    if (value) return std::move(*value);
    ReportDamagedValue(key, SaveValue::TypeName<T>(), copy.path());
    return defaultValue;
}

template <class T>
void SaveFiles::Save(const std::string& key, const T& value, const std::string& file) {
    Json encoded = SaveValue::Encode(value);
    CheckValue(key, encoded, file);
    // A stored value that does not read as T is damaged: kept aside before it is replaced.
    const SaveFileCopy* copy = nullptr;
    if (const Json* entry = CopyEntry(key, file, &copy); entry && !SaveValue::Decode<T>(*entry))
        ReportDamagedValue(key, SaveValue::TypeName<T>(), copy->path());
    PutCopyEntry(key, std::move(encoded), file);
}

template <class T>
void SaveFiles::Save(const std::string& key, const T& value, SaveFileCopy& copy) {
    Json* entry = FindEntry(copy, key);
    const bool damaged = entry && !SaveValue::Decode<T>(*entry);
    // A number or a flag that replaces one of its own type changes in place: no allocation.
    if constexpr (SaveValue::kIsScalar<T>) {
        if (entry && !damaged && SaveValue::AssignInPlace(*entry, value)) return;
    }
    Json encoded = SaveValue::Encode(value);
    CheckValue(key, encoded, copy.path());
    if (damaged) ReportDamagedValue(key, SaveValue::TypeName<T>(), copy.path());
    PutCopyEntry(key, std::move(encoded), copy);
}

template <class T>
void SaveFiles::Save(const std::string& key, const T& value, SaveFileCopy& copy, SaveFileSlot& slot) {
    static_assert(SaveValue::kIsScalar<T>, "slots hold flags and numbers");
    if (slot.value && slot.layout == copy._layout && copy._live &&
        SaveValue::AssignScalar(*slot.value, value))
        return;
    Save(key, value, copy);
    slot = SaveFileSlot{FindValue(copy, key, SaveValue::TypeName<T>()), copy._layout};
}

template <class T>
T SaveFiles::LoadDirect(const std::string& key, const T& defaultValue, const std::string& file) {
    const std::optional<Json> entry = DiskEntry(key, file);
    if (!entry) return defaultValue;
    std::optional<T> value = SaveValue::Decode<T>(*entry);
    if (value) return std::move(*value);
    ReportDamagedValue(key, SaveValue::TypeName<T>(), FullPathOf(file));
    return defaultValue;
}

template <class T>
void SaveFiles::SaveDirect(const std::string& key, const T& value, const std::string& file) {
    PutDiskEntry(key, SaveValue::Encode(value), file);
}

}  // namespace Platform
