#' Model selection
#'
#' Chooses among the eight closed-population capture models M(o), M(h),
#' M(b), M(bh), M(t), M(th), M(tb) and M(tbh) from seven chi-square tests
#' and a linear discriminant function of their probabilities, as the card
#' `task model selection` does.
#'
#' Data without recaptures stop the procedure: the result then has no tests
#' and no criteria, model M(tbh) is assumed, and a warning says so.
#'
#' @inheritParams ortolan_estimate
#' @return A list with
#'   \describe{
#'     \item{`tests`}{a data frame with one row per test: `test` (its
#'       number, "1" to "7", with "5a" and "5b" the parts of test 5),
#'       `null_model` and `alternative_model`, `chi_square` (`NA` when the
#'       test was not performed), `df` (the degrees of freedom after the
#'       pooling of small cells; `NA` when the failure criterion of test 2
#'       is not positive), `probability` (the probability of a larger
#'       value; 0.5 for a test not performed, as the criteria take it) and
#'       `performed`.}
#'     \item{`criteria`}{the normalised criterion of each model, named
#'       "M(o)" to "M(tbh)"; the model chosen has the largest, 1.}
#'     \item{`selected`}{the name of the model chosen, whose estimator
#'       `estimators = "appr"` of [ortolan_estimate()] runs.}
#'     \item{`suggested_estimator`}{its estimator code, `NA` for M(tbh),
#'       which has none.}
#'   }
#' @examples
#' histories <- c("11010", "01101", "10001", "00110", "10100", "11100", "00011", "01010")
#' selection <- ortolan_select(histories, freq = c(4, 3, 5, 2, 3, 2, 4, 3))
#' selection$tests
#' selection$selected
#' @export
ortolan_select <- function(histories, occasions = NULL, freq = NULL) {
  run <- run_cards(select_deck(histories, occasions, freq))
  selection <- task_results(run, "model selection")
  if (isTRUE(selection$stopped)) {
    warning(sprintf("model selection stopped (%s); model %s assumed", selection$stop_reason,
                    selection$selected_model), call. = FALSE)
  }
  list(tests = tests_frame(selection$tests), criteria = criteria_vector(selection$criteria),
       selected = selection$selected_model,
       suggested_estimator = if (is.null(selection$suggested_estimator)) NA_character_ else selection$suggested_estimator)
}

tests_frame <- function(tests) {
  data.frame(test = vapply(tests, function(t) t$test, ""),
             null_model = vapply(tests, function(t) t$null_model, ""),
             alternative_model = vapply(tests, function(t) t$alternative_model, ""),
             chi_square = vapply(tests, function(t) number_or_na(t$chi_square), 0),
             df = vapply(tests, function(t) integer_or_na(t$df), 0L),
             probability = vapply(tests, function(t) number_or_na(t$probability), 0),
             performed = vapply(tests, function(t) isTRUE(t$performed), TRUE),
             stringsAsFactors = FALSE)
}

criteria_vector <- function(criteria) {
  models <- .model_names()
  values <- vapply(models, function(model) number_or_na(criteria[[model]]), 0)
  names(values) <- models
  values
}
