#include "engine/core/sha256.h"

#include <string>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// The examples of FIPS 180-2, appendix B (one block, two blocks, a million
// "a"), and the empty message as sha256sum gives it.
TEST(Sha256, GivesThePublishedDigests) {
    struct Case {
        std::string message, digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) EXPECT_EQ(hexText(Sha256::of(c.message)), c.digest) << c.message.substr(0, 20);
}

// Bytes given in pieces of any size hash as the whole: every length around
// the block of 64 bytes and the 56 of the padding.
TEST(Sha256, PiecesHashAsTheWhole) {
    std::string text;
    for (int k = 0; k < 200; ++k) text += static_cast<char>(k * 37 + 11);
    for (size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 200u}) {
        const std::string whole = text.substr(0, length);
        for (size_t piece : {1u, 3u, 63u, 64u, 100u}) {
            Sha256 hash;
            for (size_t at = 0; at < whole.size(); at += piece) hash.update(std::string_view(whole).substr(at, piece));
            EXPECT_EQ(hash.digest(), Sha256::of(whole)) << length << " bytes in pieces of " << piece;
        }
    }
}

}  // namespace
}  // namespace ortolan
