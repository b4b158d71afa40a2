/*
 * Runs the read of one capture data set from task card to printed summary. READRI collects the
 * request from the cards, settles the record format for the layouts that need one, prepares the
 * in-line or file source, and only then empties the store and has it filled by one of two readers,
 * chosen by layout. finishCapturesRead then marks the store as read, computes statistics from it
 * and prints them; distances come last. A refused card or format returns nothing, while a file
 * that cannot be opened or read to its end throws.
 */
#include "engine/data/readri.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/early_end.h"
#include "engine/core/errprt.h"
#include "engine/core/fortran_format.h"
#include "engine/core/keywords.h"
#include "engine/core/line_reader.h"
#include "engine/core/output_names.h"
#include "engine/data/capture_layout.h"
#include "engine/data/capture_request.h"
#include "engine/data/capture_sources.h"
#include "engine/data/csv_columns.h"
#include "engine/data/deck_data_files.h"
#include "engine/data/distance_summary.h"
#include "engine/data/engine.h"
#include "engine/data/history_readers.h"
#include "engine/data/popsts.h"
#include "engine/data/read_formatted.h"
#include "engine/data/read_histories.h"
#include "engine/data/record_format.h"
#include "engine/data/sentence_case.h"
#include "engine/data/summary_of_captures.h"

namespace ortolan {

namespace {

// The record format of layouts 1 to 4 (message 20 when the default is
// used); nothing, with message 4, when the format cannot be used.
std::optional<RecordFormat> recordFormat(Engine& e, const CaptureRequest& r) {
    std::string formatError;
    const std::string formatText = r.formatText.empty() ? std::string(DEFAULT_RECORD_FORMAT) : r.formatText;
    std::optional<RecordFormat> format = RecordFormat::parse(formatText, formatError);
    if (!format) {
        ERRPRT(e.listing, 4, ERROR_);
        e.listing.write("                 The format '" + formatText + "' cannot be used: " + formatError);
        e.listing.LINES += 1;
        return std::nullopt;
    }
    if (r.formatText.empty()) {
        std::string padded(DEFAULT_RECORD_FORMAT);
        padded.resize(80, ' ');
        ERRPRT(e.listing, 20, WARNING, keyword(33), 0.0f, padded);
    }
    return format;
}

// Reads the records of the source into the store, which holds no animal
// yet, and notes in the summary what the layout tells of them.
void readIntoStore(Engine& e, const CaptureRequest& r, RecordSource& source, const RecordFormat* format,
                   const std::string& sourceName, CaptureSummary& summary) {
    // Only here is format dereferenced; READRI passes a null pointer for the text layouts and a
    // parsed format for the others.
    if (!isTextLayout(r.layout)) {
        summary.animalsWithoutCapture = readFormattedIntoStore(e, r.layout, r.captures, *format, source, sourceName);
        return;
    }
    const std::unique_ptr<HistoryReader> reader = r.layout == Layout::Histories
                                                      ? makeHistoriesReader(source, r.t, r.group)
                                                      : makeCsvReader(source, r.t, r.columns, r.covariates);
    const HistoriesLeftOut left = readHistoriesIntoStore(e, *reader, sourceName);
    summary.recordsLeftOut = left.records;
    summary.animalsLeftOut = left.animals;
    // A reader without csv columns gives a null pointer, and the summary's column list stays
    // empty.
    if (const CsvColumns* columns = reader->csvColumns()) {
        for (int32_t n : columns->occasions) summary.occasionColumns.push_back({n, columns->name(n)});
        summary.occasionColumnsInferred = columns->inferred;
    }
}

// A data source that could not be read to its end: the reason as an error
// block, as for a file that cannot be opened.
void writeUnreadable(Listing& lst, const UnreadableText& end) {
    lst.write("");
    lst.write(" ***  ERROR  *** " + sentenceStart(end.source()) + " could not be read to its end.");
    lst.write("                 " + end.detail());
    lst.write("                 Analysis stopped.");
    lst.LINES += 4;
}

}  // namespace

void finishCapturesRead(Engine& e, CaptureSummary& summary) {
    CaptureStore& s = e.captures;
    // A read that stored no animal leaves the store marked as not read, even if an earlier read
    // had succeeded.
    s.CAPRD = s.NANIM > 0;
    e.MODSEL = MODSEL_NONE;
    e.occasions.setAll(s.NOCC);
    summary.occasions = s.NOCC;
    summary.animals = s.NANIM;
    summary.XMAX = s.XMAX;
    summary.YMAX = s.YMAX;
    summary.label = s.DATLBL;
    // Past these limits the statistics are skipped and nothing is added to n, u, f and M, while
    // the counts above are still reported.
    if (s.NANIM <= MAX_ANIMALS && s.NOCC <= MAX_OCCASIONS) {
        const Stats stats = computeStats(s, 1.0f, s.XMAX, 1.0f, s.YMAX, e.occasions);
        for (int j = 1; j <= stats.ITT; ++j) {
            summary.occasionNumbers.push_back(e.occasions.OCCLST(j));
            summary.n.push_back(stats.NJ(j));
            summary.u.push_back(stats.u(j));
            summary.f.push_back(stats.FK(j));
        }
        // M has one element more than the occasions: for 5 occasions n, u and f get 5 values and M
        // gets 6.
        for (int j = 1; j <= stats.ITT + 1; ++j) summary.M.push_back(stats.BIGM(j));
    }
    summary.covariates = summariseCovariates(s);
    writeSummaryOfCaptures(e, summary);
}

std::optional<CaptureSummary> READRI(Engine& e) {
    CaptureRequest r;
    if (!readTaskCard(e, r)) return std::nullopt;

    // Filled in by readParameterCards and needed by InlineRecords, so the cards must be read
    // before the in-line source is made.
    bool firstRecordInCard = false;
    readParameterCards(e, r, firstRecordInCard);

    std::optional<RecordFormat> format;
    if (!isTextLayout(r.layout)) {
        // Parsed before any source is opened or the store emptied, so a bad format costs no
        // earlier data.
        format = recordFormat(e, r);
        if (!format) return std::nullopt;
    } else if (!r.formatText.empty()) {
        warnNotUsed(e, keyword(33), r.layout);
    }

    const LineForm form = isTextLayout(r.layout) ? LineForm::Text : LineForm::Cards;
    std::unique_ptr<RecordSource> source;
    std::string sourceName;
    CaptureSummary summary;
    summary.layout = layoutName(r.layout);
    if (format) summary.format = format->text();
    summary.source = "in-line";
    if (r.inlineData) {
        if (form == LineForm::Text) {
            source = std::make_unique<InlineTextRecords>(e);
        } else {
            source = std::make_unique<InlineRecords>(e, firstRecordInCard);
        }
        sourceName = "the in-line data";
    } else {
        auto file = std::make_unique<FileRecords>(form, e.io.stop);
        std::string path = r.fileName;
        if (path.empty()) {
            path = DEFAULT_CAPTURE_FILE;
            std::string padded(DEFAULT_CAPTURE_FILE);
            padded.resize(66, ' ');
            ERRPRT(e.listing, 20, WARNING, keyword(30), 0.0f, padded);
        }
        // A file the run writes is refused before it is read: reading the
        // listing or a document being made would read it emptied.
        e.dataFilesOpened.push_back(path);
        if (const auto clash = dataFileIsAnOutput(e, path)) {
            e.listing.write("");
            e.listing.write(" ***  ERROR  *** The capture-data file '" + path + "' is an output of this run.");
            e.listing.write("                 Name another listing, --json or --report file.");
            e.listing.write("                 Analysis stopped.");
            throw EarlyEnd(*clash);
        }
        int error = 0;
        // open puts the operating system's error number in error, which the listing shows as a
        // number and the thrown reason as text.
        if (!file->open(path, error)) {
            e.listing.write("");
            e.listing.write(" ***  ERROR  *** The capture-data file '" + path + "' could not be opened.");
            e.listing.write("                 operating system error number " + fmtI(error, 5) + ".");
            e.listing.write("                 Analysis stopped.");
            throw EarlyEnd("the capture-data file '" + path + "' could not be opened: " + std::strerror(error));
        }
        sourceName = "the file '" + path + "'";
        summary.source = path;
        source = std::move(file);
    }

    // The data replace those of any earlier read.
    CaptureStore& s = e.captures;
    // From here the earlier captures are gone, even when the read below ends with an exception.
    // The format has been accepted and any file opened by now.
    s = CaptureStore();
    // The t of the request is only a start for the text layouts: readHistoriesIntoStore replaces
    // it with the reader's number of occasions.
    s.NOCC = r.t;
    if (r.label) s.DATLBL = *r.label;
    try {
        readIntoStore(e, r, *source, format ? &*format : nullptr, sourceName, summary);
    } catch (const UnreadableText& end) {
        writeUnreadable(e.listing, end);
        // Only the listing block is added here; the exception itself goes on to the caller.
        throw;
    }

    summary.occasionsFrom = r.occasionsFrom;
    // Must follow the fill, since it copies the store's counts and maxima into the summary, and it
    // prints the summary before any distances are written.
    finishCapturesRead(e, summary);

    if (r.summary) {
        if (r.layout == Layout::XyReduced || r.layout == Layout::XyComplete) {
            summary.distances = summariseDistances(s);
            writeDistanceSummary(e.results, s.DATLBL, s.NOCC, *summary.distances);
        } else {
            // Only the two xy layouts give distances; for the others message 16 is written, but
            // the captures stay read and the summary is returned.
            ERRPRT(e.listing, 16, ERROR_);
        }
    }
    return summary;
}

}  // namespace ortolan
