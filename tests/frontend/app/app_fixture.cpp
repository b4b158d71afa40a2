#include "tests/frontend/app/app_fixture.h"

#include <cstdlib>
#include <sstream>

#include "frontend/app/help.h"
#include "frontend/window/cp437.h"

namespace ortolan::app::testing {

TempDir::TempDir() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string, which then holds the
    // real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "ortolan-app-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code error;
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::filesystem::remove_all(path_, error);
}

bool FakeSystem::run(const std::vector<Command>& commands, const std::filesystem::path& dir) {
    // Recorded before on_run is asked, so a run answered with false is in the list too.
    runs.push_back(commands);
    return on_run ? on_run(commands, dir) : true;
}

bool FakeSystem::run_collecting(const std::vector<Command>& commands, const std::filesystem::path& dir,
                                const ChildWatch& watch) {
    ++collected_runs;
    if (on_collect) {
        // Recorded here because this branch bypasses run(), which records the other case; either
        // way the run is listed once.
        runs.push_back(commands);
        return on_collect(watch);
    }
    return run(commands, dir);
}

std::string FakeSystem::environment(const char* name) {
    const auto found = env.find(name);
    return found == env.end() ? std::string() : found->second;
}

std::vector<std::string> file_lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string text; std::getline(in, text);) lines.push_back(text);
    return lines;
}

void write_file(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps line ends exactly as the test gives them.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string numbered_help_file() {
    std::string text;
    for (std::string_view code : HELP_CODES)
        text += "*" + std::string(code) + " topic\ntext of " + std::string(code) + "\n";
    return text;
}

AppTest::AppTest() {
    // The console is built before the front end that holds the colours, so they can only be copied
    // here.
    console.menu_att = app.att.menu_att;
    console.menu_hotkey = app.att.menu_hotkey;
    console.menu_highlight = app.att.menu_highlight;
    set_up(app);
}

std::vector<std::string> AppTest::deck() const { return file_lines(dir.path() / app.fname); }

std::string cells(const window::Screen& screen, int row, int c1, int c2) {
    std::string text;
    // A character beyond ASCII takes several bytes in UTF-8, so the text can be longer than c2 -
    // c1 + 1.
    for (int c = c1; c <= c2; ++c) window::append_utf8(window::cp437_to_unicode(screen.cell(row, c).ch), text);
    return text;
}

std::string AppTest::cols(int r, int c1, int c2) const { return cells(screen, r, c1, c2); }

bool AppTest::ever_shown(std::string_view text) const {
    for (const std::string& shot : terminal.screens())
        if (shot.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace ortolan::app::testing
