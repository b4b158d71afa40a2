/*
 * Feeds the code under test from a queue of keys and copies the whole screen at each request for
 * one, before the queue is looked at, so that the copies line up with the requests. The free
 * functions turn a screen into lines of UTF-8 glyphs or of attribute letters, and build expected
 * text in the same layout.
 */
#include "frontend/window/test_backend.h"

#include "frontend/window/cp437.h"

namespace ortolan::window {

// Only a reference to the screen is kept, so the screen must outlive this object.
TestTerminal::TestTerminal(const Screen& screen, std::vector<int> keys)
    : screen_(screen), keys_(keys.begin(), keys.end()) {}

void TestTerminal::add_keys(std::initializer_list<int> keys) { keys_.insert(keys_.end(), keys); }

void TestTerminal::type(std::string_view text) {
    // Without the cast a byte such as 0x82 would become the key -126 where char is signed.
    for (char ch : text) keys_.push_back(static_cast<unsigned char>(ch));
}

int TestTerminal::waitkey() {
    // Recorded before the script is checked, so the screen at the failing request is kept too: two
    // keys and three calls leave three snapshots.
    snapshots_.push_back(screen_);
    if (keys_.empty()) throw ScriptExhausted();
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

int TestTerminal::poll_key() {
    snapshots_.push_back(screen_);
    if (keys_.empty()) return 0;
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

std::vector<std::string> TestTerminal::screens() const {
    std::vector<std::string> texts;
    for (const Screen& snapshot : snapshots_) texts.push_back(screen_text(snapshot));
    return texts;
}

void TestTerminal::tone(int frequency_hz, int duration_ms) { tones_.push_back(Tone{frequency_hz, duration_ms}); }

std::string row_text(const Screen& screen, int row) {
    std::string text;
    for (int col = 1; col <= SCREEN_COLS; ++col) append_utf8(cp437_to_unicode(screen.cell(row, col).ch), text);
    return text;
}

std::string screen_text(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= SCREEN_ROWS; ++row) text += row_text(screen, row) + '\n';
    return text;
}

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx): the two bytes C3 A9 make one
// glyph.
std::size_t glyph_count(std::string_view utf8) {
    std::size_t count = 0;
    for (char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++count;
    return count;
}

std::string padded_screen(std::initializer_list<std::string_view> lines, char fill) {
    std::string text;
    int row = 0;
    for (std::string_view line : lines) {
        text += line;
        const std::size_t glyphs = glyph_count(line);
        // The test keeps the unsigned subtraction from wrapping; a line of more than 80 glyphs is
        // left at its length.
        if (glyphs < SCREEN_COLS) text.append(SCREEN_COLS - glyphs, fill);
        text += '\n';
        ++row;
    }
    // Goes on from the rows already given: three lines leave 22 to fill.
    for (; row < SCREEN_ROWS; ++row) text += std::string(SCREEN_COLS, fill) + '\n';
    return text;
}

std::string attribute_map(const Screen& screen, const std::map<std::uint8_t, char>& legend) {
    std::string text;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int col = 1; col <= SCREEN_COLS; ++col) {
            const auto found = legend.find(screen.cell(row, col).attr);
            text += found == legend.end() ? '?' : found->second;
        }
        text += '\n';
    }
    return text;
}

}  // namespace ortolan::window
