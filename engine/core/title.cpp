/*
 * Builds titles of fixed width and sends the listing's next page header back into that listing,
 * record by record.
 */
#include "engine/core/title.h"

#include "engine/core/listing.h"

namespace ortolan {

Title makeTitle(std::string_view text) {
    Title title;
    title.fill(' ');
    for (size_t k = 0; k < text.size() && k < title.size(); ++k) title[k] = text[k];
    return title;
}

void TITLE(Listing& listing) {
    for (const auto& record : listing.nextPageHeader()) listing.write(record);
}

}  // namespace ortolan
