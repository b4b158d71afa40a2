#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace ortolan {

class Listing;

// The result stream: where task routines write their results. Each line is
// one record whose first character is the carriage-control character;
// page() starts a new page with the page header.
class ResultWriter {
public:
    virtual ~ResultWriter() = default;
    virtual void line(std::string_view text) = 0;
    virtual void page() = 0;
};

// The engine's result stream: records are gathered in an anonymous scratch
// file in $TMPDIR, else /tmp (so nothing is held in memory and nothing is
// left behind), until COPY moves them into the listing. The file is made
// when the first record is written, so that a run that cannot make it
// still leaves the listing's page header and the cards echoed until then.
// Page headers take their number from the listing when they are written.
class ScratchResultWriter final : public ResultWriter {
public:
    explicit ScratchResultWriter(Listing& listing) : listing_(listing) {}
    ~ScratchResultWriter() override;
    ScratchResultWriter(const ScratchResultWriter&) = delete;
    ScratchResultWriter& operator=(const ScratchResultWriter&) = delete;

    // Creates the scratch file now; false with the system's error number
    // when it cannot be made.
    bool open(int& error);
    // Gathers the records in memory instead, for a run inside another
    // program that holds the whole listing in memory as well.
    void keepInMemory() { inMemory_ = true; }

    void line(std::string_view text) override;
    void page() override;

    // Hands every record gathered so far, in order, to `sink`, then starts
    // an empty scratch file.
    template <class Sink>
    void drain(Sink&& sink);

private:
    void restart();
    bool nextRecord(std::string& record);

    Listing& listing_;
    std::FILE* file_ = nullptr;
    bool inMemory_ = false;
    std::vector<std::string> held_;  // the records, when kept in memory
};

// A result stream held in memory, for tests and for replications that run
// side by side: page breaks are kept as markers, so that page numbers are
// given when the records are replayed into another stream in order.
class MemoryResultWriter final : public ResultWriter {
public:
    struct Entry {
        bool pageBreak;
        std::string text;
    };

    void line(std::string_view text) override { entries_.push_back({false, std::string(text)}); }
    void page() override { entries_.push_back({true, {}}); }

    const std::vector<Entry>& entries() const { return entries_; }
    // The records written, with each page break shown as the record "<page>".
    std::vector<std::string> lines() const;
    void replayInto(ResultWriter& target) const;
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

template <class Sink>
void ScratchResultWriter::drain(Sink&& sink) {
    if (inMemory_) {
        for (const std::string& record : held_) sink(record);
        held_.clear();
        return;
    }
    if (file_ == nullptr) return;
    std::rewind(file_);
    std::string record;
    while (nextRecord(record)) sink(record);
    restart();
}

}  // namespace ortolan
