/*
 * Moves the scratch results into the listing record by record, cutting at column 130 before
 * trimming, so that blanks left at the cut go too.
 */
#include "engine/core/copy.h"

#include <string>

#include "engine/core/session.h"

namespace ortolan {

void COPY(Session& session) {
    constexpr size_t WIDTH = 130;
    session.results.drain([&](const std::string& record) {
        const std::string_view text = std::string_view(record).substr(0, WIDTH);
        const size_t last = text.find_last_not_of(' ');
        session.listing.write(last == std::string_view::npos ? " " : text.substr(0, last + 1));
    });
}

}  // namespace ortolan
