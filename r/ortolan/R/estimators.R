# The estimator codes of the card language, in the order the engine runs
# them, and the two that choose several.
ESTIMATOR_CODES <- c("null", "jack", "zipp", "remo", "darr", "mth-", "mtb-", "mt-c", "mh-c", "mbh-")
CHOOSING_CODES <- c("all", "appr")

estimator_codes <- function(estimators) {
  if (!is.character(estimators) || length(estimators) == 0 || anyNA(estimators)) {
    stop("`estimators` must be estimator codes such as \"null\", \"jack\" or \"all\"", call. = FALSE)
  }
  codes <- unique(tolower(trimws(estimators)))
  unknown <- setdiff(codes, c(ESTIMATOR_CODES, CHOOSING_CODES))
  if (length(unknown) > 0) {
    stop(sprintf("unknown estimator code \"%s\"; the codes are %s", unknown[1],
                 paste0("\"", c(ESTIMATOR_CODES, CHOOSING_CODES), "\"", collapse = ", ")), call. = FALSE)
  }
  codes
}
