/*
 * Loads capture histories in two passes. The first takes every record from the reader, drops those
 * with frequency 0 or a repeated identifier, and checks the store's limits on the running total of
 * animals. The second gives the kept records their identifiers and writes one row per animal. An
 * unreadable record or an excess of animals therefore ends the run before any animal is added.
 */
#include "engine/data/read_histories.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/early_end.h"
#include "engine/data/animal_identifiers.h"
#include "engine/data/capture_store_filling.h"
#include "engine/data/engine.h"
#include "engine/data/history_readers.h"

namespace ortolan {

namespace {

// A record kept for the store: its animals get their identifiers once every
// record is read, so that no made-up identifier takes one that a later
// record gives.
struct Kept {
    // Empty when the record gives no identifier.
    std::optional<AnimalId> id;
    std::string idText;
    int32_t record;
    int64_t frequency;
    std::string history;
};

[[noreturn]] void unreadable(Engine& e, const std::string& source, int32_t record, const RecordError& error) {
    std::string where = "Record " + std::to_string(record) + " of " + source;
    // Without a positive column number the message names only the record.
    if (error.column > 0) {
        where += ", column " + std::to_string(error.column);
        if (!error.columnName.empty()) where += " (" + error.columnName + ")";
    }
    Listing& lst = e.listing;
    lst.write("");
    lst.write(" ***  ERROR  *** " + where + ", cannot be read.");
    lst.write("                 " + error.message);
    lst.write("                 Analysis stopped.");
    lst.LINES += 4;
    // The console line goes on in lower case, as the other reasons do.
    std::string reason = where + ": " + error.message;
    reason[0] = 'r';
    // Skips the ": " to reach the first letter of the message; the length test covers an empty
    // message.
    if (const size_t m = where.size() + 2; m < reason.size() && reason[m] >= 'A' && reason[m] <= 'Z') {
        reason[m] = static_cast<char>(reason[m] - 'A' + 'a');
    }
    throw EarlyEnd(reason);
}

// Needs a history of at least NOCC characters. Anything other than '1' counts as not caught.
void storeRow(CaptureStore& s, int32_t animal, const std::string& history) {
    const int32_t row = (animal - 1) * s.NOCC;
    for (int32_t j = 1; j <= s.NOCC; ++j) {
        const float caught = history[j - 1] == '1' ? 1.0f : 0.0f;
        s.XCAP(row + j) = caught;
        s.YCAP(row + j) = caught;
    }
}

}  // namespace

void readHistoriesIntoStore(Engine& e, HistoryReader& reader, const std::string& sourceName) {
    CaptureStore& s = e.captures;
    std::vector<Kept> kept;
    std::set<AnimalId> given;
    int64_t animals = 0;
    for (;;) {
        const HistoryRead read = reader.next();
        if (read.status == HistoryRead::Status::End) break;
        if (read.status == HistoryRead::Status::Error) unreadable(e, sourceName, read.record, read.error);
        // Set only after a successful read, because the reader may learn the number of occasions
        // from its first record. The limit test below needs it.
        s.NOCC = reader.occasions();
        const HistoryRecord& r = read.animal;
        // Skipped before its identifier is noted, so a later record may still use that identifier.
        if (r.frequency == 0) continue;
        std::optional<AnimalId> id;
        if (!r.id.empty()) {
            id = storedIdentifier(r.id);
            // Compares identifiers in their stored form, so two texts with the same stored form
            // are duplicates.
            if (!given.insert(*id).second) {
                reportDuplicate(e.listing, *id);
                continue;
            }
        }
        // A record with frequency 3 counts as three animals. The 64-bit total is tested after each
        // record, before it can grow far past the limit.
        animals += r.frequency;
        if (animals > MAX_ANIMALS || animals * s.NOCC > MAX_CELLS) dimensionStop(e);
        kept.push_back({id, r.id, read.record, r.frequency, r.history});
    }

    AnimalIdentifiers identifiers(std::move(given));
    for (const Kept& k : kept) {
        // Yields one identifier for each animal the record stands for, and all of them get the
        // same history.
        for (const AnimalId& id : identifiers.forRecord(k.id, k.idText, k.record, k.frequency)) {
            storeRow(s, addAnimal(e, id), k.history);
        }
    }
    if (!kept.empty()) s.XMAX = s.YMAX = 1.0f;
}

}  // namespace ortolan
