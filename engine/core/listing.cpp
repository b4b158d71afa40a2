/*
 * Sends listing records to the attached sink as UTF-8 lines and keeps the state around them: page
 * number, title and noted messages. A failed write does not stop the run; it sets failed_, which
 * stays set and is reported by close. Without a sink, before attach or after close, records are
 * dropped silently.
 */
#include "engine/core/listing.h"

#include <algorithm>
#include <utility>

#include "engine/core/cp437.h"
#include "engine/core/fortran_format.h"

namespace ortolan {

Listing::~Listing() { close(); }

bool Listing::close() {
    // A repeated close only returns the earlier verdict, so the destructor may follow an explicit
    // close.
    if (sink_ == nullptr) return !failed_;
    if (!sink_->close()) failed_ = true;
    sink_.reset();
    return !failed_;
}

void Listing::write(std::string_view record) {
    if (sink_ == nullptr) return;
    buffer_.clear();
    appendCp437AsUtf8(record, buffer_);
    buffer_ += '\n';
    if (!sink_->write(buffer_)) failed_ = true;
}

void Listing::setTitle(std::string_view text) {
    // Blanking first keeps the tail of a longer earlier title from showing behind a shorter one.
    TTLTXT.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), TTLTXT.size()), TTLTXT.begin());
}

std::array<std::string, 4> Listing::nextPageHeader() {
    ++PAGE;
    // Page 1 starts with a plain next line; later pages ask for a new page. Page numbers above
    // 9999 print as four asterisks.
    const char control = PAGE == 1 ? ' ' : '1';
    return {
        std::string(),
        control + std::string("Mark-recapture population and density estimation program               Page") +
            fmtI(PAGE, 4),
        std::string(34, ' ') + "Program version of " + std::string(VERSION_TEXT) + "   " +
            std::string(DATSTR.data(), DATSTR.size()),
        " " + std::string(TTLTXT.data(), TTLTXT.size()),
    };
}

void Listing::noteMessage(MessageRecord message) {
    if (noted_.messages.size() < MESSAGES_KEPT) {
        noted_.messages.push_back(std::move(message));
    } else {
        ++noted_.notKept;
    }
}

// The exchange also sets notKept back to 0, so each take covers only the messages since the one
// before.
Listing::NotedMessages Listing::takeMessages() { return std::exchange(noted_, NotedMessages{}); }

}  // namespace ortolan
