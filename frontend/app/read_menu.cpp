/*
 * Builds the task read captures line word by word in app.task_read and shows it in the read window
 * as it grows. read_occ has to come first: it opens the window, starts the line and sets
 * read_occ_flag, which the captures, summary and input type entries test through occasions_given.
 * The input type comes last, since its handlers write the line as a card and close the window.
 * read_undo drops the line at any point.
 */
#include "frontend/app/read_menu.h"

#include <algorithm>

#include "frontend/app/card_text.h"
#include "frontend/app/deck_writer.h"
#include "frontend/app/help.h"
#include "frontend/app/menu_entries.h"
#include "frontend/app/read_input_type.h"
#include "frontend/app/screen_parts.h"
#include "frontend/app/value_dialog.h"
#include "frontend/window/beep.h"
#include "frontend/window/dialog.h"

namespace ortolan::app {

namespace {

constexpr int TASK_LINE_COL = 7;

constexpr Entry INPUT_TYPES[] = {
    {"XY reduced", 3, read_type_red, read_type_red_help},  {"XY complete", 3, read_type_com, read_type_com_help},
    {"Non XY", 0, read_type_non, read_type_non_help},      {"X matrix", 2, read_type_xmat, read_type_xmat_help},
    {"Histories", 0, read_type_hist, read_type_hist_help}, {"CSV", 1, read_type_csv, read_type_csv_help},
};

// The number of occasions the engine reads: at least 2, at most the 18 of
// its capture store.
constexpr int FEWEST_OCCASIONS = 2;
// read_population.cpp has its own limit of 18 for the statistics cards, so a change here does not
// carry over.
constexpr int MOST_OCCASIONS = 18;

// Occasions and Captures ask in the same small window.
ValueDialog count_dialog(std::string_view status, std::string_view label, std::string_view question,
                         TextCheck check = plain_value_check()) {
    // read_cap leaves the check out and gets plain_value_check; read_occ passes the range check
    // for 2 to 18.
    return boxed_value(status, 27, 53, label, 42, 51, 43, 8, question, std::move(check));
}

void show_read_line(FrontEnd& app) { show_task_line(app, app.read_window, TASK_LINE_COL, app.task_read); }

}  // namespace

// A line given up (by Esc from the menu, or by a run of the engine) keeps
// the flag but not the line: its words would then start a card without its
// task name, so the occasions are asked for again.
bool occasions_given(FrontEnd& app) {
    // Both tests are needed, because the flag can outlive the line it was set for.
    if (app.read_occ_flag != 0 && !app.task_read.empty()) return true;
    window::beep_lo(app.console);
    window::display_error(app.console, "Must specify number of occasions first!");
    return false;
}

void read_occ(FrontEnd& app) {
    // A window still open means a line is being built, and that line is added to instead of being
    // started again.
    if (app.read_window == nullptr) {
        app.read_window = open_task_window(app);
        app.task_read = "Task Read Captures";
    }
    ValueDialog dialog = count_dialog("Specify number of capture occasions", "Occasions = ", "Occasions %s correct?",
                                      occasion_count_check(FEWEST_OCCASIONS, MOST_OCCASIONS));
    dialog.bell = true;
    const DialogResult result = value_dialog(app, dialog);
    if (result.end == DialogEnd::escaped) app.read_window = window::close_window(app.console, app.read_window);
    // The count and the flag change only after the words are on the line, so a refused or overlong
    // entry does not pass for occasions given.
    if (result.end != DialogEnd::accepted || !append_to_line(app, app.task_read, " Occasions=" + result.text)) return;
    // A negative number becomes 0. The constant is written 0L because std::max needs both
    // arguments of one type and leading_number gives a long.
    app.number_occasions = static_cast<int>(std::max(0L, leading_number(result.text)));
    app.read_occ_flag = 1;
    show_read_line(app);
}

void read_cap(FrontEnd& app) {
    if (!occasions_given(app)) return;
    ValueDialog dialog =
        count_dialog("Optional--specify number of occasions per line", "Captures = ", "Captures %s correct?");
    dialog.f1_message = "If reading data from file, specify number of occasions per line";
    const DialogResult result = value_dialog(app, dialog);
    if (result.end != DialogEnd::accepted || !append_to_line(app, app.task_read, " Captures=" + result.text)) return;
    app.num_capt = static_cast<int>(std::max(0L, leading_number(result.text)));
    show_read_line(app);
}

void read_sum(FrontEnd& app) {
    if (!occasions_given(app)) return;
    show_status(app, "Optional--Present summary of capture histories");
    // The word goes on only for Yes; No and Cancel both leave the line alone.
    if (window::yes_no_cancel(app.console, "Do you want a summary of captures?") != 'Y') return;
    if (append_to_line(app, app.task_read, " SUMMARY")) show_read_line(app);
}

void read_type(FrontEnd& app) {
    if (!occasions_given(app)) return;
    show_status(app, "Select type of data input");
    // The handler picked from the table does the rest, including writing the card, so nothing is
    // shown or stored here afterwards.
    run_popup(app, INPUT_TYPES, 6, 25);
}

// Cards already written stay in the deck.
void read_undo(FrontEnd& app) {
    app.task_read.clear();
    app.read_occ_flag = 0;
    // In-line records are allowed again after this. read_done and XY_data are not reset.
    app.skip_input = 0;
    app.read_window = window::close_window(app.console, app.read_window);
}

void read_occ_help(FrontEnd& app) { print_help(app, "RO"); }
void read_cap_help(FrontEnd& app) { print_help(app, "RC"); }
void read_sum_help(FrontEnd& app) { print_help(app, "RS"); }
// The help of Histories and CSV shows this same topic.
void read_type_help(FrontEnd& app) { print_help(app, "RT"); }
void read_undo_help(FrontEnd& app) { print_help(app, "RU"); }

}  // namespace ortolan::app
