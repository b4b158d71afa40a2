/*
 * Hashes a byte stream in 64-byte blocks: update fills block_ and has compress fold each full
 * block into state_, and digest pads what is left and writes the state out. Between updates held_
 * stays below 64, and only the first held_ bytes of block_ count. Padding goes through the same
 * block and state, so an object gives one digest.
 */
#include "engine/core/sha256.h"

#include <algorithm>

namespace ortolan {

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first
// 64 primes (FIPS 180-4, 4.2.2).
constexpr std::array<uint32_t, 64> K = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must be 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit value.
constexpr uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

// The initial hash value: the first 32 bits of the fractional parts of the
// square roots of the first eight primes (FIPS 180-4, 5.3.3).
Sha256::Sha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

// Reads exactly 64 bytes from p. All sums wrap modulo 2^32 through unsigned arithmetic, which the
// algorithm relies on.
void Sha256::compress(const uint8_t* p) {
    std::array<uint32_t, 64> w;
    for (size_t t = 0; t < 16; ++t) {
        // Big-endian on every machine: bytes 61 62 63 80 give 0x61626380. Widening before the
        // shift keeps a byte of 0x80 or more from overflowing a signed int.
        w[t] = uint32_t{p[4 * t]} << 24 | uint32_t{p[4 * t + 1]} << 16 | uint32_t{p[4 * t + 2]} << 8 | p[4 * t + 3];
    }
    // Each word needs only earlier ones, so the order must ascend: w[16] comes from w[0], w[1],
    // w[9] and w[14].
    for (size_t t = 16; t < 64; ++t) {
        const uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (size_t t = 0; t < 64; ++t) {
        const uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + K[t] + w[t];
        const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The shifts run from h up to a so that each variable is read before it is overwritten; e
        // must take the old d before d changes.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The result is added to the old state, not put in its place, which chains each block to those
    // before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

void Sha256::update(std::string_view bytes) {
    length_ += bytes.size();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t n = bytes.size();
    // A partly filled block is completed first: with 60 bytes held and 10 given, 4 complete it and
    // 6 are held afterwards.
    if (held_ > 0) {
        const size_t take = std::min(n, block_.size() - held_);
        std::copy_n(p, take, block_.begin() + static_cast<std::ptrdiff_t>(held_));
        held_ += take;
        p += take;
        n -= take;
        // Without this return the copy below would start at the front of block_ and held_ would be
        // reset, losing the bytes gathered.
        if (held_ < block_.size()) return;
        compress(block_.data());
        held_ = 0;
    }
    // Whole blocks are read straight from the caller's bytes, without passing through block_.
    for (; n >= block_.size(); p += block_.size(), n -= block_.size()) compress(p);
    std::copy_n(p, n, block_.begin());
    held_ = n;
}

Sha256::Digest Sha256::digest() {
    // Padding (FIPS 180-4, 5.1.1): a 1 bit, zeros up to 56 bytes of the last
    // block, and the length in bits as a 64-bit big-endian number.
    const uint64_t bits = length_ * 8;
    // There is room for this byte, since update leaves at most 63 held.
    block_[held_++] = 0x80;
    // The length needs the last 8 bytes. A 55-byte message holds 56 with the marker and fits; a
    // 56-byte one holds 57, so this block is closed with zeros and another carries the length.
    if (held_ > 56) {
        std::fill(block_.begin() + static_cast<std::ptrdiff_t>(held_), block_.end(), uint8_t{0});
        compress(block_.data());
        held_ = 0;
    }
    std::fill(block_.begin() + static_cast<std::ptrdiff_t>(held_), block_.begin() + 56, uint8_t{0});
    // The highest byte goes first: a 3-byte message has 24 bits, so block_[63] becomes 0x18 and
    // the seven before it 0.
    for (int k = 0; k < 8; ++k) block_[56 + static_cast<size_t>(k)] = static_cast<uint8_t>(bits >> (56 - 8 * k));
    compress(block_.data());
    held_ = 0;
    Digest out;
    for (size_t i = 0; i < state_.size(); ++i) {
        for (size_t k = 0; k < 4; ++k) out[4 * i + k] = static_cast<uint8_t>(state_[i] >> (24 - 8 * k));
    }
    return out;
}

Sha256::Digest Sha256::of(std::string_view bytes) {
    Sha256 hash;
    hash.update(bytes);
    return hash.digest();
}

std::string hexText(const Sha256::Digest& digest) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

}  // namespace ortolan
