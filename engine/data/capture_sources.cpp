#include "engine/data/capture_sources.h"

#include <cerrno>
#include <cstring>

#include "engine/core/early_end.h"
#include "engine/core/gettsk.h"
#include "engine/core/keywords.h"
#include "engine/core/session.h"
#include "engine/core/text_search.h"

namespace ortolan {

bool InlineRecords::next(std::string& record) {
    if (ended_) return false;
    if (!current_) GETTSK(session_);
    current_ = false;
    const Card& card = session_.CARD;
    if (session_.io.EOF_) {
        ended_ = true;
        return false;
    }
    if (MINDEX(card.view(), 1, Card::WIDTH, keyword(1)) != 0 || MINDEX(card.view(), 1, Card::WIDTH, keyword(2)) != 0) {
        session_.io.NEWCRD = false;
        ended_ = true;
        return false;
    }
    record.assign(card.columns(1, Card::LINE));
    return true;
}

FileRecords::~FileRecords() {
    if (file_ != nullptr) std::fclose(file_);
}

bool FileRecords::open(const std::string& path, int& error) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        error = errno;
        return false;
    }
    return true;
}

bool FileRecords::next(std::string& record) {
    if (file_ == nullptr) return false;
    record.clear();
    int c = std::getc(file_);
    if (c == EOF) {
        if (std::ferror(file_)) {
            throw EarlyEnd("the capture-data file '" + path_ + "' could not be read: " + std::strerror(errno));
        }
        return false;
    }
    for (; c != EOF && c != '\n'; c = std::getc(file_)) {
        if (record.size() >= MAX_COLUMNS) continue;
        const auto byte = static_cast<unsigned char>(c);
        record += (byte < 32 || byte == 127) ? ' ' : static_cast<char>(byte);
    }
    if (std::ferror(file_)) {
        throw EarlyEnd("the capture-data file '" + path_ + "' could not be read: " + std::strerror(errno));
    }
    return true;
}

}  // namespace ortolan
