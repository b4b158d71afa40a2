/*
 * Fills the capture store from a HistoryReader in two passes. The first pulls records until the
 * reader reports its end, drops those without animals or captures and those with a repeated
 * identifier, and holds the rest in memory while it counts animals. Only when the count fits the
 * store does the second pass give out identifiers and write a row for each animal. Errors go to
 * the listing and leave as an EarlyEnd exception.
 */
#include "engine/data/read_histories.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/early_end.h"
#include "engine/core/errprt.h"
#include "engine/data/animal_identifiers.h"
#include "engine/data/capture_store_filling.h"
#include "engine/data/csv_columns.h"
#include "engine/data/engine.h"
#include "engine/data/history_readers.h"
#include "engine/data/sentence_case.h"

namespace ortolan {

namespace {

// Animals are counted up to here: no count beyond it tells the user more.
constexpr int64_t COUNT_CEILING = 1000000000000000;

// A record kept for the store: its animals get their identifiers once every
// record is read, so that no made-up identifier takes one that a later
// record gives.
struct Kept {
    std::optional<AnimalId> id;
    std::string idText;
    int32_t record;
    int64_t frequency;
    std::string history;
    std::vector<double> covariates;
};

// The listing's error block, "where" followed by `tail` as its heading,
// and the console's reason, "where: message".
[[noreturn]] void endTheRun(Engine& e, const std::string& where, const std::string& tail, const std::string& message) {
    Listing& lst = e.listing;
    lst.write("");
    lst.write(" ***  ERROR  *** " + where + tail);
    lst.write("                 " + message);
    lst.write("                 Analysis stopped.");
    lst.LINES += 4;
    throw EarlyEnd(reasonStart(where) + ": " + reasonStart(message));
}

[[noreturn]] void unreadable(Engine& e, const std::string& source, int32_t record, const RecordError& error) {
    std::string where = "Record " + std::to_string(record) + " of " + source;
    if (error.column > 0) {
        where += ", column " + std::to_string(error.column);
        if (!error.columnName.empty()) where += " (" + error.columnName + ")";
    }
    endTheRun(e, where, error.column > 0 ? ", cannot be read." : " cannot be read.", error.message);
}

void storeRow(CaptureStore& s, int32_t animal, const std::string& history) {
    // Rows lie one after another and animals count from 1: with NOCC 5, animal 3 gets offset 10,
    // so its occasions fill elements 11 to 15.
    const int32_t row = (animal - 1) * s.NOCC;
    for (int32_t j = 1; j <= s.NOCC; ++j) {
        const float caught = history[j - 1] == '1' ? 1.0f : 0.0f;
        s.XCAP(row + j) = caught;
        s.YCAP(row + j) = caught;
    }
}

void warnLeftOut(Listing& lst, const HistoriesLeftOut& left) {
    const bool one = left.records == 1;
    std::string text = std::to_string(left.records) + (one ? " record holds" : " records hold") + " no capture; " +
                       (one ? "it was" : "they were") + " left out";
    if (left.animals != left.records) text += " (" + std::to_string(left.animals) + " animals)";
    listingWarning(lst, text + ".");
}

}  // namespace

HistoriesLeftOut readHistoriesIntoStore(Engine& e, HistoryReader& reader, const std::string& sourceName) {
    CaptureStore& s = e.captures;
    std::vector<Kept> kept;
    std::map<AnimalId, int32_t> given;  // the identifiers records give, and the record that gave each first
    int64_t animals = 0;
    HistoriesLeftOut left;
    for (;;) {
        const HistoryRead read = reader.next();
        if (read.status == HistoryRead::Status::End) break;
        if (read.status == HistoryRead::Status::NoRecords) {
            endTheRun(e, "No records in " + sourceName, ".", read.error.message);
        }
        if (read.status == HistoryRead::Status::Error) unreadable(e, sourceName, read.record, read.error);
        // Repeated for every record because the reader may know t only once it has read something;
        // fitsStore below needs the value.
        s.NOCC = reader.occasions();
        const HistoryRecord& r = read.animal;
        // This test and the next come before the identifier is noted, so a record left out does
        // not claim its identifier and a later record may still use it.
        if (r.frequency == 0) continue;
        if (r.history.find('1') == std::string::npos) {
            ++left.records;
            left.animals = std::min(left.animals + r.frequency, COUNT_CEILING);
            continue;
        }
        std::optional<AnimalId> id;
        if (!r.id.empty()) {
            id = storedIdentifier(r.id);
            // emplace leaves an existing entry alone, so a third record with the same identifier
            // is also reported against the first one.
            const auto [first, isNew] = given.emplace(*id, read.record);
            if (!isNew) {
                reportDuplicate(e.listing, *id, read.record, first->second);
                continue;
            }
        }
        // Past the limits the records are still read, to count the animals.
        animals = std::min(animals + r.frequency, COUNT_CEILING);
        // Once the count is past the limits nothing more is kept, which bounds the memory a long
        // source takes.
        if (fitsStore(animals, s.NOCC)) kept.push_back({id, r.id, read.record, r.frequency, r.history, r.covariates});
    }
    if (!fitsStore(animals, s.NOCC)) dimensionStop(e, {sourceName, animals, s.NOCC, true, 0});

    s.covariateNames = reader.covariateNames();
    std::set<AnimalId> taken;
    for (const auto& [id, record] : given) taken.insert(id);
    AnimalIdentifiers identifiers(std::move(taken));
    for (const Kept& k : kept) {
        for (const AnimalId& id : identifiers.forRecord(k.id, k.idText, k.record, k.frequency)) {
            // The number addAnimal returns picks the row; a record of frequency 3 comes through
            // here three times with the same history.
            storeRow(s, addAnimal(s, id), k.history);
            // Values are appended animal by animal, so they stay in the order of the rows.
            s.covariateValues.insert(s.covariateValues.end(), k.covariates.begin(), k.covariates.end());
        }
    }
    // The stored values are only 1 and 0, so the largest coordinate is 1 as soon as one record is
    // kept.
    if (!kept.empty()) s.XMAX = s.YMAX = 1.0f;
    if (left.records > 0) warnLeftOut(e.listing, left);
    return left;
}

}  // namespace ortolan
