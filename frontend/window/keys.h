#pragma once

namespace ortolan::window {

// Key codes as the keyboard reports them: a key with a character gives its
// character code, a key without one gives 256 plus its scan code. (The names
// live in a namespace of their own: curses defines KEY_ macros.)
namespace keys {
inline constexpr int ctrl_c = 3;
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int esc = 27;
inline constexpr int shift_tab = 256 + 15;
inline constexpr int f1 = 256 + 59;  // F1..F10 are 315..324
inline constexpr int f10 = 256 + 68;
inline constexpr int f11 = 256 + 133;
inline constexpr int f12 = 256 + 134;
inline constexpr int home = 256 + 71;
inline constexpr int up = 256 + 72;
inline constexpr int page_up = 256 + 73;
inline constexpr int left = 256 + 75;
inline constexpr int right = 256 + 77;
inline constexpr int end = 256 + 79;
inline constexpr int down = 256 + 80;
inline constexpr int page_down = 256 + 81;
inline constexpr int insert = 256 + 82;
inline constexpr int del = 256 + 83;
}  // namespace keys

// Alt+letter gives 256 plus the scan code of the letter's key; the scan
// codes follow the three rows of the keyboard.
inline constexpr char ALT_ROW_1[] = "QWERTYUIOP";  // 272..281
inline constexpr char ALT_ROW_2[] = "ASDFGHJKL";   // 286..294
inline constexpr char ALT_ROW_3[] = "ZXCVBNM";     // 300..306
inline constexpr int ALT_ROW_1_FIRST = 256 + 16;
inline constexpr int ALT_ROW_2_FIRST = 256 + 30;
inline constexpr int ALT_ROW_3_FIRST = 256 + 44;

namespace detail {

constexpr int row_letter(const char* row, int size, int first, int key) {
    return key >= first && key < first + size ? row[key - first] : 0;
}

constexpr int row_key(const char* row, int size, int first, int letter) {
    for (int i = 0; i < size; ++i)
        if (row[i] == letter) return first + i;
    return 0;
}

}  // namespace detail

// The upper-case letter of an Alt+letter key, or 0 for any other key.
constexpr int alt_letter(int key) {
    if (int letter = detail::row_letter(ALT_ROW_1, 10, ALT_ROW_1_FIRST, key)) return letter;
    if (int letter = detail::row_letter(ALT_ROW_2, 9, ALT_ROW_2_FIRST, key)) return letter;
    return detail::row_letter(ALT_ROW_3, 7, ALT_ROW_3_FIRST, key);
}

// The Alt+letter key of a letter of either case, or 0 for a non-letter.
constexpr int alt_key(int letter) {
    if (letter >= 'a' && letter <= 'z') letter -= 'a' - 'A';
    if (int key = detail::row_key(ALT_ROW_1, 10, ALT_ROW_1_FIRST, letter)) return key;
    if (int key = detail::row_key(ALT_ROW_2, 9, ALT_ROW_2_FIRST, letter)) return key;
    return detail::row_key(ALT_ROW_3, 7, ALT_ROW_3_FIRST, letter);
}

static_assert(alt_key('i') == 279 && alt_letter(279) == 'I');
static_assert(alt_key('Q') == 272 && alt_key('P') == 281 && alt_key('A') == 286);
static_assert(alt_key('L') == 294 && alt_key('Z') == 300 && alt_key('M') == 306);
static_assert(keys::f1 == 315 && keys::home == 327 && keys::up == 328 && keys::left == 331);
static_assert(keys::right == 333 && keys::down == 336);

// Whether a key is a character that text fields, menus and dialogs take.
constexpr bool is_text_key(int key) { return key >= 32 && key <= 127; }

// Upper case of an ASCII letter; other keys are left alone.
constexpr int upper(int key) { return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key; }

}  // namespace ortolan::window
