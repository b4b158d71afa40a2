#' Model selection
#'
#' Chooses among the eight closed-population capture models from seven
#' chi-square tests and a linear discriminant function of their
#' probabilities, as the card `task model selection` does. See
#' `man/ortolan_select.Rd`.
#'
#' @export
ortolan_select <- function(histories, occasions = NULL, freq = NULL) {
  selection <- analyse(histories, freq, NULL, occasions, "select")
  if (isTRUE(attr(selection, "stopped"))) {
    warning(sprintf("model selection stopped (%s); model %s assumed", attr(selection, "stop_reason"),
                    attr(selection, "selected_model")), call. = FALSE)
  }
  selection
}
