#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include <sys/types.h>

namespace ortolan {

class StopRequest;

// A file opened for reading its bytes. A file that is not a regular file
// (a FIFO, a pipe, a terminal, a device) can keep a reader waiting: for a
// writer to open it, or for data that never come. Such a file is opened
// without waiting (O_NONBLOCK), and each read first waits for data with
// poll() in slices of WAIT_SLICE, looking at the run's stop request between
// slices, so that a signal ends a run that waits for its input as it ends
// any other run (through the early end, the listing kept).
class InputFile {
public:
    static constexpr std::chrono::milliseconds WAIT_SLICE{100};

    explicit InputFile(const StopRequest* stop = nullptr) : stop_(stop) {}
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens an existing file; false with the system's error number.
    bool open(const std::string& path, int& error);
    bool isOpen() const { return fd_ >= 0; }

    // Reads up to `size` bytes into `to`: the number read, 0 at the end of
    // the file, or -1 with the system's error number in `error`. Throws
    // Stopped when a stop is requested while it waits.
    ssize_t read(char* to, size_t size, int& error);

private:
    bool waitForData(int& error);

    const StopRequest* stop_;
    int fd_ = -1;
    bool waits_ = false;  // not a regular file: wait with poll() before reading
};

}  // namespace ortolan
