#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/app/front_end.h"

namespace ortolan::app {

// A check of a typed text: nothing when it may be used; otherwise a message
// to show before the text is edited again, or an empty message to ask again
// without one.
using TextCheck = std::function<std::optional<std::string>(const std::string&)>;

// The dialog that asks for one value and its confirmation.
struct ValueDialog {
    std::string_view status;       // shown on row 25
    int top, left, bottom, right;  // the window
    int label_row, label_col;
    std::string_view label;
    int box_top, box_left, box_bottom, box_right;  // the box round the field
    int field_row, field_col, width;
    std::string_view question;         // asked with Yes/No/Cancel; %s is the text
    TextCheck check;                   // what may be typed (none: anything)
    std::string_view f1_message = {};  // F1 in the field shows it, if given
    bool bell = false;                 // a refused text sounds the low tone first
};

enum class DialogEnd { accepted, escaped, cancelled };

struct DialogResult {
    DialogEnd end;
    std::string text;  // the accepted text
};

// Shows the status, opens the window with its label and box and edits the
// field (app.stng). Enter with an empty text is ignored; Esc closes the
// window and gives up; F1 shows the dialog's message, if it has one; other
// keys are ignored. Enter with a text that the check refuses shows its
// message (after the low tone, if the dialog asks for it) and the text is
// edited again. Otherwise the window is closed and
// the question asked: No asks from the start, Cancel gives up, Yes accepts.
DialogResult value_dialog(FrontEnd& app, const ValueDialog& dialog);

// The dialog of the box-and-label layout several menus share: a window on
// rows 11 to 15 from column left to right, the label at (13, left + 2), the
// box on rows 12 to 14 from box_left to box_right and the field at
// (13, field_col).
ValueDialog boxed_value(std::string_view status, int left, int right, std::string_view label, int box_left,
                        int box_right, int field_col, int width, std::string_view question, TextCheck check);

// Checks for the common kinds of value.
TextCheck plain_value_check();    // numbers and lists (value_problem)
TextCheck occasion_list_check();  // occasion lists (occasion_list_problem)
// A whole number of occasions from lowest to highest, as the engine takes
// them; anything else is refused with the message.
TextCheck occasion_count_check(int lowest, int highest);

}  // namespace ortolan::app
