/*
 * Builds the cards that describe how capture probabilities vary in a simulation, and writes them
 * to the deck behind the simulate line. The two group cards share group_card and differ only in
 * the GroupCard passed to it, while sim_time asks for one value per occasion. All three refuse to
 * start before app.task_sim has been begun, and they count against sim_population or
 * sim_occasions, so those should be set first. The cards wait in FrontEnd's strings until sim_done
 * writes them or sim_undo drops them.
 */
#include "frontend/app/simulation_structure.h"

#include <cstdio>
#include <string>

#include "frontend/app/card_text.h"
#include "frontend/app/deck_writer.h"
#include "frontend/app/help.h"
#include "frontend/app/screen_parts.h"
#include "frontend/window/dialog.h"
#include "frontend/window/input_field.h"
#include "frontend/window/keys.h"
#include "frontend/window/video.h"

namespace ortolan::app {

namespace {

using window::keys::enter;
using window::keys::esc;
using window::keys::tab;

constexpr std::string_view NOTHING_TO_SIMULATE = "Nothing to simulate yet: specify # occasions, popn size, etc. first";

// The groups of a heterogeneity or behaviour card.
struct GroupCard {
    std::string_view status;
    std::string_view keyword;
    std::string_view missing_task;  // the message when there is no simulation line yet
    bool probability_at_most_one;
};

void show_card(FrontEnd& app, WINDOW* card_window, const std::string& card) {
    show_in_window(app, card_window, 19, 26, card);
}

// A number of individuals from 1 to what is left of the population, so that
// the groups add up to it.
std::optional<std::string> individuals_problem(const std::string& text, int remaining) {
    const long n = leading_number(text);
    // With a population of 400 and 150 already placed, remaining is 250: 250 completes the card
    // and 251 is refused. Zero is refused too, since it would bring the total no nearer to the
    // population.
    if (all_digits(text) && n >= 1 && n <= remaining) return std::nullopt;
    return "Number of individuals must be from 1 to " + std::to_string(remaining);
}

// back_to_number is the result of leaving the probability field with a key other than Enter or
// Esc; group_card then asks for the whole pair again, starting from empty fields.
enum class PairEnd { accepted, back_to_number, escaped };

// The capture probability of a group; accepted only with Enter.
PairEnd ask_probability(FrontEnd& app, const GroupCard& kind, std::string& probability) {
    for (;;) {
        const int key = window::inputstring(app.console, 0, 16, 66, 8, probability);
        if (key == esc) return PairEnd::escaped;
        if (key != enter) return PairEnd::back_to_number;
        if (probability.empty()) continue;
        // The refused text stays in the string, so it can be corrected. A value over 1 is instead
        // cleared below and asked for again without a message.
        if (const auto problem = value_problem(probability)) {
            window::display_error(app.console, *problem);
            continue;
        }
        if (kind.probability_at_most_one && number_value(probability) > 1) {
            probability.clear();
            continue;
        }
        return PairEnd::accepted;
    }
}

// Pairs of a number of individuals and a capture probability until they
// add up to the simulated population, or Esc.
void group_card(FrontEnd& app, std::string& card, const GroupCard& kind) {
    if (app.task_sim.empty()) {
        window::display_error(app.console, kind.missing_task);
        return;
    }
    show_status(app, kind.status);
    // The card starts over here, so calling the entry again replaces earlier groups instead of
    // adding to them.
    card = kind.keyword;
    ScopedWindow entry(app, open_dialog_window(app, 15, 20, 17, 78));
    window::printstring(app.console.screen, 16, 21, "Number of individuals ");
    window::printstring(app.console.screen, 16, 54, "Pr(capture) ");
    ScopedWindow shown(app, open_dialog_window(app, 18, 25, 20, 73));
    int total = 0;
    // Each number is held to what remains, so total can reach the population but never pass it.
    while (total < app.sim_population) {
        std::string number, probability;
        // The field is drawn empty so that the last pair's probability is not on show while the
        // next number is typed.
        show_field(app, 16, 66, 8, probability);
        const int key = window::inputstring(app.console, 0, 16, 44, 8, number);
        if (key == esc) return;
        if ((key != enter && key != tab) || number.empty()) continue;
        if (const auto problem = individuals_problem(number, app.sim_population - total)) {
            window::display_error(app.console, *problem);
            continue;
        }
        const PairEnd end = ask_probability(app, kind, probability);
        if (end == PairEnd::escaped) return;
        if (end == PairEnd::back_to_number) continue;
        // For a population of 400, the pairs 150 with 0.3 and 250 with 0.1 give
        // "Heterogeneity=150,0.3,250,0.1"; the comma goes in front of every pair but the first.
        const std::string pair = (card == kind.keyword ? "" : ",") + number + "," + probability;
        // The total grows only once the pair is on the card; a refused pair is asked for again.
        if (!append_to_line(app, card, pair)) continue;
        total += static_cast<int>(leading_number(number));
        char remaining[32];
        // The width of 4 pads a shorter number with blanks, so 50 written after 250 leaves no old
        // digit behind. The difference cannot be negative, which makes the unsigned cast sound.
        std::snprintf(remaining, sizeof remaining, "Indiv remaining %4u",
                      static_cast<unsigned>(app.sim_population - total));
        window::printstring(app.console.screen, 18, 53, remaining);
        show_card(app, shown.get(), card);
    }
}

// One capture probability of an occasion, at most 1: the text, or nothing
// to skip the occasion; stop is set by Esc.
std::optional<std::string> ask_occasion_probability(FrontEnd& app, bool& stop) {
    std::string value;
    for (;;) {
        const int key = window::inputstring(app.console, 0, 16, 46, 8, value);
        if (key == esc) {
            stop = true;
            return std::nullopt;
        }
        if (key != enter) return std::nullopt;
        if (value.empty()) continue;
        // Runs before number_value, so that only a text that passed the check is compared with 1.
        if (const auto problem = value_problem(value)) {
            window::display_error(app.console, *problem);
            continue;
        }
        if (number_value(value) <= 1) return value;
        value.clear();
    }
}

}  // namespace

void sim_hetero(FrontEnd& app) {
    group_card(app, app.het_card,
               {"Simulation of heterogenous capture probabilities",
                "Heterogeneity=", "Specify # occasions, popn size, etc. before heterogeneity structure", true});
}

void sim_behav(FrontEnd& app) {
    group_card(app, app.behav_card,
               {"Simulation of trap-response in capture probabilities",
                "Behavior=", "Specify # occasions, popn size, etc. before behavior structure", false});
}

void sim_time(FrontEnd& app) {
    if (app.task_sim.empty()) {
        window::display_error(app.console, "Specify # occasions, popn size, etc. before time structure");
        return;
    }
    show_status(app, "Simulation of time-specific capture probabilities");
    app.time_card = "Time=";
    ScopedWindow entry(app, open_dialog_window(app, 15, 20, 17, 55));
    ScopedWindow shown(app, open_dialog_window(app, 18, 25, 20, 50));
    bool stop = false;
    for (int i = 1; i <= app.sim_occasions && !stop; ++i) {
        window::printstring(app.console.screen, 16, 21, "Pr(capture) Occasion " + std::to_string(i) + " = ");
        const std::optional<std::string> value = ask_occasion_probability(app, stop);
        if (!value) continue;
        // Here the comma follows the value, except at the last occasion: three answered occasions
        // give "Time=0.2,0.3,0.25".
        const std::string text = *value + (i < app.sim_occasions ? "," : "");
        if (append_to_line(app, app.time_card, text)) show_card(app, shown.get(), app.time_card);
    }
}

// Once per deck: the task card, then the structure cards that were built.
void sim_done(FrontEnd& app) {
    if (app.sim_do_flag != 0) return;
    if (app.task_sim.empty()) {
        window::display_error(app.console, NOTHING_TO_SIMULATE);
        return;
    }
    app.sim_window = window::close_window(app.console, app.sim_window);
    for (const std::string* card : {&app.task_sim, &app.het_card, &app.behav_card, &app.time_card})
        if (!card->empty()) write_card(app, *card);
    // set_up does not clear these three, so without this they would be written again with the next
    // deck's simulation. It does clear task_sim, which is left as it is here.
    app.het_card.clear();
    app.behav_card.clear();
    app.time_card.clear();
    // Further calls return at once until set_up or sim_undo sets the flag back to 0.
    app.sim_do_flag = 1;
}

void sim_undo(FrontEnd& app) {
    // Only the state in memory is dropped; cards that sim_done has already written are not touched
    // here.
    app.task_sim.clear();
    app.het_card.clear();
    app.behav_card.clear();
    app.time_card.clear();
    app.sim_window = window::close_window(app.console, app.sim_window);
    app.sim_flag = 0;
    app.sim_do_flag = 0;
}

void sim_hetero_help(FrontEnd& app) { print_help(app, "SH"); }
void sim_behav_help(FrontEnd& app) { print_help(app, "SB"); }
void sim_time_help(FrontEnd& app) { print_help(app, "ST"); }
void sim_done_help(FrontEnd& app) { print_help(app, "SD"); }
void sim_undo_help(FrontEnd& app) { print_help(app, "SU"); }

}  // namespace ortolan::app
