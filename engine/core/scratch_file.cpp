/*
 * Makes the temporary file that holds results, preferring one that never has a name and falling
 * back on a named one that is unlinked while still open.
 */
#include "engine/core/scratch_file.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace ortolan {

std::string scratchFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

std::FILE* makeScratchFile(int& error) {
    const std::string folder = scratchFolder();
    int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // These errors suggest that unnamed files are not supported here; others, such as a missing
    // folder, are reported directly.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: a named one, unlinked at once.
        std::string pattern = folder + "/ortolan-XXXXXX";
        // mkostemp writes the chosen name over the X's, so it needs a writable, null-ended copy.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0) unlink(name.data());
    }
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "w+b");
    if (file == nullptr) {
        // Saved before close(), which may change errno.
        error = errno;
        close(fd);
    }
    return file;
}

}  // namespace ortolan
