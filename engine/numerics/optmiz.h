#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace ortolan {

// The objective: FUNC(N, XT, FT) sets FT to the value at the trial point
// XT(1..N). XT is not always the array X handed to OPTMIZ.
using OptmizFunction = std::function<void(int32_t N, const double* XT, double& FT)>;

// Relative finite-difference step, sqrt(2^-36).
constexpr double OPTMIZ_DIFF_STEP = 0x1p-18;
// Floor of the last relative step used for the digits estimate WK(3), and the
// rank tolerance of the negative half of the DFP update.
constexpr double OPTMIZ_TINY = 0x1p-36;

// IERR values.
constexpr int32_t OPTMIZ_CONVERGED = 0;
constexpr int32_t OPTMIZ_NO_PROGRESS = 130;  // rounding errors prevent progress
constexpr int32_t OPTMIZ_MAXEV = 131;        // MAXEV evaluations used

// OPTMIZ: unconstrained minimum of a smooth function of N variables, using
// function values only.
//
// Method: quasi-Newton with finite-difference gradients (P. E. Gill and
// W. Murray, Quasi-Newton methods for unconstrained optimization, J. Inst.
// Maths Applics 9 (1972) 91-108). The gradient is taken by forward
// differences with steps h(i) = 2^-18 max(|x(i)|, 0.1) until the first stop,
// then by central differences. The Hessian approximation is held as L D L',
// starts as the identity, and is updated through OPTMZ2 as two rank-one
// modifications (s the step, y the change of gradient): the BFGS formula
// when s'y <= s'Bs, otherwise the DFP formula, a switch of the kind proposed
// by R. Fletcher, A new approach to variable metric algorithms, Computer J.
// 13 (1970) 317-322. The search direction solves L D L' p = -g while D has full
// rank, else p = -g. Each iteration searches along p from the step
// min(1, -2 dF / g'p) (at least 0.1 with central differences, dF the last
// decrease), doubling the step while the function keeps falling (until a
// three-point test shows the curve turning up), and otherwise halving the
// step and moving to the minimum of a parabola through three values.
//
// Convergence: the relative size of the direction r = max_i |p(i)| /
// max(|x(i)|, 0.1) against eps = 10^-NDIG. A search that cannot move by more
// than a relative eps stops; the first stop only switches to central
// differences.
//
// Arguments:
//  FUNC    the objective (may have side effects; its last call need not be
//          at the returned point).
//  N       number of variables, N >= 0 (N = 0: one evaluation, IERR = 0).
//  NDIG    significant digits required.
//  MAXEV   maximum number of evaluations. It is tested before each search
//          trial and after each gradient, so the count can exceed MAXEV by
//          at most 2N (one central-difference gradient); with MAXEV <= N + 1
//          it is exactly 1 + N (the start value and the first gradient
//          always run).
//  ISTART  must be 0 (start from the identity); otherwise invalid_argument.
//  X       N reals: in the starting point, out the best point found.
//  HF      N (N + 1) / 2 reals: the factors of the Hessian approximation,
//          packed as OPTMZ2 describes; out the last approximation.
//  GR      N reals of work space.
//  FV      out: the value at X.
//  WK      max(3N, 3) reals of work space; out WK(2) (WK[1]) the number of
//          evaluations and WK(3) (WK[2]) the estimated number of correct
//          significant digits, -log10(max(2^-36, r)) with r of the last step
//          (0 when no step was computed or r is not a number).
//  IERR    out: 0 converged, 130 rounding errors prevent further progress
//          (no descent direction, or no decrease at all in a search with
//          central differences), 131 MAXEV evaluations used.
//
// When IERR != 0 the caller writes message 17 as a warning through ERRPRT
// ("Minimum weighted sum of squares was not found."); OPTMIZ writes nothing.
//
// A value that is not a number never counts as a decrease; a direction whose
// slope g'p is not a finite negative number counts as no descent direction
// (IERR 130). Spans shorter than required or N < 0 give invalid_argument.
// Precision: 64-bit reals throughout.
void OPTMIZ(const OptmizFunction& FUNC, int32_t N, int32_t NDIG, int32_t MAXEV, int32_t ISTART, std::span<double> X,
            std::span<double> HF, std::span<double> GR, double& FV, std::span<double> WK, int32_t& IERR);

}  // namespace ortolan
