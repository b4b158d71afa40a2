#' Closure test
#'
#' Tests whether the trapped population was closed, from the spans between
#' each animal's first and last capture, as the card `task closure test`
#' does. A small z (a small probability of a smaller value) speaks against
#' closure.
#'
#' @inheritParams ortolan_estimate
#' @return A list with
#'   \describe{
#'     \item{`z`}{the overall z-value.}
#'     \item{`probability`}{the probability of a smaller value.}
#'     \item{`table`}{a data frame with one row for each number of captures
#'       from 2 to t - 1 caught by at least 10 animals (the classes the
#'       engine computes): `captures`, `animals`, `span_sum` (the sum of
#'       their spans, in occasions), `z` and `probability`.}
#'   }
#'   Data in which no animal was caught give `NA` for `z` and `probability`,
#'   with a warning.
#' @examples
#' histories <- c("11010", "01101", "10001", "00110", "10100", "11100", "00011", "01010")
#' ortolan_closure(histories, freq = c(14, 13, 15, 12, 13, 12, 14, 13))
#' @export
ortolan_closure <- function(histories, occasions = NULL, freq = NULL) {
  run <- run_cards(closure_deck(histories, occasions, freq))
  test <- task_results(run, "closure test")
  if (isTRUE(test$stopped)) warning(sprintf("closure test stopped (%s)", test$stop_reason), call. = FALSE)
  rows <- test$frequency_table
  list(z = number_or_na(test$z), probability = number_or_na(test$probability),
       table = data.frame(captures = vapply(rows, function(r) as.integer(r$captures), 0L),
                          animals = vapply(rows, function(r) as.integer(r$animals), 0L),
                          span_sum = vapply(rows, function(r) as.integer(r$span_sum), 0L),
                          z = vapply(rows, function(r) number_or_na(r$z), 0),
                          probability = vapply(rows, function(r) number_or_na(r$probability), 0)))
}
