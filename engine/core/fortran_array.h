#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace ortolan {

// Fixed-size arrays indexed from 1, as the statistics and the formulas that
// use them are written: n(j) for j = 1..t is NJ(j). Two-dimensional arrays
// are stored by columns. Indices are checked in debug builds.
template <class T, int N>
struct Array1 {
    std::array<T, N> data{};

    T& operator()(int i) {
        assert(i >= 1 && i <= N);
        return data[i - 1];
    }
    const T& operator()(int i) const {
        assert(i >= 1 && i <= N);
        return data[i - 1];
    }
    static constexpr int size() { return N; }
    void fill(const T& value) { data.fill(value); }
};

template <class T, int R, int C>
struct Array2 {
    std::array<T, static_cast<size_t>(R) * C> data{};

    T& operator()(int i, int j) {
        assert(i >= 1 && i <= R && j >= 1 && j <= C);
        return data[static_cast<size_t>(j - 1) * R + (i - 1)];
    }
    const T& operator()(int i, int j) const {
        assert(i >= 1 && i <= R && j >= 1 && j <= C);
        return data[static_cast<size_t>(j - 1) * R + (i - 1)];
    }
    void fill(const T& value) { data.fill(value); }
};

}  // namespace ortolan
