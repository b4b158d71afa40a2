#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// An array indexed from 1 of at most N elements that takes memory only for
// the elements up to the last one written: an element not written reads
// as T{}, as in an array cleared. For the capture store, which is sized for
// the largest data set while most use a small part of it, so that a run
// allocates and clears what its data need, not the largest case.
template <class T, int N>
class GrowingArray1 {
public:
    T& operator()(int i) {
        check(i);
        if (static_cast<size_t>(i) > data_.size()) data_.resize(static_cast<size_t>(i));
        return data_[static_cast<size_t>(i - 1)];
    }
    const T& operator()(int i) const {
        check(i);
        return static_cast<size_t>(i) <= data_.size() ? data_[static_cast<size_t>(i - 1)] : NOT_WRITTEN;
    }
    static constexpr int size() { return N; }
    // Elements 1..n as `from` holds them; the rest of this array is kept.
    void copyFirst(const GrowingArray1& from, int n) {
        check(n < 1 ? 1 : n);
        const size_t count = static_cast<size_t>(n < 0 ? 0 : n);
        if (data_.size() < count) data_.resize(count);
        for (size_t k = 0; k < count; ++k) data_[k] = k < from.data_.size() ? from.data_[k] : T{};
    }

    // Equal when every element 1..N reads the same.
    friend bool operator==(const GrowingArray1& a, const GrowingArray1& b) {
        const std::vector<T>& longer = a.data_.size() >= b.data_.size() ? a.data_ : b.data_;
        const std::vector<T>& shorter = a.data_.size() >= b.data_.size() ? b.data_ : a.data_;
        for (size_t k = 0; k < longer.size(); ++k) {
            if (!(longer[k] == (k < shorter.size() ? shorter[k] : T{}))) return false;
        }
        return true;
    }

private:
    static inline const T NOT_WRITTEN{};  // what an element not written reads as

    static void check(int i) {
        if (CHECKED_INDEXING && !(i >= 1 && i <= N)) indexOutOfRange("GrowingArray1");
    }
    std::vector<T> data_;
};

}  // namespace ortolan
