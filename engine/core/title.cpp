#include "engine/core/title.h"

#include "engine/core/listing.h"

namespace ortolan {

void TITLE(Listing& listing) {
    for (const auto& record : listing.nextPageHeader()) listing.write(record);
}

}  // namespace ortolan
