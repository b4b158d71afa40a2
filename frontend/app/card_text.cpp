/*
 * Screens text typed by the user before it enters a card, and turns typed text into numbers and
 * questions. Each check returns the message for the first rule broken, or nullopt, and leaves the
 * text itself unchanged. Titles, file names and formats are searched as typed, while identifiers,
 * model terms and covariate names are first folded to lower case.
 */
#include "frontend/app/card_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace ortolan::app {

namespace {

constexpr std::string_view VALUE_CHARACTERS = "0123456789+-.,eEdD ";
constexpr std::string_view OCCASION_LIST_CHARACTERS = "0123456789+-.,eEdD /";

// Words the engine looks for on the read captures card, as it sees them in
// quoted text (which keeps its case).
constexpr std::array<std::string_view, 8> READ_CARD_WORDS = {
    "summary", "non xy", "xy complete", "x matrix", "captures=", "occasions=", "file=", "debug",
};

// Words of the read captures card that a covariate name written without
// quotes could spell (those with a blank or "=" cannot be typed in it).
constexpr std::array<std::string_view, 5> COVARIATE_CARD_WORDS = {"summary", "debug", "histories", "csv", "task"};

// Words that end the format cards or start the in-line data.
constexpr std::array<std::string_view, 4> FORMAT_CARD_WORDS = {"task", "title=", "read input", "data="};

// The search is case-sensitive and finds words inside longer ones: "summary.txt" is refused,
// "Summary.txt" passes. The message ends with the first word of the list that was found, not the
// first one in the text.
template <std::size_t N>
std::optional<std::string> quoted_problem(std::string_view text, const std::array<std::string_view, N>& words) {
    if (text.find('\'') != std::string_view::npos) return std::string(QUOTE_REFUSED);
    for (std::string_view word : words)
        if (text.find(word) != std::string_view::npos) return std::string(NAME_KEYWORD_REFUSED) + std::string(word);
    return std::nullopt;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can have.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace

// An empty text passes, as it holds no forbidden character; a caller that needs a value must test
// for that itself, as collect_grids does.
std::optional<std::string> value_problem(std::string_view text) {
    if (text.find_first_not_of(VALUE_CHARACTERS) != std::string_view::npos) return std::string(VALUE_REFUSED);
    return std::nullopt;
}

std::optional<std::string> occasion_list_problem(std::string_view text) {
    if (text.find_first_not_of(OCCASION_LIST_CHARACTERS) != std::string_view::npos)
        return std::string(OCCASIONS_REFUSED);
    return std::nullopt;
}

std::optional<std::string> title_problem(std::string_view text) {
    if (text.find('\'') != std::string_view::npos) return std::string(QUOTE_REFUSED);
    // Any "task" counts, also within a word: "multitask" is refused, while "Task" with a capital
    // passes.
    if (text.find("task") != std::string_view::npos) return std::string(TITLE_TASK_REFUSED);
    return std::nullopt;
}

std::optional<std::string> file_name_problem(std::string_view text) { return quoted_problem(text, READ_CARD_WORDS); }

std::optional<std::string> format_problem(std::string_view text) { return quoted_problem(text, FORMAT_CARD_WORDS); }

std::optional<std::string> identifier_problem(std::string_view text) {
    const std::string folded = lower(text);
    // An "&" is refused anywhere in the identifier, not just at its end. "TASK1" is refused too,
    // since it is compared as "task1".
    if (folded.find("task") != std::string::npos || folded.find("title=") != std::string::npos ||
        folded.find_first_of("'&") != std::string::npos)
        return std::string(ID_REFUSED);
    return std::nullopt;
}

std::optional<std::string> model_terms_problem(std::string_view text) {
    std::string compact;
    for (char ch : text) {
        const bool name = std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.';
        if (!name && ch != '+' && ch != ' ') return std::string(TERMS_REFUSED);
        // Blanks are dropped so that the tests below see the terms as they will be joined: "sex +
        // age" becomes "sex+age", and "a + + b" becomes "a++b", which is caught as an empty term.
        if (ch != ' ') compact += ch;
    }
    if (compact.empty() || compact.front() == '+' || compact.back() == '+' || compact.find("++") != std::string::npos)
        return std::string(TERM_EMPTY);
    // Searched in the compact form, because "simu late" would spell the keyword once its blank is
    // left out.
    if (lower(compact).find("simulate") != std::string::npos) return std::string(NAME_KEYWORD_REFUSED) + "simulate";
    return std::nullopt;
}

std::optional<std::string> covariate_names_problem(std::string_view text) {
    for (char ch : text) {
        const bool name = std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '.';
        if (!name && ch != ',') return std::string(COVARIATES_REFUSED);
    }
    // An empty list, a comma at either end and two commas in a row each mean a missing name, as in
    // "wt,,sex".
    if (text.empty() || text.front() == ',' || text.back() == ',' || text.find(",,") != std::string_view::npos)
        return std::string(COVARIATE_EMPTY);
    const std::string folded = lower(text);
    for (std::string_view word : COVARIATE_CARD_WORDS)
        if (folded.find(word) != std::string::npos) return std::string(NAME_KEYWORD_REFUSED) + std::string(word);
    return std::nullopt;
}

// Empty text is not a number. The length is not limited, so a long run of digits can still exceed
// a long; strtol then gives the largest long.
bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The copy into a string supplies the ending null that strtol needs and a string_view does not
// promise. "12abc" gives 12.
long leading_number(std::string_view text) { return std::strtol(std::string(text).c_str(), nullptr, 10); }

double number_value(std::string_view text) { return std::strtod(std::string(text).c_str(), nullptr); }

std::string with_text(std::string_view question, std::string_view text) {
    std::string out(question);
    // Plain replacement of the first "%s", not printf formatting, so a "%" in the typed text does
    // no harm. A question without "%s" comes back unchanged.
    if (const std::size_t at = out.find("%s"); at != std::string::npos) out.replace(at, 2, text);
    return out;
}

}  // namespace ortolan::app
