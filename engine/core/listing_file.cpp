#include "engine/core/listing_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ortolan {

ListingFile::Opened ListingFile::open(const std::string& path) {
    Opened result;
    // Not truncated yet: a run that finds the listing busy must leave it
    // as the other run is writing it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    const auto fail = [&](bool busy) {
        result.busy = busy;
        result.error = errno;
        ::close(fd);
    };
    struct stat st {};
    std::FILE* file = nullptr;
    // A file system without locks (EOPNOTSUPP, ENOLCK) still gets its
    // listing; only a lock held by another run refuses.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        fail(true);
    } else if (fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0)) {
        // A device or a pipe named as the listing is written as it is.
        fail(false);
    } else if ((file = fdopen(fd, "wb")) == nullptr) {
        fail(false);
    } else {
        result.file.reset(new ListingFile(file));
    }
    return result;
}

ListingFile::~ListingFile() { close(); }

bool ListingFile::write(std::string_view bytes) {
    return file_ != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

bool ListingFile::close() {
    if (file_ == nullptr) return true;
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
    // Closing the file also gives up the lock.
    if (std::fclose(file_) != 0) ok = false;
    file_ = nullptr;
    return ok;
}

}  // namespace ortolan
