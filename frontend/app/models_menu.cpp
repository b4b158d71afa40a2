/*
 * Builds one task card of likelihood models, word by word, while its menu is open. The choices
 * share three fields of FrontEnd: the window showing the line, the text of the line, and the
 * lower-case list of models already on it. start_models_line sets them up on the first choice, and
 * est_models writes the card and empties them when the menu is left. Undo, and Esc in the
 * occasions dialog, empty them early, so no card follows unless a later choice starts the line
 * again. Named and typed models both go through add_model, which keeps repeats off the line.
 */
#include "frontend/app/models_menu.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "frontend/app/abundance_menu.h"
#include "frontend/app/card_text.h"
#include "frontend/app/deck_writer.h"
#include "frontend/app/help.h"
#include "frontend/app/menu_entries.h"
#include "frontend/app/screen_parts.h"
#include "frontend/app/value_dialog.h"
#include "frontend/window/dialog.h"

namespace ortolan::app {

namespace {

// Also the whole card when no model is named, so est_models can take an empty line to mean that
// nothing was chosen.
constexpr std::string_view CARD = "Task Likelihood Models";

// The names as the engine reads them (any case) and the table shows them.
constexpr std::array<std::string_view, 10> NAMES = {"M0",   "Mt",  "Mb",  "Mh2", "Mth2",
                                                    "Mbh2", "M0c", "Mtc", "Mbc", "Mtbc"};

// Each choice that adds to the line calls this first, so they can come in any order. An open
// window means the line is already begun, and its text must then be kept.
void start_models_line(FrontEnd& app) {
    if (app.models_window != nullptr) return;
    app.models_window = open_task_window(app);
    app.task_models = std::string(CARD);
    app.models_on_line.clear();
    show_task_line(app, app.models_window, 7, app.task_models);
}

// Adds a model's word once (without regard to case) and shows the line.
void add_model(FrontEnd& app, const std::string& word) {
    start_models_line(app);
    std::string folded = word;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The comparison is by text alone: p(T+B) repeats p(t+b), but p(b+t) counts as another model.
    if (std::find(app.models_on_line.begin(), app.models_on_line.end(), folded) != app.models_on_line.end()) return;
    // The word is listed only once it is on the line. Listing it earlier would make a word that
    // was refused look like a repeat on the next try.
    if (!append_to_line(app, app.task_models, " " + word)) return;
    app.models_on_line.push_back(folded);
    show_task_line(app, app.models_window, 7, app.task_models);
}

// Makes a separate function for each position in NAMES, because a table entry holds a function
// that takes only the FrontEnd. Reordering NAMES without the tables below would put the wrong
// model on the card.
template <std::size_t K>
void choose_named(FrontEnd& app) {
    add_model(app, std::string(NAMES[K]));
}

constexpr Entry MODELS[] = {
    {"[ Occasions ]", 2, estim_models_occ, estim_models_occ_help},
    {"Default table", 0, estim_models_default, estim_models_default_help},
    {"Full likelihood", 0, estim_models_full, estim_models_full_help},
    {"Conditional likelihood", 0, estim_models_cond, estim_models_cond_help},
    {"p( terms )", 0, estim_models_terms, estim_models_terms_help},
    {"Undo", 0, estim_models_undo, estim_models_undo_help},
};

// The template argument must point at the name in the label: choose_named<3> adds NAMES[3], which
// is Mh2. The rows share the help of the entry that opens this pop-up.
constexpr Entry FULL_MODELS[] = {
    {"M0    constant p", 1, choose_named<0>, estim_models_full_help},
    {"Mt    p by occasion", 1, choose_named<1>, estim_models_full_help},
    {"Mb    behaviour", 1, choose_named<2>, estim_models_full_help},
    {"Mh2   2 classes", 1, choose_named<3>, estim_models_full_help},
    {"Mth2  occasions, 2 classes", 6, choose_named<4>, estim_models_full_help},
    {"Mbh2  behaviour, 2 classes", 7, choose_named<5>, estim_models_full_help},
};

constexpr Entry CONDITIONAL_MODELS[] = {
    {"M0c   constant p", 1, choose_named<6>, estim_models_cond_help},
    {"Mtc   p by occasion", 1, choose_named<7>, estim_models_cond_help},
    {"Mbc   behaviour", 1, choose_named<8>, estim_models_cond_help},
    {"Mtbc  occasions, behaviour", 6, choose_named<9>, estim_models_cond_help},
};

TextCheck terms_check() {
    return [](const std::string& text) { return model_terms_problem(text); };
}

}  // namespace

// The card is written when the menu is left, and the line then given up,
// so that leaving the menu again does not write it twice.
void est_models(FrontEnd& app) {
    if (!captures_read(app)) return;
    show_status(app, "Likelihood models ranked by AICc");
    run_popup(app, MODELS, 5, 30);
    app.models_window = window::close_window(app.console, app.models_window);
    // The line is empty here when nothing was chosen or the last step was an undo, and the flag is
    // then left as it was.
    if (!app.task_models.empty()) {
        write_card(app, app.task_models);
        app.est_models_flag = 1;
    }
    app.task_models.clear();
    app.models_on_line.clear();
}

void estim_models_occ(FrontEnd& app) {
    start_models_line(app);
    constexpr std::string_view label = "Occasions to include in the models = ";
    constexpr int L = static_cast<int>(label.size());
    const DialogResult result =
        value_dialog(app, boxed_value("Specify occasions to fit the likelihood models to", 15, L + 38, label, L + 17,
                                      L + 36, L + 19, 16, "Occasions %s correct?", occasion_list_check()));
    // Esc gives up the whole line, including models chosen before the dialog was opened, not just
    // the occasions.
    if (result.end == DialogEnd::escaped) {
        app.models_window = window::close_window(app.console, app.models_window);
        app.task_models.clear();
        app.models_on_line.clear();
    }
    if (result.end == DialogEnd::accepted && append_to_line(app, app.task_models, " Occasions=" + result.text))
        show_task_line(app, app.models_window, 7, app.task_models);
}

// Adds no word, so a fresh line stays the bare card. Models already chosen stay on it.
void estim_models_default(FrontEnd& app) { start_models_line(app); }

void estim_models_full(FrontEnd& app) {
    start_models_line(app);
    show_status(app, "Models of the full likelihood");
    run_popup(app, FULL_MODELS, 7, 40);
}

void estim_models_cond(FrontEnd& app) {
    start_models_line(app);
    show_status(app, "Models of the conditional likelihood (Huggins 1989)");
    run_popup(app, CONDITIONAL_MODELS, 7, 40);
}

// The terms typed go on the card without their blanks, which the engine
// drops inside p( ) in any case.
void estim_models_terms(FrontEnd& app) {
    start_models_line(app);
    constexpr std::string_view label = "Terms of p( ), joined by + : ";
    constexpr int left = 6, width = 32;
    constexpr int L = static_cast<int>(label.size());
    // The positions follow from the label's length: its 29 characters put the box at 37, the field
    // at 39 and the right edge at 39 + 32 + 1 = 72.
    constexpr int box_left = left + 2 + L, field_col = box_left + 2, box_right = field_col + width + 1;
    ValueDialog dialog =
        boxed_value("Terms: t (each occasion), b (behaviour) and covariates by name", left, box_right + 2, label,
                    box_left, box_right, field_col, width, "Model p(%s) correct?", terms_check());
    dialog.f1_message = "For example b, t+b or b+weight: covariates as the CSV header names them";
    const DialogResult result = value_dialog(app, dialog);
    if (result.end != DialogEnd::accepted) return;
    std::string terms = result.text;
    terms.erase(std::remove(terms.begin(), terms.end(), ' '), terms.end());
    // Typing "t + b" gives p(t+b). With the blanks gone, different spacings of the same terms are
    // caught as repeats.
    add_model(app, "p(" + terms + ")");
}

// Takes back the whole line, not only the last word.
void estim_models_undo(FrontEnd& app) {
    app.task_models.clear();
    app.models_on_line.clear();
    app.models_window = window::close_window(app.console, app.models_window);
}

void est_models_help(FrontEnd& app) { print_help(app, "EL"); }
void estim_models_occ_help(FrontEnd& app) { print_help(app, "ELO"); }
void estim_models_default_help(FrontEnd& app) { print_help(app, "ELD"); }
void estim_models_full_help(FrontEnd& app) { print_help(app, "ELF"); }
void estim_models_cond_help(FrontEnd& app) { print_help(app, "ELC"); }
void estim_models_terms_help(FrontEnd& app) { print_help(app, "ELP"); }
void estim_models_undo_help(FrontEnd& app) { print_help(app, "ELU"); }

}  // namespace ortolan::app
