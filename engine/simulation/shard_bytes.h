#pragma once

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ortolan {

// The byte encoding of shard files: whole numbers little-endian in 1, 4 or
// 8 bytes, a 32-bit real as the four bytes of its IEEE bits (so that it
// reads back as the same real, not-a-number and infinities included), and
// a text as its length in 4 bytes followed by its bytes.
class ShardBytesWriter {
public:
    explicit ShardBytesWriter(std::string& to) : to_(to) {}
    void u8(uint8_t v) { to_ += static_cast<char>(v); }
    void u32(uint32_t v) { put(v, 4); }
    void u64(uint64_t v) { put(v, 8); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void i64(int64_t v) { u64(static_cast<uint64_t>(v)); }
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    void text(std::string_view v) {
        u32(static_cast<uint32_t>(v.size()));
        to_ += v;
    }
    void bytes(std::string_view v) { to_ += v; }

private:
    void put(uint64_t v, int n) {
        for (int k = 0; k < n; ++k) to_ += static_cast<char>((v >> (8 * k)) & 0xff);
    }
    std::string& to_;
};

// A shard file's bytes that do not hold what their place in the format says
// (too few of them, a value out of its range).
class MalformedShard : public std::runtime_error {
public:
    explicit MalformedShard(const std::string& what) : std::runtime_error(what) {}
};

// Reads what ShardBytesWriter wrote, from bytes held in memory; throws
// MalformedShard when the bytes end too soon.
class ShardBytesReader {
public:
    explicit ShardBytesReader(std::string_view from) : from_(from) {}
    uint8_t u8() { return static_cast<uint8_t>(take(1)[0]); }
    uint32_t u32() { return static_cast<uint32_t>(get(4)); }
    uint64_t u64() { return get(8); }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    int64_t i64() { return static_cast<int64_t>(u64()); }
    float f32() { return std::bit_cast<float>(u32()); }
    std::string text() { return std::string(take(u32())); }
    std::string_view bytes(size_t n) { return take(n); }
    size_t left() const { return from_.size() - at_; }
    size_t at() const { return at_; }

private:
    std::string_view take(size_t n) {
        if (n > left()) throw MalformedShard("it ends in the middle of a record");
        const std::string_view part = from_.substr(at_, n);
        at_ += n;
        return part;
    }
    uint64_t get(int n) {
        const std::string_view b = take(static_cast<size_t>(n));
        uint64_t v = 0;
        for (int k = n - 1; k >= 0; --k) v = (v << 8) | static_cast<uint8_t>(b[static_cast<size_t>(k)]);
        return v;
    }
    std::string_view from_;
    size_t at_ = 0;
};

}  // namespace ortolan
