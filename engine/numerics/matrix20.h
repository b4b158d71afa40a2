#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ortolan {

// Square matrices of 64-bit reals are stored by columns with a leading
// dimension of 20, whatever their order N (N <= 20): element (i, j), counted
// from 1, is at index (j - 1) * 20 + (i - 1). MINV and INVERT take such a
// matrix as std::span<double, MATRIX20_SIZE>, so a std::array, a plain array
// of 400 doubles or Matrix20::a can be passed alike.
constexpr int32_t MATRIX20_LD = 20;
constexpr std::size_t MATRIX20_SIZE = 400;

// Index of element (i, j), 1-based, in the column-major 20 x 20 layout.
constexpr std::size_t idx20(int32_t i, int32_t j) {
    return static_cast<std::size_t>(j - 1) * MATRIX20_LD + static_cast<std::size_t>(i - 1);
}

// A 20 x 20 matrix in that layout with 1-based element access.
struct Matrix20 {
    std::array<double, MATRIX20_SIZE> a{};

    double& operator()(int32_t i, int32_t j) { return a[idx20(i, j)]; }
    double operator()(int32_t i, int32_t j) const { return a[idx20(i, j)]; }
};

}  // namespace ortolan
