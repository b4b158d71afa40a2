#include "engine/core/cp437.h"

#include <string>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// Expected texts are written as UTF-8 literals: what a reader of the listing
// sees. Bytes of the PC character set are given by number.
TEST(Cp437, Utf8IsKeptAndOtherBytesAreThePcCharacterSet) {
    struct Case {
        std::string text, utf8;
    };
    const Case cases[] = {
        {"Grid A", "Grid A"},
        {"For\xC3\xAAt de Chiz\xC3\xA9", "Forêt de Chizé"},  // UTF-8 as written
        {"\xE2\x82\xAC 5 \xF0\x9F\x90\xA6", "€ 5 🐦"},        // three and four bytes
        {"\xC4\xC4\xC4", "───"},                             // a rule: 196 196 196
        {"caf\x82", "café"},                                 // 130 in the PC set
        {"\x82\xC3\xA9\x82", "ééé"},                         // both kinds in one text
        {"\xC3", "├"},                                       // a lead byte at the end
        {"\xC0\xAF", "└»"},                                  // an overlong form
        {"\xED\xA0\x80", "φáÇ"},                             // a surrogate (U+D800)
        {"\xF4\x90\x80\x80", "⌠ÉÇÇ"},                        // above U+10FFFF
        {"\xE2\x82", "Γé"},                                  // a sequence cut short
    };
    for (const Case& c : cases) {
        std::string out;
        appendCp437AsUtf8(c.text, out);
        EXPECT_EQ(out, c.utf8) << c.text;
    }
}

}  // namespace
}  // namespace ortolan
