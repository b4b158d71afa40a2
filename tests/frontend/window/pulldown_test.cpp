// The menu bar and its pull-down menus, driven by scripted keys, with the
// screen checked as text after each step. The heading table is the front
// end's: Title, Read, Testing, Estimation, Simulation and Execute.
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/window/cursor.h"
#include "frontend/window/keys.h"
#include "frontend/window/pulldown.h"
#include "frontend/window/video.h"
#include "tests/frontend/window/console_fixture.h"

namespace ortolan::window {
namespace {

// The front end's colour set, so that the three menu attributes differ from
// each other and from the blank screen's.
constexpr std::uint8_t MENU_ATT = 0x30, HOTKEY = 0x34, HIGHLIGHT = 0x03;
const std::map<std::uint8_t, char> LEGEND = {{0x07, '.'}, {MENU_ATT, 'm'}, {HOTKEY, 'h'}, {HIGHLIGHT, 'H'}};

// A row of attributes: base everywhere, the given columns marked.
std::string attrs(char base, std::initializer_list<std::pair<int, std::string>> runs) {
    std::string row(SCREEN_COLS, base);
    for (const auto& [col, text] : runs) row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return row;
}

std::string attr_row(const Screen& screen, int row) {
    return attribute_map(screen, LEGEND).substr(static_cast<std::size_t>((row - 1) * (SCREEN_COLS + 1)), SCREEN_COLS);
}

class Pulldown : public ConsoleTest {
protected:
    Pulldown() {
        console.menu_att = MENU_ATT;
        console.menu_hotkey = HOTKEY;
        console.menu_highlight = HIGHLIGHT;
    }

    // An entry whose routine and help only log that they ran.
    MENU entry(std::string text, int hot, bool with_help = true) {
        const std::string name = text;
        return MENU{std::move(text), static_cast<std::int16_t>(hot), [this, name] { log.push_back(name); },
                    with_help ? Action([this, name] { log.push_back("help " + name); }) : Action()};
    }

    std::vector<std::string> log;
    std::vector<MENU> title{entry("Title", 0)};
    std::vector<MENU> read{entry("Occasions", 0),  entry("[ Captures ]", 2),    entry("[ Summary ]", 2),
                           entry("Input type", 0), entry("Read Population", 5), entry("Undo", 0, false)};
    std::vector<MENU> testing{entry("Model Selection", 0), entry("Closure Test", 0), entry("Uniform Density Test", 0)};
    std::vector<MENU> estimation{entry("Abundance", 0), entry("Density", 0)};
    std::vector<MENU> simulation{entry("Done", 0), entry("Undo", 0)};
    std::vector<MENU> execute{entry("Execute program", 0), entry("Browse program output", 0),
                              entry("Drop to shell for now", 0), entry("Terminate program", 0)};
    std::array<MENU_HEAD, 6> heads{{
        {"Title", 1, 1, title.data()},
        {"Read", 0, 6, read.data()},
        {"Testing", 0, 3, testing.data()},
        {"Estimation", 0, 2, estimation.data()},
        {"Simulation", 0, 2, simulation.data()},
        {"Execute", 1, 4, execute.data()},
    }};
};

const std::string BAR = "  Title  Read  Testing  Estimation  Simulation  Execute";
const std::string BAR_ATTRS = attrs('m', {{4, "h"}, {10, "h"}, {16, "h"}, {25, "h"}, {37, "h"}, {50, "h"}});

TEST_F(Pulldown, TheBarIsDrawnOnceForEachTable) {
    pulldown_bar(console, heads, 1);
    EXPECT_EQ(screen_text(screen), padded_screen({BAR}));
    EXPECT_EQ(attr_row(screen, 1), BAR_ATTRS);
    EXPECT_EQ(console.bar.hot, "IRTESX");
    EXPECT_EQ(console.bar.columns, (std::vector<int>{3, 10, 16, 25, 37, 49}));

    // The same table again is left alone; another table is drawn.
    printstring(screen, 1, 1, "##");
    pulldown_bar(console, heads, 1);
    EXPECT_EQ(row_text(screen, 1).substr(0, 2), "##");
    const std::array<MENU_HEAD, 1> other{{{"Other", 0, 1, title.data()}}};
    pulldown_bar(console, other, 1);
    EXPECT_EQ(row_text(screen, 1), padded_screen({"  Other"}).substr(0, 80));
    EXPECT_EQ(console.bar.hot, "O");
}

TEST_F(Pulldown, AltROpensTheReadMenuAndTheArrowsMoveTheHighlightRound) {
    terminal.add_keys({alt_key('r'), keys::down, keys::up, keys::up, keys::esc});
    EXPECT_EQ(pulldown(console, heads, 1, 0, {}), 0);

    const std::vector<std::string> screens = terminal.screens();
    ASSERT_EQ(screens.size(), 5u);
    EXPECT_EQ(screens[0], padded_screen({BAR}));
    const std::string open = padded_screen({
        "  Title │Read│ Testing  Estimation  Simulation  Execute",
        "       ┌┴────┴───────────┐",
        "       │ Occasions       │",
        "       │ [ Captures ]    │",
        "       │ [ Summary ]     │",
        "       │ Input type      │",
        "       │ Read Population │",
        "       │ Undo            │",
        "       └─────────────────┘",
    });
    for (std::size_t i = 1; i < screens.size(); ++i) EXPECT_EQ(screens[i], open) << "step " << i;

    const auto& shots = terminal.snapshots();
    EXPECT_EQ(attr_row(shots[1], 1), BAR_ATTRS);
    EXPECT_EQ(attr_row(shots[1], 2), attrs('.', {{8, std::string(19, 'm')}}));
    EXPECT_EQ(attr_row(shots[1], 3), attrs('.', {{8, "m" + std::string(17, 'H') + "m"}}));
    EXPECT_EQ(attr_row(shots[1], 4), attrs('.', {{8, "mmmmhmmmmmmmmmmmmmm"}}));
    EXPECT_EQ(attr_row(shots[1], 7), attrs('.', {{8, "mmmmmmmhmmmmmmmmmmm"}}));
    // The highlight after Down, Up, and Up again (round to the last entry).
    const std::array<int, 4> highlighted{3, 4, 3, 8};
    for (std::size_t step = 1; step < shots.size(); ++step)
        for (int row = 3; row <= 8; ++row)
            EXPECT_EQ(shots[step].cell(row, 9).attr == HIGHLIGHT, row == highlighted[step - 1])
                << "step " << step << " row " << row;

    // Esc closed the menu and put the bar back as it was.
    EXPECT_EQ(screen_text(screen), padded_screen({BAR}));
    EXPECT_EQ(attr_row(screen, 1), BAR_ATTRS);
    EXPECT_EQ(windows.size(), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(Pulldown, LeftAndRightWrapRoundTheHeadings) {
    // Right on the last heading opens the first; Left there goes back.
    terminal.add_keys({keys::right, keys::left, keys::esc});
    EXPECT_EQ(pulldown(console, heads, 1, alt_key('x'), {}), 0);
    const std::vector<std::string> screens = terminal.screens();
    ASSERT_EQ(screens.size(), 3u);
    const std::string execute = padded_screen({
        "  Title  Read  Testing  Estimation  Simulation │Execute│",
        "                                              ┌┴───────┴──────────────┐",
        "                                              │ Execute program       │",
        "                                              │ Browse program output │",
        "                                              │ Drop to shell for now │",
        "                                              │ Terminate program     │",
        "                                              └───────────────────────┘",
    });
    const std::string title = padded_screen({
        " │Title│ Read  Testing  Estimation  Simulation  Execute",
        "┌┴─────┴┐",
        "│ Title │",
        "└───────┘",
    });
    EXPECT_EQ(screens[0], execute);
    EXPECT_EQ(screens[1], title);
    EXPECT_EQ(screens[2], execute);
    EXPECT_EQ(terminal.snapshots()[1].cell(3, 2).attr, HIGHLIGHT);  // its first entry
    EXPECT_EQ(terminal.snapshots()[0].cell(5, 49).attr, HOTKEY);    // "D" of Drop
    EXPECT_EQ(screen_text(screen), padded_screen({BAR}));
}

TEST_F(Pulldown, AHotLetterRunsItsEntryAndTheMenuStaysAsItWas) {
    // Down to Captures; "p" runs Read Population, Enter runs the highlighted
    // Captures, "I" runs Input type, "z" and Alt+Z (no heading) do nothing.
    read[4].function = [this] {
        log.push_back("Read Population");
        printstring(screen, 20, 1, "left by the routine");
        cursoron(screen);
        setcurpos(screen, 20, 5);
    };
    terminal.add_keys({keys::down, 'p', keys::enter, 'I', 'z', alt_key('z'), keys::esc});
    EXPECT_EQ(pulldown(console, heads, 1, alt_key('r'), {}), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Read Population", "[ Captures ]", "Input type"}));

    const auto& shots = terminal.snapshots();
    ASSERT_EQ(shots.size(), 7u);
    for (std::size_t step = 1; step < shots.size(); ++step) {
        EXPECT_EQ(shots[step].cell(4, 9).attr, HIGHLIGHT) << "step " << step;
        EXPECT_EQ(row_text(shots[step], 2), row_text(shots[0], 2)) << "step " << step;
        EXPECT_FALSE(cursor_visible(shots[step])) << "step " << step;
    }
    // What the routine wrote outside the menu stays.
    EXPECT_EQ(row_text(screen, 20).substr(0, 19), "left by the routine");
    EXPECT_EQ(windows.size(), 0u);
}

// In an open menu, the Alt+letter of a heading opens that heading's menu
// (its first entry highlighted), as the status line after a run promises;
// the Alt+letter of the open menu's own heading opens it afresh.
TEST_F(Pulldown, AltLetterInAnOpenMenuOpensThatHeadingsMenu) {
    terminal.add_keys({keys::down, alt_key('t'), keys::down, alt_key('t'), alt_key('s'), 'd', keys::esc});
    EXPECT_EQ(pulldown(console, heads, 1, alt_key('x'), {}), 0);
    const auto& shots = terminal.snapshots();
    ASSERT_EQ(shots.size(), 7u);
    const auto bar = [](std::string_view text) {
        const std::string padded = padded_screen({text});
        return padded.substr(0, padded.find('\n'));
    };
    EXPECT_EQ(row_text(shots[1], 1), bar("  Title  Read  Testing  Estimation  Simulation │Execute│"));
    EXPECT_EQ(row_text(shots[2], 1), bar("  Title  Read │Testing│ Estimation  Simulation  Execute"));
    EXPECT_EQ(shots[2].cell(3, 17).attr, HIGHLIGHT);  // Model Selection
    EXPECT_EQ(shots[3].cell(4, 17).attr, HIGHLIGHT);  // Closure Test
    EXPECT_EQ(shots[4].cell(3, 17).attr, HIGHLIGHT);  // Testing afresh
    EXPECT_EQ(row_text(shots[5], 1), bar("  Title  Read  Testing  Estimation │Simulation│ Execute"));
    EXPECT_EQ(log, std::vector<std::string>{"Done"});
    EXPECT_EQ(screen_text(screen), padded_screen({BAR}));
    EXPECT_EQ(windows.size(), 0u);
}

TEST_F(Pulldown, F1ShowsTheHighlightedEntrysHelp) {
    terminal.add_keys({keys::f1, keys::down, keys::f1, keys::up, keys::up, keys::f1, keys::esc});
    EXPECT_EQ(pulldown(console, heads, 1, alt_key('r'), {}), 0);
    // Undo has no help: F1 on it does nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"help Occasions", "help [ Captures ]"}));
    const auto& shots = terminal.snapshots();
    EXPECT_EQ(shots[1].cell(3, 9).attr, HIGHLIGHT);  // waiting again after the help
    EXPECT_EQ(shots[3].cell(4, 9).attr, HIGHLIGHT);
}

TEST_F(Pulldown, KeysNoHeadingTakesAreReturned) {
    struct Case {
        int key;
        int returned;
    };
    for (const Case& c : {Case{alt_key('z'), alt_key('z')}, Case{'r', 'r'}, Case{keys::down, keys::down},
                          Case{keys::f1, keys::f1}, Case{keys::enter, keys::enter}}) {
        EXPECT_EQ(pulldown(console, heads, 1, c.key, {}), c.returned) << c.key;
        EXPECT_EQ(screen_text(screen), padded_screen({BAR}));
    }
    // With a bar-level help F1 runs it and gives 0.
    EXPECT_EQ(pulldown(console, heads, 1, keys::f1, [this] { log.push_back("overall help"); }), 0);
    EXPECT_EQ(log, std::vector<std::string>{"overall help"});
    // A key read from the keyboard is taken the same way.
    terminal.add_keys({alt_key('z')});
    EXPECT_EQ(pulldown(console, heads, 1, 0, {}), alt_key('z'));
    EXPECT_EQ(windows.size(), 0u);
}

TEST_F(Pulldown, TheCursorIsHiddenInTheMenuAndPutBackAfterwards) {
    setcurpos(screen, 14, 7);
    terminal.add_keys({keys::esc});
    EXPECT_EQ(pulldown(console, heads, 1, alt_key('e'), {}), 0);
    EXPECT_FALSE(cursor_visible(terminal.snapshots()[0]));
    EXPECT_TRUE(cursor_visible(screen));
    EXPECT_EQ(screen.cursor.row, 14);
    EXPECT_EQ(screen.cursor.col, 7);
}

TEST_F(Pulldown, AMenuWithoutEntriesOnlyCloses) {
    const std::array<MENU_HEAD, 2> bare{{{"Empty", 0, 0, nullptr}, {"Long", 0, 1, title.data()}}};
    terminal.add_keys({keys::enter, keys::down, keys::f1, 'e', keys::esc});
    EXPECT_EQ(pulldown(console, bare, 1, alt_key('e'), {}), 0);
    EXPECT_EQ(terminal.screens()[0], padded_screen({
                                         " │Empty│ Long",
                                         "┌┴─────┴┐",
                                         "└───────┘",
                                     }));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(screen_text(screen), padded_screen({"  Empty  Long"}));
}

}  // namespace
}  // namespace ortolan::window
