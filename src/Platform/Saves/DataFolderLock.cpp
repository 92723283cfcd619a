/*
 * Guards a data folder with a non-blocking exclusive flock, taken in the constructor and held as
 * long as the descriptor stays open. Every construction opens the file anew, so a second lock in
 * the same process conflicts as well.
 */
#include "Platform/Saves/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace Platform {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : _folder(folder) {
    const std::filesystem::path file = folder / kFileName;
    const std::string quoted = "\"" + folder.string() + "\"";
    // Neither truncated nor written: the holder's file is left as it is.
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (_fd < 0) {
        throw SaveFileError("cannot open the lock file of data folder " + quoted + ": " +
                            std::generic_category().message(errno));
    }
    int rc = 0;
    do {
        // A signal can interrupt the call, which is then simply repeated.
        rc = ::flock(_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved before close, which may overwrite errno. Closing by hand is needed because a
        // constructor that throws gets no destructor call.
        const int err = errno;
        ::close(_fd);
        _fd = -1;
        if (err == EWOULDBLOCK) {
            throw DataFolderInUse(
                "data folder " + quoted +
                " is in use by another running game; one game at a time can use a data folder");
        }
        throw SaveFileError("cannot lock data folder " + quoted + ": " +
                            std::generic_category().message(err));
    }
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);  // closing releases the lock
}

}  // namespace Platform
