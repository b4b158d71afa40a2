/*
 * Lets the user type capture records at the screen and writes them to the deck as cards. Both
 * entry functions first write a FORMAT card and READ INPUT DATA, then loop over animals until Esc
 * is pressed at the identifier. The records must fill exactly the columns that the FORMAT card
 * describes, so the padding helpers, the group layout and the format strings have to change
 * together. The reduced form collects an animal's captures as groups and writes them once the
 * animal is finished; the matrix form writes one record of 0s and 1s per animal.
 */
#include "frontend/app/read_inline.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "frontend/app/card_text.h"
#include "frontend/app/deck_writer.h"
#include "frontend/app/screen_parts.h"
#include "frontend/window/dialog.h"
#include "frontend/window/input_field.h"
#include "frontend/window/keys.h"
#include "frontend/window/video.h"

namespace ortolan::app {

namespace {

// Must agree with the A8 in both FORMAT cards.
constexpr int ID_WIDTH = 8;
// The engine reads a record's first 80 columns and at most the captures
// the task card allows (12 when it names none).
constexpr int DEFAULT_CAPTURES = 12;

using window::keys::enter;
using window::keys::esc;
using window::keys::tab;

std::string padded_id(const std::string& id) {
    std::string out = id.substr(0, ID_WIDTH);
    out.resize(ID_WIDTH, ' ');
    return out;
}

// A number longer than the width is not cut and would push later columns to the right, so callers
// check ranges first. The test also keeps the unsigned subtraction from wrapping.
std::string right_aligned(int value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

// An identifier, checked; false after Esc. Keys other than Enter and Tab,
// an empty identifier, or one the record cannot carry ask again.
bool ask_identifier(FrontEnd& app, int row, int col, std::string& id) {
    for (;;) {
        const int key = window::inputstring(app.console, 0, row, col, ID_WIDTH, id);
        if (key == esc) return false;
        if ((key != enter && key != tab) || id.empty()) continue;
        if (const auto problem = identifier_problem(id)) {
            window::display_error(app.console, *problem);
            continue;
        }
        return true;
    }
}

// How many capture groups one record may hold: what the task card lets the
// engine read, and what fits in 80 columns after the identifier.
int groups_per_record(const FrontEnd& app, int group_width) {
    const int t = std::max(app.number_occasions, 1);
    // With Captures= on the task card its own number holds, otherwise the number of occasions up
    // to 12.
    const int allowed =
        app.task_read.find(" Captures=") != std::string::npos ? app.num_capt : std::min(t, DEFAULT_CAPTURES);
    // Small grids use 6 columns a group and large ones 8, so the 72 columns after the identifier
    // hold 12 or 9 groups.
    const int fitting = (CARD_COLUMNS - ID_WIDTH) / group_width;
    // At least 1, because write_reduced_records steps by this number and a step of 0 would never
    // end.
    return std::max(1, std::min(allowed, fitting));
}

// Writes an animal's captures, as many records with its identifier as
// the groups need. The single blank after the last group is kept where the
// record has room for it.
void write_reduced_records(FrontEnd& app, const std::string& id, const std::vector<std::string>& groups,
                           int per_record) {
    // With 15 groups and 12 to a record, this writes one record of 12 and one of 3, both with the
    // same identifier.
    for (std::size_t first = 0; first < groups.size(); first += static_cast<std::size_t>(per_record)) {
        std::string record = padded_id(id);
        const std::size_t last = std::min(groups.size(), first + static_cast<std::size_t>(per_record));
        for (std::size_t i = first; i < last; ++i) record += groups[i];
        if (record.size() < static_cast<std::size_t>(CARD_COLUMNS)) record += ' ';
        write_card(app, record);
    }
}

// What one turn of capture entry means for the animal. A skipped turn adds no group but still
// counts as a turn; animal_ended keeps the groups so far, while animal_dropped throws them all
// away.
enum class CaptureEnd { appended, skipped, animal_ended, animal_dropped };

// One capture of an XY reduced record: the occasion, then the coordinates.
CaptureEnd ask_capture(FrontEnd& app, int t, int width, std::string& group) {
    std::string occasion;
    std::string coordinates;
    for (;;) {
        const int key = window::inputstring(app.console, 0, 12, 33, 2, occasion);
        if (key == esc) return CaptureEnd::animal_ended;
        if (key != enter) return CaptureEnd::skipped;
        const long number = leading_number(occasion);
        if (!all_digits(occasion) || number < 1 || number > t) {
            occasion.clear();
            continue;
        }
        // Shows the number as it was understood, so 03 becomes 3. From here on the occasion is
        // fixed, and only the coordinates are asked again.
        occasion = std::to_string(number);
        show_field(app, 12, 33, 2, occasion);
        for (;;) {
            const int coordinate_key = window::inputstring(app.console, 0, 12, 52, 8, coordinates);
            const bool given = coordinate_key == enter || coordinate_key == tab;
            // Leaving the coordinates empty after giving an occasion drops the animal just as Esc
            // does, whereas Esc at the occasion keeps its earlier captures.
            if (coordinate_key == esc || (given && coordinates.empty())) return CaptureEnd::animal_dropped;
            if (!given) return CaptureEnd::skipped;
            int x = 0;
            int y = 0;
            if (parse_coordinates(coordinates, width, x, y)) {
                group = reduced_group(static_cast<int>(number), x, y, width);
                return CaptureEnd::appended;
            }
            window::display_error(app.console, width == 1 ? "Give X and Y as two whole numbers from 1 to 9"
                                                          : "Give X and Y as two whole numbers from 1 to 99");
            coordinates.clear();
        }
    }
}

// The history needs one character per occasion and at least one capture: for 5 occasions 01001
// passes, but 0101 and 00000 do not.
bool valid_history(const std::string& history, int t) {
    return static_cast<int>(history.size()) == t && history.find_first_not_of("01") == std::string::npos &&
           history.find('1') != std::string::npos;
}

}  // namespace

// Follows F2.0,1X,F1.0,1X,F1.0 or its wide form: occasion 3 at 4,7 gives " 3 4 7" for width 1 and
// " 3  4  7" for width 2.
std::string reduced_group(int occasion, int x, int y, int width) {
    return right_aligned(occasion, 2) + " " + right_aligned(x, width) + " " + right_aligned(y, width);
}

// Commas count as blanks, so "4,7" and "4 7" read alike. x and y may already be set when the range
// check fails, so use them only after true.
bool parse_coordinates(std::string_view text, int width, int& x, int& y) {
    std::string spaced(text);
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream words(spaced);
    std::vector<std::string> numbers;
    for (std::string word; words >> word;) numbers.push_back(word);
    const long largest = width == 1 ? 9 : 99;
    if (numbers.size() != 2 || !all_digits(numbers[0]) || !all_digits(numbers[1])) return false;
    x = static_cast<int>(leading_number(numbers[0]));
    y = static_cast<int>(leading_number(numbers[1]));
    return x >= 1 && x <= largest && y >= 1 && y <= largest;
}

// Each capture is written in the columns of the format card, whatever
// spacing was typed, so that the engine reads what was meant.
void enter_reduced_records(FrontEnd& app) {
    std::string answer;
    {
        ScopedWindow ask(app, open_dialog_window(app, 10, 10, 12, 60));
        window::printstring(app.console.screen, 11, 11, "Trapping grid > 10 traps in either direction?");
        // Only Enter ends the question, so Esc does not leave here. Any answer but Y or y, even an
        // empty one, means a small grid.
        while (window::inputstring(app.console, 0, 11, 57, 1, answer) != enter) {
        }
    }
    const bool large = answer == "Y" || answer == "y";
    const int width = large ? 2 : 1;
    const std::string t_text = std::to_string(app.number_occasions);
    write_card(app, large ? "FORMAT='(A8, " + t_text + "(F2.0,1X,F2.0,1X,F2.0))'"
                          : "FORMAT='(A8, " + t_text + "(F2.0,1X,F1.0,1X,F1.0))'");
    write_card(app, "READ INPUT DATA");

    ScopedWindow entry(app, open_dialog_window(app, 9, 20, 13, 60));
    window::Screen& screen = app.console.screen;
    window::printstring(screen, 10, 30, "Animal ID ");
    window::printstring(screen, 12, 22, "Capt Occ  ");
    window::printstring(screen, 12, 41, "X, Y Coord");
    const int t = app.number_occasions;
    // A group is two columns of occasion, two blanks and two coordinates: 4 + 2 * width.
    const int per_record = groups_per_record(app, 4 + 2 * width);
    for (;;) {
        std::string id;
        show_field(app, 12, 33, 2, "");
        show_field(app, 12, 52, 8, "");
        if (!ask_identifier(app, 10, 40, id)) return;
        std::vector<std::string> groups;
        bool dropped = false;
        // Asks at most once per occasion, and the occasions may be typed in any order.
        for (int capture = 1; capture <= t; ++capture) {
            show_field(app, 12, 33, 2, "");
            show_field(app, 12, 52, 8, "");
            std::string group;
            const CaptureEnd end = ask_capture(app, t, width, group);
            if (end == CaptureEnd::appended) groups.push_back(group);
            if (end == CaptureEnd::animal_dropped) dropped = true;
            if (end == CaptureEnd::animal_ended || end == CaptureEnd::animal_dropped) break;
        }
        show_field(app, 10, 40, ID_WIDTH, "");
        // An animal without a capture would count as caught but never seen.
        if (!dropped && !groups.empty()) write_reduced_records(app, id, groups, per_record);
    }
}

void enter_matrix_records(FrontEnd& app) {
    const int t = app.number_occasions;
    write_card(app, "FORMAT='(A8, 1X, " + std::to_string(t) + "F1.0)'");
    write_card(app, "READ INPUT DATA");

    // The history field starts at column 50 and is t wide, so the right edge at t + 50 falls just
    // after it.
    ScopedWindow entry(app, open_dialog_window(app, 10, 20, 12, t + 50));
    window::printstring(app.console.screen, 11, 21, "Animal ID ");
    window::printstring(app.console.screen, 11, 40, "Capt Hist ");
    // Declared outside the loop so that going back from the history to the identifier keeps what
    // was typed in both.
    std::string id;
    std::string history;
    for (;;) {
        show_field(app, 11, 50, t, history);
        if (!ask_identifier(app, 11, 31, id)) return;
        for (;;) {
            const int key = window::inputstring(app.console, 0, 11, 50, t, history);
            // Esc here ends the entry altogether, and the animal being typed is not written.
            if (key == esc) return;
            // Another key, or Enter on an empty history, goes back to the identifier.
            if (key != enter || history.empty()) break;
            if (!valid_history(history, t)) {
                history.clear();
                continue;
            }
            // The blank between the two is the 1X of the FORMAT card. Both fields are then emptied
            // for the next animal.
            write_card(app, padded_id(id) + " " + history);
            id.clear();
            history.clear();
            show_field(app, 11, 31, ID_WIDTH, id);
            break;
        }
    }
}

}  // namespace ortolan::app
