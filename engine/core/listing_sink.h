#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace ortolan {

// Where the listing's bytes go: the listing file of a run (ListingFile), a
// stream the caller owns (tests, fuzzing, benchmarks), or a text held in
// memory (a caller that runs the engine in-process).
class ListingSink {
public:
    virtual ~ListingSink() = default;
    // Appends the bytes; false when they could not be written.
    virtual bool write(std::string_view bytes) = 0;
    // Writes out what is buffered and lets go of the destination; false
    // when anything failed.
    virtual bool close() = 0;
};

// A stream the caller owns and closes; close() only flushes it.
class StreamSink final : public ListingSink {
public:
    explicit StreamSink(std::FILE* stream) : stream_(stream) {}
    bool write(std::string_view bytes) override {
        return std::fwrite(bytes.data(), 1, bytes.size(), stream_) == bytes.size();
    }
    bool close() override { return std::fflush(stream_) == 0 && !std::ferror(stream_); }

private:
    std::FILE* stream_;
};

// The listing kept in memory, in a text the caller owns.
class MemorySink final : public ListingSink {
public:
    explicit MemorySink(std::string& text) : text_(text) {}
    bool write(std::string_view bytes) override {
        text_ += bytes;
        return true;
    }
    bool close() override { return true; }

private:
    std::string& text_;
};

}  // namespace ortolan
