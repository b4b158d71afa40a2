#include "engine/data/readri.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/conversions.h"
#include "engine/core/copy.h"
#include "engine/core/early_end.h"
#include "engine/core/errprt.h"
#include "engine/core/fortran_format.h"
#include "engine/core/freewk.h"
#include "engine/core/fvalue.h"
#include "engine/core/gettsk.h"
#include "engine/core/keywords.h"
#include "engine/core/strprt.h"
#include "engine/core/text_search.h"
#include "engine/core/title.h"
#include "engine/data/capture_layout.h"
#include "engine/data/capture_sources.h"
#include "engine/data/capture_store_filling.h"
#include "engine/data/csv_columns.h"
#include "engine/data/card_words.h"
#include "engine/data/distance_summary.h"
#include "engine/data/engine.h"
#include "engine/data/history_readers.h"
#include "engine/data/list_syntax.h"
#include "engine/data/popsts.h"
#include "engine/data/read_formatted.h"
#include "engine/data/read_histories.h"
#include "engine/data/record_format.h"
#include "engine/data/sentence_case.h"
#include "engine/data/summary_of_captures.h"

namespace ortolan {

namespace {


constexpr std::string_view HISTORIES_WORD = "histories";
constexpr std::string_view CSV_WORD = "csv";
constexpr std::string_view GROUP_KEY = "group=";
constexpr std::string_view COLUMNS_KEY = "columns=";
constexpr std::string_view COVARIATES_KEY = "covariates=";

std::string_view layoutWord(Layout l) { return l == Layout::Histories ? HISTORIES_WORD : CSV_WORD; }

// The capture-data file of a unit number: unit 5 is the deck itself, whose
// cards after the parameter cards are then the records.
constexpr int DECK_UNIT = 5;
constexpr int MAX_CAPTURES = 80;
constexpr int32_t MAX_GROUP = 1000;
constexpr int32_t MAX_COLUMN = 10000;
constexpr std::string_view DEFAULT_FILE = "ortodt";

bool onCard(const Card& card, std::string_view key) { return MINDEX(card.view(), 1, Card::WIDTH, key) != 0; }

// What the task card and the parameter cards ask for.
struct Request {
    Layout layout = Layout::XyReduced;
    int32_t t = 0;  // 0: taken from the first record
    OccasionsFrom occasionsFrom = OccasionsFrom::Card;
    int32_t captures = 0;
    int32_t group = 1;             // histories: the frequency column
    std::vector<int32_t> columns;  // csv: the occasion columns named
    std::vector<std::string> covariates;  // csv: the covariate columns named
    bool summary = false;
    bool inlineData = false;   // a "read input" card, or unit 5
    bool deckUnit = false;     // "file=" named unit 5
    std::string fileName;      // "file=" named a file
    std::string formatText;    // empty: the default format
    std::optional<Title> label;
};

// A warning for a keyword that the layout does not use.
void notUsed(Engine& e, std::string_view key, Layout layout) {
    e.listing.write(" **  Warning  ** " + std::string(key) + " is not used with the " + std::string(layoutWord(layout)) +
                    " layout.");
    e.listing.LINES += 1;
}

// Reads one quoted text after `key` at column `at`; message 13 as an error
// when there is none.
std::optional<std::string> quotedValue(Engine& e, std::string_view key, int32_t at) {
    std::array<char, 80> text;
    text.fill(' ');
    std::array<float, 1> x{};
    int32_t n = 0, len = 0;
    bool ok = false;
    int32_t icol = at + static_cast<int32_t>(key.size());
    DECODE(e.CARD, text, x, n, len, icol, ok);
    if (!ok || n != 0 || len < 1) {
        ERRPRT(e.listing, 13, ERROR_, key);
        return std::nullopt;
    }
    return std::string(text.begin(), text.begin() + std::min<int32_t>(len, 80));
}

// Whether a line of the deck is a parameter card of the task, or a task or
// title card.
bool isParameterLine(std::string_view line) {
    const Card card = cardOfLine(line);
    return onCard(card, keyword(33)) || onCard(card, keyword(32)) || onCard(card, "read input") ||
           isTaskOrTitleLine(line);
}

// The parameter cards that follow the task card: "format=" and "data=",
// until a "read input" card (in-line data follow), a task or title card
// (left for the main loop) or, when the data are on unit 5, the first card
// that is no parameter card (it is the first record).
void readParameterCards(Engine& e, Request& r, bool& firstRecordInCard) {
    firstRecordInCard = false;
    for (;;) {
        // Records of the text layouts are read as the lines they are: the
        // first one on unit 5 is looked at before it becomes a card.
        if (r.deckUnit && !r.inlineData && isTextLayout(r.layout)) {
            std::string line;
            if (e.deck.readTextLine(line)) {
                const bool parameter = isParameterLine(line);
                e.deck.unreadLine(std::move(line));
                if (!parameter) {
                    r.inlineData = true;
                    return;
                }
            }
        }
        GETTSK(e);
        if (e.io.EOF_) return;
        if (onCard(e.CARD, keyword(1)) || onCard(e.CARD, keyword(2))) {
            e.io.NEWCRD = false;
            return;
        }
        const int32_t format = MINDEX(e.CARD.view(), 1, Card::WIDTH, keyword(33));
        const int32_t data = MINDEX(e.CARD.view(), 1, Card::WIDTH, keyword(32));
        const bool readInput = onCard(e.CARD, "read input");
        if (r.deckUnit && !r.inlineData && format == 0 && data == 0 && !readInput) {
            firstRecordInCard = true;
            r.inlineData = true;
            return;
        }
        STRPRT(e);
        if (format != 0) {
            if (auto text = quotedValue(e, keyword(33), format)) r.formatText = *text;
        }
        if (data != 0) {
            if (auto text = quotedValue(e, keyword(32), data)) r.label = makeTitle(*text);
        }
        if (readInput) {
            r.inlineData = true;
            return;
        }
    }
}

std::string layoutName(Layout layout) {
    switch (layout) {
        case Layout::NonXy: return "non xy";
        case Layout::XyComplete: return "xy complete";
        case Layout::XMatrix: return "x matrix";
        case Layout::Histories: return std::string(HISTORIES_WORD);
        case Layout::Csv: return std::string(CSV_WORD);
        default: return "xy reduced";
    }
}

// The layout words, in the order they are tested; message 14 when there is
// none.
Layout readLayout(Engine& e) {
    const Card& card = e.CARD;
    if (onCard(card, keyword(36))) return Layout::NonXy;
    if (onCard(card, keyword(35))) return Layout::XyComplete;
    if (onCard(card, keyword(37))) return Layout::XMatrix;
    if (findWord(card, HISTORIES_WORD) != 0) return Layout::Histories;
    if (findWord(card, CSV_WORD) != 0) return Layout::Csv;
    ERRPRT(e.listing, 14, WARNING);
    return Layout::XyReduced;
}

// group=k: a whole number from 1 to MAX_GROUP; message 13 otherwise.
bool readGroup(Engine& e, Request& r) {
    const int32_t at = findWord(e.CARD, GROUP_KEY);
    if (at == 0) return true;
    if (r.layout != Layout::Histories) {
        notUsed(e, GROUP_KEY, r.layout);
        return true;
    }
    std::array<char, 80> text;
    std::array<float, 1> x{};
    int32_t n = 0, len = 0;
    bool ok = false;
    int32_t icol = at + static_cast<int32_t>(GROUP_KEY.size());
    DECODE(e.CARD, text, x, n, len, icol, ok);
    if (!ok || n != 1 || !(x[0] >= 1.0f && x[0] <= static_cast<float>(MAX_GROUP)) ||
        x[0] != static_cast<float>(truncateToInt(x[0]))) {
        ERRPRT(e.listing, 13, ERROR_, GROUP_KEY);
        return false;
    }
    r.group = truncateToInt(x[0]);
    return true;
}

// columns=list: the occasion columns of a csv file, in the syntax of
// occasion lists; message 13 when the list cannot be used.
bool readColumns(Engine& e, Request& r) {
    const int32_t at = findWord(e.CARD, COLUMNS_KEY);
    if (at == 0) return true;
    if (r.layout != Layout::Csv) {
        notUsed(e, COLUMNS_KEY, r.layout);
        return true;
    }
    const bool parsed = parseList(e.CARD, at + static_cast<int32_t>(COLUMNS_KEY.size()), e.listing,
                                  [&](const ListItem& item) -> std::optional<std::string> {
                                      for (int32_t n = item.first; n <= item.last; n += item.step) {
                                          if (n < 1 || n > MAX_COLUMN) {
                                              return " The column ending in col." + fmtI(item.column, 3) +
                                                     " is not between 1 and" + fmtI(MAX_COLUMN, 6) + ".";
                                          }
                                          if (r.columns.size() == static_cast<size_t>(MAX_OCCASIONS)) {
                                              return " The list ending in col." + fmtI(item.column, 3) +
                                                     " has more than 18 columns.";
                                          }
                                          r.columns.push_back(n);
                                      }
                                      return std::nullopt;
                                  });
    const auto count = static_cast<int32_t>(r.columns.size());
    if (!parsed || count < 2 || (r.t != 0 && count != r.t)) {
        ERRPRT(e.listing, 13, ERROR_, COLUMNS_KEY);
        return false;
    }
    if (r.t == 0) {
        r.t = count;
        r.occasionsFrom = OccasionsFrom::Columns;
    }
    return true;
}

// covariates=NAME,NAME...: the covariate columns of a csv file, by their
// header names; message 13 when no name can be read.
bool readCovariates(Engine& e, Request& r) {
    const int32_t at = findWord(e.CARD, COVARIATES_KEY);
    if (at == 0) return true;
    if (r.layout != Layout::Csv) {
        notUsed(e, COVARIATES_KEY, r.layout);
        return true;
    }
    std::optional<std::vector<std::string>> names =
        nameList(e.CARD, at + static_cast<int32_t>(COVARIATES_KEY.size()));
    if (!names) {
        ERRPRT(e.listing, 13, ERROR_, COVARIATES_KEY);
        return false;
    }
    r.covariates = std::move(*names);
    return true;
}

// The task card: layout, occasions, source, captures and the options of
// the text layouts. False when the task ends with the store unchanged.
bool readTaskCard(Engine& e, Request& r) {
    const Card& card = e.CARD;
    std::array<char, 80> txt;
    txt.fill(' ');
    r.layout = readLayout(e);
    const bool text = isTextLayout(r.layout);

    // The text layouts may leave the occasions to their first record.
    if (text && !onCard(card, keyword(34))) {
        r.t = 0;
        r.occasionsFrom = OccasionsFrom::FirstRecord;
    } else {
        const float occasions = FVALUE(e, keyword(34), 15.0f, txt);
        if (!(occasions >= 2.0f && occasions <= static_cast<float>(MAX_OCCASIONS))) {
            ERRPRT(e.listing, 13, ERROR_, keyword(34));
            return false;
        }
        r.t = truncateToInt(occasions);
    }

    if (const int32_t at = MINDEX(card.view(), 1, Card::WIDTH, keyword(30)); at != 0) {
        std::array<char, 80> name;
        name.fill(' ');
        std::array<float, 1> x{};
        int32_t n = 0, len = 0;
        bool ok = false;
        int32_t icol = at + static_cast<int32_t>(keyword(30).size());
        DECODE(card, name, x, n, len, icol, ok);
        if (ok && n == 1 && x[0] == static_cast<float>(DECK_UNIT)) {
            r.deckUnit = true;
        } else if (ok && n == 0 && len >= 1) {
            r.fileName.assign(name.begin(), name.begin() + std::min<int32_t>(len, 80));
        } else {
            ERRPRT(e.listing, 13, WARNING, keyword(30));
        }
    }

    if (text) {
        if (onCard(card, keyword(31))) notUsed(e, keyword(31), r.layout);
        if (!readGroup(e, r) || !readColumns(e, r) || !readCovariates(e, r)) return false;
    } else {
        const float captures = FVALUE(e, keyword(31), static_cast<float>(std::min(r.t, 12)), txt);
        if (!(captures >= 1.0f && captures <= static_cast<float>(MAX_CAPTURES))) {
            ERRPRT(e.listing, 13, ERROR_, keyword(31));
            return false;
        }
        r.captures = truncateToInt(captures);
    }
    r.summary = onCard(card, keyword(38));
    return true;
}

// The record format of layouts 1 to 4 (message 20 when the default is
// used); nothing, with message 4, when the format cannot be used.
std::optional<RecordFormat> recordFormat(Engine& e, const Request& r) {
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
void readIntoStore(Engine& e, const Request& r, RecordSource& source, const RecordFormat* format,
                   const std::string& sourceName, CaptureSummary& summary) {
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

std::optional<CaptureSummary> READRI(Engine& e) {
    Request r;
    if (!readTaskCard(e, r)) return std::nullopt;

    bool firstRecordInCard = false;
    readParameterCards(e, r, firstRecordInCard);

    std::optional<RecordFormat> format;
    if (!isTextLayout(r.layout)) {
        format = recordFormat(e, r);
        if (!format) return std::nullopt;
    } else if (!r.formatText.empty()) {
        notUsed(e, keyword(33), r.layout);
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
            path = DEFAULT_FILE;
            std::string padded(DEFAULT_FILE);
            padded.resize(66, ' ');
            ERRPRT(e.listing, 20, WARNING, keyword(30), 0.0f, padded);
        }
        int error = 0;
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
    s = CaptureStore();
    s.NOCC = r.t;
    if (r.label) s.DATLBL = *r.label;
    try {
        readIntoStore(e, r, *source, format ? &*format : nullptr, sourceName, summary);
    } catch (const UnreadableText& end) {
        writeUnreadable(e.listing, end);
        throw;
    }

    s.CAPRD = s.NANIM > 0;
    e.MODSEL = MODSEL_NONE;
    e.occasions.setAll(s.NOCC);
    summary.occasions = s.NOCC;
    summary.animals = s.NANIM;
    summary.XMAX = s.XMAX;
    summary.YMAX = s.YMAX;
    summary.label = s.DATLBL;
    if (s.NANIM <= MAX_ANIMALS && s.NOCC <= MAX_OCCASIONS) {
        const Stats stats = computeStats(s, 1.0f, s.XMAX, 1.0f, s.YMAX, e.occasions);
        for (int j = 1; j <= stats.ITT; ++j) {
            summary.occasionNumbers.push_back(e.occasions.OCCLST(j));
            summary.n.push_back(stats.NJ(j));
            summary.u.push_back(stats.u(j));
            summary.f.push_back(stats.FK(j));
        }
        for (int j = 1; j <= stats.ITT + 1; ++j) summary.M.push_back(stats.BIGM(j));
    }
    summary.occasionsFrom = r.occasionsFrom;
    summary.covariates = summariseCovariates(s);
    writeSummaryOfCaptures(e, summary);

    if (r.summary) {
        if (r.layout == Layout::XyReduced || r.layout == Layout::XyComplete) {
            summary.distances = summariseDistances(s);
            writeDistanceSummary(e.results, s.DATLBL, s.NOCC, *summary.distances);
        } else {
            ERRPRT(e.listing, 16, ERROR_);
        }
    }
    return summary;
}

}  // namespace ortolan
