#pragma once

#include <array>
#include <span>
#include <vector>

#include "frontend/app/front_end.h"
#include "frontend/app/menu_entries.h"
#include "frontend/window/menu.h"

namespace ortolan::app {

// The tables of the menu bar, one per heading.
extern const std::span<const Entry> TITLE_MENU;
extern const std::span<const Entry> READ_MENU;
extern const std::span<const Entry> TESTING_MENU;
extern const std::span<const Entry> ESTIMATION_MENU;
extern const std::span<const Entry> SIMULATION_MENU;
extern const std::span<const Entry> EXECUTE_MENU;

// The menu bar of six headings and their menus, bound to one state.
class MenuTree {
public:
    explicit MenuTree(FrontEnd& app);
    MenuTree(const MenuTree&) = delete;
    MenuTree& operator=(const MenuTree&) = delete;

    std::span<const window::MENU_HEAD> heads() const { return heads_; }

private:
    std::array<std::vector<window::MENU>, 6> menus_;
    std::vector<window::MENU_HEAD> heads_;
};

}  // namespace ortolan::app
