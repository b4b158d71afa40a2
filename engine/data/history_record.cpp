/*
 * Turns one line of text into a capture history with its optional identifier and frequency.
 * parseHistoryRecord cuts the text at the semicolon, splits it into fields, decides whether the
 * first or second field is the history, then checks characters, length and frequencies in that
 * order. The first fault ends the parse with a message and the 1-based column it belongs to.
 */
#include "engine/data/history_record.h"

#include <vector>

namespace ortolan {

namespace {

// The text is a view into the record being parsed, so a Field must not outlive that string.
struct Field {
    std::string_view text;
    int32_t column;                                                             // 1-based column of its first character
    int32_t end() const { return column + static_cast<int32_t>(text.size()); }  // column after it
};

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

std::vector<Field> splitFields(std::string_view text) {
    std::vector<Field> fields;
    size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && isSeparator(text[k])) ++k;
        const size_t start = k;
        while (k < text.size() && !isSeparator(text[k])) ++k;
        // The test drops the empty field that trailing blanks would otherwise leave.
        if (k > start) fields.push_back({text.substr(start, k - start), static_cast<int32_t>(start) + 1});
    }
    return fields;
}

bool isHistoryCharacter(char c) { return c == '0' || c == '1' || c == '.'; }

// t characters of 0, 1 and '.' (any length when t is 0).
bool looksLikeHistory(std::string_view f, size_t t) {
    if (f.empty() || (t != 0 && f.size() != t)) return false;
    for (char c : f) {
        if (!isHistoryCharacter(c)) return false;
    }
    return true;
}

// t digits and '.'.
bool looksLikeDigits(std::string_view f, size_t t) {
    if (f.size() != t) return false;
    for (char c : f) {
        if (!(c == '.' || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// A field's text for a message, shortened when long.
std::string shown(std::string_view text) {
    constexpr size_t LONGEST = 24;
    if (text.size() <= LONGEST) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, LONGEST)) + "...'";
}

HistoryParse failure(int32_t column, std::string message) {
    // Starts from a new result, so a half-filled record never goes out with an error.
    HistoryParse p;
    p.status = HistoryParse::Status::Error;
    p.error = RecordError{column, "", std::move(message)};
    return p;
}

}  // namespace

bool parseWholeNumber(std::string_view text, int64_t& value) {
    size_t k = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        k = 1;
    }
    // Refuses both empty text and a sign with no digits after it.
    if (k == text.size()) return false;
    int64_t v = 0;
    for (; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
        // The ceiling is tested before multiplying, so v never passes 9999999999 and cannot
        // overflow. The loop still runs to the end of the text, so a stray character after many
        // digits is refused all the same.
        v = v >= FREQUENCY_CEILING ? FREQUENCY_CEILING : 10 * v + (text[k] - '0');
    }
    // Needed when the last digit itself crosses the ceiling: 2000000000 goes from 200000000
    // straight to 2000000000 and is cut back here.
    if (v > FREQUENCY_CEILING) v = FREQUENCY_CEILING;
    value = negative ? -v : v;
    return true;
}

HistoryParse parseHistoryRecord(std::string_view text, int32_t t, int32_t group) {
    // The record ends at its ";"; nothing but blanks may follow.
    const size_t semicolon = text.find(';');
    if (semicolon != std::string_view::npos) {
        for (size_t k = semicolon + 1; k < text.size(); ++k) {
            if (!isSeparator(text[k])) {
                return failure(static_cast<int32_t>(k) + 1, "Text follows the ';' that ends the record.");
            }
        }
        text = text.substr(0, semicolon);
    }
    const std::vector<Field> fields = splitFields(text);
    if (fields.empty()) {
        // A line with no fields is merely Blank, the default status, but a lone ";" claims to be a
        // record and is an error.
        if (semicolon == std::string_view::npos) return HistoryParse{};
        return failure(static_cast<int32_t>(semicolon) + 1, "The record holds no capture history.");
    }

    const size_t length = t > 0 ? static_cast<size_t>(t) : fields[0].text.size();
    const bool secondIsHistory = fields.size() >= 2 && looksLikeHistory(fields[1].text, length);
    // A first field of t digits before no history is a history with a
    // wrong digit rather than an identifier without its history.
    const bool firstIsHistory =
        !secondIsHistory && (looksLikeHistory(fields[0].text, 0) || (t > 0 && looksLikeDigits(fields[0].text, length)));
    HistoryParse p;
    p.status = HistoryParse::Status::Record;
    HistoryRecord& r = p.record;
    size_t next = 0;
    if (!firstIsHistory) {
        r.id = std::string(fields[0].text);
        if (fields.size() < 2) {
            return failure(fields[0].end(), "No capture history follows the identifier " + shown(r.id) + ".");
        }
        next = 1;
    }
    const Field& history = fields[next++];
    for (size_t k = 0; k < history.text.size(); ++k) {
        if (!isHistoryCharacter(history.text[k])) {
            return failure(history.column + static_cast<int32_t>(k), "The history " + shown(history.text) + " holds " +
                                                                         shown(history.text.substr(k, 1)) +
                                                                         "; only 0, 1 and '.' are allowed.");
        }
    }
    // With t = 0 there is nothing to compare with; the caller takes the number of occasions from
    // this history's length.
    if (t > 0 && history.text.size() != static_cast<size_t>(t)) {
        const size_t n = history.text.size();
        return failure(history.column, "The history " + shown(history.text) + " has " + std::to_string(n) +
                                           (n == 1 ? " occasion" : " occasions") + ", not " + std::to_string(t) + ".");
    }
    r.history.reserve(history.text.size());
    for (char c : history.text) r.history += c == '1' ? '1' : '0';
    r.historyColumn = history.column;

    // Every frequency must be a whole number; the chosen group's is used.
    const size_t frequencies = fields.size() - next;
    for (size_t k = next; k < fields.size(); ++k) {
        int64_t value = 0;
        if (!parseWholeNumber(fields[k].text, value)) {
            return failure(fields[k].column, "The frequency " + shown(fields[k].text) + " is not a whole number.");
        }
        // For "101 4 7" and group 2, next is 1, so k = 2 matches and the frequency is 7. The other
        // groups' values are checked for being whole numbers and then dropped, so a negative one
        // among them passes.
        if (k - next + 1 == static_cast<size_t>(group)) {
            r.frequency = value;
            r.frequencyColumn = fields[k].column;
        }
    }
    // A record without frequencies stands for one animal, the default of HistoryRecord, but only
    // when group 1 is asked for.
    if (frequencies == 0 && group == 1) return p;
    if (frequencies < static_cast<size_t>(group)) {
        return failure(fields.back().end(), "group=" + std::to_string(group) + " asks for frequency " +
                                                std::to_string(group) + "; the record gives " +
                                                std::to_string(frequencies) + ".");
    }
    if (r.frequency < 0) {
        return failure(r.frequencyColumn, "The frequency " + std::to_string(r.frequency) +
                                              " is negative: animals removed at capture do not belong in a "
                                              "closed population.");
    }
    return p;
}

}  // namespace ortolan
