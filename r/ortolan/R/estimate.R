#' Population size estimates
#'
#' Estimates the size N of a closed population from capture histories with
#' the engine's estimators, as the card `task population estimate` does.
#'
#' @param histories The capture histories, one animal (or, with `freq`, one
#'   group of animals) per row: a matrix or data frame of 0 and 1 (rows are
#'   animals, columns occasions; `TRUE` and `FALSE` also do), a character
#'   vector of history strings such as `"01101"` (`"."` also means not
#'   caught), or a data frame with an `id` column and occasion columns (and
#'   optionally a `freq` column); the `id` values name the rows and must
#'   not repeat. From 2 to 18 occasions; the engine holds at most 500
#'   animals (444 at 18 occasions), and more end the run with an error.
#' @param estimators Estimator codes of the card language: `"null"` M(o),
#'   `"jack"` the jackknife M(h), `"zipp"` Zippin's M(b), `"remo"` the
#'   generalized removal M(bh), `"darr"` Darroch's M(t), `"mth-"` Chao's
#'   M(th), `"mtb-"` Burnham's M(tb), `"mt-c"` Chao's M(t), `"mh-c"` Chao's
#'   M(h), `"mbh-"` Pollock and Otto's M(bh); `"all"` for all ten, and
#'   `"appr"` for the estimator of the model that model selection chooses
#'   (see [ortolan_select()]).
#' @param occasions The occasions to use, in the order given: an occasion
#'   list in the card syntax (`"1-5,7"`, `"1-10/3"` for 1, 4, 7, 10) or a
#'   vector of occasion numbers; `NULL` for all.
#' @param freq The number of animals each row of `histories` stands for:
#'   whole numbers of 0 or more, one per row or one for all rows. A row of
#'   frequency 0 is left out.
#' @return A data frame with one row per estimator run, in the order the
#'   engine runs them (the order of the codes above):
#'   \describe{
#'     \item{`code`}{the estimator code.}
#'     \item{`model`}{the model, "M(o)" to "M(bh)".}
#'     \item{`estimator`}{the estimator's display name, "Null M(o)" to "Pollock-Otto M(bh)" (see [ortolan_estimators()]).}
#'     \item{`n_hat`}{the population estimate; `NA` when the estimator gives
#'       none.}
#'     \item{`se`}{its standard error, `NA` when not worked out.}
#'     \item{`lower`, `upper`}{the approximate 95 percent (log-normal)
#'       confidence interval; `NA` when not worked out. Chao's M(th) without
#'       an estimate hands on the interval collapsed to the number of
#'       animals caught, as the engine's other callers receive it.}
#'     \item{`profile_lower`, `profile_upper`}{the profile likelihood
#'       interval of the likelihood estimators; `NA` for the others and for a
#'       bound that was not found.}
#'     \item{`note`}{what the estimator has to say about the data or its fit
#'       ("No recaptures."), `NA` when nothing.}
#'   }
#'   The numbers are those of the engine's results document, at the
#'   precision the engine holds them; the listing prints them rounded.
#' @examples
#' histories <- c("11010", "01101", "10001", "00110", "10100", "11100", "00011", "01010")
#' ortolan_estimate(histories, c("null", "darr", "mh-c"), freq = c(4, 3, 5, 2, 3, 2, 4, 3))
#' @export
ortolan_estimate <- function(histories, estimators = "all", occasions = NULL, freq = NULL) {
  run <- run_cards(estimate_deck(histories, estimators, occasions, freq))
  estimates_frame(task_results(run, "population estimate")$estimates)
}

estimates_frame <- function(estimates) {
  bound <- function(interval, k) if (is.null(interval)) NA_integer_ else as.integer(interval[k])
  rows <- lapply(estimates, function(e) {
    data.frame(code = e$code, model = e$model, estimator = e$estimator, n_hat = number_or_na(e$n_hat), se = number_or_na(e$se),
               lower = bound(e$lognormal_interval, 1), upper = bound(e$lognormal_interval, 2),
               profile_lower = bound(e$profile_interval, 1), profile_upper = bound(e$profile_interval, 2),
               note = if (length(e$notes) == 0) NA_character_ else paste(unlist(e$notes), collapse = " "),
               stringsAsFactors = FALSE)
  })
  if (length(rows) == 0) {
    return(data.frame(code = character(0), model = character(0), estimator = character(0), n_hat = numeric(0), se = numeric(0),
                      lower = integer(0), upper = integer(0), profile_lower = integer(0),
                      profile_upper = integer(0), note = character(0), stringsAsFactors = FALSE))
  }
  do.call(rbind, rows)
}
