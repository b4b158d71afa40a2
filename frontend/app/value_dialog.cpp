/*
 * Asks for one value in a window and then has it confirmed. The typed text lives in the shared
 * string app.stng throughout: value_dialog empties it, edit_field has it typed and checked, and
 * the question is built from it once the window is closed. The remaining functions prepare a
 * dialog's layout and the checks that edit_field runs.
 */
#include "frontend/app/value_dialog.h"

#include "frontend/app/card_text.h"
#include "frontend/app/screen_parts.h"
#include "frontend/window/beep.h"
#include "frontend/window/dialog.h"
#include "frontend/window/input_field.h"
#include "frontend/window/keys.h"
#include "frontend/window/video.h"

namespace ortolan::app {

namespace {

// Edits the field until a text is given (true) or Esc is pressed (false).
bool edit_field(FrontEnd& app, const ValueDialog& dialog) {
    for (;;) {
        const int key = window::inputstring(app.console, 0, dialog.field_row, dialog.field_col, dialog.width, app.stng);
        if (key == window::keys::esc) return false;
        if (key == window::keys::f1 && !dialog.f1_message.empty()) {
            window::display_error(app.console, dialog.f1_message);
            continue;
        }
        if (key != window::keys::enter || app.stng.empty()) continue;
        // Without a check any non-empty text passes; calling an empty std::function would throw.
        const std::optional<std::string> problem = dialog.check ? dialog.check(app.stng) : std::nullopt;
        if (!problem) return true;
        if (dialog.bell) window::beep_lo(app.console);
        // An empty message clears the field, while after a shown message app.stng is kept, so the
        // next pass edits the refused text.
        if (problem->empty()) {
            app.stng.clear();
        } else {
            window::display_error(app.console, *problem);
        }
    }
}

}  // namespace

DialogResult value_dialog(FrontEnd& app, const ValueDialog& dialog) {
    for (;;) {
        show_status(app, dialog.status);
        WINDOW* w = open_dialog_window(app, dialog.top, dialog.left, dialog.bottom, dialog.right);
        window::printstring(app.console.screen, dialog.label_row, dialog.label_col, dialog.label);
        draw_field_box(app, dialog.box_top, dialog.box_left, dialog.box_bottom, dialog.box_right);
        app.stng.clear();
        const bool given = edit_field(app, dialog);
        window::close_window(app.console, w);
        if (!given) return {DialogEnd::escaped, {}};
        const int answer = window::yes_no_cancel(app.console, with_text(dialog.question, app.stng));
        if (answer == 'Y') return {DialogEnd::accepted, app.stng};
        if (answer == 'C') return {DialogEnd::cancelled, {}};
    }
}

ValueDialog boxed_value(std::string_view status, int left, int right, std::string_view label, int box_left,
                        int box_right, int field_col, int width, std::string_view question, TextCheck check) {
    // The values follow the member order of ValueDialog and must change with it; f1_message and
    // bell keep their defaults. The texts are held as views, so their characters must outlive the
    // dialog.
    return ValueDialog{status,   11, left,      15, right,     13,    left + 2, label,           12,
                       box_left, 14, box_right, 13, field_col, width, question, std::move(check)};
}

TextCheck plain_value_check() {
    return [](const std::string& text) { return value_problem(text); };
}

TextCheck occasion_count_check(int lowest, int highest) {
    return [lowest, highest](const std::string& text) -> std::optional<std::string> {
        // Nine digits fit even a 32-bit long. Longer texts become -1, which is refused as long as
        // lowest is not negative: with 1 to 50, "1234567890" gets the message.
        const long value = all_digits(text) && text.size() <= 9 ? leading_number(text) : -1;
        if (value >= lowest && value <= highest) return std::nullopt;
        return "Occasions must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
    };
}

TextCheck occasion_list_check() {
    return [](const std::string& text) { return occasion_list_problem(text); };
}

}  // namespace ortolan::app
