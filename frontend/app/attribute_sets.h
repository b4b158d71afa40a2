#pragma once

#include <cstdint>
#include <string_view>

namespace ortolan::app {

// The attributes of the front end's screen: the status line (row 25), the
// background, the dialog and task windows, the output window's frame and
// inside, the help windows, and the three menu attributes handed to the
// window library.
struct Attributes {
    std::uint16_t menu_att;
    std::uint16_t menu_hotkey;
    std::uint16_t menu_highlight;
    std::uint16_t gen_att;
    std::uint16_t status_att;
    std::uint16_t win_att;
    std::uint16_t bor_att;
    std::uint16_t out_att;
    std::uint16_t help_att;
};

// Error windows, and the status line while the engine runs.
inline constexpr std::uint16_t ERROR_ATT = 206;

Attributes colour_attributes();

// The monochrome set. It leaves no value of its own for the output window,
// which would then be black on black: its frame is bright and its inside
// normal text, so that the cards written stay legible.
Attributes monochrome_attributes();

// Exactly one argument beginning with B or b asks for monochrome.
bool monochrome_requested(int argc, const char* const* argv);

}  // namespace ortolan::app
