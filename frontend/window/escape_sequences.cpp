/*
 * Turns the characters that follow an Esc into key codes. escape_sequence_incomplete tells a
 * reader whether to wait for more characters, and escape_sequence_key then looks the finished
 * sequence up in two tables, one by final letter and one by number. The two must agree on where a
 * sequence ends.
 */
#include "frontend/window/escape_sequences.h"

#include <array>
#include <cstdlib>
#include <string>

#include "frontend/window/keys.h"

namespace ortolan::window {

namespace {

struct Final {
    char ch;
    int key;
};

// "[" ... letter and "O" letter: the cursor keys, Home, End, F1 to F4.
constexpr std::array<Final, 11> LETTER_KEYS = {{
    {'A', keys::up},
    {'B', keys::down},
    {'C', keys::right},
    {'D', keys::left},
    {'H', keys::home},
    {'F', keys::end},
    {'Z', keys::shift_tab},
    {'P', keys::f1},
    {'Q', keys::f1 + 1},
    {'R', keys::f1 + 2},
    {'S', keys::f1 + 3},
}};

struct Numbered {
    int number;
    int key;
};

// "[" number "~": the editing keys (1 and 7 are Home, 4 and 8 End, as
// the VT220, screen, tmux and rxvt send them) and the function keys.
constexpr std::array<Numbered, 20> TILDE_KEYS = {{
    {1, keys::home},      {2, keys::insert},  {3, keys::del},     {4, keys::end},     {5, keys::page_up},
    {6, keys::page_down}, {7, keys::home},    {8, keys::end},     {11, keys::f1},     {12, keys::f1 + 1},
    {13, keys::f1 + 2},   {14, keys::f1 + 3}, {15, keys::f1 + 4}, {17, keys::f1 + 5}, {18, keys::f1 + 6},
    {19, keys::f1 + 7},   {20, keys::f1 + 8}, {21, keys::f1 + 9}, {23, keys::f11},    {24, keys::f12},
}};

int letter_key(char ch) {
    for (const Final& final : LETTER_KEYS)
        if (final.ch == ch) return final.key;
    return 0;
}

bool is_final(char ch) { return ch >= 0x40 && ch <= 0x7E; }

}  // namespace

int escape_sequence_key(std::string_view after_esc) {
    if (after_esc.size() == 2 && after_esc[0] == 'O') return letter_key(after_esc[1]);
    // At least two characters are needed from here on, or the length of the parameters below would
    // wrap around.
    if (after_esc.size() < 2 || after_esc[0] != '[') return 0;
    // The Linux console's F1 to F5: "[[" and A to E.
    if (after_esc.size() == 3 && after_esc[1] == '[')
        return after_esc[2] >= 'A' && after_esc[2] <= 'E' ? keys::f1 + (after_esc[2] - 'A') : 0;
    const char final = after_esc.back();
    const std::string_view parameters = after_esc.substr(1, after_esc.size() - 2);
    // Only digits and semicolons may stand between "[" and the final character; private forms such
    // as "[?1h" give 0.
    if (parameters.find_first_not_of("0123456789;") != std::string_view::npos) return 0;
    if (final != '~') return letter_key(final);
    // The key number ends at the first semicolon, so "[15;2~" is read as 15 and gives F5; "[~"
    // reads as 0, which matches no row.
    const int number = std::atoi(std::string(parameters.substr(0, parameters.find(';'))).c_str());
    for (const Numbered& numbered : TILDE_KEYS)
        if (numbered.number == number) return numbered.key;
    return 0;
}

bool escape_sequence_incomplete(std::string_view after_esc) {
    // True for a lone Esc as well, so this answer cannot tell the Esc key from the start of a
    // sequence.
    if (after_esc.empty()) return true;
    if (after_esc[0] == 'O') return after_esc.size() < 2;
    if (after_esc[0] != '[') return false;
    if (after_esc.size() == 1) return true;
    // This must precede the test below, because "[" itself lies in the final range and "[[" would
    // pass as complete.
    if (after_esc[1] == '[') return after_esc.size() < 3;
    return !is_final(after_esc.back());
}

}  // namespace ortolan::window
