// One-line input fields for text and numbers: editing keys, the keys that end
// an edit, the field's length limit and display-only mode.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/window/beep.h"
#include "frontend/window/cursor.h"
#include "frontend/window/input_field.h"
#include "frontend/window/keys.h"
#include "frontend/window/video.h"
#include "tests/frontend/window/console_fixture.h"

namespace ortolan::window {
namespace {

class InputField : public ConsoleTest {
protected:
    // Columns col .. col + width + 1 of a row in the snapshot taken at a step:
    // the field and one cell either side of it.
    std::string around(std::size_t step, int row, int col, int width) const {
        const Screen& shot = terminal.snapshots()[step];
        return row_text(shot, row).substr(static_cast<std::size_t>(col - 2), static_cast<std::size_t>(width + 2));
    }
};

TEST_F(InputField, TextIsTypedRubbedOutAndClearedUntilAKeyEndsTheEdit) {
    fillscreen(screen, 5, 9, 5, 18, '|', 0x1E);
    std::string text = "ab";
    terminal.add_keys({'c', keys::backspace, keys::backspace, 'x', 'y', keys::home, 'q', keys::enter});
    EXPECT_EQ(inputstring(console, 0, 5, 10, 8, text), keys::enter);
    EXPECT_EQ(text, "q");

    struct Step {
        std::string field;
        int cursor_col;
    };
    const std::vector<Step> steps = {
        {"|ab      |", 12}, {"|abc     |", 13}, {"|ab      |", 12}, {"|a       |", 11},
        {"|ax      |", 12}, {"|axy     |", 13}, {"|        |", 10}, {"|q       |", 11},
    };
    ASSERT_EQ(terminal.snapshots().size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(around(i, 5, 10, 8), steps[i].field) << "step " << i;
        const Screen& shot = terminal.snapshots()[i];
        EXPECT_TRUE(cursor_visible(shot)) << "step " << i;
        EXPECT_EQ(shot.cursor.row, 5);
        EXPECT_EQ(shot.cursor.col, steps[i].cursor_col) << "step " << i;
    }
    EXPECT_FALSE(cursor_visible(screen));
    EXPECT_EQ(screen.cell(5, 10).attr, 0x1E);  // drawn in the attribute already there
}

TEST_F(InputField, AFullFieldIgnoresCharactersButTakesBackspaceAndHome) {
    std::string text = "abc";
    terminal.add_keys({'d', keys::backspace, 'e', 'f', keys::home, 'z', keys::f1});
    EXPECT_EQ(inputstring(console, 0, 2, 20, 3, text), keys::f1);
    EXPECT_EQ(text, "z");
    const std::vector<std::string> fields = {" abc ", " abc ", " ab  ", " abe ", " abe ", "     ", " z   "};
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(around(i, 2, 20, 3), fields[i]) << "step " << i;
    EXPECT_EQ(terminal.snapshots()[0].cursor.col, 22);  // on the last character of a full field
    EXPECT_EQ(terminal.snapshots()[2].cursor.col, 22);  // after the last one otherwise
}

TEST_F(InputField, EveryOtherKeyEndsTheEditAndTheTextKeepsWhatWasTyped) {
    for (int key : {keys::enter, keys::esc, keys::tab, keys::up, keys::down, keys::left, keys::right, keys::f1,
                    alt_key('i'), keys::del, keys::end, 0, 128, 255}) {
        Screen fresh;
        screen = fresh;
        TestTerminal keyboard(screen, {'1', '-', '5', key});
        Console own(screen, keyboard, windows);
        std::string text;
        EXPECT_EQ(inputstring(own, 0, 13, 43, 16, text), key) << key;
        EXPECT_EQ(text, "1-5") << key;
    }
}

TEST_F(InputField, AFieldNeverHoldsMoreThanItsWidth) {
    // The title field: 61 characters; a 62nd is refused and nothing is
    // written past the field.
    printone(screen, 13, 75, '|');
    std::string title;
    terminal.type(std::string(70, 'T'));
    terminal.add_keys({keys::enter});
    EXPECT_EQ(inputstring(console, 0, 13, 14, 61, title), keys::enter);
    EXPECT_EQ(title, std::string(61, 'T'));
    EXPECT_EQ(row_text(screen, 13), std::string(13, ' ') + std::string(61, 'T') + "|" + std::string(5, ' '));

    // A text longer than the field is cut to it when the edit starts.
    std::string longer = "0123456789";
    terminal.add_keys({'x', keys::backspace, keys::enter});
    EXPECT_EQ(inputstring(console, 0, 20, 1, 4, longer), keys::enter);
    EXPECT_EQ(longer, "012");
    EXPECT_EQ(row_text(screen, 20).substr(0, 5), "012  ");

    // A field of no width takes nothing and writes nothing.
    std::string none;
    terminal.add_keys({'a', keys::enter});
    EXPECT_EQ(inputstring(console, 0, 22, 1, 0, none), keys::enter);
    EXPECT_EQ(none, "");
    EXPECT_EQ(row_text(screen, 22), std::string(80, ' '));
}

TEST_F(InputField, DisplayOnlyShowsTheFieldAndReadsNoKey) {
    std::string text = "HARE.DAT";
    EXPECT_EQ(inputstring(console, 1, 11, 40, 12, text), 0);
    EXPECT_EQ(row_text(screen, 11).substr(38, 14), " HARE.DAT     ");
    std::uint32_t value = 42;
    EXPECT_EQ(inputnumber(console, 1, 12, 40, 5, value), 0);
    EXPECT_EQ(row_text(screen, 12).substr(39, 5), "   42");
    // A long text is shown cut to the field but kept whole.
    std::string name = "a-very-long-file-name";
    EXPECT_EQ(inputstring(console, 1, 14, 1, 6, name), 0);
    EXPECT_EQ(row_text(screen, 14).substr(0, 7), "a-very ");
    EXPECT_EQ(name, "a-very-long-file-name");
    EXPECT_TRUE(terminal.snapshots().empty());
}

TEST_F(InputField, NumbersShowBlankRightAlignedOrAsStars) {
    struct Case {
        std::uint32_t value;
        int width;
        std::string shown;
    };
    for (const Case& c : {Case{0, 4, "    "}, Case{7, 4, "   7"}, Case{1234, 4, "1234"}, Case{1234, 3, "***"},
                          Case{4294967295u, 10, "4294967295"}, Case{4294967295u, 9, "*********"}, Case{5, 0, ""}}) {
        EXPECT_EQ(number_field(c.value, c.width), c.shown) << c.value << " in " << c.width;
    }
}

TEST_F(InputField, NumbersTakeDigitsWhileTheFieldHasRoom) {
    // Width 3 and 1234: stars; a digit is ignored, Backspace gives 123.
    std::uint32_t value = 1234;
    terminal.add_keys({'5', keys::backspace, '6', keys::enter});
    EXPECT_EQ(inputnumber(console, 0, 3, 10, 3, value), keys::enter);
    EXPECT_EQ(value, 123u);
    const std::vector<std::string> fields = {" *** ", " *** ", " 123 ", " 123 "};
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(around(i, 3, 10, 3), fields[i]) << "step " << i;
    EXPECT_EQ(terminal.snapshots()[0].cursor.col, 12);  // on the field's last column

    // 0 into an empty field stays blank; Home clears; a letter ends the edit.
    value = 0;
    terminal.add_keys({'0', '1', '2', keys::home, '7', '0', 'a'});
    EXPECT_EQ(inputnumber(console, 0, 4, 10, 4, value), 'a');
    EXPECT_EQ(value, 70u);
    const std::vector<std::string> more = {"    ", "    ", "   1", "  12", "    ", "   7", "  70"};
    for (std::size_t i = 0; i < more.size(); ++i)
        EXPECT_EQ(around(4 + i, 4, 10, 4).substr(1, 4), more[i]) << "step " << i;
}

TEST_F(InputField, ANumberStaysWithinThirtyTwoBits) {
    std::uint32_t value = 429496729;
    terminal.add_keys({'6', '5', '0', keys::enter});
    EXPECT_EQ(inputnumber(console, 0, 1, 1, 12, value), keys::enter);
    EXPECT_EQ(value, 4294967295u);  // 4294967296 would not fit; 5 does, 0 after it does not
}

TEST_F(InputField, TheLowBeepIsAShortLowTone) {
    beep_lo(console);
    EXPECT_EQ(terminal.tones(), (std::vector<TestTerminal::Tone>{{100, 50}}));
}

}  // namespace
}  // namespace ortolan::window
