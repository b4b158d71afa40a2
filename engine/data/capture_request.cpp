/*
 * Turns the deck's wording of one capture-reading task into a CaptureRequest. readTaskCard settles
 * the layout first, because the layout decides which keys are read and whether the occasions may
 * be left open. readParameterCards comes second, since it acts on the layout and the deckUnit flag
 * set before it. Values that cannot be used are reported in the listing; on a parameter card they
 * leave the request's field as it was.
 */
#include "engine/data/capture_request.h"

#include <algorithm>
#include <array>

#include "engine/core/conversions.h"
#include "engine/core/errprt.h"
#include "engine/core/fortran_format.h"
#include "engine/core/freewk.h"
#include "engine/core/fvalue.h"
#include "engine/core/gettsk.h"
#include "engine/core/keywords.h"
#include "engine/core/strprt.h"
#include "engine/core/text_search.h"
#include "engine/data/capture_sources.h"
#include "engine/data/capture_store.h"
#include "engine/data/card_words.h"
#include "engine/data/deck_data_files.h"
#include "engine/data/engine.h"
#include "engine/data/list_syntax.h"

namespace ortolan {

namespace {

constexpr std::string_view HISTORIES_WORD = "histories";
constexpr std::string_view CSV_WORD = "csv";
constexpr std::string_view GROUP_KEY = "group=";
constexpr std::string_view COLUMNS_KEY = "columns=";
constexpr std::string_view COVARIATES_KEY = "covariates=";

constexpr int MAX_CAPTURES = 80;
constexpr int32_t MAX_GROUP = 1000;
constexpr int32_t MAX_COLUMN = 10000;

bool onCard(const Card& card, std::string_view key) { return MINDEX(card.view(), 1, Card::WIDTH, key) != 0; }

// Reads one quoted text after `key` at column `at`; message 13 as an error
// when there is none.
std::optional<std::string> quotedValue(Engine& e, std::string_view key, int32_t at) {
    std::array<char, 80> text;
    text.fill(' ');
    std::array<float, 1> x{};
    int32_t n = 0, len = 0;
    bool ok = false;
    // Columns count from 1, so reading starts right behind the key: a key of 7 characters found in
    // column 3 gives column 10.
    int32_t icol = at + static_cast<int32_t>(key.size());
    DECODE(e.CARD, text, x, n, len, icol, ok);
    // n counts the numbers read: one beside the text makes the value unusable, as does an empty
    // text.
    if (!ok || n != 0 || len < 1) {
        ERRPRT(e.listing, 13, ERROR_, key);
        return std::nullopt;
    }
    return std::string(text.begin(), text.begin() + std::min<int32_t>(len, 80));
}

// Whether a line of the deck is a parameter card of the task, or a task or
// title card.
bool isParameterLine(std::string_view line) {
    // The raw line is folded like a card first, so that capitals in the deck still match the
    // lower-case "read input".
    const Card card = cardOfLine(line);
    return onCard(card, keyword(33)) || onCard(card, keyword(32)) || onCard(card, "read input") ||
           isTaskOrTitleLine(line);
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
bool readGroup(Engine& e, CaptureRequest& r) {
    const int32_t at = findWord(e.CARD, GROUP_KEY);
    if (at == 0) return true;
    // A key that belongs to another layout is warned about, its value is left unread, and the task
    // goes on.
    if (r.layout != Layout::Histories) {
        warnNotUsed(e, GROUP_KEY, r.layout);
        return true;
    }
    std::array<char, 80> text;
    std::array<float, 1> x{};
    int32_t n = 0, len = 0;
    bool ok = false;
    int32_t icol = at + static_cast<int32_t>(GROUP_KEY.size());
    DECODE(e.CARD, text, x, n, len, icol, ok);
    // The range is tested before the truncation, so only values from 1 to 1000 are converted, and
    // the negated form also refuses NaN. 2.5 truncates to 2, differs from it and is refused.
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
bool readColumns(Engine& e, CaptureRequest& r) {
    const int32_t at = findWord(e.CARD, COLUMNS_KEY);
    if (at == 0) return true;
    if (r.layout != Layout::Csv) {
        warnNotUsed(e, COLUMNS_KEY, r.layout);
        return true;
    }
    const bool parsed =
        parseList(e.CARD, at + static_cast<int32_t>(COLUMNS_KEY.size()), e.listing,
                  [&](const ListItem& item) -> std::optional<std::string> {
                      // An item with first 3, last 9 and step 2 adds columns 3, 5, 7 and 9, in
                      // that order.
                      for (int32_t n = item.first; n <= item.last; n += item.step) {
                          if (n < 1 || n > MAX_COLUMN) {
                              return " The column ending in col." + fmtI(item.column, 3) + " is not between 1 and" +
                                     fmtI(MAX_COLUMN, 6) + ".";
                          }
                          // Tested before the push, so that the list never grows beyond
                          // MAX_OCCASIONS, however long the range.
                          if (r.columns.size() == static_cast<size_t>(MAX_OCCASIONS)) {
                              return " The list ending in col." + fmtI(item.column, 3) + " has more than 18 columns.";
                          }
                          r.columns.push_back(n);
                      }
                      return std::nullopt;
                  });
    const auto count = static_cast<int32_t>(r.columns.size());
    // r.t holds the card's occasions by now, or 0 when the card gave none. With 5 occasions a list
    // of 4 columns is refused; with 0 the 4 columns set the number themselves, in place of the
    // first record.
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
bool readCovariates(Engine& e, CaptureRequest& r) {
    const int32_t at = findWord(e.CARD, COVARIATES_KEY);
    if (at == 0) return true;
    if (r.layout != Layout::Csv) {
        warnNotUsed(e, COVARIATES_KEY, r.layout);
        return true;
    }
    std::optional<std::vector<std::string>> names = nameList(e.CARD, at + static_cast<int32_t>(COVARIATES_KEY.size()));
    if (!names) {
        ERRPRT(e.listing, 13, ERROR_, COVARIATES_KEY);
        return false;
    }
    r.covariates = std::move(*names);
    return true;
}

}  // namespace

void warnNotUsed(Engine& e, std::string_view key, Layout layout) {
    listingWarning(e.listing, std::string(key) + " is not used with the " + layoutName(layout) + " layout.");
}

bool readTaskCard(Engine& e, CaptureRequest& r) {
    const Card& card = e.CARD;
    std::array<char, 80> txt;
    txt.fill(' ');
    r.layout = readLayout(e);
    const bool text = isTextLayout(r.layout);

    // The text layouts may leave the occasions to their first record.
    if (text && !onCard(card, keyword(34))) {
        // 0 is the mark that readColumns looks for; it stays when no columns are named.
        r.t = 0;
        r.occasionsFrom = OccasionsFrom::FirstRecord;
    } else {
        const float occasions = FVALUE(e, keyword(34), 15.0f, txt);
        // The bounds are checked before the truncation. Unlike group=, a fraction within them is
        // accepted and cut: 7.9 becomes 7.
        if (!(occasions >= 2.0f && occasions <= static_cast<float>(MAX_OCCASIONS))) {
            ERRPRT(e.listing, 13, ERROR_, keyword(34));
            return false;
        }
        r.t = truncateToInt(occasions);
    }

    // The deck is read ahead for these names too (deck_data_files.h).
    switch (const CardDataFile file = dataFileOfCard(card); file.kind) {
        case CardDataFile::Kind::DeckUnit: r.deckUnit = true; break;
        case CardDataFile::Kind::Named: r.fileName = file.name; break;
        // Only a warning: the request goes on with neither fileName nor deckUnit set.
        case CardDataFile::Kind::Unusable: ERRPRT(e.listing, 13, WARNING, keyword(30)); break;
        case CardDataFile::Kind::None: break;
    }

    if (text) {
        if (onCard(card, keyword(31))) warnNotUsed(e, keyword(31), r.layout);
        // These run after r.t is set, because readColumns compares its count with it; the first
        // one that fails skips the rest.
        if (!readGroup(e, r) || !readColumns(e, r) || !readCovariates(e, r)) return false;
    } else {
        // The default passed here follows the occasions, up to 12: 7 occasions give 7, 15 give 12.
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

void readParameterCards(Engine& e, CaptureRequest& r, bool& firstRecordInCard) {
    firstRecordInCard = false;
    for (;;) {
        // Records of the text layouts are read as the lines they are: the
        // first one on unit 5 is looked at before it becomes a card.
        if (r.deckUnit && !r.inlineData && isTextLayout(r.layout)) {
            std::string line;
            if (e.deck.readTextLine(line)) {
                const bool parameter = isParameterLine(line);
                // The line goes back to the deck either way: a parameter line for GETTSK, a record
                // for the reader of the data, with its case kept. That is why firstRecordInCard
                // stays false on this path.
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
        // GETTSK has already taken this card from the deck, so the flag tells the caller that the
        // first record sits in CARD; without it that record would be lost.
        if (r.deckUnit && !r.inlineData && format == 0 && data == 0 && !readInput) {
            firstRecordInCard = true;
            r.inlineData = true;
            return;
        }
        STRPRT(e);
        // The three tests are not exclusive: one card may hold a format, a label and "read input",
        // which is looked at last so that the others still count. A value that cannot be read
        // keeps the earlier one, and a later card replaces it.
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

}  // namespace ortolan
