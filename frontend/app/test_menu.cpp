#include "frontend/app/test_menu.h"

#include "frontend/app/abundance_menu.h"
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

void run_test(FrontEnd& app, std::string& line, std::string_view status, std::string_view card) {
    show_status(app, status);
    line = card;
    occasions_ok(app, line);
    write_card(app, line);
}

// The list typed for the occasions, confirmed; nothing when given up.
std::optional<std::string> ask_occasion_list(FrontEnd& app) {
    for (;;) {
        ScopedWindow w(app, open_dialog_window(app, 11, 27, 15, 61));
        window::printstring(app.console.screen, 13, 29, "Occasions = ");
        draw_field_box(app, 12, 42, 14, 59);
        app.stng.clear();
        for (;;) {
            const int key = window::inputstring(app.console, 0, 13, 43, 16, app.stng);
            if (key == window::keys::esc) return std::nullopt;
            if (key != window::keys::enter || app.stng.empty()) continue;
            if (const auto problem = occasion_list_problem(app.stng)) {
                window::display_error(app.console, *problem);
                continue;
            }
            break;
        }
        w.close();
        const int answer = window::yes_no_cancel(app.console, with_text("Occasions %s correct?", app.stng));
        if (answer == 'Y') return app.stng;
        if (answer == 'C') return std::nullopt;
    }
}

}  // namespace

// "Occasions=" goes on the line at once; if the list is then given up it
// comes off again, so that no card ends in a keyword without its value.
void occasions_ok(FrontEnd& app, std::string& line) {
    if (window::yes_no_cancel(app.console, "Do you wish to specify occasions for this test?") != 'Y') return;
    const std::string before = line;
    if (!append_to_line(app, line, "Occasions=")) return;
    const std::optional<std::string> list = ask_occasion_list(app);
    if (!list || !append_to_line(app, line, *list)) line = before;
}

void test_model(FrontEnd& app) {
    if (!captures_read(app)) return;
    app.select_flag = 1;
    run_test(app, app.task_select, "Determination of appropriate abundance estimator", "Task Model Selection ");
}

void test_close(FrontEnd& app) {
    if (!captures_read(app)) return;
    run_test(app, app.task_close, "Test for population closure", "Task Closure Test ");
}

// No blank follows the task name: with occasions the card reads
// ...TestOccasions=..., which the engine finds all the same.
void test_unif(FrontEnd& app) {
    if (app.XY_data == 0) {
        window::display_error(app.console, "Must provide data with X-Y coordinates");
        return;
    }
    run_test(app, app.task_uniform, "Test for homogeneity of capture distribution", "Task Uniform Density Test");
}

void test_model_help(FrontEnd& app) { print_help(app, "TM"); }
void test_close_help(FrontEnd& app) { print_help(app, "TC"); }
void test_unif_help(FrontEnd& app) { print_help(app, "TU"); }

}  // namespace ortolan::app
