#include "Platform/Saves/SaveFileDisk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "Platform/Core/Log.h"
#include "Platform/Saves/SaveFileError.h"
#include "Platform/Saves/SaveFileFormat.h"

namespace Platform::SaveFileDisk {

namespace fs = std::filesystem;

namespace {

// Temporary names tried by one store before it gives up: others are taken by what cannot be
// opened as a plain file (a folder, a FIFO, a link left there).
constexpr int kTempAttempts = 16;
// Links followed from a save file to the file a write replaces, as the system's own limit.
constexpr int kMaxLinkHops = 40;
// Files and folders a flush keeps open at once while their write-back runs.
constexpr std::size_t kSyncBatch = 64;

std::atomic<unsigned long> g_tempCounter{0};
thread_local std::uint64_t t_syncs = 0;

int SyncFd(int fd) {
    ++t_syncs;
    return ::fsync(fd);
}

std::string Quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

[[noreturn]] void Fail(const std::string& what, const fs::path& p, int err) {
    throw SaveFileError("cannot " + what + " save file " + Quoted(p) + ": " +
                        std::generic_category().message(err));
}

// Looks at the name itself and does not follow links, so a dangling link counts as taken too.
bool Taken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// The next ".corrupt" name beside `path` that nothing has.
fs::path FreeCorruptName(const fs::path& path) {
    // For "a.save" the names tried are "a.save.corrupt", "a.save.1.corrupt", "a.save.2.corrupt"
    // and so on.
    fs::path target = path;
    target += ".corrupt";
    for (int i = 1; Taken(target); ++i) {
        target = path;
        target += "." + std::to_string(i) + ".corrupt";
    }
    return target;
}

// Moves a damaged file aside under a name no other file has.
fs::path Quarantine(const fs::path& path) {
    // A rename replaces an existing file silently, so the target has to be a free name.
    const fs::path target = FreeCorruptName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    // Reading the file as empty without moving it aside would let the next store overwrite it.
    if (ec) Fail("move aside damaged", path, ec.value());
    return target;
}

// At least one character before `suffix`, none of them a line break: the names are told apart
// as a regular expression's ".+" would take them.
bool HasPrefixBefore(std::string_view name, std::string_view suffix) {
    if (name.size() <= suffix.size() || !name.ends_with(suffix)) return false;
    return name.substr(0, name.size() - suffix.size()).find_first_of("\n\r") == std::string_view::npos;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `name` is "<file>.tmp.<pid>.<counter>", as TempName makes them; `pid` gets its process
// id. Parsed from the end: the counter and the process id hold no dot, so there is one reading.
bool TempNameProcess(std::string_view name, std::string_view& pid) {
    const std::size_t counterDot = name.rfind('.');
    if (counterDot == std::string_view::npos || !AllDigits(name.substr(counterDot + 1))) return false;
    const std::size_t pidDot = name.rfind('.', counterDot - (counterDot > 0 ? 1 : 0));
    if (pidDot == std::string_view::npos || pidDot >= counterDot) return false;
    const std::string_view digits = name.substr(pidDot + 1, counterDot - pidDot - 1);
    if (!AllDigits(digits) || !HasPrefixBefore(name.substr(0, pidDot), ".tmp")) return false;
    pid = digits;
    return true;
}

// Gives for example "a.save.tmp.812.5" for process 812 and number 5. RemoveStaleTemporaries
// matches this form, so the two must change together.
fs::path TempName(const fs::path& path, unsigned long n) {
    fs::path tmp = path;
    tmp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(n);
    return tmp;
}

// Opens a fresh temporary file beside `path`; `tmp` names it.
int OpenTemp(const fs::path& path, fs::path& tmp) {
    int err = 0;
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        // Each attempt draws a new number and so a new name. A plain file already there, left by
        // an earlier process with the same id, is truncated and reused.
        tmp = TempName(path, g_tempCounter.fetch_add(1));
        // No following links, no blocking on a FIFO: such a name is passed over.
        const int fd =
            ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd >= 0) {
            struct stat st {};
            // The open can also succeed on something else, such as a FIFO that has a reader, so
            // the type is checked on the descriptor itself.
            if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
            ::close(fd);
            // Gives Fail a reason in case every attempt ends here.
            err = EEXIST;
            continue;
        }
        err = errno;
        // These errors concern the one name or a passing state, so another attempt can help.
        // Others, such as a full disk or a missing permission, would meet every name and end the
        // loop.
        if (err != EISDIR && err != ELOOP && err != ENXIO && err != EEXIST && err != ETXTBSY && err != EINTR)
            break;
    }
    Fail("create a temporary file for", path, err);
}

// Where a write of `path` lands: the file itself, or, when it is a symbolic link, the file the
// chain of links ends at, so that the link stays and its target gets the new content.
fs::path WriteTarget(const fs::path& path) {
    fs::path p = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) Fail("follow the link of", path, ec.value());
        // A relative link is relative to the folder that holds it; the system resolves the rest.
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    Fail("follow the links of", path, ELOOP);
}

// The file a flush of `file` reaches: a link's target; empty when it cannot be resolved.
fs::path SyncTarget(const fs::path& file) {
    std::error_code ec;
    const fs::path path = fs::is_symlink(fs::symlink_status(file, ec)) ? fs::canonical(file, ec) : file;
    return ec ? fs::path() : path;
}

// Puts the new file `tmp` in the place of the regular file at `path` and the old one at `tmp`, in
// one step, so that nothing is freed yet. False when there is no regular file to swap with or the
// file system cannot swap: the caller renames as usual.
bool Swap(const fs::path& tmp, const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0;
}

int OpenForSync(const fs::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
}

}  // namespace

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)SyncFd(fd);
    ::close(fd);
}

std::size_t RemoveStaleTemporaries(const fs::path& folder) {
    const std::string own = std::to_string(::getpid());
    std::vector<fs::path> stale;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_symlink(ec)) continue;
        const bool isFolder = it->is_directory(ec);
        if (!isFolder && !it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        std::string_view pid;
        if (!TempNameProcess(name, pid) || pid == own) continue;
        stale.push_back(it->path());
        // A folder moved aside for removal goes whole.
        if (isFolder) it.disable_recursion_pending();
    }
    std::size_t removed = 0;
    for (const fs::path& p : stale) {
        fs::remove_all(p, ec);
        if (!ec) ++removed;
    }
    return removed;
}

bool IsWriterName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view pid;
    return TempNameProcess(lower, pid) || HasPrefixBefore(lower, ".corrupt");
}

fs::path TempPath(const fs::path& path) {
    // Only looks at the counter; the number is used up when OpenTemp takes it.
    return TempName(path, g_tempCounter.load());
}

ReadResult Read(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) return {};
    if (ec) Fail("inspect", path, ec.value());
    if (!fs::is_regular_file(st)) throw SaveFileError("save file " + Quoted(path) + " is not a regular file");

    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("open", path, errno);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) Fail("read", path, errno);

    SaveFileFormat::ParseResult parsed = SaveFileFormat::Parse(text);
    if (parsed.values) return {ReadStatus::Read, std::move(*parsed.values), std::move(parsed.repeatedKeys)};
    const fs::path moved = Quarantine(path);
    Log::Error("save file " + Quoted(path) + " is damaged (" + parsed.error + "); moved aside to " +
               Quoted(moved) + ", it reads as empty");
    return {ReadStatus::Quarantined, nlohmann::json::object()};
}

fs::path MoveAsideIfNotAFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found || fs::is_regular_file(st)) return {};
    if (ec) Fail("inspect", path, ec.value());
    const fs::path moved = Quarantine(path);
    Log::Error("save file " + Quoted(path) + " is not a regular file; moved aside to " + Quoted(moved) +
               ", it reads as empty");
    return moved;
}

fs::path CopyAside(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    const fs::path target = FreeCorruptName(path);
    // With this option an existing target is an error and is not overwritten, even if it appeared
    // after the name was chosen.
    fs::copy_file(path, target, fs::copy_options::none, ec);
    if (ec) Fail("copy aside", path, ec.value());
    return target;
}

void WriteAtomic(const fs::path& file, std::string_view bytes, bool sync, fs::path* replaced) {
    if (replaced) replaced->clear();
    const fs::path path = WriteTarget(file);
    std::error_code ec;
    if (path == file) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) Fail("create the folder of", path, ec.value());
    } else if (!fs::is_directory(path.parent_path(), ec)) {
        // A link's target lies where the user put it: its folder is not made up here.
        Fail("write the target " + Quoted(path) + " of the link", file, ENOENT);
    }

    fs::path tmp;
    int fd = OpenTemp(path, tmp);
    auto fail = [&](const char* what) {
        const int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        Fail(what, path, err);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
    if (sync && SyncFd(fd) != 0) fail("flush");
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fail("close");
    if (replaced && Swap(tmp, path)) {
        *replaced = tmp;
    } else if (::rename(tmp.c_str(), path.c_str()) != 0) {
        fail("replace");
    }
    if (sync) SyncFolder(path.parent_path());
}

fs::path MoveAsideForRemoval(const fs::path& folder) {
    int err = 0;
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        const fs::path aside = TempName(folder, g_tempCounter.fetch_add(1));
        // Never over anything already there.
        if (::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            return aside;
        err = errno;
        if (err != EEXIST) break;
    }
    throw SaveFileError("cannot delete save folder " + Quoted(folder) + ": " +
                        std::generic_category().message(err));
}

void Remove(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    const bool folder = S_ISDIR(st.st_mode);
    if (folder) {
        std::vector<fs::path> entries;
        std::error_code ec;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(it->path());
        for (const fs::path& entry : entries) Remove(entry);
    }
    // Held open across the unlink, the file is freed at the close rather than while the unlink holds
    // its folder locked: a wait for the device there would stall every lookup in the folder.
    const int fd = folder || S_ISREG(st.st_mode)
                       ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)
                       : -1;
    (void)(folder ? ::rmdir(path.c_str()) : ::unlink(path.c_str()));
    if (fd >= 0) ::close(fd);
}

fs::path Sync(const fs::path& file, bool folder) {
    const fs::path path = SyncTarget(file);
    if (path.empty()) return {};
    const int fd = OpenForSync(path);
    if (fd >= 0) {
        (void)SyncFd(fd);
        ::close(fd);
    }
    if (folder) SyncFolder(path.parent_path());
    return path.parent_path();
}

void SyncTogether(const std::vector<std::string>& files, const Parallel& run) {
    std::vector<fs::path> folders;
    std::vector<int> fds;
    auto finish = [&fds, &run] {
        const auto each = [&fds](std::size_t i) {
            (void)SyncFd(fds[i]);
            ::close(fds[i]);
        };
        run(fds.size(), each);
        fds.clear();
    };
    for (const std::string& file : files) {
        const fs::path path = SyncTarget(file);
        if (path.empty()) continue;
        if (std::find(folders.begin(), folders.end(), path.parent_path()) == folders.end())
            folders.push_back(path.parent_path());
        const int fd = OpenForSync(path);
        if (fd < 0) continue;
        // Only starts the write-back; the fsync below waits for it and makes it durable.
        (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        fds.push_back(fd);
        if (fds.size() >= kSyncBatch) finish();
    }
    // The folders go with the last files, not after them: every rename in them was made before
    // this flush began, so flushing a folder beside its files lets nothing reach the device that
    // the system could not write back on its own at any moment; a second round of device waits
    // would buy nothing. The flush is done once all of them are.
    for (const fs::path& folder : folders) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) continue;
        fds.push_back(fd);
        if (fds.size() >= kSyncBatch) finish();
    }
    finish();
}

std::uint64_t SyncsOnThisThread() {
    return t_syncs;
}

}  // namespace Platform::SaveFileDisk
