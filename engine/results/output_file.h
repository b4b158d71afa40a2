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

    // For an output whose content is streamed while the run goes on (the
    // replicates table, a shard file): begins the new content now, in a
    // file of no name in the target's folder (O_TMPFILE) where the file
    // system allows it, else under a hidden name beside the target
    // (".NAME.XXXXXX", removed when the output is given up; only a run
    // killed outright leaves it). A pipe or a device is written as it
    // stands. false with the system's error number.
    bool beginStream(int& error);
    // Appends to the content begun; false once any write has failed.
    bool append(std::string_view bytes);
    // Puts the streamed content in the name's place, whole, and gives the
    // file up; false when anything failed (the name is left as it was).
    // close() instead gives the content up.
    bool finishStream();

private:
    bool replaceWhole(std::string_view text);

    bool open_ = false;
    int streamFd_ = -1;        // a pipe or a device, opened at the start
    std::string target_;       // the regular file replaced at the end (links resolved)
    mode_t mode_ = 0666;       // the permissions the new file gets
    int contentFd_ = -1;       // the content being streamed into a new file
    std::string contentName_;  // its hidden name, when it has one
    bool streamFailed_ = false;
};

// The text of an output rendered from a results document, or why there is
// none.
struct RenderedOutput {
    std::optional<std::string> text;
    std::string failure;  // e.g. "ortolan-report could not be run: ..."; empty when no reason is known
};

}  // namespace ortolan
