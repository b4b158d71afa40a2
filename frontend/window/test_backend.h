#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/window/screen.h"
#include "frontend/window/terminal.h"

namespace ortolan::window {

// Thrown by the test backend when the code under test asks for a key after
// the script has run out, so that a test ends instead of waiting for ever.
class ScriptExhausted : public std::runtime_error {
public:
    ScriptExhausted() : std::runtime_error("the key script has run out") {}
};

// The backend for tests: keys come from a script, and the screen is recorded
// each time a key is asked for (what the user would see then), so that a
// test can check every step of a dialogue afterwards.
class TestTerminal : public Terminal {
public:
    explicit TestTerminal(const Screen& screen, std::vector<int> keys = {});

    void add_keys(std::initializer_list<int> keys);
    // Appends the keys that typing text gives.
    void type(std::string_view text);

    int waitkey() override;
    // The next key of the script, as if typed while a child runs; 0 when
    // the script has run out.
    int poll_key() override;
    void flush() override { ++flushes_; }
    void tone(int frequency_hz, int duration_ms) override;
    void suspend() override { ++suspends_; }
    void resume() override { ++resumes_; }

    // The screen at each request for a key, in order.
    const std::vector<Screen>& snapshots() const { return snapshots_; }
    // The same as text (see screen_text).
    std::vector<std::string> screens() const;
    std::size_t keys_left() const { return keys_.size(); }
    struct Tone {
        int frequency_hz;
        int duration_ms;
        friend bool operator==(const Tone&, const Tone&) = default;
    };
    const std::vector<Tone>& tones() const { return tones_; }
    int flushes() const { return flushes_; }
    int suspends() const { return suspends_; }
    int resumes() const { return resumes_; }

private:
    const Screen& screen_;
    std::deque<int> keys_;
    std::vector<Screen> snapshots_;
    std::vector<Tone> tones_;
    int flushes_ = 0;
    int suspends_ = 0;
    int resumes_ = 0;
};

// The screen as text: 25 lines of 80 glyphs each (code page 437 shown in
// UTF-8), every line ended by a line feed.
std::string screen_text(const Screen& screen);

// One row of the screen as text, 80 glyphs.
std::string row_text(const Screen& screen, int row);

// An expected screen written by hand: each given line is padded with fill
// to 80 glyphs and missing lines up to 25 are all fill, so that it compares
// with screen_text (or, with the legend's character of the normal
// attribute as fill, with attribute_map).
std::string padded_screen(std::initializer_list<std::string_view> lines, char fill = ' ');

// The attributes of the screen as text, one character per cell after the
// legend (attribute to character); attributes not in the legend show as '?'.
std::string attribute_map(const Screen& screen, const std::map<std::uint8_t, char>& legend);

// The number of glyphs in a UTF-8 text.
std::size_t glyph_count(std::string_view utf8);

}  // namespace ortolan::window
