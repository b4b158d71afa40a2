// Dialogs with push buttons: their layout, the keys that choose a button
// and the keys they ignore; the disk-error dialog.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/window/cursor.h"
#include "frontend/window/dialog.h"
#include "frontend/window/error_handler.h"
#include "frontend/window/keys.h"
#include "frontend/window/video.h"
#include "tests/frontend/window/console_fixture.h"

namespace ortolan::window {
namespace {

using Dialog = ConsoleTest;

// Runs dialogs against a scripted keyboard and compares the screens they draw. The terminal
// records a snapshot each time a key is read, before that key acts, so snapshot 0 is the dialog as
// first drawn and a script of n keys leaves n snapshots. After each dialog closes, the tests look
// at what it restored: the screen, the window stack or the cursor. The frame is four columns wider
// than the longest content, so 50 characters give 54 columns, 13 to 66.
TEST_F(Dialog, AnErrorOfFiftyCharactersIsFiftyFourWideAndEightHigh) {
    const std::string message = "Must complete TASK READ CAPTURES before proceeding";
    ASSERT_EQ(message.size(), 50u);
    // The first five keys must leave the dialog as it is. Left and Right wrap round to the only
    // button, and the others match nothing, so all six snapshots are equal. The lower-case letter
    // is returned in upper case.
    terminal.add_keys({keys::esc, keys::left, keys::right, 'x', keys::f1, 'o'});
    EXPECT_EQ(display_error(console, message), 'O');

    const std::string side = "            │" + std::string(52, ' ') + "│";
    const std::string expected = padded_screen({
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "            ┌────────────────────────────────────────────────────┐",
        side,
        "            │ " + message + " │",
        side,
        "            │                       ╔════╗                       │",
        "            │                       ║ OK ║                       │",
        "            │                       ╚════╝                       │",
        "            └────────────────────────────────────────────────────┘",
    });
    const std::vector<std::string> screens = terminal.screens();
    ASSERT_EQ(screens.size(), 6u);
    for (std::size_t step = 0; step < screens.size(); ++step) EXPECT_EQ(screens[step], expected) << "step " << step;
    const Screen& shot = terminal.snapshots()[0];
    EXPECT_EQ(shot.cell(14, 39).attr, console.menu_hotkey);  // "O"
    EXPECT_EQ(shot.cell(14, 40).attr, console.menu_att);
    EXPECT_EQ(shot.cell(9, 13).attr, console.menu_att);
    // Closing must both put back the covered text and take the window off the stack.
    EXPECT_EQ(screen_text(screen), padded_screen({}));
    EXPECT_EQ(windows.size(), 0u);
}

const std::string QUESTION = "Do you want a summary of captures?";

// Builds the expected screen from the three text rows of the buttons, the only part that changes
// with the selection. The selected button has a double frame, the others a single one. The
// question's 34 characters and a space on either side fill the 36 columns inside the frame.
std::string yes_no_cancel_screen(const std::string& buttons_top, const std::string& buttons_middle,
                                 const std::string& buttons_bottom) {
    const std::string side = "                    │" + std::string(36, ' ') + "│";
    return padded_screen({
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "                    ┌────────────────────────────────────┐",
        side,
        "                    │ " + QUESTION + " │",
        side,
        "                    │      " + buttons_top + "     │",
        "                    │      " + buttons_middle + "     │",
        "                    │      " + buttons_bottom + "     │",
        "                    └────────────────────────────────────┘",
    });
}

TEST_F(Dialog, YesNoCancelMovesItsSelectionWithTheArrows) {
    // Three steps right go Yes, No, Cancel and round to Yes; one step left from there goes round
    // to Cancel, which Enter then chooses.
    terminal.add_keys({keys::right, keys::right, keys::right, keys::left, keys::enter});
    EXPECT_EQ(yes_no_cancel(console, QUESTION), 'C');
    const std::string on_yes =
        yes_no_cancel_screen("╔═════╗ ┌────┐ ┌────────┐", "║ Yes ║ │ No │ │ Cancel │", "╚═════╝ └────┘ └────────┘");
    const std::string on_no =
        yes_no_cancel_screen("┌─────┐ ╔════╗ ┌────────┐", "│ Yes │ ║ No ║ │ Cancel │", "└─────┘ ╚════╝ └────────┘");
    const std::string on_cancel =
        yes_no_cancel_screen("┌─────┐ ┌────┐ ╔════════╗", "│ Yes │ │ No │ ║ Cancel ║", "└─────┘ └────┘ ╚════════╝");
    const std::vector<std::string> screens = terminal.screens();
    ASSERT_EQ(screens.size(), 5u);
    EXPECT_EQ(screens[0], on_yes);
    EXPECT_EQ(screens[1], on_no);
    EXPECT_EQ(screens[2], on_cancel);
    EXPECT_EQ(screens[3], on_yes);  // round from the last button to the first
    EXPECT_EQ(screens[4], on_cancel);
    EXPECT_EQ(screen_text(screen), padded_screen({}));
}

TEST_F(Dialog, WhichKeysChooseWhichButton) {
    struct Case {
        std::vector<int> keys;
        int result;
    };
    // A letter chooses its button at once in either case, while Enter takes the selected one, at
    // first Yes. The last row holds keys to be ignored before 'c'; among them Alt+Y must not count
    // as a plain 'y'.
    for (const Case& c : {
             Case{{'y'}, 'Y'},
             Case{{'Y'}, 'Y'},
             Case{{keys::enter}, 'Y'},
             Case{{keys::esc, 'n'}, 'N'},
             Case{{keys::right, keys::enter}, 'N'},
             Case{{keys::left, keys::enter}, 'C'},
             Case{{'q', keys::f1, keys::esc, keys::up, alt_key('y'), 'c'}, 'C'},
         }) {
        Screen fresh;
        screen = fresh;
        // Each case has its own keyboard, so an unread key cannot leak into the next case. The
        // check that no keys are left shows that the dialog did not close on an earlier key.
        TestTerminal keyboard(screen, c.keys);
        Console own(screen, keyboard, windows);
        EXPECT_EQ(yes_no_cancel(own, QUESTION), c.result) << "keys from " << c.keys.front();
        EXPECT_EQ(keyboard.keys_left(), 0u);
        EXPECT_EQ(screen_text(screen), padded_screen({}));
    }
}

TEST_F(Dialog, AButtonsRoutineRunsAfterTheDialogClosed) {
    std::string seen;
    // Both "Again" and "Also A" answer to 'a', the latter through the letter at index 5, and the
    // earlier button wins. The routine reads row 13, which the open dialog would cover, so 80
    // spaces prove that the window had gone by then. The call returns 0 here, not the button's
    // letter.
    const std::vector<MENU> buttons = {
        MENU{"Quit", 0, {}, {}},
        MENU{"Again", 0, [&] { seen = row_text(screen, 13); }, {}},
        MENU{"Also A", 5, [&] { seen = "the second A"; }, {}},
    };
    terminal.add_keys({'a'});
    EXPECT_EQ(dialog_menu(console, 13, 40, buttons, {"Choose"}), 0);
    EXPECT_EQ(seen, std::string(80, ' '));  // the first button with the letter, run on a clear screen
}

TEST_F(Dialog, TheWindowGrowsWithItsLines) {
    struct Case {
        std::vector<std::string> lines;
        int top, bottom;
    };
    for (const Case& c :
         {Case{{}, 10, 16}, Case{{"one"}, 9, 16}, Case{{"one", "two"}, 9, 17}, Case{{"one", "two", "three"}, 8, 17}}) {
        Screen fresh;
        screen = fresh;
        terminal.add_keys({'o'});
        dialog_menu(console, 13, 40, ok_button(), c.lines);
        // The fixture's terminal keeps the snapshots of earlier cases, so the last one belongs to
        // this dialog.
        const Screen& shot = terminal.snapshots().back();
        // The only single frame is the dialog's own: the OK button is selected.
        int top = 0, bottom = 0;
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            const std::string text = row_text(shot, row);
            if (text.find("┌") != std::string::npos && top == 0) top = row;
            if (text.find("└") != std::string::npos) bottom = row;
        }
        EXPECT_EQ(top, c.top) << c.lines.size() << " lines";
        EXPECT_EQ(bottom, c.bottom) << c.lines.size() << " lines";
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_NE(row_text(shot, c.top + 2 + static_cast<int>(i)).find(c.lines[i]), std::string::npos);
    }
}

// Esc, which a dialog with buttons ignores, closes this one, and the result is 0 as there is no
// letter to return.
TEST_F(Dialog, WithoutButtonsAnyKeyClosesIt) {
    terminal.add_keys({keys::esc});
    EXPECT_EQ(dialog_menu(console, 13, 40, std::vector<MENU>{}, {"Nothing to press"}), 0);
    EXPECT_EQ(screen_text(screen), padded_screen({}));
}

TEST_F(Dialog, TheCursorComesBackAsItWas) {
    setcurpos(screen, 3, 4);
    terminal.add_keys({'o'});
    display_error(console, "x");
    // The cursor is hidden while the dialog waits for a key, so closing has to restore its
    // visibility as well as its position.
    EXPECT_FALSE(cursor_visible(terminal.snapshots()[0]));
    EXPECT_TRUE(cursor_visible(screen));
    EXPECT_EQ(screen.cursor.row, 3);
    EXPECT_EQ(screen.cursor.col, 4);
}

TEST_F(Dialog, DiskErrorsAskWhetherToIgnoreRetryOrAbort) {
    terminal.add_keys({keys::esc, 'r'});
    EXPECT_EQ(error_handler(console, 2), 'R');
    const std::string shown = terminal.screens()[0];
    // The buttons need 68 columns inside the frame. The 15 characters of the message leave 53
    // over, and the odd column goes to the left: 27 before and 26 after.
    EXPECT_NE(shown.find("    │" + std::string(27, ' ') + "Drive not ready" + std::string(26, ' ') + "│"),
              std::string::npos);
    EXPECT_NE(shown.find("    │ ║ Ignore the error ║ │ Retry the operation │ │ Abort the program │ │"),
              std::string::npos);
    // Each of the two calls below reads one of these keys.
    terminal.add_keys({'i', 'A'});
    EXPECT_EQ(error_handler(console, 0), 'I');
    EXPECT_EQ(error_handler(console, 99), 'A');
    EXPECT_EQ(device_error_text(0), "Attempt to write to a write-protected disk");
    EXPECT_EQ(device_error_text(12), "General failure");
    // A negative code gets the general text too, so it must not be used directly as a table index.
    EXPECT_EQ(device_error_text(-1), "General failure");
}

}  // namespace
}  // namespace ortolan::window
