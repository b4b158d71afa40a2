/*
 * Looks up and appends animals in the capture store, numbered from 1 to NANIM, and writes the
 * messages for duplicates and exceeded limits. addAnimal does not look for an existing identifier,
 * so callers that want no duplicates ask findAnimal first.
 */
#include "engine/data/capture_store_filling.h"

#include <string>

#include "engine/core/copy.h"
#include "engine/core/early_end.h"
#include "engine/core/fortran_format.h"
#include "engine/core/listing.h"
#include "engine/data/engine.h"

namespace ortolan {

int32_t findAnimal(const CaptureStore& store, const AnimalId& id) {
    for (int32_t k = 1; k <= store.NANIM; ++k) {
        if (store.ANIMID(k) == id) return k;
    }
    return 0;
}

int32_t addAnimal(Engine& e, const AnimalId& id) {
    CaptureStore& s = e.captures;
    // Tested before NANIM grows: animal 500 is accepted, and the next one stops the run with the
    // store unchanged. Only the number of animals is tested here, not the number of cells.
    if (s.NANIM + 1 > MAX_ANIMALS) dimensionStop(e);
    s.NANIM += 1;
    s.ANIMID(s.NANIM) = id;
    return s.NANIM;
}

void reportDuplicate(Listing& listing, const AnimalId& id) {
    listing.write("");
    // Just the first 6 of the 10 characters are shown, so identifiers that differ later look alike
    // in this message.
    listing.write(" ***  ERROR  ***  '" + std::string(id.begin(), id.begin() + 6) +
                  "' occurred in the input 1 more than once.  ");
    listing.write("                 Only the first occurence used.");
}

void dimensionStop(Engine& e) {
    Listing& lst = e.listing;
    lst.write("");
    lst.write("  Dimension problem in READRI subroutine.");
    lst.write(" Maximum for the product of animals times the number of  trapping occasions is " +
              fmtI(MAX_CELLS, 5) + ", and");
    lst.write(" maximum number of animals is " + fmtI(MAX_ANIMALS, 5) + ".  Analysis stopped.");
    COPY(e);
    throw EarlyEnd("the capture data exceed 500 animals or 8000 animal-occasions");
}

}  // namespace ortolan
