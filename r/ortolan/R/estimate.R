#' Population size estimates
#'
#' Estimates the size N of a closed population from capture histories with
#' the engine's estimators, as the card `task population estimate` does.
#' See `man/ortolan_estimate.Rd` for the arguments and the columns.
#'
#' @export
ortolan_estimate <- function(histories, estimators = "all", occasions = NULL, freq = NULL, covariates = NULL) {
  analyse(histories, freq, covariates, occasions, "estimate", estimators = estimators)
}
