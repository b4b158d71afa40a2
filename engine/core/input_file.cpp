#include "engine/core/input_file.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/stop_request.h"

namespace ortolan {

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool InputFile::open(const std::string& path, int& error) {
    // O_NONBLOCK: a FIFO without a writer is opened at once instead of
    // holding the run in open(), where no stop request can be looked at.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        error = errno;
        return false;
    }
    struct stat st {};
    waits_ = fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode);
    return true;
}

bool InputFile::waitForData(int& error) {
    pollfd p{fd_, POLLIN, 0};
    for (;;) {
        if (stop_ != nullptr) stop_->check();
        // A FIFO that no writer has opened yet reports nothing: its end of
        // file comes (POLLHUP) only after a writer has come and gone.
        const int ready = ::poll(&p, 1, static_cast<int>(WAIT_SLICE.count()));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) {
            error = errno;
            return false;
        }
    }
}

ssize_t InputFile::read(char* to, size_t size, int& error) {
    if (fd_ < 0) return 0;
    for (;;) {
        if (waits_ && !waitForData(error)) return -1;
        const ssize_t n = ::read(fd_, to, size);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            waits_ = true;  // no data yet: wait for them from now on
            continue;
        }
        error = errno;
        return -1;
    }
}

}  // namespace ortolan
