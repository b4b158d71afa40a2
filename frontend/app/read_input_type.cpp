/*
 * Takes a chosen input type from its layout word to a finished task card. An entry function adds
 * the word to app.task_read through one of three shared routines, which save the state first and
 * then call get_file_format to ask for a file and, where the type has them, its covariates or its
 * format. The answers are added to the same line, and cards are written only after the last
 * question, so a dialog given up on the way adds no card. The CardOutcome sent back tells the
 * routine whether to restore the saved state, go on to in-line records or simply finish.
 */
#include "frontend/app/read_input_type.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "frontend/app/card_text.h"
#include "frontend/app/child_programs.h"
#include "frontend/app/deck_writer.h"
#include "frontend/app/help.h"
#include "frontend/app/read_inline.h"
#include "frontend/app/screen_parts.h"
#include "frontend/window/dialog.h"
#include "frontend/window/input_field.h"
#include "frontend/window/keys.h"
#include "frontend/window/video.h"

namespace ortolan::app {

namespace {

// The first cell inside the frame of the dialog that get_file_format opens from row 10, column 20
// to row 12, column 75. Field columns below are this column plus the length of the prompt, so
// "Name of input file " with 19 characters puts its field at 21 + 19 = 40.
constexpr int PROMPT_ROW = 11;
constexpr int PROMPT_COL = 21;

// The state an input type changes before it knows whether a card will be
// written; put back when none is.
struct ReadState {
    std::string task_read;
    // Nonzero once an input type has been taken; read_type_from_file then leaves its word off the
    // line.
    int read_done;
    // Set to 1 by XY reduced and XY complete; the other types leave it as it stands.
    int XY_data;
};

ReadState keep(const FrontEnd& app) { return {app.task_read, app.read_done, app.XY_data}; }

// skip_input is not restored here, because get_file_format sets it only after the cards are
// written, when nothing is put back.
void put_back(FrontEnd& app, const ReadState& state) {
    app.task_read = state.task_read;
    app.read_done = state.read_done;
    app.XY_data = state.XY_data;
}

// Edits a field until Enter.
void edit_until_enter(FrontEnd& app, int row, int col, int width, std::string& text) {
    // After any other key the field opens again with the text typed so far, so Esc does not leave
    // it.
    while (window::inputstring(app.console, 0, row, col, width, text) != window::keys::enter) {
    }
}

bool data_file_exists(const FrontEnd& app, const std::string& name) {
    // With an error_code the filesystem calls report trouble as false instead of throwing, so a
    // path that cannot be examined counts as a missing file.
    std::error_code error;
    const std::filesystem::path path = app.work_dir / name;
    // A directory of that name is refused too, since records can only be read from a file.
    return !name.empty() && std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
}

// The name of an existing data file, or nothing when the user gives up
// with Esc. A name the card cannot carry is refused with its message.
std::optional<std::string> ask_file_name(FrontEnd& app) {
    window::Screen& screen = app.console.screen;
    window::printstring(screen, PROMPT_ROW, PROMPT_COL, "Name of input file ");
    std::string name;
    edit_until_enter(app, PROMPT_ROW, 40, 12, name);
    // Opened at the first missing file and used again for later ones, so repeated misses do not
    // stack windows.
    WINDOW* error_window = nullptr;
    for (;;) {
        // Checked on each round, so a name retyped after the missing-file message is tested again
        // before the disk is looked at.
        if (const auto problem = file_name_problem(name)) {
            window::display_error(app.console, *problem);
            edit_until_enter(app, PROMPT_ROW, 40, 12, name);
            continue;
        }
        if (data_file_exists(app, name)) break;
        if (error_window == nullptr) error_window = open_error_window(app, 5, 42, 7, 75);
        window::fillscreen(screen, 6, 43, 6, 74, ' ', ERROR_ATT);
        // The inside of the error window, columns 43 to 74, holds 32 characters. A name of 12
        // characters just fills it: 5 for "File ", 12 for the name and 15 for " doesn't exist!".
        window::printstring(screen, 6, 43, with_text("File %s doesn't exist!", name).substr(0, 32));
        window::fillscreen(screen, PROMPT_ROW, PROMPT_COL, PROMPT_ROW, 52, ' ', app.att.win_att);
        window::printstring(screen, PROMPT_ROW, PROMPT_COL, "Name of input file ");
        // Esc gives up only at this prompt, after a missing file; the first entry and the one
        // after a refused name end with Enter alone.
        if (window::inputstring(app.console, 0, PROMPT_ROW, 40, 12, name) == window::keys::esc) {
            window::close_window(app.console, error_window);
            return std::nullopt;
        }
    }
    window::close_window(app.console, error_window);
    return name;
}

// The record format, in parentheses, confirmed with Yes: the only way on.
std::string ask_format(FrontEnd& app) {
    for (;;) {
        window::printstring(app.console.screen, PROMPT_ROW, PROMPT_COL, "File format ");
        // Declared inside the loop, so a refused or unconfirmed format is typed again from an
        // empty field.
        std::string format;
        edit_until_enter(app, PROMPT_ROW, 33, 40, format);
        // Only a missing outer parenthesis is added: "A4,5F1.0" becomes "(A4,5F1.0)", and an empty
        // entry becomes "()", which then goes to format_problem like any other.
        if (!format.starts_with("(")) format = "(" + format;
        if (!format.ends_with(")")) format += ")";
        if (const auto problem = format_problem(format)) {
            window::display_error(app.console, *problem);
            continue;
        }
        if (window::yes_no_cancel(app.console, with_text("Is %s correct format?", format)) == 'Y') return format;
    }
}

// The covariates= of a CSV file, when it has covariate columns: their
// header names, separated by commas. False when the card would no longer
// fit the deck.
bool ask_covariates(FrontEnd& app) {
    // Any answer but Yes, like an empty list further down, counts as success and leaves the line
    // unchanged.
    if (window::yes_no_cancel(app.console, "Does the file have columns of covariates?") != 'Y') return true;
    window::Screen& screen = app.console.screen;
    for (;;) {
        window::fillscreen(screen, PROMPT_ROW, PROMPT_COL, PROMPT_ROW, 74, ' ', app.att.win_att);
        window::printstring(screen, PROMPT_ROW, PROMPT_COL, "Covariates ");
        std::string names;
        edit_until_enter(app, PROMPT_ROW, 32, 40, names);
        if (names.empty()) return true;
        if (const auto problem = covariate_names_problem(names)) {
            window::display_error(app.console, *problem);
            continue;
        }
        return append_to_line(app, app.task_read, " Covariates=" + names);
    }
}

// An input type whose in-line records follow when no file was named.
void read_type_with_records(FrontEnd& app, std::string_view word, std::string_view status, char code,
                            void (*enter_records)(FrontEnd&)) {
    // Saved before the word is added, so that put_back takes off the word along with anything
    // get_file_format added after it.
    const ReadState before = keep(app);
    app.read_done = 1;
    if (code == 'R') app.XY_data = 1;
    if (!append_to_line(app, app.task_read, word)) {
        put_back(app, before);
        return;
    }
    show_status(app, status);
    const CardOutcome outcome = get_file_format(app, code);
    if (outcome == CardOutcome::not_written) put_back(app, before);
    // The task card is in the deck by now, so the records typed here follow it directly.
    if (outcome == CardOutcome::in_line) enter_records(app);
}

// An input type that can only be read from a file: its word goes on the
// line only for the first input type of the deck.
void read_type_from_file(FrontEnd& app, std::string_view word, std::string_view status, char code, bool xy) {
    const ReadState before = keep(app);
    // The word is tried before read_done is set; a word that does not fit ends the routine with
    // read_done and XY_data untouched.
    if (app.read_done == 0 && !append_to_line(app, app.task_read, word)) return;
    app.read_done = 1;
    if (xy) app.XY_data = 1;
    show_status(app, status);
    if (get_file_format(app, code) == CardOutcome::not_written) put_back(app, before);
}

// A layout of one capture history per record, read from a file without a
// format card: its word always goes on the line.
void read_type_history_file(FrontEnd& app, std::string_view word, std::string_view status, char code) {
    const ReadState before = keep(app);
    if (!append_to_line(app, app.task_read, word)) return;
    app.read_done = 1;
    show_status(app, status);
    if (get_file_format(app, code) == CardOutcome::not_written) put_back(app, before);
}

// The single place that says which codes go without a format card; get_file_format uses it for the
// format questions, the FORMAT card and the file-only message.
bool has_format(char code) { return code != 'H' && code != 'V'; }

}  // namespace

CardOutcome get_file_format(FrontEnd& app, char code) {
    const std::string kept = app.task_read;
    // Closes the dialog on the early returns; the other paths close it by hand, so that it is gone
    // before the read window is closed.
    ScopedWindow dialog(app, open_dialog_window(app, 10, 20, 12, 75));
    window::printstring(app.console.screen, PROMPT_ROW, PROMPT_COL, "Read matrix from file?");
    std::string answer;
    edit_until_enter(app, PROMPT_ROW, 46, 1, answer);

    if (answer == "Y" || answer == "y") {
        if (const std::optional<std::string> name = ask_file_name(app)) {
            // The line can be too long for the file name or the covariates. Both are added before
            // the first write_card, so a failure sends back not_written and the caller restores
            // the line without the word.
            if (!append_to_line(app, app.task_read, " FILE='" + *name + "'")) return CardOutcome::not_written;
            if (code == 'V' && !ask_covariates(app)) return CardOutcome::not_written;
            std::string format;
            if (has_format(code)) {
                if (window::yes_no_cancel(app.console, with_text("Would you like to see %s for format info?", *name)) ==
                    'Y')
                    view_file(app, *name);
                format = ask_format(app);
            }
            dialog.close();
            app.read_window = window::close_window(app.console, app.read_window);
            write_card(app, app.task_read);
            if (has_format(code)) write_card(app, "FORMAT='" + format + "'");
            // From here on an input type without a file is declined, until read_undo sets the flag
            // back to 0.
            app.skip_input = 1;
            return CardOutcome::from_file;
        }
    }

    // Reached by an answer other than Y and also by Esc at the file name. After a card with a file
    // this returns without a message and leaves the read window open.
    if (app.skip_input == 1) return CardOutcome::not_written;
    if (code == 'C' || code == 'N' || !has_format(code)) {
        window::display_error(app.console, has_format(code) ? "Data for XY complete or Non-XY MUST be read from file"
                                                            : "Histories or CSV data MUST be read from file");
        dialog.close();
        app.read_window = window::close_window(app.console, app.read_window);
        // This is the line as it came in, layout word included; the caller's put_back then takes
        // the word off.
        app.task_read = kept;
        return CardOutcome::not_written;
    }
    dialog.close();
    app.read_window = window::close_window(app.console, app.read_window);
    write_card(app, app.task_read);
    return CardOutcome::in_line;
}

void read_type_red(FrontEnd& app) {
    // The blank at the start of each layout word separates it from what is already on the line.
    read_type_with_records(app, " XY reduced", "Reduced input specifying grid locations when captured", 'R',
                           enter_reduced_records);
}

void read_type_com(FrontEnd& app) {
    read_type_from_file(app, " XY complete", "Input specifying all occasions [File only]", 'C', true);
}

void read_type_non(FrontEnd& app) {
    // Passing false leaves XY_data as an earlier input type set it; it does not clear it.
    read_type_from_file(app, " Non XY", "Reduced input specifying only occasions when captured [File]", 'N', false);
}

void read_type_xmat(FrontEnd& app) {
    read_type_with_records(app, " X Matrix", "Reduced input specifying capture history in 0/1 format", 'M',
                           enter_matrix_records);
}

void read_type_hist(FrontEnd& app) {
    read_type_history_file(app, " Histories", "Capture histories with frequencies, one record each [File only]", 'H');
}

void read_type_csv(FrontEnd& app) {
    read_type_history_file(app, " CSV", "Spreadsheet saved as CSV, one animal or group per row [File only]", 'V');
}

void read_type_red_help(FrontEnd& app) { print_help(app, "RTR"); }
void read_type_com_help(FrontEnd& app) { print_help(app, "RTC"); }
void read_type_non_help(FrontEnd& app) { print_help(app, "RTN"); }
void read_type_xmat_help(FrontEnd& app) { print_help(app, "RTX"); }
// The two text layouts are described under the input type itself.
void read_type_hist_help(FrontEnd& app) { print_help(app, "RT"); }
void read_type_csv_help(FrontEnd& app) { print_help(app, "RT"); }

}  // namespace ortolan::app
