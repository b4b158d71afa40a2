#' Likelihood models
#'
#' Fits closed-population likelihood models (full and conditional
#' likelihoods, two-class mixtures, individual covariates), ranks them by
#' AICc and averages their estimates, as the card `task likelihood models`
#' does. See `man/ortolan_models.Rd`.
#'
#' @export
ortolan_models <- function(histories, covariates = NULL, models = NULL, occasions = NULL, freq = NULL, jobs = NULL) {
  analyse(histories, freq, covariates, occasions, "models", models = if (is.null(models)) character(0) else models,
          jobs = jobs)
}
