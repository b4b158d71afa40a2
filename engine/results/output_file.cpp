/*
 * Writes a result so that a regular file is replaced in one step, while a pipe, terminal or device
 * is written directly. open() picks the way and reports early whether it can work; then comes
 * either writeAndClose() for a whole text, or beginStream(), append() and finishStream() for
 * pieces. New content is gathered in the target's own folder, because rename() cannot cross file
 * systems. Until that rename the old file keeps its content.
 */
#include "engine/results/output_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ortolan {

namespace {

std::string folderOf(const std::string& path) {
    // "out.json" gives ".", "/out.json" gives "/" and "a/out.json" gives "a".
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string entryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// write() may take only part of the text, so the rest is offered again. An interrupted call is
// repeated; a result of 0 counts as failure, as the loop could otherwise run forever.
bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The permissions a new file gets from the process's file-mode mask.
mode_t newFileMode() {
    // umask() tells the old mask only while setting a new one, so it is put back at once. A mask
    // of 022 gives 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Whether a new file can be made in the folder: an unnamed one is made and
// dropped at once where the file system allows it, else the folder's
// permissions are asked.
bool folderTakesNewFiles(const std::string& folder, int& error) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // These three errors mean that unnamed files are not supported here; another error is a real
    // refusal and is reported.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error = errno;
        return false;
    }
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) {
        error = errno;
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = ENOTDIR;
        return false;
    }
    // Making an entry in a folder takes both write and search permission.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        error = errno;
        return false;
    }
    return true;
}

}  // namespace

OutputFile::~OutputFile() { close(); }

// Drops whatever is unfinished: an unnamed file vanishes with its descriptor, a named one is
// unlinked, and the target is left alone. The fields are reset, so a second call does nothing.
void OutputFile::close() {
    if (streamFd_ >= 0) ::close(streamFd_);
    streamFd_ = -1;
    if (contentFd_ >= 0) ::close(contentFd_);
    contentFd_ = -1;
    if (!contentName_.empty()) ::unlink(contentName_.c_str());
    contentName_.clear();
    open_ = false;
}

bool OutputFile::open(const std::string& path, int& error) {
    close();
    struct stat st {};
    // Renaming over a device or pipe would put a plain file in its place, so such a target is
    // opened itself. A directory also comes here and fails to open for writing.
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        streamFd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (streamFd_ < 0) {
            error = errno;
            return false;
        }
        open_ = true;
        return true;
    }
    target_ = path;
    mode_ = newFileMode();
    char resolved[PATH_MAX];
    if (stat(path.c_str(), &st) == 0) {
        // An existing file must be one this run may write, as when it was
        // written in place; the link that led to it stays.
        if (access(path.c_str(), W_OK) != 0) {
            error = errno;
            return false;
        }
        // rename() onto a symbolic link would replace the link, so the file behind it becomes the
        // target.
        if (realpath(path.c_str(), resolved) != nullptr) target_ = resolved;
        mode_ = st.st_mode & 07777;
    }
    if (!folderTakesNewFiles(folderOf(target_), error)) return false;
    open_ = true;
    return true;
}

bool OutputFile::writeAndClose(std::string_view text) {
    if (!open_) return false;
    bool ok = false;
    if (streamFd_ >= 0) {
        ok = writeAll(streamFd_, text);
        // close() stands first so that it runs even after a failed write; its own error counts as
        // well, since some write errors show only there.
        ok = ::close(streamFd_) == 0 && ok;
        streamFd_ = -1;
    } else {
        ok = replaceWhole(text);
    }
    open_ = false;
    return ok;
}

bool OutputFile::beginStream(int& error) {
    if (!open_) {
        error = EBADF;
        return false;
    }
    streamFailed_ = false;
    if (streamFd_ >= 0) return true;
    // The content stays private at 0600 until finishStream() gives it the target's permissions.
    contentFd_ = ::open(folderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (contentFd_ >= 0) return true;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error = errno;
        return false;
    }
    // For "/data/out.json" this is "/data/.out.json.XXXXXX", whose last six characters mkostemp()
    // fills in place.
    std::string temporary = folderOf(target_) + "/." + entryOf(target_) + ".XXXXXX";
    contentFd_ = mkostemp(temporary.data(), O_CLOEXEC);
    if (contentFd_ < 0) {
        error = errno;
        return false;
    }
    contentName_ = temporary;
    return true;
}

bool OutputFile::append(std::string_view bytes) {
    const int fd = streamFd_ >= 0 ? streamFd_ : contentFd_;
    if (fd < 0 || streamFailed_) return false;
    // A failure sticks until the next beginStream(): later pieces are refused, and finishStream()
    // will not put content with a gap in the target's place.
    if (!writeAll(fd, bytes)) streamFailed_ = true;
    return !streamFailed_;
}

bool OutputFile::finishStream() {
    if (!open_) return false;
    bool ok = !streamFailed_;
    if (streamFd_ >= 0) {
        ok = ::close(streamFd_) == 0 && ok;
        streamFd_ = -1;
        open_ = false;
        return ok;
    }
    if (contentFd_ < 0) return false;
    ok = ok && fchmod(contentFd_, mode_) == 0;
    if (contentName_.empty()) {
        // A file of no name gets one beside the target first, then takes
        // the target's place as a named one would.
        const std::string self = "/proc/self/fd/" + std::to_string(contentFd_);
        std::string temporary;
        // linkat() does not overwrite an existing name, so the content cannot be linked straight
        // onto an existing target. A name already taken leads to the next number; another error
        // ends the search.
        for (int attempt = 0; ok && attempt < 100; ++attempt) {
            temporary = folderOf(target_) + "/." + entryOf(target_) + "." + std::to_string(getpid()) + "." +
                        std::to_string(attempt);
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) break;
            if (errno != EEXIST) ok = false;
            temporary.clear();
        }
        if (temporary.empty()) ok = false;
        contentName_ = temporary;
    }
    ok = ::close(contentFd_) == 0 && ok;
    contentFd_ = -1;
    // Skipped after an earlier failure, in which case the next line removes the temporary name.
    // After a successful rename that name no longer exists.
    ok = ok && std::rename(contentName_.c_str(), target_.c_str()) == 0;
    if (!ok && !contentName_.empty()) ::unlink(contentName_.c_str());
    contentName_.clear();
    open_ = false;
    return ok;
}

// The same replacement in one call: permissions, text and close must all succeed before the
// rename, and a failure removes the temporary file.
bool OutputFile::replaceWhole(std::string_view text) {
    std::string temporary = folderOf(target_) + "/." + entryOf(target_) + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fchmod(fd, mode_) == 0;
    ok = ok && writeAll(fd, text);
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), target_.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace ortolan
