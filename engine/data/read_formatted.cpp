/*
 * Reads capture records under a format into the capture store. readAll takes one list of values at
 * a time and passes it to storeGroups or storeRow, depending on the layout. Both write to cell
 * (animal - 1) * NOCC + occasion of XCAP and YCAP, so NOCC must be set beforehand and stay fixed
 * while reading. A record that does not fit the format, or data beyond the store's limits, ends
 * the run; a refused capture is only reported, and reading goes on.
 */
#include "engine/data/read_formatted.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/conversions.h"
#include "engine/core/early_end.h"
#include "engine/core/errprt.h"
#include "engine/core/fortran_format.h"
#include "engine/data/capture_store_filling.h"
#include "engine/data/engine.h"
#include "engine/data/record_format.h"

namespace ortolan {

namespace {

std::string idText(const AnimalId& id, size_t n = 6) { return std::string(id.begin(), id.begin() + n); }

// A record that cannot be read under its format ends the run.
[[noreturn]] void unreadableRecord(Engine& e, const std::string& source, const RecordRead& read) {
    Listing& lst = e.listing;
    lst.write("");
    lst.write(" ***  ERROR  *** Record " + std::to_string(read.record) + " of " + source + " does not fit the format.");
    lst.write("                 " + read.message);
    lst.write("                 Analysis stopped.");
    // Matches the four writes above, to keep the listing's line count in step.
    lst.LINES += 4;
    throw EarlyEnd("record " + std::to_string(read.record) + " of " + source +
                   " does not fit the format: " + read.message);
}

class FormattedReader {
public:
    FormattedReader(Engine& e, Layout layout, int32_t captures, const RecordFormat& format, RecordSource& source,
                    const std::string& sourceName)
        : e_(e),
          layout_(layout),
          captures_(captures),
          s_(e.captures),
          format_(format),
          source_(source),
          sourceName_(sourceName) {}

    int32_t readAll() {
        const int32_t t = s_.NOCC;
        // Values to ask of the format for each list. With 4 captures per record and 5 occasions
        // the layouts take 12, 4, 10 and 5 values, in the order tested here.
        const size_t perRecord = layout_ == Layout::XyReduced    ? 3 * captures_
                                 : layout_ == Layout::NonXy      ? captures_
                                 : layout_ == Layout::XyComplete ? 2 * t
                                                                 : t;
        std::vector<float> values(perRecord);
        for (;;) {
            AnimalId id;
            // Taken before the read because one list may span several records, and messages should
            // name its first.
            record_ = source_.recordsTaken() + 1;  // where the list begins
            const RecordRead read = readRecord(format_, source_, id, values);
            if (read.status == RecordRead::Status::EndOfData) break;
            // The incomplete list is discarded whole; what earlier records stored remains.
            if (read.status == RecordRead::Status::EndInsideRecord) {
                listingWarning(e_.listing,
                               "The last record of " + sourceName_ + " ends before its format; it was not used.");
                break;
            }
            if (read.status != RecordRead::Status::Ok) unreadableRecord(e_, sourceName_, read);
            if (layout_ == Layout::XyReduced || layout_ == Layout::NonXy) {
                storeGroups(id, values);
            } else {
                storeRow(id, values);
            }
        }
        // Counted only after the last record, since in the group layouts a later record can still
        // bring captures for an animal seen earlier.
        const int32_t uncaught = animalsWithoutCapture(s_);
        if (uncaught > 0) warnUncaught(uncaught);
        return uncaught;
    }

private:
    // Layouts 1 and 2: capture groups (occasion, x, y) or occasions alone.
    void storeGroups(const AnimalId& id, const std::vector<float>& v) {
        const bool coordinates = layout_ == Layout::XyReduced;
        // Without coordinates every capture is stored at (1, 1), so the largest x and y are 1 as
        // well.
        if (!coordinates) s_.XMAX = s_.YMAX = 1.0f;
        // An animal may be spread over several records: a known identifier leads back to its own
        // row, and 0 means it is new.
        int32_t animal = findAnimal(s_, id);
        if (animal == 0) {
            if (s_.NANIM + 1 > MAX_ANIMALS) stop(s_.NANIM + 1);
            animal = add(id);
        }
        for (int32_t i = 1; i <= captures_; ++i) {
            const size_t at = coordinates ? 3 * (i - 1) : i - 1;
            const float occasion = v[at];
            const float x = coordinates ? v[at + 1] : 1.0f;
            const float y = coordinates ? v[at + 2] : 1.0f;
            // An occasion of 0 ends the list, so occasions 2, 5, 0, 3 store only 2 and 5. The
            // animal has been added by then, so a record that starts with 0 can leave an animal
            // without a capture.
            if (occasion == 0.0f) return;
            // An occasion that rounds to 0 is outside the study as well.
            const int32_t j = truncateToInt(occasion + 0.5f);
            if (!(occasion > 0.0f && occasion <= static_cast<float>(s_.NOCC)) || j < 1) {
                e_.listing.write(" ***  ERROR  ***   animal id ='" + idText(id) + "' capture = " + fmtI(i, 2) +
                                 "  occasion = " + fmtF(occasion, 3, 0));
                continue;
            }
            // Zero marks an empty cell, so a stored coordinate has to be positive. Only this
            // capture is skipped; the rest of the record is still read.
            if (x <= 0.0f || y <= 0.0f) {
                e_.listing.write(" ***  ERROR  ***  animal id ='" + idText(id) + "' capture = " + fmtI(i, 2) +
                                 "  coordinate = " + fmtF(x <= 0.0f ? x : y, 6, 0));
                continue;
            }
            s_.XMAX = std::max(s_.XMAX, x);
            s_.YMAX = std::max(s_.YMAX, y);
            // Rows of NOCC cells, one per animal: with 5 occasions, animal 3 on occasion 2 is cell
            // 12. A second capture on the same occasion overwrites the first.
            const int32_t cell = (animal - 1) * s_.NOCC + j;
            if (cell > MAX_CELLS) stop(animal);
            s_.XCAP(cell) = x;
            s_.YCAP(cell) = y;
        }
    }

    // Layouts 3 and 4: one record per animal with a value for every occasion.
    void storeRow(const AnimalId& id, const std::vector<float>& v) {
        const int32_t t = s_.NOCC;
        // Tests the whole row before any of it is written, so the loop below needs no check of its
        // own.
        if ((s_.NANIM + 1) * t > MAX_CELLS) stop(s_.NANIM + 1);
        // The first row after those of the animals already added; it belongs to this record only
        // once add is reached.
        const int32_t row = s_.NANIM * t;
        for (int32_t j = 1; j <= t; ++j) {
            if (layout_ == Layout::XyComplete) {
                const float x = v[2 * (j - 1)], y = v[2 * (j - 1) + 1];
                s_.XCAP(row + j) = x;
                s_.YCAP(row + j) = y;
                s_.XMAX = std::max(s_.XMAX, x);
                s_.YMAX = std::max(s_.YMAX, y);
            } else {
                // Any positive value becomes 1; zero and negative values are stored as read.
                const float value = v[j - 1] > 0.0f ? 1.0f : v[j - 1];
                s_.XCAP(row + j) = value;
                s_.YCAP(row + j) = value;
            }
        }
        if (layout_ == Layout::XMatrix) s_.XMAX = s_.YMAX = 1.0f;
        // The row is already filled at this point, but a repeated identifier is not added, so the
        // next record writes over the same row.
        if (const int32_t earlier = findAnimal(s_, id); earlier != 0) {
            reportDuplicate(e_.listing, id, record_, firstRecords_[earlier - 1]);
            return;
        }
        if (s_.NANIM + 1 > MAX_ANIMALS) stop(s_.NANIM + 1);
        add(id);
    }

    // Animals without any capture are counted, as these layouts always
    // counted them, with a warning: in layouts 3 and 4 each is a record of
    // no capture; in layouts 1 and 2, an animal whose records gave none.
    void warnUncaught(int32_t n) {
        const bool one = n == 1;
        const std::string count = std::to_string(n);
        const std::string what =
            layout_ == Layout::XyComplete || layout_ == Layout::XMatrix
                ? count + (one ? " record holds no capture" : " records hold no capture")
                : count + (one ? " animal has no capture in its records" : " animals have no capture in their records");
        listingWarning(e_.listing, what + "; " + (one ? "it counts" : "they count") + " among the animals captured.");
    }

    int32_t add(const AnimalId& id) {
        // Keeps entry animal - 1 in step with the store's numbering, which holds only if the store
        // has no animals when reading begins.
        firstRecords_.push_back(record_);
        return addAnimal(s_, id);
    }

    // The store's limits were passed at the current record, by animal
    // number `animal`.
    [[noreturn]] void stop(int32_t animal) { dimensionStop(e_, {sourceName_, animal, s_.NOCC, false, record_}); }

    Engine& e_;
    Layout layout_;
    int32_t captures_;
    CaptureStore& s_;
    const RecordFormat& format_;
    RecordSource& source_;
    const std::string& sourceName_;
    int32_t record_ = 0;                 // the record where the list being read begins
    std::vector<int32_t> firstRecords_;  // of each animal, the record that gave it first
};

}  // namespace

int32_t readFormattedIntoStore(Engine& e, Layout layout, int32_t captures, const RecordFormat& format,
                               RecordSource& source, const std::string& sourceName) {
    // The reader lives for this one call, so the references it keeps to the format, source and
    // name need to last no longer. The layouts with a value for every occasion ignore captures.
    return FormattedReader(e, layout, captures, format, source, sourceName).readAll();
}

}  // namespace ortolan
