#' The population estimators
#'
#' The engine's table of its population estimators, in the order it runs
#' them: the code that chooses each in [ortolan_estimate()], the capture
#' model it estimates under, and its display name, which tells two
#' estimators of one model apart.
#'
#' @return A data frame with the columns `code`, `model` and `estimator`.
#' @examples
#' ortolan_estimators()
#' @export
ortolan_estimators <- function() .estimator_table()

# The estimator codes of the card language, from the engine's table, and the
# two that choose several.
estimator_code_list <- function() .estimator_table()$code
CHOOSING_CODES <- c("all", "appr")

estimator_codes <- function(estimators) {
  if (!is.character(estimators) || length(estimators) == 0 || anyNA(estimators)) {
    stop("`estimators` must be estimator codes such as \"null\", \"jack\" or \"all\"", call. = FALSE)
  }
  codes <- unique(tolower(trimws(estimators)))
  known <- c(estimator_code_list(), CHOOSING_CODES)
  unknown <- setdiff(codes, known)
  if (length(unknown) > 0) {
    stop(sprintf("unknown estimator code \"%s\"; the codes are %s", unknown[1],
                 paste0("\"", known, "\"", collapse = ", ")), call. = FALSE)
  }
  codes
}
