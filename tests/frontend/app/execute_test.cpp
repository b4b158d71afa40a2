// The Execute menu: running the engine on the deck, browsing the listing,
// the shell, leaving; and the programs each of them starts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/deck_writer.h"
#include "frontend/app/engine_run.h"
#include "frontend/app/execute_menu.h"
#include "frontend/app/programs.h"
#include "frontend/app/screen_parts.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

using window::keys::enter;
using Execute = AppTest;

TEST_F(Execute, TestsAloneDoNotRunTheEngine) {
    app.read_done = app.XY_data = app.select_flag = 1;
    keys({'o'});
    exec_exec(app);
    EXPECT_TRUE(system.runs.empty());
    EXPECT_TRUE(ever_shown("Specify READ POPN, POPN ESTIMATE, DENS ESTIMATE, MODELS, or SIMULATE"));
    EXPECT_EQ(app.fname, "ortolan1.inp");
}

// The engine gets the deck, closed and complete, and the listing name, and
// "verbose" for the glossary; a new deck follows, and Browse shows the
// listing of the run.
TEST_F(Execute, TheEngineRunsOnTheDeckAndANewDeckStarts) {
    write_card(app, "Title='Hares'");
    app.pop_flag = 1;
    app.read_window = open_task_window(app);  // a line still being built
    std::vector<std::string> deck_at_run;
    std::string status_at_run;
    int suspended_at_run = -1;
    system.on_run = [&](const std::vector<Command>&, const std::filesystem::path& folder) {
        deck_at_run = file_lines(folder / "ortolan1.inp");
        status_at_run = row(25);
        suspended_at_run = terminal.suspends() - terminal.resumes();
        return true;
    };
    keys({'y'});
    exec_exec(app);

    const std::vector<std::string> argv = {"ortolan", "i=ortolan1.inp", "l=ortolan1.out", "verbose", "--progress"};
    const std::string installed = (std::filesystem::path(INSTALLED_BIN_DIR) / "ortolan").lexically_normal().string();
    const std::vector<Command> expected = {Command{"/opt/ortolan/bin/ortolan", argv}, Command{installed, argv},
                                           Command{"ortolan", argv}};
    ASSERT_EQ(system.runs.size(), 1u);
    EXPECT_EQ(system.runs[0], expected);
    EXPECT_EQ(deck_at_run, std::vector<std::string>{"Title='Hares'"});
    EXPECT_EQ(status_at_run, std::string(8, ' ') + "Program ORTOLAN creating ortolan1.out, wait for menu to return" +
                                 std::string(10, ' '));
    EXPECT_EQ(suspended_at_run, 0);  // the engine needs no terminal
    EXPECT_EQ(system.collected_runs, 1);

    EXPECT_EQ(app.fname, "ortolan2.inp");
    EXPECT_EQ(app.file_in, "i=ortolan2.inp");
    EXPECT_EQ(app.pop_flag, 0);
    EXPECT_EQ(app.read_window, nullptr);
    EXPECT_EQ(row(25), "  ORTOLAN front-end, version 1.0. Press ALT+highlighted letter or F1 for help   ");
    EXPECT_EQ(screen.cell(25, 1).attr, app.att.status_att);
    EXPECT_EQ(cols(13, 20, 31), "ortolan2.inp");
    EXPECT_EQ(row(21), "│" + std::string(78, ' ') + "│");
    EXPECT_EQ(windows.size(), 1u);  // the new output window

    system.env["PAGER"] = "most -s";
    exec_scan_output(app);
    ASSERT_EQ(system.runs.size(), 2u);
    const std::vector<Command> viewers = {Command{"most", {"most", "-s", "ortolan1.out"}},
                                          Command{"less", {"less", "ortolan1.out"}},
                                          Command{"more", {"more", "ortolan1.out"}}};
    EXPECT_EQ(system.runs[1], viewers);
}

TEST_F(Execute, WithoutTheGlossaryTheEngineGetsTheFilesAndProgress) {
    app.sim_do_flag = 1;
    keys({'n'});
    exec_exec(app);
    ASSERT_EQ(system.runs.size(), 1u);
    // Looking at the last candidate is enough, as the arguments do not depend on which program
    // file is tried. Only "verbose" drops out; "--progress" stays.
    EXPECT_EQ(system.runs[0].back().argv,
              (std::vector<std::string>{"ortolan", "i=ortolan1.inp", "l=ortolan1.out", "--progress"}));
}

TEST_F(Execute, AnEngineThatCannotStartEndsTheFrontEnd) {
    app.est_popn_flag = 1;
    // False means that no candidate could be started, which is different from an engine that ran
    // and stopped early.
    system.on_run = [](const std::vector<Command>&, const std::filesystem::path&) { return false; };
    // The last key is the one the "press any key" message waits for before the front end ends.
    keys({'c', 'x'});
    // Caught by hand rather than with EXPECT_THROW because the exit status is checked too.
    try {
        exec_exec(app);
        FAIL() << "the front end went on";
    } catch (const ProgramExit& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(terminal.suspends(), 0);
    // Read from the last snapshot, which holds the screen as it was when the final key was asked
    // for. Here 38 characters get 20 blanks before and 22 after.
    EXPECT_EQ(window::row_text(terminal.snapshots().back(), 25),
              std::string(20, ' ') + "Unable to spawn process, press any key" + std::string(22, ' '));
}

// While the engine runs the screen stays, with the wait message on row
// 25 (a progress line updates it); what the engine writes on its console
// is collected and shown once the new deck is on the screen.
TEST_F(Execute, TheScreenStaysWhileTheEngineRunsAndItsLinesComeAfterwards) {
    app.pop_flag = 1;
    std::string status_at_start, status_after_progress;
    // Starts as true so that the false expected below can only come from asking the watch.
    bool interrupted = true;
    // Plays the child inside exec_exec, so row 25 can be read before and after the progress line
    // while the run is still going on.
    system.on_collect = [&](const ChildWatch& watch) {
        status_at_start = row(25);
        watch.line("progress simulate 3 50");
        status_after_progress = row(25);
        interrupted = watch.interrupt();
        for (int i = 1; i <= 20; ++i) watch.line("earlier line " + std::to_string(i));
        watch.line("Ortolan normal end.");
        // Queued only after the watch was asked about Ctrl+C, since that question drops the keys
        // already waiting and would take this one as well.
        terminal.add_keys({enter});  // OK, once the lines are shown
        return true;
    };
    keys({'n'});
    exec_exec(app);
    EXPECT_EQ(status_at_start, std::string(8, ' ') + "Program ORTOLAN creating ortolan1.out, wait for menu to return" +
                                   std::string(10, ' '));
    // The progress part brings the message to 78 characters, which leaves no left margin and two
    // blanks at the end.
    EXPECT_EQ(status_after_progress,
              "Program ORTOLAN creating ortolan1.out (simulate 3/50), wait for menu to return" + std::string(2, ' '));
    EXPECT_FALSE(interrupted);
    EXPECT_EQ(terminal.suspends(), 0);

    // The lines come over the new deck's screen, and go with OK.
    const window::Screen& shown = terminal.snapshots().back();
    const std::string text = window::screen_text(shown);
    EXPECT_EQ(cells(shown, 24, 1, 10), "└─────────");  // the new deck's output window, under the message
    EXPECT_NE(text.find("│ Ortolan normal end. │"), std::string::npos);
    EXPECT_NE(text.find("earlier line 10"), std::string::npos);  // the last twelve lines
    EXPECT_EQ(text.find("earlier line 9 "), std::string::npos);
    EXPECT_EQ(text.find("progress"), std::string::npos);
    EXPECT_EQ(row(25), "  ORTOLAN front-end, version 1.0. Press ALT+highlighted letter or F1 for help   ");
    // Row 12 lay under the message, so a blank row shows that the screen beneath was put back.
    EXPECT_EQ(row(12), std::string(80, ' '));
    EXPECT_EQ(windows.size(), 1u);
}

// Ctrl+C typed while the engine runs interrupts it (and only it); other
// keys typed meanwhile are dropped, not taken by the menus afterwards.
TEST_F(Execute, CtrlCWhileTheEngineRunsInterruptsIt) {
    app.pop_flag = 1;
    std::vector<bool> answers;
    system.on_collect = [&](const ChildWatch& watch) {
        answers.push_back(watch.interrupt());
        // Ctrl+C stands between two other keys, so it must be found behind the 'x', and the 't'
        // after it must not be left for the menus.
        terminal.add_keys({'x', window::keys::ctrl_c, 't'});
        answers.push_back(watch.interrupt());
        // A Ctrl+C is reported once: asking again without a new one gives false.
        answers.push_back(watch.interrupt());
        watch.line("Run stopped by signal 2 (SIGINT).");
        watch.line("Ortolan abort.");
        terminal.add_keys({enter});
        // True although the run was interrupted: the engine did start, so the front end shows its
        // lines and goes on instead of ending.
        return true;
    };
    keys({'n'});
    exec_exec(app);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(ever_shown("Run stopped by signal 2 (SIGINT)."));
    EXPECT_TRUE(ever_shown("Ortolan abort."));
    EXPECT_EQ(terminal.keys_left(), 0u);
}

TEST(EngineRun, ProgressLinesAndTheWaitMessage) {
    struct Case {
        std::string_view line;
        bool progress;
        std::string_view status;
    };
    const std::vector<Case> cases = {
        {"progress simulate 3 50", true,
         "Program ORTOLAN creating ortolan1.out (simulate 3/50), wait for menu to return"},
        {"progress mtb 12 400", true, "Program ORTOLAN creating ortolan1.out (mtb 12/400), wait for menu to return"},
        {"progress population-estimate 10000 20000", true,
         "ORTOLAN: population-estimate 10000/20000, wait for menu to return"},
        {"progress simulate 3", false, ""},
        {"progress simulate 3 50 more", false, ""},
        {"progress simulate three 50", false, ""},
        {"Ortolan normal end.", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        const std::optional<Progress> progress = progress_line(c.line);
        EXPECT_EQ(progress.has_value(), c.progress) << c.line;
        if (progress) {
            EXPECT_EQ(wait_status("ortolan1.out", progress), c.status) << c.line;
        }
    }
    EXPECT_EQ(wait_status("ortolan12.out", std::nullopt),
              "Program ORTOLAN creating ortolan12.out, wait for menu to return");
}

// Many lines: the last twelve are shown, each cut to the dialog's width,
// with what the screen cannot show replaced.
TEST_F(Execute, OnlyTheLastConsoleLinesAreShown) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 20; ++i) lines.push_back("line " + std::to_string(i));
    lines.push_back(std::string(100, 'w'));
    lines.push_back("tab\there");
    keys({enter});
    show_console_lines(app, lines);
    const std::string shown = window::screen_text(terminal.snapshots().back());
    EXPECT_EQ(shown.find("line 10 "), std::string::npos);
    EXPECT_NE(shown.find("line 11"), std::string::npos);
    // 74 characters are left of the 100, with a blank and a border on each side.
    EXPECT_NE(shown.find("│ " + std::string(74, 'w') + " │"), std::string::npos);
    EXPECT_NE(shown.find("tab?here"), std::string::npos);
    show_console_lines(app, {});
    // An empty list opens no dialog and asks for no key, so the one snapshot is from the call
    // before.
    EXPECT_EQ(terminal.snapshots().size(), 1u);
}

TEST_F(Execute, BrowseBeforeAnyRunSaysSo) {
    keys({'x'});
    exec_scan_output(app);
    EXPECT_TRUE(system.runs.empty());
    // The message is gone once its key is taken, so it is looked up in the snapshot, while the
    // last check reads the live screen to see the row restored.
    const window::Screen& s = terminal.snapshots()[0];
    EXPECT_EQ(cells(s, 6, 22, 65), "│Output not yet generated, press any key   │");
    EXPECT_EQ(s.cell(5, 22).attr, ERROR_ATT);
    EXPECT_EQ(s.cell(6, 30).attr, ERROR_ATT);
    EXPECT_EQ(row(6), std::string(80, ' '));
}

TEST_F(Execute, AViewerThatCannotStartIsReported) {
    // Stands for an earlier run; without a listing name Browse would stop at the "not yet
    // generated" message.
    app.fname_out_old = "ortolan1.out";
    system.on_run = [](const std::vector<Command>&, const std::filesystem::path&) { return false; };
    keys({'o'});
    exec_scan_output(app);
    EXPECT_TRUE(ever_shown("Could not find LIST.COM"));
    // The terminal is taken back even when no viewer started, as the error message needs the
    // screen and a key.
    EXPECT_EQ(terminal.resumes(), 1);
}

TEST_F(Execute, TheShellRunsInTheDecksFolderAndTheScreenComesBack) {
    write_card(app, "Title='Hares'");
    const std::string before = window::screen_text(screen);
    std::vector<std::filesystem::path> folders;
    system.on_run = [&](const std::vector<Command>&, const std::filesystem::path& folder) {
        folders.push_back(folder);
        return true;
    };
    exec_shell(app);
    // Two runs for one shell: the screen is cleared first, then the shell starts. Both happen
    // within a single suspend.
    ASSERT_EQ(system.runs.size(), 2u);
    EXPECT_EQ(system.runs[0], clear_commands());
    // The environment of the fake is empty here, so the fallback shell is used; SHELL is set
    // further down.
    EXPECT_EQ(system.runs[1], (std::vector<Command>{Command{"/bin/sh", {"/bin/sh"}}}));
    EXPECT_EQ(folders, (std::vector<std::filesystem::path>{dir.path(), dir.path()}));
    // Printed through the system and not drawn on the Screen, which is why the screen text can
    // come back unchanged.
    EXPECT_EQ(system.printed, "Type exit to return to 2ortolan\n");
    EXPECT_EQ(terminal.suspends(), 1);
    EXPECT_EQ(window::screen_text(screen), before);

    system.env["SHELL"] = "/usr/bin/zsh";
    exec_shell(app);
    EXPECT_EQ(system.runs.back(), (std::vector<Command>{Command{"/usr/bin/zsh", {"/usr/bin/zsh"}}}));
}

TEST_F(Execute, TerminateLeavesTheDeckAsItStands) {
    write_card(app, "Title='Hares'");
    EXPECT_THROW(exec_term(app), ProgramExit);
    EXPECT_FALSE(app.outfile.is_open());
    // The card can be read back because the stream was closed before the exception left exec_term.
    EXPECT_EQ(file_lines(path("ortolan1.inp")), std::vector<std::string>{"Title='Hares'"});
}

// The engine beside the front end (both built into one folder), then the
// installed one, then PATH; a folder named twice is tried once.
TEST(Programs, TheEngineIsLookedUpBesideTheFrontEndThenInstalledThenOnPath) {
    const std::vector<std::string> argv = {"ortolan", "i=a"};
    struct Case {
        std::filesystem::path program_dir, bin_dir;
        std::vector<std::string> files;
    };
    // The folders are compared after normalising, so "/usr/bin/" and "/usr/bin" count as one. An
    // empty folder is skipped, and the bare name, looked up on PATH, stays as the last resort.
    const std::vector<Case> cases = {
        {"/src/build/bin", "/usr/local/bin", {"/src/build/bin/ortolan", "/usr/local/bin/ortolan", "ortolan"}},
        {"/usr/bin", "/usr/bin", {"/usr/bin/ortolan", "ortolan"}},
        {"/usr/bin/", "/usr/bin", {"/usr/bin/ortolan", "ortolan"}},
        {"", "/usr/local/bin", {"/usr/local/bin/ortolan", "ortolan"}},
        {"", "", {"ortolan"}},
    };
    for (const Case& c : cases) {
        std::vector<Command> expected;
        for (const std::string& file : c.files) expected.push_back(Command{file, argv});
        EXPECT_EQ(engine_commands(c.program_dir, c.bin_dir, {"i=a"}), expected) << c.program_dir << " " << c.bin_dir;
    }
}

TEST(Programs, EachProgramIsLookedUpInItsOrder) {
    // A pager setting of blanks only counts as none, so the list starts with less.
    EXPECT_EQ(viewer_commands("  ", "x.out"),
              (std::vector<Command>{Command{"less", {"less", "x.out"}}, Command{"more", {"more", "x.out"}}}));
    EXPECT_EQ(shell_commands(""), (std::vector<Command>{Command{"/bin/sh", {"/bin/sh"}}}));
    // The second candidate is found from the parent of the program's folder: /opt/o/bin leads to
    // /opt/o/share/ortolan.
    EXPECT_EQ(help_file_candidates("/opt/o/bin"),
              (std::vector<std::filesystem::path>{"/opt/o/bin/help.txt", "/opt/o/share/ortolan/help.txt",
                                                  std::filesystem::path(INSTALLED_DATA_DIR) / "help.txt"}));
}

}  // namespace
}  // namespace ortolan::app::testing
