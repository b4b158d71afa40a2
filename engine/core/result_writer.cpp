/*
 * Holds result records until they are wanted, in two ways. ScratchResultWriter keeps finished
 * text, page headers included, in a scratch file or in held_; MemoryResultWriter keeps lines and
 * page breaks as entries that can be replayed into another writer.
 */
#include "engine/core/result_writer.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "engine/core/early_end.h"
#include "engine/core/listing.h"
#include "engine/core/scratch_file.h"

namespace ortolan {

ScratchResultWriter::~ScratchResultWriter() {
    if (file_ != nullptr) std::fclose(file_);
}

bool ScratchResultWriter::open(int& error) {
    file_ = makeScratchFile(error);
    return file_ != nullptr;
}

void ScratchResultWriter::line(std::string_view text) {
    if (inMemory_) {
        // Split where the file would be read back as several records.
        for (size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1)) {
            // "a\nb" is held as "a" and "b", and "a\n" as "a" and an empty record, just as
            // nextRecord would return them from the file.
            held_.emplace_back(text.substr(0, end));
        }
        held_.emplace_back(text);
        return;
    }
    // The file is made at the first line if open was not called before.
    if (int error = 0; file_ == nullptr && !open(error)) {
        throw EarlyEnd("the scratch file of results could not be made in '" + scratchFolder() +
                       "': " + std::strerror(error));
    }
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fputc('\n', file_) == EOF) {
        throw EarlyEnd(std::string("the scratch file of results could not be written: ") + std::strerror(errno));
    }
}

void ScratchResultWriter::page() {
    // The header is fixed now, so the listing's page number advances when the page is stored, not
    // when it is read back.
    for (const auto& record : listing_.nextPageHeader()) line(record);
}

bool ScratchResultWriter::nextRecord(std::string& record) {
    record.clear();
    int c = std::getc(file_);
    // Only an end of file before any character means no more records; an empty line is an empty
    // record and returns true.
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        record += static_cast<char>(c);
        c = std::getc(file_);
    }
    return true;
}

void ScratchResultWriter::restart() {
    // Buffered text must go out before the cut, or it would be written into the emptied file
    // afterwards. The rewind then makes the next record start at offset 0.
    std::fflush(file_);
    if (ftruncate(fileno(file_), 0) != 0) {
        throw EarlyEnd(std::string("the scratch file of results could not be emptied: ") + std::strerror(errno));
    }
    std::rewind(file_);
}

std::vector<std::string> MemoryResultWriter::lines() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.pageBreak ? "<page>" : e.text);
    return out;
}

void MemoryResultWriter::replayInto(ResultWriter& target) const {
    for (const auto& e : entries_) {
        // A page break is passed on as a call, so the target makes its own header at replay time.
        // The entries stay as they are and can be replayed again.
        if (e.pageBreak)
            target.page();
        else
            target.line(e.text);
    }
}

}  // namespace ortolan
