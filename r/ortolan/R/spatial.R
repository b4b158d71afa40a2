#' Spatially explicit capture-recapture density
#'
#' Fits the density of animals and the detection function to trap and
#' capture data by spatially explicit capture-recapture (Efford 2004;
#' Borchers and Efford 2008), as the engine's task `spatial density` does
#' with files: maximum likelihood over a habitat mask, by the full
#' likelihood with a Poisson number of animals or by the likelihood
#' conditional on detection with D derived as n / a. The data frames are
#' handed to the engine as they are (no file is written); the engine's
#' checks of the data give the errors, as R errors with its message.
#'
#' The log-likelihood carries its constant terms: for the full likelihood
#' ln L = n ln D - D a + sum ln I_i - sum ln n_w!, where a is the effective
#' sampling area, I_i the integral over the mask of the chance of animal i's
#' detections given its activity centre and n_w the number of animals that
#' share detection history w; for the conditional one
#' ln L = ln n! - sum ln n_w! + sum ln(I_i / a). AICc is
#' -2 ln L + 2K + 2K(K + 1) / (n - K - 1), n the animals caught. The
#' standard errors come from the inverse of minus the Hessian of ln L on the
#' link scale (log D, logit g0, log sigma, log z), worked out by forward
#' differences with steps of 1e-4 max(x, 1) (as R's nlm takes them); the
#' intervals are Wald intervals on that scale, back-transformed. A fit that did not converge,
#' and a mask too narrow for the fitted detection function, give R warnings.
#'
#' @param traps A data frame with a column `trap` (or `trapid`) naming each
#'   trap and its coordinates `x` and `y` in metres.
#' @param captures A data frame with one row per detection: the columns
#'   `animal` (or `id`), `occasion` (a whole number from 1) and `trap` (or
#'   `trapid`, a trap of `traps`). The occasions are 1 to the largest one.
#' @param mask A data frame of the mask's points, columns `x` and `y` in
#'   metres on a square grid; `NULL` for the default mask: the points of a
#'   64 by 64 grid over the traps' extent and `buffer` around it that lie
#'   within `buffer` of a trap.
#' @param buffer The default mask's buffer in metres (not used with `mask`).
#' @param detector `"multi"` (multi-catch traps: an animal is caught in at
#'   most one trap on an occasion) or `"proximity"` (each trap detects it
#'   independently).
#' @param detection The detection function: `"halfnormal"`, `"hazard"`
#'   (hazard rate, with a shape z) or `"exponential"` (negative exponential).
#' @param conditional `TRUE` for the likelihood conditional on detection.
#' @return An object of class `ortolan_spatial`: a data frame with one row
#'   per parameter (`D` in animals per hectare, `g0`, `sigma` in metres, and
#'   `z` for the hazard rate) and the columns `parameter`, `estimate`, `se`,
#'   `lower`, `upper` and `link`, with the attributes `log_likelihood`,
#'   `parameters` (K), `aicc`, `esa` (the effective sampling area a,
#'   hectares), `animals`, `converged`, `detection_curve` and `mask`: a data
#'   frame of the mask's points `x`, `y` with `p`, the chance that an animal
#'   centred there is caught at least once. See `man/ortolan_spatial.Rd`.
#' @examples
#' traps <- read.csv(system.file("extdata", "captdata_traps.csv", package = "ortolan"))
#' captures <- read.csv(system.file("extdata", "captdata_captures.csv", package = "ortolan"))
#' fit <- ortolan_spatial(traps, captures)
#' fit
#' attr(fit, "log_likelihood")
#' attr(fit, "esa")
#' head(attr(fit, "mask"))
#' @export
ortolan_spatial <- function(traps, captures, mask = NULL, buffer = 100, detector = "multi",
                            detection = "halfnormal", conditional = FALSE) {
  if (!is.data.frame(traps)) stop("`traps` must be a data frame", call. = FALSE)
  if (!is.data.frame(captures)) stop("`captures` must be a data frame", call. = FALSE)
  if (!is.null(mask) && !is.data.frame(mask)) stop("`mask` must be a data frame or NULL", call. = FALSE)
  if (!is.numeric(buffer) || length(buffer) != 1 || is.na(buffer) || !is.finite(buffer) || buffer <= 0) {
    stop("`buffer` must be a distance in metres above 0", call. = FALSE)
  }
  detector <- match.arg(detector, c("multi", "proximity"))
  detection <- match.arg(detection, c("halfnormal", "hazard", "exponential"))
  if (!isTRUE(conditional) && !isFALSE(conditional)) stop("`conditional` must be TRUE or FALSE", call. = FALSE)

  fit <- .spatial_fit(factor_labels(traps), factor_labels(captures), if (is.null(mask)) NULL else factor_labels(mask),
                      as.numeric(buffer), detector, detection, conditional)
  if (!isTRUE(attr(fit, "converged"))) warning("the fit did not converge: ", attr(fit, "reason"), call. = FALSE)
  for (w in attr(fit, "warnings")) warning(w, call. = FALSE)
  fit
}

# A data frame with its factor columns as their labels, which the engine
# reads as texts.
factor_labels <- function(frame) {
  for (name in names(frame)) if (is.factor(frame[[name]])) frame[[name]] <- as.character(frame[[name]])
  frame
}
