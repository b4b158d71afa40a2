#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/run_journal.h"

#include "engine/core/listing_sink.h"

namespace ortolan {

// The listing file and what belongs to its pages: the page and line
// counters, the title printed in every page header and the date text.
// Records are written as given; their first character is the carriage-control
// character (blank: next line; "1": new page). Bytes above 127 are characters
// of the PC character set and are written in UTF-8.
class Listing {
public:
    static constexpr std::string_view VERSION_TEXT = "30 Dec 1991    ";

    Listing() {
        TTLTXT.fill(' ');
        DATSTR.fill(' ');
    }
    ~Listing();
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    // Writes to the sink from now on (the run's listing file, or a text in
    // memory).
    void attach(std::unique_ptr<ListingSink> sink) { sink_ = std::move(sink); }
    // Writes to a stream the caller owns (tests and fuzzing).
    void attach(std::FILE* stream) { attach(std::make_unique<StreamSink>(stream)); }
    // Whether a sink is attached.
    bool isOpen() const { return sink_ != nullptr; }
    // Flushes and lets go of the sink; false when any write failed.
    bool close();

    void write(std::string_view record);

    // Sets the title of later page headers (blank padded or cut to 80).
    void setTitle(std::string_view text);

    // Advances PAGE and returns the four records of that page's header.
    std::array<std::string, 4> nextPageHeader();

    // ERRPRT notes every numbered message it writes, so that the results
    // document can tell which task wrote it. At most MESSAGES_KEPT are held
    // between two takes; the rest are only counted.
    static constexpr size_t MESSAGES_KEPT = 1000;
    struct NotedMessages {
        std::vector<MessageRecord> messages;
        size_t notKept = 0;
    };
    void noteMessage(MessageRecord message);
    NotedMessages takeMessages();

    int32_t PAGE = 0;   // number of the last page header written, on any stream
    int32_t LINES = 0;  // lines written on the current input page
    std::array<char, 80> TTLTXT;
    std::array<char, 10> DATSTR;

private:
    std::unique_ptr<ListingSink> sink_;
    bool failed_ = false;
    std::string buffer_;
    NotedMessages noted_;
};

}  // namespace ortolan
