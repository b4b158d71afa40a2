/*
 * Keeps the capture store within its limits while animals are read, and words the messages for
 * repeats and overflows. Animals are numbered from 1 in the order they are added, and NANIM is
 * both the count and the last number given. fitsStore has to be asked before addAnimal, which
 * checks nothing itself. When the limits are passed, dimensionStop turns a StoreOverflow into
 * listing lines and into the exception that ends the run.
 */
#include "engine/data/capture_store_filling.h"

#include <string>

#include "engine/core/copy.h"
#include "engine/core/early_end.h"
#include "engine/core/errprt.h"
#include "engine/core/fortran_format.h"
#include "engine/core/listing.h"
#include "engine/data/engine.h"
#include "engine/data/sentence_case.h"

namespace ortolan {

namespace {

std::string trimmed(const AnimalId& id) {
    std::string text(id.begin(), id.end());
    // For an all-blank identifier find_last_not_of returns npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// What passed the limits ("600 animals in the file 'big.csv'"), the limit
// ("the limit is 500") and, when the source was not read to its end, where
// the run stopped ("the run stopped at record 501, which gives animal
// 501").
struct Overflow {
    std::string what;
    std::string limit;
    std::string stopped;
};

Overflow described(const StoreOverflow& o) {
    // The animal limit is tested first, so when both limits are passed the message speaks of
    // animals only.
    const bool animals = o.animals > MAX_ANIMALS;
    Overflow d;
    d.limit = "the limit is " + std::to_string(animals ? MAX_ANIMALS : MAX_CELLS);
    if (!o.whole) {
        d.what = animals ? "More than " + std::to_string(MAX_ANIMALS) + " animals in " + o.source
                         : "More than " + std::to_string(MAX_CELLS) + " animal-occasions in " + o.source;
        d.stopped = "the run stopped at record " + std::to_string(o.record) + ", which gives animal " +
                    std::to_string(o.animals) + (animals ? "" : " on " + std::to_string(o.occasions) + " occasions");
    } else if (animals) {
        d.what = std::to_string(o.animals) + " animals in " + o.source;
    } else {
        d.what = std::to_string(o.animals) + " animals on " + std::to_string(o.occasions) + " occasions in " +
                 o.source + ", " + std::to_string(o.animals * o.occasions) + " animal-occasions";
    }
    return d;
}

}  // namespace

int32_t findAnimal(const CaptureStore& store, const AnimalId& id) {
    for (int32_t k = 1; k <= store.NANIM; ++k) {
        // All ten characters are compared, case and blank padding included, so identifiers must be
        // padded alike to match.
        if (store.ANIMID(k) == id) return k;
    }
    return 0;
}

bool fitsStore(int64_t animals, int32_t occasions) {
    // With 18 occasions the product is the tighter limit: 444 animals need 7992 cells and fit, 445
    // need 8010 and do not. Up to 16 occasions the animal limit decides, as 500 * 16 = 8000.
    return animals <= MAX_ANIMALS && animals * occasions <= MAX_CELLS;
}

int32_t addAnimal(CaptureStore& s, const AnimalId& id) {
    s.NANIM += 1;
    s.ANIMID(s.NANIM) = id;
    return s.NANIM;
}

void reportDuplicate(Listing& listing, const AnimalId& id, int32_t record, int32_t firstRecord) {
    listing.write("");
    // Only the first six characters appear here; the sentence written below gives the identifier
    // in full, without its padding.
    listing.write(" ***  ERROR  ***  '" + std::string(id.begin(), id.begin() + 6) +
                  "' occurred in the input 1 more than once.  ");
    listing.write("                 Only the first occurence used.");
    const std::string repeated = "Record " + std::to_string(record) + " repeats the identifier '" + trimmed(id) +
                                 "' of record " + std::to_string(firstRecord);
    listing.write("                 " + repeated + ".");
    // Noted as an error without a number, as the listing calls it, so that
    // the results document and the R package see it.
    listing.noteMessage({0, ERROR_, repeated + "; only the first occurrence is used."});
}

void dimensionStop(Engine& e, const StoreOverflow& overflow) {
    Listing& lst = e.listing;
    lst.write("");
    lst.write("  Dimension problem in READRI subroutine.");
    lst.write(" Maximum for the product of animals times the number of  trapping occasions is " + fmtI(MAX_CELLS, 5) +
              ", and");
    lst.write(" maximum number of animals is " + fmtI(MAX_ANIMALS, 5) + ".  Analysis stopped.");
    const Overflow d = described(overflow);
    lst.write(" " + d.what + "; " + d.limit + ".");
    if (!d.stopped.empty()) lst.write(" " + sentenceStart(d.stopped) + ".");
    // This has to precede the throw, or the results would not be moved into the listing before the
    // run ends.
    COPY(e);
    throw EarlyEnd(reasonStart(d.what) + " (" + d.limit + ")" + (d.stopped.empty() ? "" : "; " + d.stopped));
}

int32_t animalsWithoutCapture(const CaptureStore& s) {
    int32_t count = 0;
    for (int32_t k = 1; k <= s.NANIM; ++k) {
        bool caught = false;
        // One positive coordinate is enough: x = 0 with y = 2.5 counts as caught. The search stops
        // at the first capture.
        for (int32_t j = 1; j <= s.NOCC && !caught; ++j) caught = s.x(k, j) > 0.0f || s.y(k, j) > 0.0f;
        if (!caught) ++count;
    }
    return count;
}

}  // namespace ortolan
