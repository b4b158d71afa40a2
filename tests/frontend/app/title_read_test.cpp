// The Title and Read menus: the title card, the task read captures card
// with its format card and in-line records, the guards and Undo.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/card_text.h"
#include "frontend/app/read_inline.h"
#include "frontend/app/read_input_type.h"
#include "frontend/app/read_menu.h"
#include "frontend/app/title_menu.h"
#include "frontend/window/keys.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

using window::keys::enter;
using window::keys::esc;
using window::keys::f1;
using window::keys::home;
using window::keys::tab;
using Cards = std::vector<std::string>;

std::string dashes(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "─";
    return text;
}

using TitleDialog = AppTest;

// The dialog as laid out: window rows 11 to 15 from column 5 to 78 over the
// output window's top, label at (13, 7), the field's box from 13 to 75.
TEST_F(TitleDialog, AsksForTheTitleAndWritesItsCard) {
    line("Hares of 1990");
    keys({'y'});
    title_func(app);
    const std::string side = "│" + std::string(78, ' ') + "│";
    const std::string expected = window::padded_screen({
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "    ┌" + dashes(72) + "┐",
        "    │       ┌" + dashes(61) + "┐  │",
        "┌───│ Title │" + std::string(61, ' ') + "│  │9┐",
        "│   │       └" + dashes(61) + "┘  │ │",
        "│   └" + dashes(72) + "┘ │",
        side,
        side,
        side,
        side,
        side,
        side,
        side,
        side,
        "└" + dashes(78) + "┘",
        std::string(19, ' ') + "Enter a title to appear on program output",
    });
    EXPECT_EQ(terminal.screens().at(0), expected);
    EXPECT_EQ(terminal.snapshots()[0].cell(13, 20).attr, app.att.win_att);
    EXPECT_TRUE(ever_shown("Is Hares of 1990 OK?"));
    EXPECT_EQ(deck(), Cards{"Title='Hares of 1990'"});
    EXPECT_EQ(cols(14, 2, 22), "Title='Hares of 1990'");
    EXPECT_EQ(row(12), std::string(80, ' '));  // the dialog is gone
}

// A quote would end the title early; "task" would make it a task card.
TEST_F(TitleDialog, RefusesATitleTheCardCouldNotCarry) {
    struct Case {
        std::string typed;
        std::string_view message;
    };
    for (const Case& c : {Case{"O'Hara's hares", QUOTE_REFUSED}, Case{"a task for hares", TITLE_TASK_REFUSED}}) {
        line(c.typed);
        keys({'o', home});
        line("Hares");
        keys({'n'});  // asks again from the start
        keys({esc});
        title_func(app);
        EXPECT_TRUE(ever_shown(c.message)) << c.typed;
        EXPECT_TRUE(deck().empty()) << c.typed;
    }
    line("Task force");  // "Task" keeps its case in quotes: the engine does not see "task"
    keys({'y'});
    title_func(app);
    EXPECT_EQ(deck(), Cards{"Title='Task force'"});
}

class ReadCaptures : public AppTest {
protected:
    void occasions(std::string_view t) {
        line(t);
        keys({'y'});
        read_occ(app);
    }
};

// Occasions 7 and X matrix typed in: the task card, the format card, READ
// INPUT DATA and one card per animal; histories of seven zeros or of five
// digits are refused.
TEST_F(ReadCaptures, XMatrixRecordsTypedIn) {
    occasions("7");
    EXPECT_EQ(app.task_read, "Task Read Captures Occasions=7");
    EXPECT_EQ(app.number_occasions, 7);
    keys({'m'});
    line("n");        // not from a file
    line("A1");       // identifier
    line("0000000");  // no capture: refused
    line("10010");    // five digits: refused
    line("1001000");
    type("B2");
    keys({tab});
    line("0110100");
    type("TASK1");  // an identifier that would end the data
    keys({enter, 'o', home});
    keys({esc, esc});  // end of the records, then of the pop-up
    read_type(app);
    EXPECT_EQ(deck(), (Cards{"Task Read Captures Occasions=7 X Matrix", "FORMAT='(A8, 1X, 7F1.0)'", "READ INPUT DATA",
                             "A1       1001000", "B2       0110100"}));
    EXPECT_TRUE(ever_shown(ID_REFUSED));
    EXPECT_EQ(app.read_done, 1);
    EXPECT_EQ(app.XY_data, 0);
    EXPECT_EQ(app.read_window, nullptr);
    // The entry window: rows 10 to 12, columns 20 to t + 50.
    bool entry_seen = false;
    for (const window::Screen& shot : terminal.snapshots())
        entry_seen = entry_seen || cells(shot, 11, 20, 57) == "│Animal ID A1       Capt Hist 0000000│";
    EXPECT_TRUE(entry_seen);
}

// XY reduced on a small grid with t = 5: occasion 6 is refused, Esc on an
// occasion ends the animal, an empty coordinate drops it.
TEST_F(ReadCaptures, XYReducedRecordsTypedIn) {
    occasions("5");
    keys({'r'});
    line("n");  // not from a file
    line("n");  // not more than 10 traps
    line("A1");
    line("6");  // beyond the last occasion: asked again
    line("3");
    line("5 6");
    line("1");
    type("4,4");
    keys({tab});
    keys({esc});  // the animal ends
    line("B2");
    line("2");
    keys({enter});  // no coordinates: the animal is dropped
    line("C3");
    keys({esc});  // no capture at all: nothing to write
    keys({esc, esc});
    read_type(app);
    EXPECT_EQ(deck(), (Cards{"Task Read Captures Occasions=5 XY reduced", "FORMAT='(A8, 5(F2.0,1X,F1.0,1X,F1.0))'",
                             "READ INPUT DATA", "A1       3 5 6 1 4 4 "}));
    EXPECT_EQ(app.XY_data, 1);
}

TEST_F(ReadCaptures, ALargeGridWritesTwoColumnCoordinates) {
    occasions("3");
    keys({'r'});
    line("n");
    line("Y");
    line("K9");
    line("2");
    line("12 3");
    line("3");
    line("40 40");
    keys({esc, esc, esc});
    read_type(app);
    EXPECT_EQ(deck(), (Cards{"Task Read Captures Occasions=3 XY reduced", "FORMAT='(A8, 3(F2.0,1X,F2.0,1X,F2.0))'",
                             "READ INPUT DATA", "K9       2 12  3 3 40 40 "}));
}

TEST(ReducedRecords, CoordinatesAreReadAndPlacedInTheFormatsColumns) {
    struct Case {
        std::string typed;
        int width;
        bool ok;
        int x, y;
    };
    for (const Case& c : {Case{"5 6", 1, true, 5, 6}, Case{" 5,6 ", 1, true, 5, 6}, Case{"12 3", 1, false, 0, 0},
                          Case{"12 3", 2, true, 12, 3}, Case{"0 4", 2, false, 0, 0}, Case{"5", 1, false, 0, 0},
                          Case{"5 6 7", 1, false, 0, 0}, Case{"a b", 2, false, 0, 0}}) {
        int x = 0, y = 0;
        EXPECT_EQ(parse_coordinates(c.typed, c.width, x, y), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(x, c.x) << c.typed;
            EXPECT_EQ(y, c.y) << c.typed;
        }
    }
    EXPECT_EQ(reduced_group(3, 5, 6, 1), " 3 5 6");
    EXPECT_EQ(reduced_group(12, 5, 16, 2), "12  5 16");
}

// An animal with more captures than a record holds goes on in a record of
// its own with the same identifier (the engine joins them).
TEST_F(ReadCaptures, ManyCapturesFillSeveralRecords) {
    occasions("14");
    app.task_read += " Captures=2";
    app.num_capt = 2;
    keys({'r'});
    line("n");
    line("n");
    line("Z1");
    for (const char* capture : {"1", "1 1", "2", "2 2", "3", "3 3"}) line(capture);
    keys({esc, esc, esc});
    read_type(app);
    const Cards cards = deck();
    ASSERT_EQ(cards.size(), 5u);
    EXPECT_EQ(cards[3], "Z1       1 1 1 2 2 2 ");
    EXPECT_EQ(cards[4], "Z1       3 3 3 ");
}

// From a file: a missing file is reported, the file can be viewed, the
// format gets its parentheses and is asked until Yes.
TEST_F(ReadCaptures, AFileOfXYCompleteData) {
    write_file(path("hare.dat"), "A1 1 1 0 0\n");
    occasions("7");
    line("5");
    keys({'y'});
    read_cap(app);
    keys({'y'});
    read_sum(app);
    keys({'c'});
    line("y");
    line("o'hare.dat");  // a quote: refused
    keys({'o', home});
    line("nofile.dat");  // missing
    keys({home});
    line("hare.dat");
    keys({'y'});  // see the file
    line("A8,7(2F2.0)");
    keys({'c'});  // asked again
    line("(A8,14F2.0)");
    keys({'y', esc});
    read_type(app);
    EXPECT_EQ(deck(), (Cards{"Task Read Captures Occasions=7 Captures=5 SUMMARY XY complete FILE='hare.dat'",
                             "FORMAT='(A8,14F2.0)'"}));
    EXPECT_TRUE(ever_shown(QUOTE_REFUSED));
    EXPECT_TRUE(ever_shown("File nofile.dat doesn't exist!"));
    // Only the outer parentheses are looked at: the text already ends in ")".
    EXPECT_TRUE(ever_shown("Is (A8,7(2F2.0) correct format?"));
    ASSERT_EQ(system.runs.size(), 1u);
    EXPECT_EQ(system.runs[0].front().argv, (std::vector<std::string>{"less", "hare.dat"}));
    EXPECT_EQ(app.skip_input, 1);
    EXPECT_EQ(app.XY_data, 1);
    EXPECT_EQ(app.num_capt, 5);
    bool error_window = false;
    for (const window::Screen& shot : terminal.snapshots())
        error_window = error_window ||
                       (cells(shot, 6, 42, 75) == "│File nofile.dat doesn't exist!  │" && shot.cell(6, 42).attr == 206);
    EXPECT_TRUE(error_window);

    // Once the data come from a file, no further records are typed in.
    keys({'m'});
    line("n");
    keys({esc});
    read_type(app);
    EXPECT_EQ(deck().size(), 2u);
}

// XY complete and Non XY come from a file only: answering N writes nothing
// and leaves the deck's state as it was.
TEST_F(ReadCaptures, XYCompleteWithoutAFileWritesNothing) {
    for (int hot : {'c', 'N'}) {
        occasions("7");
        keys({hot});
        line("N");
        keys({'o', esc});
        read_type(app);
        EXPECT_TRUE(deck().empty());
        EXPECT_TRUE(ever_shown("Data for XY complete or Non-XY MUST be read from file"));
        EXPECT_EQ(app.task_read, "Task Read Captures Occasions=7");
        EXPECT_EQ(app.read_done, 0);
        EXPECT_EQ(app.XY_data, 0);
        read_undo(app);
    }
}

// The engine reads 2 to 18 occasions: anything else is asked again, with
// the low tone and a message, before it reaches the card or the dialogs
// that size themselves by it.
TEST_F(ReadCaptures, OccasionsOutsideWhatTheEngineReadsAreAskedAgain) {
    const std::vector<std::string> refused = {"99999999", "0", "1", "19", "1e1", "5.5", "-3", "123456789012"};
    for (const std::string& typed : refused) {
        line(typed);
        keys({'o', window::keys::home});
    }
    occasions("18");
    EXPECT_EQ(terminal.tones(), std::vector<window::TestTerminal::Tone>(refused.size(), {100, 50}));
    EXPECT_TRUE(ever_shown("Occasions must be a whole number from 2 to 18"));
    EXPECT_EQ(app.task_read, "Task Read Captures Occasions=18");
    EXPECT_EQ(app.number_occasions, 18);
    EXPECT_FALSE(ever_shown("Occasions 99999999 correct?"));
    line("2");
    keys({'y'});
    read_cap(app);  // Captures has no such bound
    EXPECT_EQ(terminal.tones().size(), refused.size());
}

// Histories and CSV come from a file without a format card; without a
// file they write nothing. Their word goes on the line even when an
// earlier input type of the deck was chosen.
TEST_F(ReadCaptures, HistoriesAndCsvFilesNeedNoFormat) {
    write_file(path("grid.hist"), "11010 2;\n");
    write_file(path("grid.csv"), "id,o1,o2,o3,o4,o5\na1,1,1,0,1,0\n");
    struct Case {
        int hot;
        std::string file, word;
        std::vector<int> after;
    };
    // A CSV file is asked for its columns of covariates: none here.
    const Case cases[] = {{'h', "grid.hist", "Histories", {}}, {'s', "grid.csv", "CSV", {'n'}}};
    Cards written;
    for (const auto& c : cases) {
        occasions("5");
        keys({c.hot});
        line("y");
        line(c.file);
        for (int key : c.after) keys({key});
        keys({esc});
        read_type(app);
        written.push_back("Task Read Captures Occasions=5 " + c.word + " FILE='" + c.file + "'");
        EXPECT_EQ(deck(), written) << c.word;
        EXPECT_TRUE(system.runs.empty());  // no look at the file for its format
        EXPECT_EQ(app.skip_input, 1);
        EXPECT_EQ(app.XY_data, 0);
        read_undo(app);
    }
    for (const auto& c : cases) {
        occasions("5");
        keys({c.hot});
        line("n");
        keys({'o', esc});
        read_type(app);
        EXPECT_EQ(deck(), written) << c.word;
        EXPECT_TRUE(ever_shown("Histories or CSV data MUST be read from file"));
        EXPECT_EQ(app.task_read, "Task Read Captures Occasions=5");
        read_undo(app);
    }
}

// The columns of covariates of a CSV file go on the card as typed, for the
// likelihood models; a list the card cannot carry is refused and typed
// again, and an empty one names none.
TEST_F(ReadCaptures, CsvCovariatesGoOnTheCard) {
    write_file(path("grid.csv"), "id,o1,o2,o3,weight,male\na1,1,1,0,12.5,1\n");
    occasions("3");
    keys({'s'});
    line("y");
    line("grid.csv");
    keys({'y'});
    line("body weight");
    keys({'o'});
    line("weight,csv_flag");
    keys({'o'});
    line("weight,male");
    keys({esc});
    read_type(app);
    EXPECT_TRUE(ever_shown(COVARIATES_REFUSED));
    EXPECT_TRUE(ever_shown(std::string(NAME_KEYWORD_REFUSED) + "csv"));
    EXPECT_TRUE(ever_shown("Does the file have columns of covariates?"));
    EXPECT_EQ(deck(), Cards{"Task Read Captures Occasions=3 CSV FILE='grid.csv' Covariates=weight,male"});
    read_undo(app);
    occasions("3");
    keys({'s'});
    line("y");
    line("grid.csv");
    keys({'y', enter, esc});
    read_type(app);
    EXPECT_EQ(deck().back(), "Task Read Captures Occasions=3 CSV FILE='grid.csv'");
}

TEST(CovariateNames, WhatTheCovariatesFieldTakes) {
    struct Case {
        const char* text;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {"weight", std::nullopt},
        {"Weight,male,body_mass.2", std::nullopt},
        {"body weight", std::string(COVARIATES_REFUSED)},
        {"'weight'", std::string(COVARIATES_REFUSED)},
        {"weight;male", std::string(COVARIATES_REFUSED)},
        {"weight,,male", std::string(COVARIATE_EMPTY)},
        {",male", std::string(COVARIATE_EMPTY)},
        {"male,", std::string(COVARIATE_EMPTY)},
        {"Summary", std::string(NAME_KEYWORD_REFUSED) + "summary"},
        {"histories2", std::string(NAME_KEYWORD_REFUSED) + "histories"},
        {"debugged", std::string(NAME_KEYWORD_REFUSED) + "debug"},
        {"tasks", std::string(NAME_KEYWORD_REFUSED) + "task"},
    };
    for (const Case& c : cases) EXPECT_EQ(covariate_names_problem(c.text), c.problem) << c.text;
}

TEST_F(ReadCaptures, WithoutOccasionsTheOtherEntriesBeepAndRefuse) {
    keys({'o', 'o', 'o'});
    read_cap(app);
    read_sum(app);
    read_type(app);
    const std::vector<window::TestTerminal::Tone> beeps(3, {100, 50});
    EXPECT_EQ(terminal.tones(), beeps);
    EXPECT_TRUE(ever_shown("Must specify number of occasions first!"));
    EXPECT_EQ(windows.size(), 1u);
}

TEST_F(ReadCaptures, F1OnCapturesExplainsItAndEscLeavesTheLine) {
    occasions("7");
    keys({f1, 'o', esc});
    read_cap(app);
    EXPECT_TRUE(ever_shown("If reading data from file, specify number of occasions per line"));
    EXPECT_TRUE(ever_shown("Optional--specify number of occasions per line"));
    EXPECT_EQ(app.task_read, "Task Read Captures Occasions=7");
    EXPECT_NE(app.read_window, nullptr);  // Esc closes only the dialog
}

TEST_F(ReadCaptures, EscOnOccasionsClosesTheTaskWindowAndUndoForgetsTheLine) {
    keys({esc});
    read_occ(app);
    EXPECT_EQ(app.read_window, nullptr);
    EXPECT_EQ(app.read_occ_flag, 0);
    occasions("7");
    EXPECT_EQ(cols(21, 7, 36), "Task Read Captures Occasions=7");
    read_undo(app);
    EXPECT_TRUE(app.task_read.empty());
    EXPECT_EQ(app.read_occ_flag, 0);
    EXPECT_EQ(app.read_window, nullptr);
    EXPECT_EQ(row(21), "│" + std::string(78, ' ') + "│");
}

}  // namespace
}  // namespace ortolan::app::testing
