// The Alt+letter codes follow the keyboard's three rows of letters.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/window/escape_sequences.h"
#include "frontend/window/keys.h"

namespace ortolan::window {
namespace {

// Codes run on by one within a row of letters but leave gaps between rows: Q to P are 272 to 281,
// A to L 286 to 294 and Z to M 300 to 306. "S" is second in its row, hence 287.
TEST(Keys, AltLettersFollowTheKeyboardRows) {
    struct Row {
        std::string letters;
        int first;
    };
    int seen = 0;
    for (const Row& row : {Row{"QWERTYUIOP", 272}, Row{"ASDFGHJKL", 286}, Row{"ZXCVBNM", 300}}) {
        for (std::size_t i = 0; i < row.letters.size(); ++i) {
            const int letter = row.letters[i];
            const int code = row.first + static_cast<int>(i);
            EXPECT_EQ(alt_key(letter), code) << row.letters[i];
            // Adding 32 to an ASCII capital gives its small letter, which must have the same code.
            EXPECT_EQ(alt_key(letter + 32), code) << row.letters[i];
            EXPECT_EQ(alt_letter(code), letter) << code;
            ++seen;
        }
    }
    // 10 + 9 + 7 letters: no letter is missing from the rows above.
    EXPECT_EQ(seen, 26);
    // These are the codes just outside each row, then a plain letter, a function key and 0, none
    // of which may pass for Alt+letter.
    for (int key : {271, 282, 285, 295, 299, 307, int{'I'}, keys::f1, 0}) EXPECT_EQ(alt_letter(key), 0) << key;
    EXPECT_EQ(alt_key('1'), 0);
}

// What terminals send for the editing and function keys, after the Esc:
// xterm (CSI and SS3 forms), the VT220, screen and tmux (Home \e[1~, End
// \e[4~), rxvt (\e[7~, \e[8~) and the Linux console (\e[[A for F1). Keys
// with Shift, Ctrl or Alt (xterm's ";2", ";5", ";3", also what xterm's
// terminal description binds to F13 and beyond) are the keys themselves.
TEST(Keys, CommonEscapeSequencesAreDecoded) {
    struct Case {
        std::string_view after_esc;
        int key;
    };
    const std::vector<Case> cases = {
        {"[1~", keys::home},
        {"[7~", keys::home},
        {"[H", keys::home},
        {"OH", keys::home},
        {"[4~", keys::end},
        {"[8~", keys::end},
        {"[F", keys::end},
        {"OF", keys::end},
        {"[3~", keys::del},
        {"[2~", keys::insert},
        {"[5~", keys::page_up},
        {"[6~", keys::page_down},
        {"[A", keys::up},
        {"OB", keys::down},
        {"[C", keys::right},
        {"OD", keys::left},
        {"[1;5H", keys::home},
        {"[3;2~", keys::del},
        {"[1;3A", keys::up},
        {"[Z", keys::shift_tab},
        {"OP", keys::f1},
        {"[11~", keys::f1},
        {"[[A", keys::f1},
        {"[[E", keys::f1 + 4},
        {"[15~", keys::f1 + 4},
        {"[21~", keys::f10},
        {"[23~", keys::f11},
        {"[24~", keys::f12},
        {"[1;2P", keys::f1},
        {"[1;5S", keys::f1 + 3},
        {"[15;5~", keys::f1 + 4},
        {"[24;3~", keys::f12},
        {"[1;2F", keys::end},
        {"[6;5~", keys::page_down},
        {"[2;3~", keys::insert},
        {"[1;6D", keys::left},
        {"[9~", 0},
        {"[200~", 0},
        {"[1;5x", 0},
        {"[?1h", 0},
        {"Ox", 0},
        {"[", 0},
        {"x", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(escape_sequence_key(c.after_esc), c.key) << c.after_esc;

    for (std::string_view growing : {"", "[", "[1", "[1;5", "O", "[["})
        EXPECT_TRUE(escape_sequence_incomplete(growing)) << growing;
    for (std::string_view whole : {"[1~", "[H", "OH", "[[A", "x", "[?"})
        EXPECT_EQ(escape_sequence_incomplete(whole), std::string_view(whole) == "[?") << whole;
}

}  // namespace
}  // namespace ortolan::window
