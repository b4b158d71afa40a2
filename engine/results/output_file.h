#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace ortolan {

// A file that a run writes once, at its end (the results document, the
// report). It is created when the run starts, so that a name that cannot be
// written is known before the deck is read.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates or empties the file; false with the system's error number.
    bool open(const std::string& path, int& error);
    bool isOpen() const { return file_ != nullptr; }
    // Closes the file unwritten.
    void close();

protected:
    // Writes `text` and closes the file; false when a write failed or the
    // file is not open.
    bool writeAndClose(std::string_view text);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace ortolan
