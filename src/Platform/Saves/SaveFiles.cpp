#include "Platform/Saves/SaveFiles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <system_error>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Saves/SaveFileDisk.h"
#include "Platform/Saves/SaveFileFormat.h"
#include "Platform/Saves/SaveSessionState.h"
#include "Platform/Saves/SaveWriter.h"

namespace Platform {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using State = SaveSession::State;

State& state() {
    return SaveSession::CurrentState();
}

// Every interval in this code is measured with this, so a clock set by the caller controls all the
// timing.
SaveFiles::Clock::time_point Now() {
    State& s = state();
    return s.clock ? s.clock() : SaveFiles::Clock::now();
}

std::string Quoted(const std::string& p) {
    return "\"" + p + "\"";
}

// Checks a path given by a caller and returns it normalised; `folder` allows a trailing "/".
fs::path Relative(const std::string& p, bool folder) {
    if (p.empty()) throw SaveFileError("save path is empty");
    // System calls take the path as a C string and would stop at the NUL, naming a different file.
    if (p.find('\0') != std::string::npos)
        throw SaveFileError("save path " + Quoted(p) + " contains a NUL character");
    const fs::path rel(p);
    if (rel.has_root_path()) {
        throw SaveFileError("save path " + Quoted(p) +
                            " is absolute; save paths are relative to the data folder");
    }
    for (const fs::path& part : rel) {
        // Tested on the path as given, before normalising: "a/../b.save" is refused although it
        // would end inside the folder.
        if (part == "..") throw SaveFileError("save path " + Quoted(p) + " leaves the data folder (\"..\")");
    }
    // Folds spellings together: "a/./b.save" becomes "a/b.save". A folder "a/" keeps its trailing
    // separator here, has no file name, and is cut to "a" by the next line.
    fs::path norm = rel.lexically_normal();
    if (!norm.has_filename() && folder) norm = norm.parent_path();
    if (norm.empty() || norm == ".")
        throw SaveFileError("save path " + Quoted(p) + " names the data folder itself");
    // Reached with "a/" when a file was asked for.
    if (!norm.has_filename()) throw SaveFileError("save path " + Quoted(p) + " names a folder, not a file");
    return norm;
}

// Absolute, so that a data folder spelled "." or "./" still gives every file a folder to create.
std::string WorkOutFull(const std::string& p, bool folder) {
    return (fs::absolute(SaveFiles::dataPath()) / Relative(p, folder)).lexically_normal().string();
}

// The full path of a checked save path, as WorkOutFull gives it. Each file is named again and
// again (every property's read and write), and working the path out takes far longer than
// finding it: the answers are kept for an absolute data folder, while it stays the same (a
// relative one depends on the working folder). Paths refused are never kept, so they are
// refused again.
const std::string& FullString(const std::string& p, bool folder) {
    State& s = state();
    const fs::path* base = &s.dataPath;
    if (base->empty() && Engine::HasCurrent()) base = &Engine::Current().persistentDataPath();
    if (base->empty() || !base->is_absolute()) {
        s.fullPathsBase.clear();
        for (auto& kept : s.fullPaths) kept.clear();
        return s.fullPaths[0].emplace(p, WorkOutFull(p, folder)).first->second;
    }
    if (base->native() != s.fullPathsBase) {
        s.fullPathsBase = base->native();
        for (auto& kept : s.fullPaths) kept.clear();
    }
    auto& kept = s.fullPaths[folder ? 1 : 0];
    if (const auto found = kept.find(p); found != kept.end()) return found->second;
    std::string full = WorkOutFull(p, folder);
    if (kept.size() >= State::kMaxFullPaths) kept.clear();
    return kept.emplace(p, std::move(full)).first->second;
}

fs::path Full(const std::string& p, bool folder) {
    return fs::path(FullString(p, folder));
}

std::string CopyKey(const std::string& file) {
    return FullString(file, false);
}

bool IsAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Non-finite numbers and text that is not UTF-8: what could not be written back faithfully.
bool NeedsFullCheck(const Json& j) {
    if (j.is_number_float()) return !std::isfinite(j.get<double>());
    // Text outside ASCII may still be valid UTF-8; this only sends it on to the slower check in
    // CheckEntry.
    if (j.is_string()) return !IsAscii(j.get_ref<const std::string&>());
    if (j.is_object()) {
        for (const auto& [k, child] : j.items()) {
            if (!IsAscii(k) || NeedsFullCheck(child)) return true;
        }
    } else if (j.is_array()) {
        for (const Json& child : j) {
            if (NeedsFullCheck(child)) return true;
        }
    }
    return false;
}

// Needed beside the trial dump in CheckEntry, because dump writes a non-finite number as null
// without an error.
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
    if (IsAscii(key) && !NeedsFullCheck(entry)) return;  // the common case: nothing to build
    const std::string where = "key " + Quoted(key) + " of save file " + Quoted(file);
    auto refuse = [&file](const std::string& message) {
        state().refused.insert(fs::path(file).is_absolute() ? file : CopyKey(file));
        throw SaveFileError(message);
    };
    if (HasNonFinite(entry)) refuse("cannot save a non-finite number under " + where);
    try {
        (void)Json(key).dump();
        (void)entry.dump();
    } catch (const Json::exception& e) {
        refuse("cannot save " + where + ": " + e.what());
    }
}

// A damaged value is copied aside with its file before anything can overwrite it, and reported
// once per file and key.
void ReportDamage(const std::string& key, const std::string& problem, const std::string& fullPath) {
    State& s = state();
    if (!s.reportedValues.insert(fullPath + '\n' + key).second) return;
    std::string kept;
    try {
        s.writer.Settle(fullPath, false);  // the copy is made of what the disk will hold
        const fs::path aside = SaveFileDisk::CopyAside(fullPath);
        kept = aside.empty() ? "the file is not on disk"
                             : "the file was copied aside to " + Quoted(aside.string());
    } catch (const SaveFileError& e) {
        kept = e.what();
    }
    Log::Error("save file " + Quoted(fullPath) + " holds a damaged value under " + Quoted(key) + " (" +
               problem + "); " + kept + "; the value reads as its default");
}

// Every read of a file from disk goes through here: the values left out for a repeated key are
// reported while the file on disk still shows them.
SaveFileDisk::ReadResult ReadFile(const fs::path& path) {
    // A write still on its way to the disk is what the file holds.
    if (std::optional<std::string> queued = state().writer.Queued(path.string())) {
        SaveFileFormat::ParseResult parsed = SaveFileFormat::Parse(*queued);
        if (parsed.values) {
            return {SaveFileDisk::ReadStatus::Read, std::move(*parsed.values),
                    std::move(parsed.repeatedKeys)};
        }
    }
    SaveFileDisk::ReadResult read = SaveFileDisk::Read(path);
    for (const std::string& key : read.repeatedKeys) ReportDamage(key, "its key is repeated", path.string());
    return read;
}

// Something was handed to the writer that the next flush to the device covers.
void MarkUnsynced() {
    State& s = state();
    if (s.unsynced) return;
    s.unsynced = true;
    s.firstUnsynced = Now();
}

// Whether the end-of-frame writer asks for a flush now.
bool SyncDue(SaveFiles::Clock::time_point now) {
    const State& s = state();
    return s.unsynced && now - s.lastSync >= SaveFiles::kSyncInterval &&
           now - s.firstUnsynced >= SaveFiles::kSyncDelay;
}

// Wakes the writer once for the writes handed over in its scope, also when a later one throws:
// a write left queued with the writer asleep would hold up every wait for it.
struct WakeWriterAtEnd {
    SaveDiskWorker& writer;
    bool handed = false;
    ~WakeWriterAtEnd() {
        if (handed) writer.WakeWriter();
    }
};

// Hands a pending copy's text to the writer; what became of it is collected later. Without `wake`
// the caller wakes the writer once it has handed over the rest of its batch.
void WritePending(const SaveDiskWorker::Path& path, const Json& values, bool wake = true) {
    State& s = state();
    s.missing.erase(*path);
    SaveFileFormat::Serialize(values, s.text);
    (void)s.writer.Write(path, s.text, wake);
    MarkUnsynced();
}

void ForgetPending(SaveFileCopy& copy) {
    auto& pending = state().pending;
    std::erase_if(pending, [&copy](const std::shared_ptr<SaveFileCopy>& p) { return p.get() == &copy; });
}

}  // namespace

// What the disk worker's jobs came to: a written file is no longer failed; a failure of the
// writer's own write is reported once (until the file is written again) and leaves the copy
// pending, so that it is retried. The failure of `direct` (a write the caller waits for) is
// answered instead, for the caller to raise. Answers the writer's failures besides.
int SaveFiles::Collect(std::uint64_t direct, std::string* directError) {
    State& s = state();
    int failures = 0;
    for (SaveDiskWorker::Result& r : s.writer.TakeResults()) {
        if (r.error.empty()) {
            ++s.writes;
            if (!s.failed.empty()) s.failed.erase(*r.path);
            continue;
        }
        const bool failedBefore = !s.failed.insert(*r.path).second;
        if (r.serial == direct && directError) {
            *directError = std::move(r.error);
            continue;
        }
        ++failures;
        if (!failedBefore) {
            Log::Error(r.error + "; its changes are kept in memory and the write is retried");
        }
        const auto copy = s.copies.find(*r.path);
        if (copy != s.copies.end() && copy->second->_live && !copy->second->_pending) {
            copy->second->_pending = true;
            s.pending.push_back(copy->second);
        }
    }
    return failures;
}

// A write the caller waits for (Store, the *Direct operations): on the disk when this returns,
// flushed to the device with the writer's next flush. A failure raises SaveFileError and leaves
// the file among the failed ones until it is written again.
void SaveFiles::WriteFile(const std::string& path, std::string bytes) {
    State& s = state();
    s.missing.erase(path);
    const std::uint64_t serial = s.writer.Write(path, std::move(bytes));
    MarkUnsynced();
    s.writer.WaitDone(serial);
    std::string error;
    (void)Collect(serial, &error);
    if (!error.empty()) throw SaveFileError(error);
}

// With a clock of the test's own, every step waits for the disk worker, so that each outcome is
// seen in the frame it was due in.
void SaveFiles::SettleForTests() {
    State& s = state();
    if (!s.clock) return;
    s.writer.WaitIdle();
    (void)Collect();
}

void SaveFileCopy::Reshaped() {
    _layout = ++state().layouts;
}

// ---- Settings ----

fs::path SaveFiles::dataPath() {
    // A folder set by hand wins over the engine's.
    if (!state().dataPath.empty()) return state().dataPath;
    if (Engine::HasCurrent() && !Engine::Current().persistentDataPath().empty()) {
        return Engine::Current().persistentDataPath();
    }
    throw SaveFileError("save files have no data folder: set SaveFiles::dataPath or run an engine");
}

// Copies made earlier keep their old full path. The same file name then looks up a different copy,
// under the new folder.
void SaveFiles::dataPath(fs::path path) {
    state().dataPath = std::move(path);
}

const std::string& SaveFiles::defaultFile() {
    return state().defaultFile;
}

// The path is checked before it is stored, so a refused one leaves the former default in place.
void SaveFiles::defaultFile(std::string file) {
    (void)Relative(file, false);
    state().defaultFile = std::move(file);
}

fs::path SaveFiles::FullPath(const std::string& file) {
    return Full(file, false);
}

std::string SaveFiles::FullPathOf(const std::string& file) {
    return CopyKey(file);
}

void SaveFiles::clock(std::function<Clock::time_point()> now) {
    state().clock = std::move(now);
}

void SaveFiles::dataFolderOwned(bool owned) {
    State& s = state();
    s.folderOwned = owned;
    s.missing.clear();
}

// ---- In-memory copies ----

void SaveFiles::Prime(const std::string& file) {
    const std::string key = CopyKey(file);
    auto& copies = state().copies;
    const auto found = copies.find(key);
    if (found != copies.end() && found->second->_pending) return;  // newer than the disk
    State& s = state();
    if (s.folderOwned && s.missing.count(key) != 0) return;
    SaveFileDisk::ReadResult read = ReadFile(key);
    if (read.status == SaveFileDisk::ReadStatus::Missing) {
        // Not even on its way: the writer's queue was read before the disk.
        if (s.folderOwned) {
            if (s.missing.size() >= State::kMaxMissing) s.missing.clear();
            s.missing.insert(key);
        }
        return;
    }
    if (found != copies.end()) {
        found->second->_values = std::move(read.values);
        found->second->Reshaped();
    } else {
        auto copy = std::make_shared<SaveFileCopy>(key);
        copy->_values = std::move(read.values);
        copies.emplace(key, std::move(copy));
    }
}

bool SaveFiles::HasCopy(const std::string& file) {
    return state().copies.count(CopyKey(file)) != 0;
}

std::shared_ptr<SaveFileCopy> SaveFiles::CopyOf(const std::string& file, bool make) {
    const std::string key = CopyKey(file);
    auto& copies = state().copies;
    auto found = copies.find(key);
    if (found == copies.end()) {
        // Prime adds a copy only when a file is there, so the lookup is repeated. A damaged file
        // gives an empty copy.
        Prime(file);
        found = copies.find(key);
    }
    if (found != copies.end()) return found->second;
    if (!make) return nullptr;
    auto copy = std::make_shared<SaveFileCopy>(key);
    copies.emplace(key, copy);
    return copy;
}

// Looks only in memory and does not load the file, unlike CopyOf. `*copy` is set even when just
// the key is missing, and left untouched when there is no copy. The returned pointer lasts only
// until the entry is changed or removed.
const Json* SaveFiles::CopyEntry(const std::string& key, const std::string& file, const SaveFileCopy** copy) {
    const auto found = state().copies.find(CopyKey(file));
    if (found == state().copies.end()) return nullptr;
    *copy = found->second.get();
    const auto entry = found->second->_values.find(key);
    return entry == found->second->_values.end() ? nullptr : &*entry;
}

Json* SaveFiles::FindValue(SaveFileCopy& copy, const std::string& key, std::string_view type) {
    Json* entry = FindEntry(copy, key);
    if (!entry) return nullptr;
    // Casting const away is allowed because the entry lies in a copy that is itself not const.
    return const_cast<Json*>(SaveValue::ValueOf(*entry, type));
}

Json* SaveFiles::FindEntry(SaveFileCopy& copy, const std::string& key) {
    const auto entry = copy._values.find(key);
    return entry == copy._values.end() ? nullptr : &*entry;
}

// The path and the entry are checked before the map is touched, so a refused call leaves no empty
// copy behind. A copy made here starts without reading the file: storing it replaces the file with
// just the keys put so far. Load it first with Prime or CopyOf when the other keys matter.
void SaveFiles::PutCopyEntry(const std::string& key, Json entry, const std::string& file) {
    const std::string copyKey = CopyKey(file);
    CheckEntry(key, entry, file);
    auto& copies = state().copies;
    auto found = copies.find(copyKey);
    if (found == copies.end()) found = copies.emplace(copyKey, std::make_shared<SaveFileCopy>(copyKey)).first;
    found->second->_values[key] = std::move(entry);
    found->second->Reshaped();
}

void SaveFiles::PutCopyEntry(const std::string& key, Json entry, SaveFileCopy& copy) {
    // A dropped copy is no longer in the map, so a change to it would never be written.
    if (!copy._live) throw SaveFileError("save file " + Quoted(copy.path()) + ": its copy was dropped");
    CheckEntry(key, entry, copy.path());
    copy._values[key] = std::move(entry);
    copy.Reshaped();
}

void SaveFiles::ReportDamagedValue(const std::string& key, std::string_view type,
                                   const std::string& fullPath) {
    ReportDamage(key, "not a " + std::string(type), fullPath);
}

void SaveFiles::ReportDamaged(const std::string& key, const std::string& problem, const SaveFileCopy& copy) {
    ReportDamage(key, problem, copy.path());
}

void SaveFiles::CheckValue(const std::string& key, const Json& entry, const std::string& file) {
    CheckEntry(key, entry, file);
}

bool SaveFiles::HasKey(const std::string& key, const std::string& file) {
    const SaveFileCopy* copy = nullptr;
    return CopyEntry(key, file, &copy) != nullptr;
}

void SaveFiles::DeleteKey(const std::string& key, const std::string& file) {
    const auto copy = state().copies.find(CopyKey(file));
    // Erasing an absent key changes nothing, so the copy is not marked as reshaped.
    if (copy != state().copies.end() && copy->second->_values.erase(key) != 0) copy->second->Reshaped();
}

std::vector<std::string> SaveFiles::Keys(const std::string& file) {
    std::vector<std::string> keys;
    const auto copy = state().copies.find(CopyKey(file));
    if (copy == state().copies.end()) return keys;
    for (const auto& [key, entry] : copy->second->_values.items()) keys.push_back(key);
    return keys;
}

void SaveFiles::Store(const std::string& file) {
    const std::string key = CopyKey(file);
    const auto copy = state().copies.find(key);
    if (copy == state().copies.end()) return;
    SaveFileCopy& c = *copy->second;
    WriteFile(key, SaveFileFormat::Serialize(c._values));
    c._lastWrite = Now();
    if (c._pending) {
        c._pending = false;
        ForgetPending(c);
    }
}

void SaveFiles::Drop(const std::string& file) {
    const std::string key = CopyKey(file);
    auto& copies = state().copies;
    const auto found = copies.find(key);
    if (found == copies.end()) return;
    const std::shared_ptr<SaveFileCopy> copy = found->second;
    copies.erase(found);
    copy->_live = false;
    if (copy->_pending) {
        copy->_pending = false;
        ForgetPending(*copy);
        // A failure is reported and leaves the file among the failed ones: its change is lost.
        WritePending(copy->_path, copy->_values);
    }
}

void SaveFiles::DropAll() {
    State& s = state();
    // What was handed over reaches the disk; what became of it is forgotten with the rest.
    s.writer.WaitIdle();
    (void)s.writer.TakeResults();
    for (auto& [key, copy] : s.copies) copy->_live = false;
    s.copies.clear();
    for (auto& copy : s.pending) copy->_pending = false;
    s.pending.clear();
    s.failed.clear();
    s.refused.clear();
    s.reportedValues.clear();
}

// ---- The save writer ----

void SaveFiles::StoreLater(const std::string& file) {
    const auto found = state().copies.find(CopyKey(file));
    if (found != state().copies.end()) StoreLater(*found->second);
}

void SaveFiles::StoreLater(SaveFileCopy& copy) {
    // A copy already waiting is not listed twice; its values are serialised only when written, so
    // later changes go along with it.
    if (copy._pending || !copy._live) return;
    State& s = state();
    copy._pending = true;
    s.pending.push_back(copy.shared_from_this());
    // The engine that runs the frames writes them; made once per engine.
    if (Engine::HasCurrent() && s.writerEngine != &Engine::Current()) {
        Engine::Current().System<SaveWriter>();
        s.writerEngine = &Engine::Current();
    }
}

bool SaveFiles::HasPending(const std::string& file) {
    const auto found = state().copies.find(CopyKey(file));
    return found != state().copies.end() && found->second->_pending;
}

std::size_t SaveFiles::pendingCount() {
    return state().pending.size();
}

bool SaveFiles::Flush() {
    State& s = state();
    bool allWritten = WriteAll(true);
    s.writer.WaitIdle();
    allWritten = Collect() == 0 && allWritten;
    return allWritten;
}

bool SaveFiles::WriteAll(bool sync) {
    State& s = state();
    const bool allWritten = Collect() == 0;
    const auto now = Now();
    {
        WakeWriterAtEnd wake{s.writer};
        for (const auto& copy : s.pending) {
            if (!copy->_pending) continue;
            WritePending(copy->_path, copy->_values, false);
            copy->_pending = false;
            copy->_lastWrite = now;
            wake.handed = true;
        }
    }
    s.pending.clear();
    if (sync && s.unsynced) {
        s.writer.RequestSync();
        s.unsynced = false;
        s.lastSync = now;
    }
    return allWritten;
}

// Makes the next StoreLater ask for a writer again, even if a new engine happens to have the old
// one's address.
void SaveFiles::WriterGone() {
    state().writerEngine = nullptr;
}

void SaveFiles::WriteDue() {
    State& s = state();
    (void)Collect();
    if (s.pending.empty() && !s.unsynced) return;
    const auto now = Now();
    {
        std::size_t kept = 0;
        WakeWriterAtEnd wake{s.writer};
        for (std::size_t i = 0; i < s.pending.size(); ++i) {
            std::shared_ptr<SaveFileCopy> copy = s.pending[i];
            if (copy->_pending && now - copy->_lastWrite < kWriteInterval) {
                s.pending[kept++] = std::move(copy);
                continue;
            }
            if (!copy->_pending) continue;
            copy->_lastWrite = now;
            copy->_pending = false;
            WritePending(copy->_path, copy->_values, false);
            wake.handed = true;
        }
        s.pending.resize(kept);
    }
    if (SyncDue(now)) {
        s.writer.RequestSync();
        s.unsynced = false;
        s.lastSync = now;
    }
    SettleForTests();
}

std::vector<std::string> SaveFiles::failedFiles() {
    state().writer.WaitIdle();
    (void)Collect();
    std::set<std::string> lost = state().failed;
    lost.insert(state().refused.begin(), state().refused.end());
    return {lost.begin(), lost.end()};
}

std::uint64_t SaveFiles::writeCount() {
    state().writer.WaitIdle();
    (void)Collect();
    return state().writes;
}

std::uint64_t SaveFiles::syncCount() {
    state().writer.WaitIdle();
    return state().writer.syncCount();
}

// ---- On disk ----

bool SaveFiles::Exists(const std::string& file) {
    const fs::path full = Full(file, false);
    if (state().writer.Queued(full.string())) return true;
    std::error_code ec;
    return fs::is_regular_file(full, ec);
}

std::optional<Json> SaveFiles::DiskEntry(const std::string& key, const std::string& file) {
    SaveFileDisk::ReadResult read = ReadFile(Full(file, false));
    const auto entry = read.values.find(key);
    if (entry == read.values.end()) return std::nullopt;
    return std::move(*entry);
}

void SaveFiles::PutDiskEntry(const std::string& key, Json entry, const std::string& file) {
    const fs::path full = Full(file, false);
    CheckEntry(key, entry, file);
    SaveFileDisk::ReadResult read = ReadFile(full);
    read.values[key] = std::move(entry);
    WriteFile(full.string(), SaveFileFormat::Serialize(read.values));
}

bool SaveFiles::HasKeyDirect(const std::string& key, const std::string& file) {
    return ReadFile(Full(file, false)).values.contains(key);
}

void SaveFiles::DeleteKeyDirect(const std::string& key, const std::string& file) {
    const fs::path full = Full(file, false);
    SaveFileDisk::ReadResult read = ReadFile(full);
    if (read.values.erase(key) == 0) return;
    WriteFile(full.string(), SaveFileFormat::Serialize(read.values));
}

bool SaveFiles::MoveAsideIfNotAFile(const std::string& file) {
    const std::string& key = FullString(file, false);
    if (state().folderOwned && state().missing.count(key) != 0) return false;  // nothing there
    const fs::path full(key);
    // A file or nothing, the common case, needs no wait for a write on its way: the writer only
    // ever puts a regular file there. Anything else is looked at once the writes are through.
    std::error_code ec;
    const fs::file_status st = fs::status(full, ec);
    if (st.type() == fs::file_type::not_found || fs::is_regular_file(st)) return false;
    state().writer.Settle(full.string(), false);
    return !SaveFileDisk::MoveAsideIfNotAFile(full).empty();
}

void SaveFiles::DeleteFolder(const std::string& folder) {
    const fs::path full = Full(folder, true);
    std::error_code ec;
    const fs::file_status st = fs::status(full, ec);
    const bool exists = st.type() != fs::file_type::not_found;
    if (exists) {
        if (ec)
            throw SaveFileError("cannot inspect save folder " + Quoted(full.string()) + ": " + ec.message());
        if (!fs::is_directory(st))
            throw SaveFileError("save folder " + Quoted(full.string()) + " is not a folder");
    }
    State& s = state();
    const std::string prefix = (full / "").string();
    // The folder's own changes go with it; everything else reaches the disk first.
    auto& copies = s.copies;
    for (auto it = copies.lower_bound(prefix); it != copies.end() && it->first.starts_with(prefix);) {
        it->second->_live = false;
        if (it->second->_pending) {
            it->second->_pending = false;
            ForgetPending(*it->second);
        }
        it = copies.erase(it);
    }
    // Writes into the folder still waiting go with it; one on its way is let through first, so
    // that nothing lands in the folder once it is deleted.
    s.writer.Settle(prefix, true);
    (void)Collect();
    std::erase_if(s.failed, [&prefix](const std::string& p) { return p.starts_with(prefix); });
    std::erase_if(s.refused, [&prefix](const std::string& p) { return p.starts_with(prefix); });
    s.deletions[prefix] = ++s.deletionCount;
    WriteAll(SyncDue(Now()));
    // A write let through above may have made the folder only now. Moved aside, it is gone at once
    // for every later read and write; its files are freed on the disk worker's thread.
    if (exists || fs::is_directory(full, ec))
        s.writer.RemoveLater(SaveFileDisk::MoveAsideForRemoval(full).string());
}

std::uint64_t SaveFiles::folderDeletions() {
    return state().deletionCount;
}

bool SaveFiles::DeletedSince(const std::string& file, std::uint64_t serial) {
    const State& s = state();
    if (serial >= s.deletionCount) return false;
    const std::string path = CopyKey(file);
    return std::any_of(s.deletions.begin(), s.deletions.end(),
                       [&](const auto& d) { return d.second > serial && path.starts_with(d.first); });
}

}  // namespace Platform
