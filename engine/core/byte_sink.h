#pragma once

#include <string>
#include <string_view>

namespace ortolan {

// Where an output streamed while the run goes on sends its bytes (the
// replicates table, a shard file): the output's file, or a text in memory.
// A sink that cannot write remembers it; the run's end reports it.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// The bytes kept in a text the caller owns.
class TextSink final : public ByteSink {
public:
    explicit TextSink(std::string& text) : text_(text) {}
    void write(std::string_view bytes) override { text_ += bytes; }

private:
    std::string& text_;
};

}  // namespace ortolan
