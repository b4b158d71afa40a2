#include "frontend/app/title_menu.h"

#include "frontend/app/card_text.h"
#include "frontend/app/deck_writer.h"
#include "frontend/app/help.h"
#include "frontend/app/value_dialog.h"

namespace ortolan::app {

// The title goes between quotes on its card, so it may hold no quote; nor
// the word task, which would make the card a task card.
void title_func(FrontEnd& app) {
    const ValueDialog dialog{"Enter a title to appear on program output",
                             11,
                             5,
                             15,
                             78,
                             13,
                             7,
                             "Title ",
                             12,
                             13,
                             14,
                             75,
                             13,
                             14,
                             61,
                             "Is %s OK?",
                             [](const std::string& text) { return title_problem(text); }};
    const DialogResult result = value_dialog(app, dialog);
    if (result.end == DialogEnd::accepted) write_card(app, "Title='" + result.text + "'");
}

void title_func_help(FrontEnd& app) { help_all(app); }

}  // namespace ortolan::app
