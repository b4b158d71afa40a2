// The Alt+letter codes follow the keyboard's three rows of letters.
#include <string>

#include <gtest/gtest.h>

#include "frontend/window/keys.h"

namespace ortolan::window {
namespace {

TEST(Keys, AltLettersFollowTheKeyboardRows) {
    struct Row {
        std::string letters;
        int first;
    };
    int seen = 0;
    for (const Row& row : {Row{"QWERTYUIOP", 272}, Row{"ASDFGHJKL", 286}, Row{"ZXCVBNM", 300}}) {
        for (std::size_t i = 0; i < row.letters.size(); ++i) {
            const int letter = row.letters[i];
            const int code = row.first + static_cast<int>(i);
            EXPECT_EQ(alt_key(letter), code) << row.letters[i];
            EXPECT_EQ(alt_key(letter + 32), code) << row.letters[i];
            EXPECT_EQ(alt_letter(code), letter) << code;
            ++seen;
        }
    }
    EXPECT_EQ(seen, 26);
    for (int key : {271, 282, 285, 295, 299, 307, int{'I'}, keys::f1, 0}) EXPECT_EQ(alt_letter(key), 0) << key;
    EXPECT_EQ(alt_key('1'), 0);
}

}  // namespace
}  // namespace ortolan::window
