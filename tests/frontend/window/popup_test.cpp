// Pop-up menus, alone and opened from a pull-down menu's entry.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/window/keys.h"
#include "frontend/window/popup.h"
#include "frontend/window/pulldown.h"
#include "tests/frontend/window/console_fixture.h"

namespace ortolan::window {
namespace {

// Drives a pop-up menu with scripted keys, first alone and then from inside a pull-down menu's
// entry. The entries' routines write to a shared log, which shows what ran and in what order,
// while the terminal's snapshots show the text and the highlight before each key acts. This
// attribute differs from the other menu colours, so a cell that carries it marks the highlighted
// row.
constexpr std::uint8_t HIGHLIGHT = 0x03;

class Popup : public ConsoleTest {
protected:
    Popup() {
        console.menu_att = 0x30;
        console.menu_hotkey = 0x34;
        console.menu_highlight = HIGHLIGHT;
    }

    // Builds an entry whose routine logs its text and whose help routine logs the same with "help
    // " in front. The name is copied first because the text is moved into the menu entry. The
    // closures hold the fixture's address, so they are valid only while the fixture lives.
    MENU entry(std::string text, int hot) {
        const std::string name = text;
        return MENU{std::move(text), static_cast<std::int16_t>(hot), [this, name] { log.push_back(name); },
                    [this, name] { log.push_back("help " + name); }};
    }

    // The row that carries the highlight, or 0.
    static int highlighted_row(const Screen& shot) {
        // Column 23 is the blank between the frame and the text, so no hot letter's attribute can
        // hide the highlight there.
        for (int row = 1; row <= SCREEN_ROWS; ++row)
            if (shot.cell(row, 23).attr == HIGHLIGHT) return row;
        return 0;
    }

    std::vector<std::string> log;
    // The abundance pop-up of the front end, at row 5 centred on column 30.
    std::vector<MENU> abundance{entry("[ Occasions ]", 2), entry("Estimators", 0), entry("Undo", 0)};
};

const std::vector<std::string_view> ABUNDANCE = {
    "                     ┌───────────────┐", "                     │ [ Occasions ] │",
    "                     │ Estimators    │", "                     │ Undo          │",
    "                     └───────────────┘",
};

TEST_F(Popup, ArrowsHotLettersEnterAndHelpUntilEsc) {
    // The highlight wraps at both ends: rows 6, 7, 8, 6, then up to 8. The letter 'e' runs
    // Estimators without moving it, so Enter and F1 act on Undo. Right and Alt+E do nothing, and
    // only Esc closes the menu.
    terminal.add_keys({keys::down, keys::down, keys::down, keys::up, 'e', keys::enter, keys::f1, keys::right,
                       alt_key('e'), keys::esc});
    popup(console, abundance, 5, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"Estimators", "Undo", "help Undo"}));

    const std::string open =
        padded_screen({"", "", "", "", ABUNDANCE[0], ABUNDANCE[1], ABUNDANCE[2], ABUNDANCE[3], ABUNDANCE[4]});
    const std::array<int, 10> rows{6, 7, 8, 6, 8, 8, 8, 8, 8, 8};
    const auto& shots = terminal.snapshots();
    ASSERT_EQ(shots.size(), rows.size());
    for (std::size_t step = 0; step < shots.size(); ++step) {
        EXPECT_EQ(screen_text(shots[step]), open) << "step " << step;
        EXPECT_EQ(highlighted_row(shots[step]), rows[step]) << "step " << step;
    }
    // The highlight spans the inside of the frame, hot letter included.
    for (int col = 22; col <= 38; ++col)
        EXPECT_EQ(shots[0].cell(6, col).attr, col == 22 || col == 38 ? 0x30 : HIGHLIGHT) << col;
    EXPECT_EQ(shots[1].cell(6, 26).attr, 0x34);  // "O" again once the highlight moved on
    EXPECT_EQ(screen_text(screen), padded_screen({}));
    EXPECT_EQ(windows.size(), 0u);
}

TEST_F(Popup, OpenedFromAPulldownEntryBothComeBackInOrder) {
    std::vector<MENU> estimation{MENU{"Abundance", 0, [this] { popup(console, abundance, 5, 30); }, {}},
                                 MENU{"Density", 0, {}, {}}};
    std::vector<MENU> other{MENU{"Done", 0, {}, {}}};
    // The heads hold plain pointers to the entries, so both vectors must outlive the call and must
    // not be resized during it.
    const std::array<MENU_HEAD, 4> heads{{{"Title", 1, 1, other.data()},
                                          {"Read", 0, 1, other.data()},
                                          {"Testing", 0, 1, other.data()},
                                          {"Estimation", 0, 2, estimation.data()}}};
    // The menu opens on Estimation through the Alt+E passed to the call. Then 'a' opens the
    // pop-up, 'u' runs Undo inside it, the first Esc closes the pop-up and the second the menu.
    terminal.add_keys({'a', 'u', keys::esc, keys::esc});
    EXPECT_EQ(pulldown(console, heads, 1, alt_key('e'), {}), 0);
    EXPECT_EQ(log, std::vector<std::string>{"Undo"});

    const std::string menu = padded_screen({
        "  Title  Read  Testing │Estimation│",
        "                      ┌┴──────────┴┐",
        "                      │ Abundance  │",
        "                      │ Density    │",
        "                      └────────────┘",
    });
    const std::vector<std::string> screens = terminal.screens();
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[0], menu);
    const std::string both = padded_screen({
        "  Title  Read  Testing │Estimation│",
        "                      ┌┴──────────┴┐",
        "                      │ Abundance  │",
        "                      │ Density    │",
        ABUNDANCE[0],
        ABUNDANCE[1],
        ABUNDANCE[2],
        ABUNDANCE[3],
        ABUNDANCE[4],
    });
    EXPECT_EQ(screens[1], both);
    EXPECT_EQ(screens[2], both);
    EXPECT_EQ(screens[3], menu);  // the pop-up covered the menu's frame and gave it back
    // The menu bar stays on the screen after the call; just the frame around the opened head goes.
    EXPECT_EQ(screen_text(screen), padded_screen({"  Title  Read  Testing  Estimation"}));
}

}  // namespace
}  // namespace ortolan::window
