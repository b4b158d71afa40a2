#' Closure test
#'
#' Tests whether the trapped population was closed, from the spans between
#' each animal's first and last capture, as the card `task closure test`
#' does. See `man/ortolan_closure.Rd`.
#'
#' @export
ortolan_closure <- function(histories, occasions = NULL, freq = NULL) {
  test <- analyse(histories, freq, NULL, occasions, "closure")
  if (isTRUE(attr(test, "stopped"))) warning(sprintf("closure test stopped (%s)", attr(test, "stop_reason")), call. = FALSE)
  test
}
