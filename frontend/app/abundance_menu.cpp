/*
 * Builds one "Task Population Estimate" card out of menu choices and writes it to the deck.
 * est_popn runs the pop-up, whose entries call back into the functions here; these gather the text
 * in app.task_popn and show it in the task window app.est_window. A non-null est_window marks a
 * line in progress, so entries open it through start_popn_line before they append. Nothing reaches
 * the deck until the pop-up is left, which is what lets Undo simply drop the line.
 */
#include "frontend/app/abundance_menu.h"

#include "frontend/app/deck_writer.h"
#include "frontend/app/estimator_choice.h"
#include "frontend/app/help.h"
#include "frontend/app/menu_entries.h"
#include "frontend/app/screen_parts.h"
#include "frontend/app/set_up.h"
#include "frontend/app/value_dialog.h"
#include "frontend/window/dialog.h"

namespace ortolan::app {

namespace {

constexpr Entry ABUNDANCE[] = {
    {"[ Occasions ]", 2, estim_popn_occ, estim_popn_occ_help},
    {"Estimators", 0, estim_popn_estim, estim_popn_estim_help},
    {"Undo", 0, estim_popn_undo, estim_popn_undo_help},
};

// The est_* functions behind these rows do not open the task line themselves; they rely on
// estim_popn_estim having called start_popn_line before this menu runs.
constexpr Entry ESTIMATORS[] = {
    {"All", 0, est_all, est_all_help},
    {"Appropriate", 1, est_approp, est_approp_help},
    estimator_entry("null", est_null, est_null_help),
    estimator_entry("jack", est_jack, est_jack_help),
    estimator_entry("remo", est_remov, est_remov_help),
    estimator_entry("darr", est_darroch, est_darroch_help),
    estimator_entry("zipp", est_zippin, est_zippin_help),
    estimator_entry("mt-c", est_chao_mt, est_chao_mt_help),
    estimator_entry("mh-c", est_chao_mh, est_chao_mh_help),
    estimator_entry("mth-", est_chao_mth, est_chao_mth_help),
    estimator_entry("mtb-", est_mtb, est_mtb_help),
};

// A new task line starts with the window; the estimators chosen for an
// earlier line may be chosen again for it.
void start_popn_line(FrontEnd& app) {
    // With the window open the line already has its opening words and perhaps some choices, so it
    // is kept. Setting it again here would lose them each time another entry is picked.
    if (app.est_window != nullptr) return;
    app.est_window = open_task_window(app);
    app.task_popn = "Task Population Estimate";
    reset_est_flags(app);
}

// Ties the shared choose_estimator to this menu's line and window, so that each est_* function
// below names only its flag and its word.
void choose(FrontEnd& app, int& flag, std::string_view word, bool needs_selection = false) {
    choose_estimator(app, app.task_popn, app.est_window, flag, word, needs_selection);
}

}  // namespace

// Tests and reports in one call, so callers just return on false. The density menu uses it as
// well.
bool captures_read(FrontEnd& app) {
    if (app.read_done != 0) return true;
    window::display_error(app.console, "Must complete TASK READ CAPTURES before proceeding");
    return false;
}

// The card is written when the pop-up is left, and the line then given up,
// so that leaving the pop-up again does not write it twice.
void est_popn(FrontEnd& app) {
    if (!captures_read(app)) return;
    show_status(app, "Abundance estimation");
    run_popup(app, ABUNDANCE, 5, 30);
    // The task window goes before the card is written, the same order est_density keeps, so that
    // closing it does not paint over the new line in the output window.
    app.est_window = window::close_window(app.console, app.est_window);
    // The line is empty when no entry was used or when Undo came last; then no card is written.
    if (!app.task_popn.empty()) write_card(app, app.task_popn);
    app.task_popn.clear();
    // Set whenever the pop-up has been shown and left, even if no card came of it.
    app.est_popn_flag = 1;
}

void estim_popn_occ(FrontEnd& app) {
    start_popn_line(app);
    constexpr std::string_view label = "Occasions to include in estimation = ";
    constexpr int L = static_cast<int>(label.size());
    // The label is 37 characters long, so the columns derived from it come to 75, 54, 73 and 56.
    // Because they follow L, changing the label moves them along with it.
    const DialogResult result =
        value_dialog(app, boxed_value("Specify occasions to use for abundance estimation", 15, L + 38, label, L + 17,
                                      L + 36, L + 19, 16, "Occasions %s correct?", occasion_list_check()));
    if (result.end == DialogEnd::escaped) app.est_window = window::close_window(app.console, app.est_window);
    // The window is redrawn only when the text was really added. Accepting 1-5 on a new line gives
    // "Task Population Estimate Occasions=1-5"; a text that would make the card too long leaves
    // line and display as they were.
    if (result.end == DialogEnd::accepted && append_to_line(app, app.task_popn, " Occasions=" + result.text))
        show_task_line(app, app.est_window, 7, app.task_popn);
}

void estim_popn_estim(FrontEnd& app) {
    start_popn_line(app);
    show_status(app, "Abundance estimators");
    run_popup(app, ESTIMATORS, 8, 40);
}

// Clearing the text is what keeps est_popn from writing a card. The flags are reset as well, so
// that the estimators of the dropped line can be chosen again.
void estim_popn_undo(FrontEnd& app) {
    app.task_popn.clear();
    app.est_window = window::close_window(app.console, app.est_window);
    reset_est_flags(app);
}

void est_all(FrontEnd& app) { choose(app, app.est_all_flag, " ALL"); }
// The one choice here that passes needs_selection as true.
void est_approp(FrontEnd& app) { choose(app, app.est_app_flag, " APPROPRIATE", true); }
void est_null(FrontEnd& app) { choose(app, app.est_nul_flag, estimator_word("null")); }
void est_jack(FrontEnd& app) { choose(app, app.est_jac_flag, estimator_word("jack")); }
void est_remov(FrontEnd& app) { choose(app, app.est_rem_flag, estimator_word("remo")); }
void est_darroch(FrontEnd& app) { choose(app, app.est_dar_flag, estimator_word("darr")); }
void est_zippin(FrontEnd& app) { choose(app, app.est_zip_flag, estimator_word("zipp")); }
void est_chao_mt(FrontEnd& app) { choose(app, app.est_cmt_flag, estimator_word("mt-c")); }
void est_chao_mh(FrontEnd& app) { choose(app, app.est_cmh_flag, estimator_word("mh-c")); }
void est_chao_mth(FrontEnd& app) { choose(app, app.est_cth_flag, estimator_word("mth-")); }
void est_mtb(FrontEnd& app) { choose(app, app.est_mtb_flag, estimator_word("mtb-")); }

void est_popn_help(FrontEnd& app) { print_help(app, "EP"); }
void estim_popn_occ_help(FrontEnd& app) { print_help(app, "EPO"); }
void estim_popn_estim_help(FrontEnd& app) { print_help(app, "EPE"); }
void estim_popn_undo_help(FrontEnd& app) { print_help(app, "EPU"); }
// The estimator topics from here on are shared with the density menu, so a change to one of these
// help texts shows in both.
void est_all_help(FrontEnd& app) { print_help(app, "EA"); }
void est_approp_help(FrontEnd& app) { print_help(app, "EAP"); }
void est_null_help(FrontEnd& app) { print_help(app, "EN"); }
void est_jack_help(FrontEnd& app) { print_help(app, "EJ"); }
void est_remov_help(FrontEnd& app) { print_help(app, "ER"); }
void est_darroch_help(FrontEnd& app) { print_help(app, "ED"); }
void est_zippin_help(FrontEnd& app) { print_help(app, "EZ"); }
void est_chao_mt_help(FrontEnd& app) { print_help(app, "ET"); }
void est_chao_mh_help(FrontEnd& app) { print_help(app, "EH"); }
void est_chao_mth_help(FrontEnd& app) { print_help(app, "ETH"); }
void est_mtb_help(FrontEnd& app) { print_help(app, "EB"); }

}  // namespace ortolan::app
