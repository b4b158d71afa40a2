#' The population estimators
#'
#' The engine's table of its population estimators, in the order it runs
#' them: the code that chooses each in [ortolan_estimate()], the capture
#' model it estimates under, and its display name.
#'
#' @export
ortolan_estimators <- function() .estimator_table()
