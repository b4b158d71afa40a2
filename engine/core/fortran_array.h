#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace ortolan {

// Index checks: on in debug builds and wherever ORTOLAN_CHECKED_INDEXING is
// defined (the sanitizer and fuzz builds define it whatever their
// optimisation), so that an index outside its array stops those builds at
// the access instead of reading a neighbour.
#if defined(ORTOLAN_CHECKED_INDEXING) || !defined(NDEBUG)
inline constexpr bool CHECKED_INDEXING = true;
#else
inline constexpr bool CHECKED_INDEXING = false;
#endif

[[noreturn]] inline void indexOutOfRange(const char* where) {
    std::fprintf(stderr, "index out of range in %s\n", where);
    std::abort();
}

// Fixed-size arrays indexed from 1, as the statistics and the formulas that
// use them are written: n(j) for j = 1..t is NJ(j). Two-dimensional arrays
// are stored by columns.
template <class T, int N>
struct Array1 {
    std::array<T, N> data{};

    T& operator()(int i) { return data[index(i)]; }
    const T& operator()(int i) const { return data[index(i)]; }
    static constexpr int size() { return N; }
    void fill(const T& value) { data.fill(value); }

private:
    static size_t index(int i) {
        if (CHECKED_INDEXING && !(i >= 1 && i <= N)) indexOutOfRange("Array1");
        return static_cast<size_t>(i - 1);
    }
};

template <class T, int R, int C>
struct Array2 {
    std::array<T, static_cast<size_t>(R) * C> data{};

    T& operator()(int i, int j) { return data[index(i, j)]; }
    const T& operator()(int i, int j) const { return data[index(i, j)]; }
    void fill(const T& value) { data.fill(value); }

private:
    static size_t index(int i, int j) {
        if (CHECKED_INDEXING && !(i >= 1 && i <= R && j >= 1 && j <= C)) indexOutOfRange("Array2");
        return static_cast<size_t>(j - 1) * R + static_cast<size_t>(i - 1);
    }
};

}  // namespace ortolan
