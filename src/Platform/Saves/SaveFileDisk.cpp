#include "Platform/Saves/SaveFileDisk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "Platform/Core/Log.h"
#include "Platform/Saves/SaveFileError.h"
#include "Platform/Saves/SaveFileFormat.h"

namespace Platform::SaveFileDisk {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

[[noreturn]] void Fail(const std::string& what, const fs::path& p, int err) {
    throw SaveFileError("cannot " + what + " save file " + Quoted(p) + ": " +
                        std::generic_category().message(err));
}

bool Taken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Moves a damaged file aside under a name no other file has.
fs::path Quarantine(const fs::path& path) {
    fs::path target = path;
    target += ".corrupt";
    for (int i = 1; Taken(target); ++i) {
        target = path;
        target += "." + std::to_string(i) + ".corrupt";
    }
    std::error_code ec;
    fs::rename(path, target, ec);
    // Reading the file as empty without moving it aside would let the next store overwrite it.
    if (ec) Fail("move aside damaged", path, ec.value());
    return target;
}

// Makes the rename itself durable. Best effort: the new file is complete either way.
void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path TempPath(const fs::path& path) {
    fs::path tmp = path;
    tmp += ".tmp";
    return tmp;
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
    if (parsed.values) return {ReadStatus::Read, std::move(*parsed.values)};
    const fs::path moved = Quarantine(path);
    Log::Error("save file " + Quoted(path) + " is damaged (" + parsed.error + "); moved aside to " +
               Quoted(moved) + ", it reads as empty");
    return {ReadStatus::Quarantined, nlohmann::json::object()};
}

void WriteAtomic(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) Fail("create the folder of", path, ec.value());

    const fs::path tmp = TempPath(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("create temporary", tmp, errno);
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
            if (errno == EINTR) continue;
            fail("write");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) fail("flush");
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) fail("close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) fail("replace");
    SyncFolder(path.parent_path());
}

}  // namespace Platform::SaveFileDisk
