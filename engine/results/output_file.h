#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace ortolan {

// A file that a run writes once, whole, at its end (the results document,
// the report). Its name is checked when the run starts, so that a name that
// cannot be written is known before the deck is read, but nothing is
// created or emptied then: at the end the text goes into a new file in the
// same folder, which then takes the name's place (rename), so that a reader
// sees the whole new file or the one that was there before, never a part,
// and two runs that name the same file leave one of the two documents
// whole. A name that is a link is followed, and the file it leads to is
// the one replaced, with its permissions. A name that is no regular file (a
// pipe, /dev/stdout) is opened when the run starts and written as it is.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Checks that the file can be written (or, for a pipe or a device,
    // opens it); false with the system's error number.
    bool open(const std::string& path, int& error);
    bool isOpen() const { return open_; }
    // Gives the file up: the name is left as it was.
    void close();

    // Writes `text` as the file's new content and gives the file up; false
    // when it could not be written whole (the name is then left as it was,
    // or, for a pipe or a device, holds what was written).
    bool writeAndClose(std::string_view text);

private:
    bool replaceWhole(std::string_view text);

    bool open_ = false;
    int streamFd_ = -1;      // a pipe or a device, opened at the start
    std::string target_;     // the regular file replaced at the end (links resolved)
    mode_t mode_ = 0666;     // the permissions the new file gets
};

// The text of an output rendered from a results document, or why there is
// none.
struct RenderedOutput {
    std::optional<std::string> text;
    std::string failure;  // e.g. "ortolan-report could not be run: ..."; empty when no reason is known
};

}  // namespace ortolan
