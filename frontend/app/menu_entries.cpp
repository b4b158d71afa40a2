/*
 * Turns a table of plain function pointers into the window library's menu entries by wrapping each
 * pointer in a closure over the front end state.
 */
#include "frontend/app/menu_entries.h"

#include "frontend/window/popup.h"

namespace ortolan::app {

std::vector<window::MENU> make_menu(FrontEnd& app, std::span<const Entry> entries) {
    std::vector<window::MENU> menu;
    menu.reserve(entries.size());
    for (const Entry& entry : entries) {
        window::Action routine;
        window::Action help;
        // The closure holds app by reference, so the state must outlive the menu; a null pointer
        // leaves the action empty.
        if (entry.routine != nullptr) routine = [&app, r = entry.routine] { r(app); };
        if (entry.help != nullptr) help = [&app, h = entry.help] { h(app); };
        menu.push_back(window::MENU{std::string(entry.text), static_cast<std::int16_t>(entry.hot), routine, help});
    }
    return menu;
}

void run_popup(FrontEnd& app, std::span<const Entry> entries, int top, int centre) {
    const std::vector<window::MENU> menu = make_menu(app, entries);
    window::popup(app.console, menu, top, centre);
}

}  // namespace ortolan::app
