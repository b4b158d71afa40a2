#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/front_end.h"
#include "frontend/app/set_up.h"
#include "frontend/app/system.h"
#include "frontend/window/console.h"
#include "frontend/window/keys.h"
#include "frontend/window/screen.h"
#include "frontend/window/test_backend.h"
#include "frontend/window/window.h"

namespace ortolan::app::testing {

// A folder of its own for one test, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The system as a test sees it: every program started is recorded (and
// may be answered by a function), printed text is kept, memory, disk space
// and the environment are what the test says.
//
// A collected run is recorded among the runs as well; on_collect, when
// given, plays the child (it may hand lines to the watch and ask it about
// Ctrl+C), otherwise on_run answers for it.
class FakeSystem : public System {
public:
    bool run(const std::vector<Command>& commands, const std::filesystem::path& dir) override;
    bool run_collecting(const std::vector<Command>& commands, const std::filesystem::path& dir,
                        const ChildWatch& watch) override;
    void print(std::string_view text) override { printed += text; }
    std::uint64_t free_memory() override { return memory; }
    std::uint64_t free_disk(const std::filesystem::path&) override { return disk; }
    std::string environment(const char* name) override;
    std::filesystem::path program_dir() override { return program; }

    std::vector<std::vector<Command>> runs;
    std::function<bool(const std::vector<Command>&, const std::filesystem::path&)> on_run;
    std::function<bool(const ChildWatch&)> on_collect;
    int collected_runs = 0;
    std::string printed;
    std::uint64_t memory = 64u << 20;
    std::uint64_t disk = 123456789;
    std::map<std::string, std::string> env;
    std::filesystem::path program = "/opt/ortolan/bin";
};

// Reads a text file as lines.
std::vector<std::string> file_lines(const std::filesystem::path& path);

// The text of a row of a screen between two columns (1-based, inclusive).
std::string cells(const window::Screen& screen, int row, int c1, int c2);

// Writes a text file.
void write_file(const std::filesystem::path& path, const std::string& text);

// A help file of all the topics (HELP_CODES), each a line "*CODE topic"
// and one more line "text of CODE", so that a test can see which topic is
// shown.
std::string numbered_help_file();

// A fresh front end for every test, in a folder of its own, on the test
// backend: the colour attributes, the deck started (ortolan1.inp) and the
// output window open, as after the program's start.
class AppTest : public ::testing::Test {
protected:
    AppTest();

    // The cards written to the deck so far.
    std::vector<std::string> deck() const;
    std::filesystem::path path(const std::string& name) const { return dir.path() / name; }
    void keys(std::initializer_list<int> codes) { terminal.add_keys(codes); }
    void type(std::string_view text) { terminal.type(text); }
    // Types a text and presses Enter.
    void line(std::string_view text) {
        terminal.type(text);
        terminal.add_keys({window::keys::enter});
    }
    std::string row(int r) const { return window::row_text(screen, r); }
    // The text between two columns of a row (1-based, inclusive).
    std::string cols(int r, int c1, int c2) const;
    // The screens at every key asked, joined, for "was it ever shown" checks.
    bool ever_shown(std::string_view text) const;

    TempDir dir;
    window::Screen screen;
    window::TestTerminal terminal{screen};
    window::WindowStack windows;
    window::Console console{screen, terminal, windows};
    FakeSystem system;
    FrontEnd app{console, system, dir.path()};
};

}  // namespace ortolan::app::testing
