/*
 * Draws the screen pieces that the dialogs share: the message on row 25, framed windows, and text
 * cleared and redrawn inside a window. Status and alert use the same row, so the later one
 * replaces the earlier. Task lines go through show_in_window, which draws only while the console
 * still lists the window.
 */
#include "frontend/app/screen_parts.h"

#include "frontend/window/box.h"
#include "frontend/window/input_field.h"
#include "frontend/window/video.h"

namespace ortolan::app {

namespace {

constexpr int STATUS_ROW = 25;
constexpr int TASK_LINE_ROW = 21;

}  // namespace

void show_status(FrontEnd& app, std::string_view text) {
    window::fillscreen(app.console.screen, STATUS_ROW, 1, STATUS_ROW, window::SCREEN_COLS, ' ', app.att.status_att);
    window::printcenter(app.console.screen, STATUS_ROW, 40, text);
}

void show_alert(FrontEnd& app, std::string_view text) {
    window::fillscreen(app.console.screen, STATUS_ROW, 1, STATUS_ROW, window::SCREEN_COLS, ' ', ERROR_ATT);
    window::printcenter(app.console.screen, STATUS_ROW, 40, text);
}

WINDOW* open_dialog_window(FrontEnd& app, int r1, int c1, int r2, int c2) {
    return window::open_window(app.console, r1, c1, r2, c2, 1, app.att.win_att, 1, app.att.win_att);
}

void draw_field_box(FrontEnd& app, int r1, int c1, int r2, int c2) {
    window::drawbox(app.console.screen, r1, c1, r2, c2, 1, app.att.win_att);
}

WINDOW* open_task_window(FrontEnd& app) { return open_dialog_window(app, 20, 5, 22, 75); }

WINDOW* open_sim_task_window(FrontEnd& app) { return open_dialog_window(app, 20, 2, 22, 79); }

void show_task_line(FrontEnd& app, WINDOW* task_window, int col, std::string_view line) {
    show_in_window(app, task_window, TASK_LINE_ROW, col, line);
}

void show_in_window(FrontEnd& app, WINDOW* window, int row, int col, std::string_view text) {
    // The caller may hold a pointer to a window that has been closed, so the pointer is looked up
    // in the console's list before its columns are read.
    if (window == nullptr || !app.console.windows.contains(window)) return;
    window::fillscreen(app.console.screen, row, window->col1 + 1, row, window->col2 - 1, ' ', app.att.win_att);
    // Columns col to col2 - 1 are usable, so col must not lie beyond col2: in the task window,
    // column 7 with the frame at 75 leaves 68 characters.
    const auto room = static_cast<std::size_t>(window->col2 - col);
    const std::string_view shown = text.size() > room ? text.substr(text.size() - room) : text;
    window::printstring(app.console.screen, row, col, shown);
}

WINDOW* open_error_window(FrontEnd& app, int r1, int c1, int r2, int c2) {
    return window::open_window(app.console, r1, c1, r2, c2, 1, ERROR_ATT, 1, ERROR_ATT);
}

// The result replaces the pointer, so the destructor's later close() no longer passes the old
// window.
void ScopedWindow::close() { window_ = window::close_window(app_.console, window_); }

void show_field(FrontEnd& app, int row, int col, int width, const std::string& text) {
    // inputstring takes its text by reference, so it gets a copy and the caller's text stays as it
    // is.
    std::string shown = text;
    window::inputstring(app.console, 1, row, col, width, shown);
}

}  // namespace ortolan::app
