/*
 * Turns finished cards into deck lines and puts each line both in the output window and in
 * app.outfile. deck_lines decides the splitting, and card_fits and append_to_line use it to refuse
 * text before a card grows too long. app.out_row, raised by to_screen for each line shown, tells
 * where the next line goes. A card built value by value goes through show_growing, which touches
 * only the screen, and then write_grown_card, which takes over the same row and fills the deck.
 */
#include "frontend/app/deck_writer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "frontend/app/card_text.h"
#include "frontend/window/dialog.h"
#include "frontend/window/scroll.h"
#include "frontend/window/video.h"
#include "frontend/window/window.h"

namespace ortolan::app {

namespace {

// With the two characters of " &" a continued line comes to 80 columns, the full CARD_COLUMNS.
constexpr int CONTINUED_COLUMNS = 78;  // text before the " &" of a continued line
constexpr int OUT_FIRST_ROW = 14;
constexpr int OUT_LAST_ROW = 23;
constexpr int OUT_FIRST_COL = 2;
constexpr int OUT_WIDTH = 78;

// Keywords of two words: a card must not be split between their words.
constexpr std::array<std::pair<std::string_view, std::string_view>, 18> JOINED_WORDS = {{
    {"read", "captures"},
    {"read", "density"},
    {"read", "population"},
    {"read", "input"},
    {"density", "estimate"},
    {"population", "estimate"},
    {"uniform", "density"},
    {"density", "test"},
    {"model", "selection"},
    {"closure", "test"},
    {"xy", "complete"},
    {"non", "xy"},
    {"x", "matrix"},
    {"end", "of"},
    {"of", "grid"},
    {"grid", "definition"},
    {"time", "varying"},
    {"animal", "varying"},
}};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

bool ends_with(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Whether splitting at the blank at position p (p > 0) would part a keyword.
bool parts_keyword(std::string_view card, std::size_t p) {
    // Takes the word on each side of the blank. In "Task Read Captures" the blank at 9 lies
    // between "read" and "captures", so it parts a keyword; the blank at 4 lies between "task" and
    // "read", which is no pair, so a line may end there.
    const std::size_t blank_before = card.find_last_of(' ', p - 1);
    const std::size_t word_start = blank_before == std::string_view::npos ? 0 : blank_before + 1;
    const std::string before = lower(card.substr(word_start, p - word_start));
    const std::size_t next_end = card.find(' ', p + 1);
    const std::string after =
        lower(card.substr(p + 1, next_end == std::string_view::npos ? std::string_view::npos : next_end - p - 1));
    // Only the end of the first word and the start of the second are compared, so a pair is still
    // found with other text attached, as in "5,read captures=".
    for (const auto& [first, second] : JOINED_WORDS)
        if (ends_with(before, first) && after.starts_with(second)) return true;
    return false;
}

// The last place within the first limit columns of card (from start) where
// a line may end: returns the end of the line and the start of the next.
std::optional<std::pair<std::size_t, std::size_t>> split_point(std::string_view card, std::size_t start,
                                                               std::size_t limit) {
    std::optional<std::pair<std::size_t, std::size_t>> best;
    // Starting unquoted is right for later lines too, because a line is only ever ended outside
    // quotes.
    bool quoted = false;
    for (std::size_t p = start; p < card.size() && p <= start + limit; ++p) {
        const char ch = card[p];
        if (ch == '\'') quoted = !quoted;
        if (quoted) continue;
        // A blank is dropped at the split, so it may stand just past the limit: at start + 78 it
        // leaves a line of exactly 78 columns. Later finds replace earlier ones, which makes each
        // line as long as possible.
        if (ch == ' ' && p > start && p - start <= limit && !parts_keyword(card, p)) best = {{p, p + 1}};
        // A comma stays on its line and so has to fit within the limit itself.
        if (ch == ',' && p + 1 - start <= limit && p + 1 < card.size()) best = {{p + 1, p + 1}};
    }
    return best;
}

// A row of the output window written anew, beneath the windows over it.
void rewrite_out_row(FrontEnd& app, int row, std::string_view text) {
    window::draw_beneath(app.console, app.out_window, [&] {
        // The row is blanked first, so that a shorter text leaves no tail of the longer one it
        // replaces.
        window::fillscreen(app.console.screen, row, OUT_FIRST_COL, row, OUT_FIRST_COL + OUT_WIDTH - 1, ' ',
                           app.att.out_att);
        window::printstring(app.console.screen, row, OUT_FIRST_COL, text.substr(0, OUT_WIDTH));
    });
}

std::string_view newest_part(std::string_view line) {
    // Keeps the last 78 characters: of a card of 100, columns 23 to 100 are shown.
    return line.size() > static_cast<std::size_t>(OUT_WIDTH) ? line.substr(line.size() - OUT_WIDTH) : line;
}

}  // namespace

std::optional<std::vector<std::string>> deck_lines(std::string_view card) {
    if (card.size() <= static_cast<std::size_t>(CARD_COLUMNS)) return std::vector<std::string>{std::string(card)};
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (card.size() - start > static_cast<std::size_t>(CARD_COLUMNS)) {
        // Two continued lines are already made and more than 80 columns are left, so a fourth line
        // would be needed.
        if (lines.size() == 2) return std::nullopt;
        const auto split = split_point(card, start, CONTINUED_COLUMNS);
        if (!split) return std::nullopt;
        std::string line(card.substr(start, split->first - start));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // A line of blanks alone would carry nothing, and an "&" inside the text could be confused
        // with the continuation mark added next.
        if (line.empty() || line.find('&') != std::string::npos) return std::nullopt;
        lines.push_back(line + " &");
        start = split->second;
    }
    lines.emplace_back(card.substr(start));
    return lines;
}

bool card_fits(std::string_view card) { return deck_lines(card).has_value(); }

bool append_to_line(FrontEnd& app, std::string& line, std::string_view text) {
    // The test is made on a joined copy, so a refused text leaves the line as it was.
    if (!card_fits(line + std::string(text))) {
        window::display_error(app.console, CARD_TOO_LONG);
        return false;
    }
    line += text;
    return true;
}

// The output window lies under the task windows and dialogs: its lines
// are drawn beneath them, to show where they do not cover it.
void to_screen(FrontEnd& app, std::string_view line) {
    // The count runs on past the last row. Going from 23 to 24 scrolls the window by one line and
    // prints on row 23, and so does each later line.
    ++app.out_row;
    window::draw_beneath(app.console, app.out_window, [&] {
        if (app.out_row > OUT_LAST_ROW)
            window::scroll_window(app.console.screen, app.out_window, 1, window::SCROLL_UP, app.att.out_att);
        const int row = std::min(app.out_row, OUT_LAST_ROW);
        window::printstring(app.console.screen, row, OUT_FIRST_COL, line.substr(0, OUT_WIDTH));
    });
}

void to_file(FrontEnd& app, std::string_view line) {
    app.outfile << line << '\n';
    app.outfile.flush();
    if (!app.outfile) {
        // A stream keeps its error state until cleared; without this, every later card would fail
        // too, even once the disk can be written again.
        app.outfile.clear();
        window::display_error(app.console, DECK_WRITE_FAILED);
    }
}

void write_card(FrontEnd& app, std::string_view card) {
    const auto lines = deck_lines(card);
    // A card that cannot be split is written whole as one overlong line rather than lost. Callers
    // that want to prevent this check with card_fits or append_to_line beforehand.
    for (const std::string& line : lines ? *lines : std::vector<std::string>{std::string(card)}) {
        to_screen(app, line);
        to_file(app, line);
    }
}

void show_growing(FrontEnd& app, std::string_view card, bool first) {
    if (first) {
        to_screen(app, newest_part(card));
        return;
    }
    // Once out_row has passed 23 the growing row is still row 23, hence the clamp. No other line
    // may be shown between the first call and the later ones, or that line would be overwritten
    // instead.
    rewrite_out_row(app, std::clamp(app.out_row, OUT_FIRST_ROW, OUT_LAST_ROW), newest_part(card));
}

// Needs an earlier show_growing with first set, since it overwrites the current row instead of
// taking a new one.
void write_grown_card(FrontEnd& app, std::string_view card) {
    const auto split = deck_lines(card);
    const std::vector<std::string> lines = split ? *split : std::vector<std::string>{std::string(card)};
    rewrite_out_row(app, std::clamp(app.out_row, OUT_FIRST_ROW, OUT_LAST_ROW), lines.front());
    to_file(app, lines.front());
    // The first line already has its place on the growing row; only the continuation lines take
    // new rows.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        to_screen(app, lines[i]);
        to_file(app, lines[i]);
    }
}

}  // namespace ortolan::app
