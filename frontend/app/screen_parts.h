#pragma once

#include <string>
#include <string_view>

#include "frontend/app/front_end.h"

namespace ortolan::app {

// Row 25 filled in the status attribute with text centred on it.
void show_status(FrontEnd& app, std::string_view text);

// Row 25 in the error attribute (206) with text centred on it.
void show_alert(FrontEnd& app, std::string_view text);

// A window with a single frame in the dialog attribute.
WINDOW* open_dialog_window(FrontEnd& app, int r1, int c1, int r2, int c2);

// A single box in the dialog attribute around an input field.
void draw_field_box(FrontEnd& app, int r1, int c1, int r2, int c2);

// The task windows: rows 20 to 22, where a task line is shown while it is
// built. The read, abundance and density windows span columns 5 to 75 and
// show the line from column 7; the simulation window spans 2 to 79 and
// shows it from column 3.
WINDOW* open_task_window(FrontEnd& app);
WINDOW* open_sim_task_window(FrontEnd& app);

// Shows a task line on row 21 of its task window from column col, if the
// window is open; a line too long for the window shows its newest part.
void show_task_line(FrontEnd& app, WINDOW* task_window, int col, std::string_view line);

// A text on one row of a window, cleared first; a text too long for the
// inside of the window shows its newest part.
void show_in_window(FrontEnd& app, WINDOW* window, int row, int col, std::string_view text);

// A framed window all in the error attribute (206), for a message.
WINDOW* open_error_window(FrontEnd& app, int r1, int c1, int r2, int c2);

// A dialog's own window, closed once: by close(), or when the dialog is
// left in any other way.
class ScopedWindow {
public:
    ScopedWindow(FrontEnd& app, WINDOW* window) : app_(app), window_(window) {}
    ~ScopedWindow() { close(); }
    ScopedWindow(const ScopedWindow&) = delete;
    ScopedWindow& operator=(const ScopedWindow&) = delete;

    void close();
    WINDOW* get() const { return window_; }

private:
    FrontEnd& app_;
    WINDOW* window_;
};

// A text field shown without editing (blank-padded to its width).
void show_field(FrontEnd& app, int row, int col, int width, const std::string& text);

}  // namespace ortolan::app
