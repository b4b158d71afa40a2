#pragma once

#include <cstdint>

#include "engine/core/fortran_array.h"
#include "engine/numerics/matrix20.h"

namespace ortolan {

// Grids a density task can use.
inline constexpr int32_t MAX_GRIDS = 4;

// The density work area: the grids of one density task and the state of the
// joint fit of density and strip width. One instance is a local object of
// each density task (it lives for one task); the task fills the data, the
// fit (DENSIT, SUMSQ, UPDATE) reads them and keeps its trial values here.
//
// COV and PCOV are stored by columns with leading dimension 20, the layout
// that INVERT and MINV work on.
struct DenWork {
    int32_t NGRID = 0;  // grids in use, 1..MAX_GRIDS
    // Grid bounds in trap coordinates and area in squared distance units
    // (density estimate only).
    Array1<float, MAX_GRIDS> XLO, XHI, YLO, YHI, AREA;
    Array1<float, MAX_GRIDS> Y;    // y(i), naive density of grid i
    Array1<float, MAX_GRIDS> A;    // a(i), perimeter / area
    Array1<float, MAX_GRIDS> B;    // b(i), pi / area
    Array1<float, MAX_GRIDS> SEY;  // standard error of y(i) (density estimate only)
    // Covariance matrix of the y(i): read by "read density" (and there
    // inverted in place before the fit); rebuilt from SEY for every trial
    // strip width by UPDATE otherwise, and inverted in place by SUMSQ.
    Matrix20 COV;
    double D0 = 0.0;        // density: the start, then each trial, then the estimate
    double W0 = 0.0;        // strip width, likewise
    float INTERV = 15.0f;   // trap interval
    float CONV = 10000.0f;  // units conversion applied to densities
    bool DIRECT = false;    // the data came from "read density"

    // The fit's own fields (64-bit).
    Array1<double, 2> PARM;          // the minimiser's variables (density, strip width)
    Array1<double, MAX_GRIDS> FIT;   // f(i) = D Q(i)
    Array1<double, MAX_GRIDS> QFAC;  // Q(i) = 1 + a(i) W + b(i) W^2 = df(i)/dD
    Array1<double, MAX_GRIDS> DFDW;  // df(i)/dW = D (a(i) + 2 b(i) W)
    // J' V^-1 J of the last evaluation; after the fit its inverse, the
    // covariance matrix of the estimates of (D, W).
    Matrix20 PCOV;
};

}  // namespace ortolan
