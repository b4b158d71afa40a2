// The only file that knows curses.
#include "frontend/window/terminal_backend.h"

#include <curses.h>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/window/attributes.h"
#include "frontend/window/cp437.h"
#include "frontend/window/escape_sequences.h"
#include "frontend/window/fatal_error.h"
#include "frontend/window/keys.h"
#include "frontend/window/terminal_size.h"

namespace ortolan::window {

namespace {

// The PC's colour numbers 0..7 as curses numbers them.
constexpr std::array<short, 8> CURSES_COLOUR = {
    COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN, COLOR_RED, COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,
};

// How long to wait for the letter after an Esc before taking the Esc alone.
constexpr int ALT_WAIT_MS = 25;
// The longest escape sequence read after an Esc.
constexpr std::size_t MAX_SEQUENCE = 16;
// Blocking reads that fail this often in a row mean the terminal is gone.
constexpr int MAX_READ_ERRORS = 100;

struct KeyName {
    int curses;
    int code;
};

constexpr std::array<KeyName, 16> FUNCTION_KEYS = {{
    {KEY_UP, keys::up},
    {KEY_DOWN, keys::down},
    {KEY_LEFT, keys::left},
    {KEY_RIGHT, keys::right},
    {KEY_HOME, keys::home},
    {KEY_END, keys::end},
    {KEY_PPAGE, keys::page_up},
    {KEY_NPAGE, keys::page_down},
    {KEY_IC, keys::insert},
    {KEY_DC, keys::del},
    {KEY_BACKSPACE, keys::backspace},
    {KEY_ENTER, keys::enter},
    {KEY_BTAB, keys::shift_tab},
    {KEY_F(11), keys::f11},
    {KEY_F(12), keys::f12},
    {KEY_A1, keys::home},
}};

// The code of a key that curses names by something the keyboard has no
// code for, from the escape sequence the terminal description binds to it:
// terminal descriptions give the same sequences different names (xterm's
// has Shift+F1, \e[1;2P, as F13 and Ctrl+Home, \e[1;5H, as an extended key;
// the VT220's has \e[1~ as Find and \e[4~ as Select, which the PC keyboard
// sends for Home and End), so the key gets the code the sequence has when
// the description does not list it at all. 0 when no sequence bound to it
// has a code.
int bound_sequence_code(int key) {
    for (int i = 0;; ++i) {
        char* bound = keybound(key, i);  // allocated for the caller
        if (bound == nullptr) return 0;
        const std::string sequence(bound);
        std::free(bound);
        if (sequence.size() > 1 && sequence.front() == '\033')
            if (const int code = escape_sequence_key(std::string_view(sequence).substr(1))) return code;
    }
}

// The code of a curses function key, or 0 for one the keyboard has no code for.
int function_key_code(int key) {
    if (key >= KEY_F(1) && key <= KEY_F(10)) return keys::f1 + (key - KEY_F(1));
    for (const KeyName& name : FUNCTION_KEYS)
        if (name.curses == key) return name.code;
    return bound_sequence_code(key);
}

// The code of a typed character, or 0 for one that has none.
int character_code(wint_t ch) {
    if (ch == 127 || ch == 8) return keys::backspace;
    if (ch == '\n' || ch == '\r') return keys::enter;
    if (ch < 128) return static_cast<int>(ch);
    const int byte = unicode_to_cp437(static_cast<char32_t>(ch));
    return byte > 0 ? byte : 0;
}

}  // namespace

struct TerminalBackend::State {
    const Screen& screen;
    SCREEN* terminal = nullptr;
    bool monochrome = false;
    bool bright_colours = false;  // sixteen foreground colours, no bold needed
    bool active = true;
    bool redraw_all = true;
    std::array<Cell, SCREEN_ROWS * SCREEN_COLS> shown{};
    // Colour pairs are made when a combination is first drawn: most terminals
    // have fewer pairs than the 128 an attribute byte can ask for.
    std::array<short, 128> pairs{};
    short next_pair = 1;

    explicit State(const Screen& s) : screen(s) {}

    short pair_for(int fg, int bg) {
        const std::size_t index = static_cast<std::size_t>(bg * 16 + fg);
        if (pairs[index] != 0 || next_pair >= COLOR_PAIRS) return pairs[index];
        const short fore =
            static_cast<short>(CURSES_COLOUR[static_cast<std::size_t>(fg & 7)] + (bright_colours && (fg & 8) ? 8 : 0));
        init_pair(next_pair, fore, CURSES_COLOUR[static_cast<std::size_t>(bg)]);
        pairs[index] = next_pair++;
        return pairs[index];
    }

    void draw(int row, int col, Cell cell) {
        const TextStyle style = monochrome ? monochrome_style(cell.attr) : colour_style(cell.attr);
        attr_t attrs = A_NORMAL;
        short pair = 0;
        if (style.blink) attrs |= A_BLINK;
        if (monochrome) {
            if (style.bright) attrs |= A_BOLD;
            if (style.reverse) attrs |= A_REVERSE;
            if (style.underline) attrs |= A_UNDERLINE;
        } else {
            if (style.bright && !bright_colours) attrs |= A_BOLD;
            pair = pair_for(style.foreground, style.background);
        }
        // Text that must not show is drawn as a blank rather than trusting
        // every terminal to honour an invisible attribute.
        const wchar_t glyph[2] = {style.invisible ? L' ' : static_cast<wchar_t>(cp437_to_unicode(cell.ch)), L'\0'};
        cchar_t out;
        setcchar(&out, glyph, attrs, pair, nullptr);
        mvadd_wch(row - 1, col - 1, &out);
    }

    // The cursor shape: a block for a cursor that starts near the top of
    // the cell, the terminal's usual cursor otherwise.
    void place_cursor() {
        const Cursor& cursor = screen.cursor;
        const bool visible = (cursor.start & CURSOR_HIDDEN) == 0;
        curs_set(!visible ? 0 : cursor.start <= 2 ? 2 : 1);
        if (visible) move(cursor.row - 1, cursor.col - 1);
    }

    void flush() {
        if (!active) return;
        if (too_small(COLS, LINES)) {
            show_too_small();
            return;
        }
        for (int row = 1; row <= SCREEN_ROWS; ++row)
            for (int col = 1; col <= SCREEN_COLS; ++col) {
                const Cell cell = screen.cell(row, col);
                Cell& was = shown[static_cast<std::size_t>((row - 1) * SCREEN_COLS + col - 1)];
                if (!redraw_all && cell == was) continue;
                draw(row, col, cell);
                was = cell;
            }
        redraw_all = false;
        place_cursor();
        refresh();
    }

    // In place of the screen, while the terminal is too small for it; the
    // screen is drawn whole once the terminal is large enough again.
    void show_too_small() {
        erase();
        const std::vector<std::string> lines = too_small_message(COLS, LINES);
        for (std::size_t i = 0; i < lines.size(); ++i) mvaddstr(static_cast<int>(i), 0, lines[i].c_str());
        curs_set(0);
        refresh();
        redraw_all = true;
    }

    // An Esc followed at once by a letter is Alt+letter. An escape
    // sequence that curses did not decode (Esc [ ... or Esc O x: the
    // terminal description may not know what the terminal sends) is read
    // whole and decoded here; one the keyboard has no code for gives 0, so
    // that its characters do not arrive as typed text. A lone Esc, or one
    // followed by anything else, is Esc; what followed is kept for the
    // next read.
    int after_escape() {
        wint_t next = 0;
        const int got = read_soon(next);
        if (got == OK && (next == '[' || next == 'O')) {
            std::string sequence(1, static_cast<char>(next));
            while (escape_sequence_incomplete(sequence) && sequence.size() < MAX_SEQUENCE && read_soon(next) == OK &&
                   next < 128)
                sequence += static_cast<char>(next);
            if (sequence == "O") return alt_key('O');
            return escape_sequence_key(sequence);
        }
        if (got == OK && next < 128 && alt_key(static_cast<int>(next)) != 0) return alt_key(static_cast<int>(next));
        if (got == KEY_CODE_YES) {
            ungetch(static_cast<int>(next));
        } else if (got == OK) {
            unget_wch(static_cast<wchar_t>(next));
        }
        return keys::esc;
    }

    // The key code of what get_wch gave, or 0 for nothing the keyboard has
    // a code for (a resize redraws the screen and gives 0 too).
    int decode(int got, wint_t ch) {
        if (got == KEY_CODE_YES) {
            if (ch == KEY_RESIZE) {
                clear();
                redraw_all = true;
                flush();
                return 0;
            }
            return function_key_code(static_cast<int>(ch));
        }
        if (ch == 27) return after_escape();
        return character_code(ch);
    }

    // A character that arrives within the short wait, if any.
    static int read_soon(wint_t& ch) {
        timeout(ALT_WAIT_MS);
        const int got = get_wch(&ch);
        timeout(-1);
        return got;
    }
};

TerminalBackend::TerminalBackend(const Screen& screen, bool monochrome) : state_(std::make_unique<State>(screen)) {
    std::setlocale(LC_ALL, "");
    state_->terminal = newterm(nullptr, stdout, stdin);
    if (state_->terminal == nullptr) throw FatalError("Cannot use this terminal", 1);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(ALT_WAIT_MS);
    state_->monochrome = monochrome || !has_colors();
    if (!state_->monochrome) {
        start_color();
        state_->bright_colours = COLORS >= 16;
    }
    state_->flush();
}

TerminalBackend::~TerminalBackend() {
    if (state_->active) endwin();
    delscreen(state_->terminal);
}

int TerminalBackend::waitkey() {
    flush();
    int errors = 0;
    for (;;) {
        wint_t ch = 0;
        const int got = get_wch(&ch);
        if (got == ERR) {
            if (errno != EINTR && ++errors >= MAX_READ_ERRORS) throw FatalError("The terminal has gone away", 1);
            continue;
        }
        errors = 0;
        const int code = state_->decode(got, ch);
        // While the screen does not fit, keys wait for the terminal to grow;
        // Ctrl+C leaves.
        if (too_small(COLS, LINES)) {
            if (code == keys::ctrl_c) throw FatalError(NEEDED_SIZE, 1);
            continue;
        }
        if (code != 0) return code;
    }
}

int TerminalBackend::poll_key() {
    flush();
    for (;;) {
        wint_t ch = 0;
        timeout(0);
        const int got = get_wch(&ch);
        timeout(-1);
        if (got == ERR) return 0;
        if (const int code = state_->decode(got, ch)) return code;
    }
}

void TerminalBackend::flush() { state_->flush(); }

void TerminalBackend::tone(int, int) { beep(); }

void TerminalBackend::suspend() {
    if (!state_->active) return;
    state_->flush();
    def_prog_mode();
    endwin();
    state_->active = false;
}

void TerminalBackend::resume() {
    if (state_->active) return;
    reset_prog_mode();
    state_->active = true;
    clearok(curscr, TRUE);
    state_->redraw_all = true;
    state_->flush();
}

bool TerminalBackend::monochrome() const { return state_->monochrome; }

}  // namespace ortolan::window
