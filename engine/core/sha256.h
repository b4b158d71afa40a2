#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ortolan {

// SHA-256, the secure hash of FIPS 180-4 (NIST 2015), computed as the bytes
// come: update() any number of times, then digest(). Used where a file must
// be recognised as the one it claims to be (the deck a shard ran, a shard
// file whole and undamaged), not for secrets.
class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    void update(std::string_view bytes);
    // The digest of everything given so far; the hash can take no more
    // bytes afterwards.
    Digest digest();

    // The digest of one text at once.
    static Digest of(std::string_view bytes);

private:
    void compress(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> block_{};
    size_t held_ = 0;      // bytes waiting in block_
    uint64_t length_ = 0;  // bytes given in all
};

// The digest as 64 lower-case hexadecimal digits.
std::string hexText(const Sha256::Digest& digest);

}  // namespace ortolan
