/*
 * Builds the simulate line in app.task_sim, one keyword at a time. An entry makes sure the window
 * and line exist, asks its question, appends the answer and redraws the line; sim_value does this
 * for typed values and choose for the estimators. Population and occasions are also kept as
 * numbers, because the structure cards in simulation_structure.cpp are counted against them. The
 * finished line goes to the deck when sim_done there writes it.
 */
#include "frontend/app/simulation_menu.h"

#include <algorithm>

#include "frontend/app/card_text.h"
#include "frontend/app/deck_writer.h"
#include "frontend/app/help.h"
#include "frontend/app/menu_entries.h"
#include "frontend/app/screen_parts.h"
#include "frontend/app/value_dialog.h"
#include "frontend/window/dialog.h"

namespace ortolan::app {

namespace {

constexpr int SIM_LINE_COL = 3;

// The same short keys are passed to estimator_word in the functions at the end, so a key changed
// here has to be changed there too.
constexpr Entry ESTIMATORS[] = {
    estimator_entry("null", sim_null, sim_null_help),       estimator_entry("jack", sim_jack, sim_jack_help),
    estimator_entry("remo", sim_remov, sim_remov_help),     estimator_entry("darr", sim_darroch, sim_darroch_help),
    estimator_entry("zipp", sim_zippin, sim_zippin_help),   estimator_entry("mt-c", sim_chao_mt, sim_chao_mt_help),
    estimator_entry("mh-c", sim_chao_mh, sim_chao_mh_help), estimator_entry("mth-", sim_chao_mth, sim_chao_mth_help),
    estimator_entry("mtb-", sim_mtb, sim_mtb_help),
};

void show_sim_line(FrontEnd& app) { show_task_line(app, app.sim_window, SIM_LINE_COL, app.task_sim); }

// A value of the task simulate card: the window from column 15 on rows 11
// to 15, the label at (13, 17), the box and field after it (L the label's
// length). Esc also gives up the simulation window. The accepted text, or
// nothing.
std::optional<std::string> sim_value(FrontEnd& app, std::string_view status, std::string_view label, int box_end,
                                     int field_offset, int width, int right_end, std::string_view question,
                                     TextCheck check, std::string_view keyword, bool bell = false) {
    // Must come before the append below, which needs a line that already begins with its task
    // name.
    check_sim_wind(app);
    const int L = static_cast<int>(label.size());
    // Columns are counted from the label's length L. The seed label has 35 characters, so it fills
    // columns 17 to 51, the box runs from 52 to 63, the 8-character field starts at 54 and the
    // window ends at 65.
    ValueDialog dialog = boxed_value(status, 15, L + right_end, label, L + 17, L + box_end, L + field_offset, width,
                                     question, std::move(check));
    dialog.bell = bell;
    const DialogResult result = value_dialog(app, dialog);
    // The text of task_sim is not cleared here; check_sim_wind replaces it when it next finds no
    // window.
    if (result.end == DialogEnd::escaped) app.sim_window = window::close_window(app.console, app.sim_window);
    // The append is part of the test, so a value that append_to_line refuses is reported as
    // nothing and the callers leave their stored number alone. This keeps the number and the line
    // in step.
    if (result.end != DialogEnd::accepted || !append_to_line(app, app.task_sim, std::string(keyword) + result.text))
        return std::nullopt;
    show_sim_line(app);
    return result.text;
}

// Only the first estimator chosen goes on the line.
void choose(FrontEnd& app, std::string_view word) {
    // The flag is set only after the word is on the line, so a refused append leaves the choice
    // open.
    if (app.sim_flag != 0 || !append_to_line(app, app.task_sim, word)) return;
    app.sim_flag = 1;
    show_sim_line(app);
}

}  // namespace

// A new line starts with the window, and with it the choice of estimator.
void check_sim_wind(FrontEnd& app) {
    if (app.sim_window != nullptr) return;
    app.sim_window = open_sim_task_window(app);
    // There is no blank at the end because the keywords of the typed values bring their own in
    // front, as in "Task Simulate Seed=123 Population=250".
    app.task_sim = "Task Simulate";
    app.sim_flag = 0;
}

// Any text but digits is asked again, without a message.
void sim_seed(FrontEnd& app) {
    // A check returns nothing to accept the text. Returning a string refuses it, and this one is
    // empty because there is no message to show.
    const TextCheck digits = [](const std::string& text) -> std::optional<std::string> {
        if (all_digits(text)) return std::nullopt;
        return std::string();
    };
    sim_value(app, "Specify seed for random number generator", "Seed for random number generator = ", 28, 19, 8, 30,
              "Seed %s correct?", digits, " Seed=");
}

void sim_popn(FrontEnd& app) {
    // Typing 250 puts " Population=250" on the line and 250 in sim_population, the total that the
    // groups of group_card must reach. When the dialog is given up the old number stays.
    if (const auto text = sim_value(app, "Specify size of simulated population", "Size of simulated population = ", 22,
                                    18, 4, 24, "Population %s correct?", plain_value_check(), " Population="))
        app.sim_population = static_cast<int>(std::max(0L, leading_number(*text)));
}

// The engine simulates up to 31 occasions but summarises at most 18: a
// larger number would end its run at the first data set.
void sim_occ(FrontEnd& app) {
    if (const auto text =
            sim_value(app, "Specify number of trapping occasions", "Number of simulated capture occasions = ", 20, 18,
                      2, 22, "Occasions %s correct?", occasion_count_check(1, 18), " Occasions=", true))
        app.sim_occasions = static_cast<int>(std::max(0L, leading_number(*text)));
}

void sim_print(FrontEnd& app) {
    // Done before the question, so a line may be started even when the answer is not Yes.
    check_sim_wind(app);
    if (window::yes_no_cancel(app.console, "Do you want printout of each experiment?") != 'Y') return;
    if (append_to_line(app, app.task_sim, " PRINT")) show_sim_line(app);
}

void sim_rep(FrontEnd& app) {
    // Only the text on the line is kept; unlike population and occasions, no number is stored.
    sim_value(app, "Number of simulation experiments", "Number of replicates of simulation experiment = ", 28, 19, 8,
              30, "Replicates %s correct?", plain_value_check(), " Replications=");
}

void sim_est(FrontEnd& app) {
    // choose appends without checking for a window, so the line must be ready before the popup can
    // call it. Starting a new line also resets sim_flag, which lets an estimator be chosen again.
    check_sim_wind(app);
    show_status(app, "Specify only one estimator to be tested");
    run_popup(app, ESTIMATORS, 8, 45);
}

void sim_null(FrontEnd& app) { choose(app, estimator_word("null")); }
void sim_jack(FrontEnd& app) { choose(app, estimator_word("jack")); }
void sim_remov(FrontEnd& app) { choose(app, estimator_word("remo")); }
void sim_darroch(FrontEnd& app) { choose(app, estimator_word("darr")); }
void sim_zippin(FrontEnd& app) { choose(app, estimator_word("zipp")); }
void sim_chao_mt(FrontEnd& app) { choose(app, estimator_word("mt-c")); }
void sim_chao_mh(FrontEnd& app) { choose(app, estimator_word("mh-c")); }
void sim_chao_mth(FrontEnd& app) { choose(app, estimator_word("mth-")); }
void sim_mtb(FrontEnd& app) { choose(app, estimator_word("mtb-")); }

void sim_seed_help(FrontEnd& app) { print_help(app, "SS"); }
void sim_popn_help(FrontEnd& app) { print_help(app, "SPS"); }
void sim_occ_help(FrontEnd& app) { print_help(app, "SO"); }
void sim_print_help(FrontEnd& app) { print_help(app, "SP"); }
void sim_rep_help(FrontEnd& app) { print_help(app, "SR"); }
void sim_est_help(FrontEnd& app) { print_help(app, "SE"); }
void sim_null_help(FrontEnd& app) { print_help(app, "EN"); }
void sim_jack_help(FrontEnd& app) { print_help(app, "EJ"); }
void sim_remov_help(FrontEnd& app) { print_help(app, "ER"); }
void sim_darroch_help(FrontEnd& app) { print_help(app, "ED"); }
void sim_zippin_help(FrontEnd& app) { print_help(app, "EZ"); }
void sim_chao_mt_help(FrontEnd& app) { print_help(app, "ET"); }
void sim_chao_mh_help(FrontEnd& app) { print_help(app, "EH"); }
void sim_chao_mth_help(FrontEnd& app) { print_help(app, "ETH"); }
void sim_mtb_help(FrontEnd& app) { print_help(app, "EB"); }

}  // namespace ortolan::app
