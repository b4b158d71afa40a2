// The help file: its topics found by their order in the file, the window of
// a topic, long topics, and the choice of the overall topics.
#include <string>

#include <gtest/gtest.h>

#include "frontend/app/help.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

class Help : public AppTest {
protected:
    void load(const std::string& text) {
        write_file(path("help.txt"), text);
        read_help_file(app, {path("missing.txt"), path("help.txt")});
    }
};

// A topic belongs to its place in the file, whatever its "*" line says:
// the fourth "*" line opens EST, the fifth SIM.
TEST_F(Help, TopicsAreBoundByTheirOrderInTheFile) {
    std::string text = "lines before the first topic are ignored\n";
    for (int i = 1; i <= HELP_TOPICS + 1; ++i)
        text += "*heading " + std::to_string(i) + "\r\nbody " + std::to_string(i) + "\n";
    load(text);
    EXPECT_EQ(app.topic[3].head, "EST");
    EXPECT_EQ(app.topic[4].head, "SIM");
    EXPECT_EQ(app.topic[HELP_TOPICS - 1].head, "XT");
    for (const helper& topic : app.topic) EXPECT_EQ(topic.lines, 2) << topic.head;
    keys({'x', 'x'});
    print_help(app, "sim");  // without regard to case
    print_help(app, "XT");
    const std::vector<std::string> shown = terminal.screens();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(row(11), std::string(80, ' '));  // closed again
    const window::Screen& first = terminal.snapshots()[0];
    EXPECT_EQ(cells(first, 11, 1, 12), "│heading 5  ");
    EXPECT_EQ(cells(first, 12, 1, 9), "│body 5  ");
    const window::Screen& last = terminal.snapshots()[1];
    EXPECT_EQ(cells(last, 11, 1, 12), "│heading " + std::to_string(HELP_TOPICS) + " ");
}

// A topic of three text lines counts four with its opening line: a window
// on rows 10 to 15 with the prompt on its bottom frame at column 53.
TEST_F(Help, AWindowFitsItsTopic) {
    std::string text = numbered_help_file();
    text.replace(text.find("*TES topic\ntext of TES\n"), 23, "*Testing\none\ntwo\nthree\n");
    load(text);
    keys({'x'});
    print_help(app, "TES");
    std::string top = "┌", bottom = "└";
    for (int i = 0; i < 78; ++i) top += "─";
    for (int i = 2; i < 53; ++i) bottom += "─";
    bottom += "Press any key to continue";
    while (window::glyph_count(bottom) < 79) bottom += "─";
    const window::Screen& s = terminal.snapshots()[0];
    EXPECT_EQ(window::row_text(s, 10), top + "┐");
    EXPECT_EQ(window::row_text(s, 11), "│Testing" + std::string(71, ' ') + "│");
    EXPECT_EQ(window::row_text(s, 14), "│three" + std::string(73, ' ') + "│");
    EXPECT_EQ(window::row_text(s, 15), bottom + "┘");
    EXPECT_EQ(s.cell(12, 2).attr, app.att.help_att);
    EXPECT_EQ(s.cell(16, 2).attr, app.att.out_att);  // the output window below
}

// Rows 10 to 25 hold 14 lines: a longer topic comes a window at a time.
TEST_F(Help, ALongTopicIsShownAWindowAtATime) {
    std::string text = "*Title topic\n";
    for (int i = 2; i <= 20; ++i) text += "line " + std::to_string(i) + "\n";
    load(text + "*REA\n");
    EXPECT_EQ(app.topic[0].lines, 20);
    keys({'x', 'x'});
    print_help(app, "TIT");
    ASSERT_EQ(terminal.snapshots().size(), 2u);
    const window::Screen& first = terminal.snapshots()[0];
    EXPECT_EQ(cells(first, 24, 1, 9), "│line 14 ");
    EXPECT_EQ(cells(first, 25, 1, 3), "└──");
    const window::Screen& second = terminal.snapshots()[1];
    EXPECT_EQ(cells(second, 11, 1, 9), "│line 15 ");
    EXPECT_EQ(cells(second, 16, 1, 9), "│line 20 ");
    EXPECT_EQ(cells(second, 17, 1, 3), "└──");
}

TEST_F(Help, AnUnknownCodeShowsNothing) {
    load(numbered_help_file());
    print_help(app, "ZZZ");
    EXPECT_TRUE(terminal.snapshots().empty());
}

TEST_F(Help, TheOverallHelpShowsEachHeadingsTopicUntilQuit) {
    load(numbered_help_file());
    keys({'i', 'x', 'X', 'x', window::keys::esc, 'q'});
    help_all(app);
    const std::vector<std::string> screens = terminal.screens();
    ASSERT_EQ(screens.size(), 6u);
    EXPECT_NE(screens[0].find("Choose heading about which you would like help"), std::string::npos);
    EXPECT_NE(screens[0].find("║ Title ║"), std::string::npos);
    EXPECT_NE(screens[0].find("│ Quit │"), std::string::npos);
    EXPECT_NE(screens[1].find("TIT topic"), std::string::npos);
    EXPECT_NE(screens[3].find("EXE topic"), std::string::npos);
    EXPECT_EQ(windows.size(), 1u);  // the output window alone
}

// The help file of the program: every topic, each fitting its windows.
TEST(HelpFile, TheShippedFileHoldsEveryTopic) {
    const std::filesystem::path shipped =
        std::filesystem::path(__FILE__).parent_path() / "../../../frontend/app/help.txt";
    ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped;
    const std::vector<std::string> lines = file_lines(shipped);
    int topics = 0, longest_topic = 0, in_topic = 0;
    for (const std::string& text : lines) {
        EXPECT_LE(text.size(), 78u) << text;
        if (!text.empty() && text[0] == '*') {
            ++topics;
            in_topic = 0;
        }
        longest_topic = std::max(longest_topic, ++in_topic);
    }
    EXPECT_EQ(topics, HELP_TOPICS);
    EXPECT_LE(longest_topic, HELP_PAGE_LINES);
}

}  // namespace
}  // namespace ortolan::app::testing
