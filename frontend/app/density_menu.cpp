/*
 * Builds the "Task Density Estimate" card from menu choices, then asks for the trap grids and
 * writes their cards directly after it. est_density runs the pop-up, whose entries open the task
 * window through start_dens_line and append to app.task_dens. app.dens_window serves as the sign
 * of a line in progress: if it is null when the pop-up is left, neither the card nor the grids are
 * written. Otherwise the window is closed, the card written and collect_grids called, in that
 * order.
 */
#include "frontend/app/density_menu.h"

#include "frontend/app/abundance_menu.h"
#include "frontend/app/card_text.h"
#include "frontend/app/deck_writer.h"
#include "frontend/app/estimator_choice.h"
#include "frontend/app/help.h"
#include "frontend/app/menu_entries.h"
#include "frontend/app/screen_parts.h"
#include "frontend/app/set_up.h"
#include "frontend/app/value_dialog.h"
#include "frontend/window/dialog.h"
#include "frontend/window/input_field.h"
#include "frontend/window/keys.h"
#include "frontend/window/video.h"

namespace ortolan::app {

namespace {

using window::keys::enter;
using window::keys::esc;
using window::keys::tab;

constexpr Entry DENSITY[] = {
    {"Interval        (15)", 0, estim_dens_inter, estim_dens_inter_help},
    {"Conversion  (10,000)", 0, estim_dens_conv, estim_dens_conv_help},
    {"[ Occasions ]", 2, estim_dens_occ, estim_dens_occ_help},
    {"Estimators", 0, estim_dens_estim, estim_dens_estim_help},
    {"Undo", 0, estim_dens_undo, estim_dens_undo_help},
};

// Nine rows against the eleven of the abundance menu: there are none for "mt-c" and "mh-c".
constexpr Entry ESTIMATORS[] = {
    {"All", 0, den_est_all, den_est_all_help},
    {"Appropriate", 1, den_est_approp, den_est_approp_help},
    estimator_entry("null", den_est_null, den_est_null_help),
    estimator_entry("jack", den_est_jack, den_est_jack_help),
    estimator_entry("remo", den_est_remov, den_est_remov_help),
    estimator_entry("darr", den_est_darroch, den_est_darroch_help),
    estimator_entry("zipp", den_est_zippin, den_est_zippin_help),
    // This menu names the two estimators of M(th) and M(tb) in a form of its own.
    {"M(th)-Chao", 3, den_est_mth, den_est_mth_help},
    {"M(tb)-Burnham", 3, den_est_mtb, den_est_mtb_help},
};

// A new task line starts with the window (and its estimators afresh).
void start_dens_line(FrontEnd& app) {
    // An open window means the line has been started; setting it again would lose what earlier
    // entries added.
    if (app.dens_window != nullptr) return;
    app.dens_window = open_task_window(app);
    app.task_dens = "Task Density Estimate";
    reset_dens_flags(app);
}

void show_dens_line(FrontEnd& app) { show_task_line(app, app.dens_window, 7, app.task_dens); }

// Interval and Conversion: one number in the same small window.
void density_parameter(FrontEnd& app, std::string_view status, std::string_view label, std::string_view question,
                       std::string_view keyword) {
    start_dens_line(app);
    // The columns are fixed and shared by both labels, "Interval = " with 11 characters and
    // "Conversion = " with 13; check them again before using a longer label.
    const DialogResult result =
        value_dialog(app, boxed_value(status, 27, 53, label, 42, 51, 43, 8, question, plain_value_check()));
    // Esc gives up the whole line, not just this value: est_density writes nothing while
    // dens_window is null, and the next entry used starts afresh.
    if (result.end == DialogEnd::escaped) app.dens_window = window::close_window(app.console, app.dens_window);
    // The keyword brings its own leading blank, so 7.5 for the interval gives "Task Density
    // Estimate Interval=7.5".
    if (result.end == DialogEnd::accepted && append_to_line(app, app.task_dens, std::string(keyword) + result.text))
        show_dens_line(app);
}

// A coordinate list of a grid; false after Esc. Tab and Enter take the
// text, other keys ask again.
enum class GridKey { taken, escaped, again };

// Asks once and leaves repeating to the caller, which passes the same string again. An empty text
// counts as taken, because value_problem accepts it.
GridKey ask_coordinates(FrontEnd& app, int col, std::string& text) {
    const int key = window::inputstring(app.console, 0, 11, col, 8, text);
    if (key == esc) return GridKey::escaped;
    if (key != enter && key != tab) return GridKey::again;
    if (const auto problem = value_problem(text)) {
        window::display_error(app.console, *problem);
        return GridKey::again;
    }
    return GridKey::taken;
}

// The grid cards: "X=" and "Y=" with their lists, one grid a card, until
// Esc on X, which closes the list with its end card (Esc on Y leaves
// without it).
void collect_grids(FrontEnd& app) {
    ScopedWindow w(app, open_dialog_window(app, 10, 20, 12, 58));
    window::Screen& screen = app.console.screen;
    window::printstring(screen, 10, 32, "Grid Definitions");
    window::printstring(screen, 11, 21, "X Coords ");
    window::printstring(screen, 11, 40, "Y Coords ");
    for (;;) {
        // Declared inside the loop so that every grid starts with both lists empty.
        std::string x, y;
        // Drawn with the empty y, so that the Y list of the grid before is not left standing while
        // X is typed.
        show_field(app, 11, 50, 8, y);
        GridKey got = GridKey::again;
        // The loop has no body because the asking happens in its condition. It ends on Esc or on a
        // non-empty list of permitted characters, so x can be used below without another test.
        while ((got = ask_coordinates(app, 31, x)) == GridKey::again || (got == GridKey::taken && x.empty())) {
        }
        if (got == GridKey::escaped) {
            w.close();
            write_card(app, "END OF GRID DEFINITIONS");
            return;
        }
        const int key = window::inputstring(app.console, 0, 11, 50, 8, y);
        // Grid cards written in earlier rounds stay in the deck; only the pair being typed is
        // dropped.
        if (key == esc) return;
        // Unlike X, Y is taken with Enter only. Each continue from here on starts a new round, so
        // X is asked for again along with Y.
        if (key != enter || y.empty()) continue;
        if (const auto problem = value_problem(y)) {
            window::display_error(app.console, *problem);
            continue;
        }
        // Lists of 1,5 and 2,6 give the card "X=1,5 Y=2,6".
        write_card(app, "X=" + x + " Y=" + y);
    }
}

// Ties the shared choose_estimator to the density line and window, as its namesake in the
// abundance menu does for the population line.
void choose(FrontEnd& app, int& flag, std::string_view word, bool needs_selection = false) {
    choose_estimator(app, app.task_dens, app.dens_window, flag, word, needs_selection);
}

}  // namespace

void est_density(FrontEnd& app) {
    if (!captures_read(app)) return;
    // Tested after captures_read, so that a user who has not yet read captures is asked for those
    // first.
    if (app.XY_data == 0) {
        window::display_error(app.console, "Cannot estimate density from data without XY coordinates");
        return;
    }
    // Only Y shows the help; any other answer goes straight on to the menu.
    if (window::yes_no_cancel(app.console, "Would you like help with TASK DENSITY input?") == 'Y')
        print_help(app, "EDN");
    show_status(app, "Density estimation");
    app.task_dens = "Task Density Estimate";
    run_popup(app, DENSITY, 6, 35);
    // The window is tested rather than the text, because task_dens was filled before the pop-up
    // ran and is not empty even when no entry was used.
    if (app.dens_window == nullptr) return;
    // The task window lies over the output window: it goes first, so that
    // closing it does not paint over the card.
    app.dens_window = window::close_window(app.console, app.dens_window);
    write_card(app, app.task_dens);
    collect_grids(app);
}

void estim_dens_inter(FrontEnd& app) {
    density_parameter(app, "Specify interval between traps", "Interval = ", "Interval %s correct?", " Interval=");
}

void estim_dens_conv(FrontEnd& app) {
    density_parameter(app, "Specify conversion for linear distance to area", "Conversion = ", "Conversion %s correct?",
                      " Conversion=");
}

void estim_dens_occ(FrontEnd& app) {
    start_dens_line(app);
    constexpr std::string_view label = "Occasions to include in estimation = ";
    constexpr int L = static_cast<int>(label.size());
    // Laid out like the occasions dialog of the abundance menu: the label again has 37 characters,
    // giving columns 75, 54, 73 and 56.
    const DialogResult result =
        value_dialog(app, boxed_value("Specify occasions to use for density estimation", 15, L + 38, label, L + 17,
                                      L + 36, L + 19, 16, "Occasions %s correct?", occasion_list_check()));
    if (result.end == DialogEnd::escaped) app.dens_window = window::close_window(app.console, app.dens_window);
    if (result.end == DialogEnd::accepted && append_to_line(app, app.task_dens, " Occasions=" + result.text))
        show_dens_line(app);
}

void estim_dens_estim(FrontEnd& app) {
    // The line must be open before the pop-up runs, since the den_est_* functions add to it
    // without opening it.
    start_dens_line(app);
    show_status(app, "Density estimators");
    run_popup(app, ESTIMATORS, 6, 35);
    // Set on leaving the pop-up, whether or not an estimator was chosen.
    app.est_dens_flag = 1;
}

// Closing the window is what stops est_density from writing a card; clearing the text alone would
// not. The flags are reset so that the estimators can be chosen again.
void estim_dens_undo(FrontEnd& app) {
    app.task_dens.clear();
    app.dens_window = window::close_window(app.console, app.dens_window);
    reset_dens_flags(app);
}

void den_est_all(FrontEnd& app) { choose(app, app.den_all_flag, " ALL"); }
// As in the abundance menu, this is the one choice that passes needs_selection as true.
void den_est_approp(FrontEnd& app) { choose(app, app.den_app_flag, " APPROPRIATE", true); }
void den_est_null(FrontEnd& app) { choose(app, app.den_nul_flag, estimator_word("null")); }
void den_est_jack(FrontEnd& app) { choose(app, app.den_jac_flag, estimator_word("jack")); }
void den_est_remov(FrontEnd& app) { choose(app, app.den_rem_flag, estimator_word("remo")); }
void den_est_darroch(FrontEnd& app) { choose(app, app.den_dar_flag, estimator_word("darr")); }
void den_est_zippin(FrontEnd& app) { choose(app, app.den_zip_flag, estimator_word("zipp")); }
// Only the menu label differs here; the word for the card comes from the same "mth-" key that
// est_chao_mth uses, and likewise "mtb-" below.
void den_est_mth(FrontEnd& app) { choose(app, app.den_mth_flag, estimator_word("mth-")); }
void den_est_mtb(FrontEnd& app) { choose(app, app.den_mtb_flag, estimator_word("mtb-")); }

// The same topic that est_density offers before its menu.
void est_density_help(FrontEnd& app) { print_help(app, "EDN"); }
void estim_dens_inter_help(FrontEnd& app) { print_help(app, "EDI"); }
void estim_dens_conv_help(FrontEnd& app) { print_help(app, "EDC"); }
void estim_dens_occ_help(FrontEnd& app) { print_help(app, "EDO"); }
void estim_dens_estim_help(FrontEnd& app) { print_help(app, "EDE"); }
void estim_dens_undo_help(FrontEnd& app) { print_help(app, "EDU"); }
void den_est_all_help(FrontEnd& app) { print_help(app, "EA"); }
void den_est_approp_help(FrontEnd& app) { print_help(app, "EAP"); }
void den_est_null_help(FrontEnd& app) { print_help(app, "EN"); }
void den_est_jack_help(FrontEnd& app) { print_help(app, "EJ"); }
void den_est_remov_help(FrontEnd& app) { print_help(app, "ER"); }
void den_est_darroch_help(FrontEnd& app) { print_help(app, "ED"); }
void den_est_zippin_help(FrontEnd& app) { print_help(app, "EZ"); }
void den_est_mth_help(FrontEnd& app) { print_help(app, "ETH"); }
void den_est_mtb_help(FrontEnd& app) { print_help(app, "EB"); }

}  // namespace ortolan::app
