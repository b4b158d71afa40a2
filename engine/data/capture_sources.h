#pragma once

#include <cstdio>
#include <string>

#include "engine/data/record_format.h"

namespace ortolan {

struct Session;

// The capture records that follow a "read input" card in the deck: every
// card up to the next task or title card (left for the main loop) or the
// end of the deck, each as its 80 columns. Cards are read as every card of
// the deck is read, so they are lower-cased outside quotes.
class InlineRecords final : public RecordSource {
public:
    // When startWithCurrentCard is true, the card already in CARD is the
    // first record.
    InlineRecords(Session& session, bool startWithCurrentCard)
        : session_(session), current_(startWithCurrentCard) {}
    bool next(std::string& record) override;

private:
    Session& session_;
    bool current_;
    bool ended_ = false;
};

// The records of a capture-data file, one line each. A trailing carriage
// return is dropped and control characters read as blanks, as in the deck;
// a line is kept up to MAX_COLUMNS columns.
class FileRecords final : public RecordSource {
public:
    static constexpr size_t MAX_COLUMNS = 4096;

    FileRecords() = default;
    ~FileRecords() override;
    FileRecords(const FileRecords&) = delete;
    FileRecords& operator=(const FileRecords&) = delete;

    // Opens an existing file; false with the system's error number.
    bool open(const std::string& path, int& error);
    const std::string& path() const { return path_; }
    bool next(std::string& record) override;

private:
    std::FILE* file_ = nullptr;
    std::string path_;
};

}  // namespace ortolan
