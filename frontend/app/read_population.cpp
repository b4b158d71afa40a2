/*
 * Asks for the summary statistics of one population estimator and writes them as cards. Each
 * dialog writes its task card first, then takes the number of occasions t, which fixes how many
 * values follow, and collects each row of values in a GrowingCard that is shown while it grows and
 * written when complete. Esc is taken only in the fields read by ask_field; the values read by
 * ask_value can be left with Enter alone. Dialogs whose values depend on one another compare them
 * before the card is written.
 */
#include "frontend/app/read_population.h"

#include <string>
#include <string_view>
#include <vector>

#include "frontend/app/card_text.h"
#include "frontend/app/deck_writer.h"
#include "frontend/app/help.h"
#include "frontend/app/menu_entries.h"
#include "frontend/app/screen_parts.h"
#include "frontend/window/dialog.h"
#include "frontend/window/input_field.h"
#include "frontend/window/keys.h"
#include "frontend/window/video.h"

namespace ortolan::app {

namespace {

using window::keys::enter;
using window::keys::esc;

constexpr int ROW = 11;
// The frame stands on these two columns, so text and fields must stay within 16 to 64.
constexpr int LEFT = 15, RIGHT = 65;  // the statistics windows, rows 10 to 12
constexpr int PROMPT_COL = 17;
constexpr int MAX_OCCASIONS = 18;
// Accepted only where many_allowed is set, which read_popn_jack alone does; 19 to 30 are refused
// even there.
constexpr int MANY_OCCASIONS = 31;  // the jackknife's "a great many occasions"

constexpr Entry ESTIMATORS[] = {
    estimator_entry("null", read_popn_null, read_popn_null_help),
    estimator_entry("jack", read_popn_jack, read_popn_jack_help),
    estimator_entry("remo", read_popn_remov, read_popn_remov_help),
    estimator_entry("darr", read_popn_darroch, read_popn_darroch_help),
    estimator_entry("zipp", read_popn_zippin, read_popn_zippin_help),
    estimator_entry("mt-c", read_popn_chaot, read_popn_chaot_help),
    estimator_entry("mh-c", read_popn_chaoh, read_popn_chaoh_help),
    estimator_entry("mtb-", read_popn_mtb, read_popn_mtb_help),
};

// A card of values joined by single blanks, shown growing on one row of
// the output window until it is written.
class GrowingCard {
public:
    explicit GrowingCard(FrontEnd& app) : app_(app) {}

    // Values are parted by one blank, with none in front of the first: adding "5" and then "120"
    // gives "5 120".
    void add(const std::string& value) {
        card_ += (count_ == 0 ? "" : " ") + value;
        ++count_;
        // The last argument is true only the first time this card is shown; later calls redraw the
        // same row.
        show_growing(app_, card_, !shown_);
        shown_ = true;
    }
    // Empties the card for another try. shown_ stays set, so the next value is drawn on the row
    // already in use.
    void restart() {
        card_.clear();
        count_ = 0;
        if (shown_) show_growing(app_, card_, false);
    }
    // The text is not cleared by this, so each card of a dialog has a GrowingCard of its own.
    void write() { write_grown_card(app_, card_); }

private:
    FrontEnd& app_;
    std::string card_;
    // Decides whether a blank goes in front of the next value.
    int count_ = 0;
    bool shown_ = false;
};

std::string numbered(std::string_view prompt, int i) {
    std::string text(prompt);
    // The prompt must contain %i: without it find gives npos and replace throws std::out_of_range.
    // "No. indiv. captured %i times" with 3 becomes "No. indiv. captured 3 times".
    text.replace(text.find("%i"), 2, std::to_string(i));
    return text;
}

// The number of occasions the engine's statistics record can hold.
std::optional<std::string> occasions_problem(const std::string& text, bool many_allowed) {
    const long t = leading_number(text);
    // all_digits refuses text such as "5x", whose leading number alone would pass. "18" is
    // accepted and "19" is not.
    if (all_digits(text) && ((t >= 2 && t <= MAX_OCCASIONS) || (many_allowed && t == MANY_OCCASIONS)))
        return std::nullopt;
    return std::string(many_allowed ? "Occasions must be a whole number from 2 to 18, or 31"
                                    : "Occasions must be a whole number from 2 to 18");
}

// Asks one value in a field after its prompt on the window's row; only
// Enter takes it. A value the card cannot carry is refused.
std::string ask_value(FrontEnd& app, const std::string& prompt, int width) {
    // Clears the row between the frame columns, so that a shorter prompt leaves nothing of a
    // longer one behind.
    window::fillscreen(app.console.screen, ROW, LEFT + 1, ROW, RIGHT - 1, ' ', app.att.win_att);
    window::printstring(app.console.screen, ROW, PROMPT_COL, prompt);
    // One blank separates prompt and field. The tightest case is "No. marked indiv. in popn before
    // occasion 19" with 44 characters: the field starts at 17 + 44 + 1 = 62 and its 3 columns end
    // at 64, just inside the frame. A longer prompt or a wider field would run over it.
    const int col = PROMPT_COL + static_cast<int>(prompt.size()) + 1;
    std::string value;
    for (;;) {
        // Esc is passed over like other keys, so a row of values once begun has to be finished.
        if (window::inputstring(app.console, 0, ROW, col, width, value) != enter) continue;
        if (const auto problem = value_problem(value)) {
            window::display_error(app.console, *problem);
            continue;
        }
        return value;
    }
}

// A field that Esc gives up: false then. Other keys than Enter are taken
// as Enter unless only_enter.
bool ask_field(FrontEnd& app, int col, int width, bool only_enter, std::string& value) {
    for (;;) {
        const int key = window::inputstring(app.console, 0, ROW, col, width, value);
        // Tested before only_enter, so Esc gives up in either mode.
        if (key == esc) return false;
        if (key != enter && only_enter) continue;
        if (const auto problem = value_problem(value)) {
            window::display_error(app.console, *problem);
            continue;
        }
        return true;
    }
}

// The number of occasions after "Occasions=", checked; false after Esc.
bool ask_occasions(FrontEnd& app, bool only_enter, bool many_allowed, std::string& t) {
    for (;;) {
        // "Occasions=" has 10 characters, so the field follows it directly at column 27.
        if (!ask_field(app, PROMPT_COL + 10, 3, only_enter, t)) return false;
        const auto problem = occasions_problem(t, many_allowed);
        if (!problem) return true;
        window::display_error(app.console, *problem);
        // The refused number is wiped so that the field opens empty.
        t.clear();
    }
}

// The values of one card, prompt i for i = first .. first + count - 1.
std::vector<std::string> ask_card(FrontEnd& app, GrowingCard& card, std::string_view prompt, int first, int count,
                                  int width) {
    std::vector<std::string> values;
    for (int i = first; i < first + count; ++i) {
        // Values are kept in prompt order, so the first element belongs to prompt first, whatever
        // number that is.
        values.push_back(ask_value(app, numbered(prompt, i), width));
        card.add(values.back());
    }
    return values;
}

// The dialogs whose first card holds t alone: the task card, t on its own
// card, then one card of t values after each prompt.
struct OneCountDialog {
    std::string_view status;
    std::string_view task_card;
    std::string_view prompt;
    int width;
    // Dialogs that leave this out accept 2 to 18 occasions only.
    bool many_allowed = false;
};

void one_count_dialog(FrontEnd& app, const OneCountDialog& d) {
    show_status(app, d.status);
    // The cards must go out in this order: the task card, then t, then the values that t counts.
    write_card(app, d.task_card);
    ScopedWindow w(app, open_dialog_window(app, 10, LEFT, 12, RIGHT));
    window::printstring(app.console.screen, ROW, PROMPT_COL, "Occasions=");
    std::string t;
    if (!ask_occasions(app, false, d.many_allowed, t)) return;
    write_card(app, t);
    GrowingCard card(app);
    // t has passed occasions_problem, so this asks for 2 to 18 values, or 31 for the jackknife.
    ask_card(app, card, d.prompt, 1, static_cast<int>(leading_number(t)), d.width);
    card.write();
}

}  // namespace

void read_popn(FrontEnd& app) {
    show_status(app, "Abundance estimation from MSS");
    run_popup(app, ESTIMATORS, 3, 30);
    // Set whenever the popup returns, even if no estimator was picked.
    app.pop_flag = 1;
}

// t, the total caught and M(t+1) on one row and one card; Esc on any of
// the three fields gives up.
void read_popn_null(FrontEnd& app) {
    show_status(app, "MSS for Null Estimator");
    write_card(app, "Task Read Population NULL");
    ScopedWindow w(app, open_dialog_window(app, 10, LEFT, 12, RIGHT));
    window::Screen& screen = app.console.screen;
    window::printstring(screen, ROW, PROMPT_COL, "Occasions=");
    // The prompt columns fix the field columns below: "Total caught=" has 13 characters, so its
    // field is at 31 + 13 = 44, and "M(t+1)=" has 7, so its field is at 49 + 7 = 56.
    window::printstring(screen, ROW, 31, "Total caught=");
    window::printstring(screen, ROW, 49, "M(t+1)=");
    std::string t, total, marked;
    if (!ask_occasions(app, true, false, t)) return;
    GrowingCard card(app);
    card.add(t);
    if (!ask_field(app, 44, 4, true, total)) return;
    card.add(total);
    for (;;) {
        if (!ask_field(app, 56, 4, true, marked)) return;
        // The animals marked are among those caught, so with a total of 40 an entry of 40 passes
        // and 41 is asked again. Only this field is cleared; the total stands.
        if (number_value(marked) <= number_value(total)) break;
        window::display_error(app.console, "M(t+1) must be <= n.");
        marked.clear();
    }
    // Added after the comparison, so a refused value never shows on the growing card.
    card.add(marked);
    card.write();
}

void read_popn_jack(FrontEnd& app) {
    one_count_dialog(app, {"MSS for Jackknife Estimator", "Task Read Population JACKKNIFE",
                           "No. indiv. captured %i times", 4, true});
}

void read_popn_remov(FrontEnd& app) {
    one_count_dialog(
        app, {"MSS for Removal Estimator", "Task Read Population REMOVAL", "No. unmarked indiv. captured Occ. %i", 4});
}

void read_popn_zippin(FrontEnd& app) {
    // Differs from the removal dialog only in the status text and the task card; the values asked
    // are the same.
    one_count_dialog(
        app, {"MSS for Zippin Estimator", "Task Read Population ZIPPIN", "No. unmarked indiv. captured Occ. %i", 4});
}

void read_popn_chaot(FrontEnd& app) {
    one_count_dialog(
        app, {"MSS for Chao's M(t) Estimator", "Task Read Population Mt-Chao", "No. indiv. captured %i times", 3});
}

// t and M(t+1) in a first window, then n(1) .. n(t), none above M(t+1),
// in a second.
void read_popn_darroch(FrontEnd& app) {
    show_status(app, "MSS for Darroch Estimator");
    write_card(app, "Task Read Population DARROCH");
    // Declared outside the block because the second window still needs t for its count and M(t+1)
    // as its upper limit.
    std::string t, marked;
    {
        // The block closes this window before the second one opens in the same place, and writes t
        // and M(t+1) as a card of their own.
        ScopedWindow first(app, open_dialog_window(app, 10, LEFT, 12, RIGHT));
        window::printstring(app.console.screen, ROW, PROMPT_COL, "Occasions=");
        window::printstring(app.console.screen, ROW, 31, "M(t+1)=");
        if (!ask_occasions(app, false, false, t)) return;
        GrowingCard card(app);
        card.add(t);
        if (!ask_field(app, 38, 4, false, marked)) return;
        card.add(marked);
        card.write();
    }
    ScopedWindow second(app, open_dialog_window(app, 10, LEFT, 12, RIGHT));
    GrowingCard card(app);
    const int count = static_cast<int>(leading_number(t));
    for (int i = 1; i <= count; ++i) {
        for (;;) {
            const std::string n = ask_value(app, numbered("No. indiv. captured Occ. %i", i), 4);
            // With M(t+1) = 30, an n(i) of 30 is taken and 31 is asked again for the same
            // occasion; values already on the card stay.
            if (number_value(n) <= number_value(marked)) {
                card.add(n);
                break;
            }
            window::display_error(app.console, "Error--n(i) > M(t+1)");
        }
    }
    card.write();
}

// f(1) .. f(t), then z(1) .. z(t), which must add up to f(1).
void read_popn_chaoh(FrontEnd& app) {
    show_status(app, "MSS for Chao's M(h) Estimator");
    write_card(app, "Task Read Population Mh-Chao");
    ScopedWindow w(app, open_dialog_window(app, 10, LEFT, 12, RIGHT));
    window::printstring(app.console.screen, ROW, PROMPT_COL, "Occasions=");
    std::string t;
    if (!ask_occasions(app, false, false, t)) return;
    write_card(app, t);
    const int count = static_cast<int>(leading_number(t));
    GrowingCard frequencies(app);
    // Kept after its card is written, because the first element, f(1), is what the z values are
    // checked against. t is at least 2, so there is always a first element.
    const std::vector<std::string> f = ask_card(app, frequencies, "No. indiv. captured %i times", 1, count, 3);
    frequencies.write();
    GrowingCard only_once(app);
    for (;;) {
        const std::vector<std::string> z =
            ask_card(app, only_once, "No. indiv. captured only on occasion %i", 1, count, 3);
        double sum = 0;
        for (const std::string& value : z) sum += number_value(value);
        // An animal caught exactly once belongs to one occasion, so the z values split up f(1):
        // with f(1) = 7, the entries 3, 2 and 2 pass. Whole numbers of this size add up exactly in
        // a double, so the plain comparison holds.
        if (sum == number_value(f.front())) break;
        window::display_error(app.console, "Sum of z's must equal f(1)");
        // A wrong sum does not show which value is off, so all of them are asked again from
        // occasion 1.
        only_once.restart();
    }
    only_once.write();
}

// n(1) .. n(t), then 0 and M(2) .. M(t+1).
void read_popn_mtb(FrontEnd& app) {
    show_status(app, "MSS for Burnham's M(tb) Estimator");
    write_card(app, "Task Read Population Mtb-Burnham");
    ScopedWindow w(app, open_dialog_window(app, 10, LEFT, 12, RIGHT));
    window::printstring(app.console.screen, ROW, PROMPT_COL, "Occasions=");
    std::string t;
    if (!ask_occasions(app, false, false, t)) return;
    write_card(app, t);
    const int count = static_cast<int>(leading_number(t));
    GrowingCard caught(app);
    ask_card(app, caught, "No. indiv. captured on occasion %i", 1, count, 3);
    caught.write();
    GrowingCard marked(app);
    // No animal is marked before the first occasion, so this value is put in without a question.
    marked.add("0");
    // Starts at occasion 2 but still asks t values: with t = 5 the prompts run from 2 to 6, and
    // the card holds 6 values with the leading 0.
    ask_card(app, marked, "No. marked indiv. in popn before occasion %i", 2, count, 3);
    marked.write();
}

// The topic of the menu entry; each estimator adds a letter of its own to it.
void read_popn_help(FrontEnd& app) { print_help(app, "RP"); }
void read_popn_null_help(FrontEnd& app) { print_help(app, "RPN"); }
void read_popn_jack_help(FrontEnd& app) { print_help(app, "RPJ"); }
void read_popn_remov_help(FrontEnd& app) { print_help(app, "RPR"); }
void read_popn_darroch_help(FrontEnd& app) { print_help(app, "RPD"); }
void read_popn_zippin_help(FrontEnd& app) { print_help(app, "RPZ"); }
void read_popn_chaot_help(FrontEnd& app) { print_help(app, "RPT"); }
void read_popn_chaoh_help(FrontEnd& app) { print_help(app, "RPH"); }
void read_popn_mtb_help(FrontEnd& app) { print_help(app, "RPM"); }

}  // namespace ortolan::app
