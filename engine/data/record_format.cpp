/*
 * Turns the text of a Fortran-style record format into a flat list of edit items and back into a
 * canonical text. RecordFormat::parse runs a Parser, whose list, item and group call one another
 * down the nesting of parentheses and append to one shared item vector; a group becomes an Open
 * and a Close item that hold each other's index. The first failure is stored with its position and
 * travels back up as false. Groups that move no data are summed up as they close, and the last
 * outermost group is noted as the place where reversion starts.
 */
#include "engine/data/record_format.h"

#include <algorithm>
#include <string>

namespace ortolan {

namespace {

using Kind = FormatItem::Kind;

// Columns of a passive group are summed with a ceiling, so that nested
// repeat counts cannot overflow; any position past a record's end reads
// blanks alike.
constexpr int64_t COLUMN_CEILING = int64_t{1} << 40;

int64_t addColumns(int64_t a, int64_t b) { return std::min(a + b, COLUMN_CEILING); }
// Dividing first avoids the overflow it tests for, and a is checked for 0 before the division.
// With a = 2^30, n = 1024 gives exactly 2^40, while n = 2000 returns the ceiling.
int64_t mulColumns(int64_t a, int64_t n) { return (a != 0 && n > COLUMN_CEILING / a) ? COLUMN_CEILING : a * n; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A character for a message: quoted when printable, else by its code.
std::string shown(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127) return std::string("'") + c + "'";
    return "character code " + std::to_string(u);
}

// Recursive-descent parser of a format text into edit items. Blanks are
// skipped between and inside tokens, but not inside literal texts, whose
// blanks are columns.
class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    bool run();
    std::vector<FormatItem>& items() { return items_; }
    size_t reversionStart() const { return lastTopGroup_; }
    const std::string& error() const { return error_; }

private:
    // Always returns false, so a caller can fail and return in one statement. The position at
    // counts from 0, the message from 1.
    bool fail(const std::string& what, size_t at) {
        error_ = what + " at character " + std::to_string(at + 1);
        return false;
    }
    void skipBlanks() {
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    }
    bool atEnd() {
        skipBlanks();
        return i_ >= s_.size();
    }
    // The next non-blank character in lower case, '\0' at the end.
    char peek() {
        // Leaves i_ on the character it returns, so callers can use s_[i_] and i_ for it directly;
        // the character is consumed only by a later ++i_.
        skipBlanks();
        return i_ < s_.size() ? lower(s_[i_]) : '\0';
    }
    // An unsigned number, blanks between its digits ignored; saturates above
    // MAX_FORMAT_COUNT. False when no digit follows.
    bool number(int64_t& value);
    bool bounded(int64_t value, int64_t lowest, const char* what, size_t at);

    bool list(int32_t depth);
    bool item(int32_t depth, Kind& kind);
    bool data(char letter, int32_t repeat);
    bool group(int32_t depth, int32_t repeat, size_t at);
    bool hollerith(int64_t count, size_t at);
    bool quoted(size_t at);
    void summarise(size_t open);

    std::string_view s_;
    size_t i_ = 0;
    std::vector<FormatItem> items_;
    // Stays 0 when there is no inner group, which puts the start of reversion at the first item.
    size_t lastTopGroup_ = 0;
    std::string error_;
};

bool Parser::number(int64_t& value) {
    // Without a digit value is left alone, which is how item keeps its default count of 1.
    if (!isDigit(peek())) return false;
    value = 0;
    while (isDigit(peek())) {
        // Holding the value at one above the limit prevents overflow on long digit strings and
        // still lets bounded refuse it. "1 2" reads as 12.
        value = std::min<int64_t>(value * 10 + (s_[i_] - '0'), MAX_FORMAT_COUNT + 1);
        ++i_;
    }
    return true;
}

bool Parser::bounded(int64_t value, int64_t lowest, const char* what, size_t at) {
    if (value < lowest) return fail(std::string(what) + " must be at least " + std::to_string(lowest), at);
    if (value > MAX_FORMAT_COUNT) return fail(std::string(what) + " above " + std::to_string(MAX_FORMAT_COUNT), at);
    return true;
}

bool Parser::run() {
    if (atEnd()) return fail("the format is empty", 0);
    if (peek() != '(') return fail("the format must begin with '(', not " + shown(s_[i_]), i_);
    ++i_;
    if (!list(0)) return false;
    const size_t close = i_ - 1;
    if (!atEnd()) return fail("text after the closing parenthesis", i_);
    if (std::none_of(items_.begin(), items_.end(), [](const FormatItem& x) { return x.isData(); }))
        return fail("no data edit descriptor (A, F, E, D or G) in the format", close);
    return true;
}

// The items of a parenthesised list, up to and including its ')'. A comma
// separates items; it may be left out before and after '/' and ':' and
// after P.
bool Parser::list(int32_t depth) {
    bool any = false;
    bool afterComma = false;
    bool commaOptional = true;  // at the start of the list no comma is needed
    for (;;) {
        if (atEnd()) return fail("')' missing", s_.size());
        const char c = peek();
        if (c == ')') {
            if (!any) return fail("empty parentheses", i_);
            if (afterComma) return fail("edit descriptor expected after ','", i_);
            ++i_;
            return true;
        }
        if (c == ',') {
            if (!any || afterComma) return fail("unexpected ','", i_);
            ++i_;
            afterComma = true;
            continue;
        }
        // A repeated slash starts with a digit and so still needs its comma: "(X/A3)" is accepted,
        // but "(X2/A3)" fails with "',' expected".
        if (!afterComma && !commaOptional && c != '/' && c != ':') {
            const bool startsItem =
                (c >= 'a' && c <= 'z') || isDigit(c) || c == '(' || c == '+' || c == '-' || c == '\'' || c == '"';
            return fail(startsItem ? "',' expected" : "unexpected " + shown(s_[i_]), i_);
        }
        Kind kind = Kind::Skip;
        if (!item(depth, kind)) return false;
        any = true;
        afterComma = false;
        // Lets "2PF8.3" and "/A3" stand without a comma; after any other kind the next item needs
        // one unless it is '/' or ':'.
        commaOptional = kind == Kind::Slash || kind == Kind::Colon || kind == Kind::Scale;
    }
}

// One item: a descriptor with its count or repeat count, a literal text, a
// scale factor or a group.
bool Parser::item(int32_t depth, Kind& kind) {
    const size_t at = i_;
    const char c = peek();
    if (c == '\'' || c == '"') {
        kind = Kind::Skip;
        return quoted(at);
    }
    // A sign is accepted only in front of a scale factor: "-2P" is stored as a Scale item whose
    // width is -2.
    if (c == '+' || c == '-') {
        ++i_;
        int64_t k = 0;
        if (!number(k)) return fail("number expected after the sign", i_);
        if (peek() != 'p') return fail("a signed number must be a scale factor followed by P", at);
        if (!bounded(k, 0, "scale factor", at)) return false;
        ++i_;
        kind = Kind::Scale;
        items_.push_back({.kind = Kind::Scale, .width = static_cast<int32_t>(c == '-' ? -k : k)});
        return true;
    }
    // The default of 1 serves X, the slash and the repeat counts, where the number may be left
    // out; P and H insist on a written one.
    int64_t n = 1;
    const bool counted = number(n);
    const char letter = peek();  // also moves past blanks
    const size_t letterAt = i_;
    switch (letter) {
        case 'p':
            if (!counted) return fail("scale factor expected before P", letterAt);
            if (!bounded(n, 0, "scale factor", at)) return false;
            ++i_;
            kind = Kind::Scale;
            items_.push_back({.kind = Kind::Scale, .width = static_cast<int32_t>(n)});
            return true;
        case 'x':
            if (!bounded(n, 1, "column count of X", at)) return false;
            ++i_;
            kind = Kind::Skip;
            items_.push_back({.kind = Kind::Skip, .width = static_cast<int32_t>(n)});
            return true;
        case 'h':
            if (!counted) return fail("character count expected before H", letterAt);
            if (!bounded(n, 1, "character count of H", at)) return false;
            kind = Kind::Skip;
            return hollerith(n, letterAt);
        case '/':
            if (!bounded(n, 1, "repeat count", at)) return false;
            ++i_;
            kind = Kind::Slash;
            items_.push_back({.kind = Kind::Slash, .repeat = static_cast<int32_t>(n)});
            return true;
        case ':':
            if (counted) return fail("a repeat count cannot precede ':'", at);
            ++i_;
            kind = Kind::Colon;
            items_.push_back({.kind = Kind::Colon});
            return true;
        case '(':
            if (!bounded(n, 1, "repeat count", at)) return false;
            kind = Kind::Open;
            return group(depth, static_cast<int32_t>(n), letterAt);
        case 'a':
        case 'f':
        case 'e':
        case 'd':
        case 'g':
            if (!bounded(n, 1, "repeat count", at)) return false;
            // Stands for all five data descriptors: list only asks whether a comma may be left
            // out, and data sets the stored kind.
            kind = Kind::A;
            return data(letter, static_cast<int32_t>(n));
        case '\'':
        case '"': return fail("a repeat count cannot precede a quoted text", at);
        default:
            if (letter >= 'a' && letter <= 'z') return fail("unknown edit descriptor " + shown(s_[letterAt]), letterAt);
            if (counted) return fail("edit descriptor expected after the repeat count", letterAt);
            return fail("unexpected " + shown(s_[letterAt]), letterAt);
    }
}

// Aw or A; Fw.d, Ew.d, Dw.d, Gw.d; Ew.dEe and Gw.dEe.
bool Parser::data(char letter, int32_t repeat) {
    ++i_;
    FormatItem x{.repeat = repeat};
    const std::string name(1, static_cast<char>(letter - 'a' + 'A'));
    int64_t w = 0;
    const size_t widthAt = i_;
    const bool hasWidth = number(w);
    if (letter == 'a') {
        x.kind = Kind::A;
        if (hasWidth) {
            if (!bounded(w, 1, "width", widthAt)) return false;
            x.width = static_cast<int32_t>(w);
        }
        items_.push_back(x);
        return true;
    }
    x.kind = letter == 'f' ? Kind::F : letter == 'e' ? Kind::E : letter == 'd' ? Kind::D : Kind::G;
    if (!hasWidth) return fail("width expected after " + name, i_);
    if (!bounded(w, 1, "width", widthAt)) return false;
    x.width = static_cast<int32_t>(w);
    // The decimal count is required even when zero, so "F5" is refused and "F5.0" accepted.
    if (peek() != '.') return fail("'.' and decimal count expected after " + name + std::to_string(w), i_);
    ++i_;
    int64_t d = 0;
    const size_t decimalsAt = i_;
    if (!number(d)) return fail("decimal count expected after '.'", i_);
    if (!bounded(d, 0, "decimal count", decimalsAt)) return false;
    x.decimals = static_cast<int32_t>(d);
    // After D an E is not consumed here; list then meets it without a comma, so "D12.4E3" is
    // refused.
    if ((x.kind == Kind::E || x.kind == Kind::G) && peek() == 'e') {
        ++i_;
        int64_t e = 0;
        const size_t exponentAt = i_;
        if (!number(e)) return fail("exponent width expected after E", i_);
        if (!bounded(e, 0, "exponent width", exponentAt)) return false;
        x.exponentWidth = static_cast<int32_t>(e);
    }
    items_.push_back(x);
    return true;
}

// A parenthesised group; at the outermost level the last one is where
// reversion starts.
bool Parser::group(int32_t depth, int32_t repeat, size_t at) {
    if (depth + 1 > MAX_FORMAT_NESTING)
        return fail("groups nested more than " + std::to_string(MAX_FORMAT_NESTING) + " deep", at);
    ++i_;
    // An index is kept, not a reference, because list appends to items_ and may move its elements.
    const size_t open = items_.size();
    items_.push_back({.kind = Kind::Open, .repeat = repeat});
    if (!list(depth + 1)) return false;
    const size_t close = items_.size();
    // In "(A1,2(X,F2.0))" the Open is item 1 and the Close item 4; each partner field gives the
    // other's index, and the repeat of 2 stands on the Open alone.
    items_.push_back({.kind = Kind::Close, .partner = static_cast<int32_t>(open)});
    items_[open].partner = static_cast<int32_t>(close);
    // Needs the partner just set and the inner groups already summarised, which holds because
    // their Close comes first.
    summarise(open);
    if (depth == 0) lastTopGroup_ = open;
    return true;
}

// nH followed by n characters, blanks included.
bool Parser::hollerith(int64_t count, size_t at) {
    // From here the text is taken raw, without peek, because blanks count as characters: "3HA B"
    // becomes one Skip of 3 columns.
    ++i_;  // the H
    if (s_.size() - i_ < static_cast<size_t>(count))
        return fail("H needs " + std::to_string(count) + " characters after it", at);
    i_ += static_cast<size_t>(count);
    items_.push_back({.kind = Kind::Skip, .width = static_cast<int32_t>(count)});
    return true;
}

// '...' or "..."; a doubled quote stands for one character.
bool Parser::quoted(size_t at) {
    const char quote = s_[i_++];
    int64_t length = 0;
    for (;;) {
        if (i_ >= s_.size()) return fail("quoted text not closed", at);
        if (s_[i_] == quote) {
            if (i_ + 1 < s_.size() && s_[i_ + 1] == quote) {
                // Both quotes are passed and one column counted, so 'it''s' gives a length of 4.
                i_ += 2;
                ++length;
                continue;
            }
            ++i_;
            break;
        }
        ++i_;
        ++length;
    }
    if (!bounded(length, 0, "length of quoted text", at)) return false;
    items_.push_back({.kind = Kind::Skip, .width = static_cast<int32_t>(length)});
    return true;
}

// Marks a group without data descriptors or slashes as passive and records
// what one pass of it does.
void Parser::summarise(size_t open) {
    FormatItem& g = items_[open];
    // Assumed passive until an item disproves it; the other passive fields may then be half
    // filled, so they mean something only while passive is true.
    g.passive = true;
    for (size_t j = open + 1; j < static_cast<size_t>(g.partner); ++j) {
        const FormatItem& x = items_[j];
        if (x.isData() || x.kind == Kind::Slash) {
            g.passive = false;
            return;
        }
        switch (x.kind) {
            case Kind::Skip: g.passiveColumns = addColumns(g.passiveColumns, x.width); break;
            case Kind::Colon: g.passiveColon = true; break;
            case Kind::Scale:
                g.passiveSetsScale = true;
                // A later P overrides an earlier one, so the group keeps the last scale it sets.
                g.passiveScale = x.width;
                break;
            case Kind::Open:
                if (!x.passive) {
                    g.passive = false;
                    return;
                }
                // One pass of the outer group holds every pass of the inner one: in "3(2X,2(X))"
                // the outer total is 2 + 1 * 2 = 4, and its own repeat of 3 is not multiplied in.
                g.passiveColumns = addColumns(g.passiveColumns, mulColumns(x.passiveColumns, x.repeat));
                g.passiveColon = g.passiveColon || x.passiveColon;
                if (x.passiveSetsScale) {
                    g.passiveSetsScale = true;
                    g.passiveScale = x.passiveScale;
                }
                // Jumps to the inner Close, whose contents are already in the inner totals; the
                // loop then steps past it.
                j = static_cast<size_t>(x.partner);
                break;
            default: break;
        }
    }
}

}  // namespace

std::optional<RecordFormat> RecordFormat::parse(std::string_view text, std::string& error) {
    Parser p(text);
    if (!p.run()) {
        error = p.error();
        return std::nullopt;
    }
    RecordFormat f;
    f.text_ = std::string(text);
    f.items_ = std::move(p.items());
    f.reversionStart_ = p.reversionStart();
    // False for "(F2.0,(2X))": the last outermost group starts at item 1 and no data descriptor
    // follows it.
    f.reversionHasData_ = std::any_of(f.items_.begin() + static_cast<std::ptrdiff_t>(f.reversionStart_), f.items_.end(),
                                      [](const FormatItem& x) { return x.isData(); });
    error.clear();
    return f;
}

std::string describeItem(const FormatItem& x) {
    switch (x.kind) {
        case Kind::A: return x.width > 0 ? "A" + std::to_string(x.width) : "A";
        case Kind::F:
        case Kind::E:
        case Kind::D:
        case Kind::G: {
            // Uses the numeric value of the kind as an index, so A, F, E, D and G must stay the
            // first five kinds in this order.
            const char letter = "AFEDG"[static_cast<int>(x.kind)];
            std::string s = letter + std::to_string(x.width) + "." + std::to_string(x.decimals);
            if (x.exponentWidth > 0) s += "E" + std::to_string(x.exponentWidth);
            return s;
        }
        // Literal texts and H items were stored as skips, so 'abc' comes back as 3X.
        case Kind::Skip: return x.width > 0 ? std::to_string(x.width) + "X" : "''";
        case Kind::Scale: return std::to_string(x.width) + "P";
        case Kind::Slash: return "/";
        case Kind::Colon: return ":";
        case Kind::Open: return "(";
        case Kind::Close: return ")";
    }
    return "";
}

// Rebuilds the format from the items in upper case, without blanks and with its commas written
// out: "(a3, 2(x,f2.0))" gives "(A3,2(1X,F2.0))".
std::string RecordFormat::normalForm() const {
    std::string s = "(";
    bool first = true;
    for (const FormatItem& x : items_) {
        if (x.kind == Kind::Close) {
            s += ')';
            first = false;
            continue;
        }
        if (!first) s += ',';
        if ((x.isData() || x.kind == Kind::Slash || x.kind == Kind::Open) && x.repeat > 1)
            s += std::to_string(x.repeat);
        s += describeItem(x);
        first = x.kind == Kind::Open;
    }
    return s + ")";
}

}  // namespace ortolan
