/*
 * Defines the main menu as constant tables and turns them into the structures the window library
 * works with. Each table row ties an entry's text and hot character to the routine it runs and the
 * routine for its help. The MenuTree constructor binds the tables to one FrontEnd through
 * make_menu and then builds the headings, which point into the menus it has just made.
 */
#include "frontend/app/menu_tree.h"

#include <string_view>

#include "frontend/app/abundance_menu.h"
#include "frontend/app/density_menu.h"
#include "frontend/app/execute_menu.h"
#include "frontend/app/models_menu.h"
#include "frontend/app/read_menu.h"
#include "frontend/app/read_population.h"
#include "frontend/app/simulation_menu.h"
#include "frontend/app/simulation_structure.h"
#include "frontend/app/test_menu.h"
#include "frontend/app/title_menu.h"

namespace ortolan::app {

namespace {

// The numbers in parentheses are the engine's defaults, shown in the entry.
constexpr Entry TITLE_ENTRIES[] = {
    {"Title", 0, title_func, title_func_help},
};
// The number is the index of the hot character in the text: 2 skips the bracket and space before
// "Captures", and 5 picks the P of "Read Population". Hot characters differ within a menu.
constexpr Entry READ_ENTRIES[] = {
    {"Occasions", 0, read_occ, read_occ_help},         {"[ Captures ]", 2, read_cap, read_cap_help},
    {"[ Summary ]", 2, read_sum, read_sum_help},       {"Input type", 0, read_type, read_type_help},
    {"Read Population", 5, read_popn, read_popn_help}, {"Undo", 0, read_undo, read_undo_help},
};
constexpr Entry TESTING_ENTRIES[] = {
    {"Model Selection", 0, test_model, test_model_help},
    {"Closure Test", 0, test_close, test_close_help},
    {"Uniform Density Test", 0, test_unif, test_unif_help},
};
constexpr Entry ESTIMATION_ENTRIES[] = {
    {"Abundance", 0, est_popn, est_popn_help},
    {"Density", 0, est_density, est_density_help},
    {"Likelihood Models", 0, est_models, est_models_help},
};
// "[ Print ]" uses index 4, its i, because P already belongs to Population. The padding before the
// defaults lines up their closing parentheses.
constexpr Entry SIMULATION_ENTRIES[] = {
    {"[ Seed ]    (1234567)", 2, sim_seed, sim_seed_help},
    {"[ Population ]  (400)", 2, sim_popn, sim_popn_help},
    {"[ Occasions ]     (7)", 2, sim_occ, sim_occ_help},
    {"[ Print ]", 4, sim_print, sim_print_help},
    {"Replications     (50)", 0, sim_rep, sim_rep_help},
    {"Estimators", 0, sim_est, sim_est_help},
    {"[ Heterogeneity ]", 2, sim_hetero, sim_hetero_help},
    {"[ Behavior ]", 2, sim_behav, sim_behav_help},
    {"[ Time ]", 2, sim_time, sim_time_help},
    {"Done", 0, sim_done, sim_done_help},
    {"Undo", 0, sim_undo, sim_undo_help},
};
constexpr Entry EXECUTE_ENTRIES[] = {
    {"Execute program", 0, exec_exec, exec_exec_help},
    {"Browse program output", 0, exec_scan_output, exec_scan_output_help},
    {"Drop to shell for now", 0, exec_shell, exec_shell_help},
    {"Terminate program", 0, exec_term, exec_term_help},
};

struct Heading {
    std::string_view text;
    int hot;
    std::span<const Entry> entries;
};

}  // namespace

// The spans take their length from the arrays, so a row added to a table needs no count changed
// elsewhere.
constexpr std::span<const Entry> TITLE_MENU = TITLE_ENTRIES;
constexpr std::span<const Entry> READ_MENU = READ_ENTRIES;
constexpr std::span<const Entry> TESTING_MENU = TESTING_ENTRIES;
constexpr std::span<const Entry> ESTIMATION_MENU = ESTIMATION_ENTRIES;
constexpr std::span<const Entry> SIMULATION_MENU = SIMULATION_ENTRIES;
constexpr std::span<const Entry> EXECUTE_MENU = EXECUTE_ENTRIES;

MenuTree::MenuTree(FrontEnd& app) {
    // "Title" and "Execute" use their second letter, since T and E are taken by "Testing" and
    // "Estimation". The loop below is bounded by menus_, so this table needs a heading for each of
    // its slots, in the same order.
    const Heading headings[] = {
        {"Title", 1, TITLE_MENU},           {"Read", 0, READ_MENU},
        {"Testing", 0, TESTING_MENU},       {"Estimation", 0, ESTIMATION_MENU},
        {"Simulation", 0, SIMULATION_MENU}, {"Execute", 1, EXECUTE_MENU},
    };
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        menus_[i] = make_menu(app, headings[i].entries);
        // The heading stores a pointer to the menu's entries, not a copy, so the menu has to be
        // filled first and must not be resized or replaced while the heading is in use. For Read,
        // the count passed is 6.
        heads_.push_back(window::MENU_HEAD{std::string(headings[i].text), static_cast<std::int16_t>(headings[i].hot),
                                           static_cast<int>(menus_[i].size()), menus_[i].data()});
    }
}

}  // namespace ortolan::app
