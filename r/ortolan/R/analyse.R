# The analysis functions' way to the engine: the capture data as R values
# (`histories` with its id, freq and covariate columns) and the task asked
# for go to the engine as a typed request, which checks everything and
# refuses what it cannot run; its messages come back as R conditions.

analyse <- function(histories, freq, covariates, occasions, kind, estimators = NULL, models = NULL, jobs = NULL) {
  ids <- NULL
  if (is.data.frame(histories)) {
    data <- frame_columns(histories, freq, covariates, occasions)
    histories <- data$occasions
    ids <- data$ids
    freq <- data$freq
    covariates <- data$covariates
    occasions <- data$occasion_list
  } else {
    if (is.list(histories)) {
      stop("`histories` must be a 0/1 matrix or data frame (rows are animals, columns occasions) ",
           "or a character vector of capture histories such as \"01101\"", call. = FALSE)
    }
    covariates <- covariate_columns(covariates)
  }
  raise(.analyse(histories, ids, freq, covariates, kind, estimators, models, occasions, workers(jobs)))
}

# The engine's messages as R conditions: its warnings, then the reason of
# an early end or its first error, each carrying the listing when the run
# failed.
raise <- function(out) {
  for (text in out$warnings) warning(engine_condition("ortolan_warning", text, out$listing))
  if (!is.null(out$failure)) stop(engine_condition("ortolan_error", out$failure, out$listing))
  if (length(out$errors) > 0) stop(engine_condition("ortolan_error", out$errors[[1]], out$listing))
  out$value
}

engine_condition <- function(class, message, listing, results = NULL) {
  structure(class = c(class, if (class == "ortolan_error") "error" else "warning", "condition"),
            list(message = message, call = NULL, listing = listing, results = results))
}

# The engine's number of workers for `jobs`: 0 for one per processor.
workers <- function(jobs) {
  if (is.null(jobs)) return(0L)
  if (!is.numeric(jobs) || length(jobs) != 1 || is.na(jobs) || jobs != round(jobs) || jobs < 1 || jobs > 1024) {
    stop("`jobs` must be a whole number from 1 to 1024, or NULL", call. = FALSE)
  }
  as.integer(jobs)
}

# The columns of a data frame of captures: the identifiers (the column
# `id`, or else the first column when it is no occasion column), the
# frequencies (`freq`), the covariates named by `covariates`, and the
# occasions, named by `occasions` or else every column of 0 and 1 left.
# Any other column is left out, with one message that names them.
frame_columns <- function(frame, freq, covariates, occasions) {
  columns <- names(frame)
  used <- character(0)
  id <- NULL
  if ("id" %in% columns) {
    id <- "id"
  } else if (length(columns) > 1 && !zero_one(frame[[1]])) {
    id <- columns[1]
  }
  ids <- if (!is.null(id)) as.character(frame[[id]])
  if ("freq" %in% columns) {
    if (!is.null(freq)) stop("give the frequencies either as `freq` or as a `freq` column of `histories`, not both", call. = FALSE)
    freq <- frame[["freq"]]
    used <- "freq"
  }
  if (is.character(covariates)) {
    missing <- setdiff(covariates, columns)
    if (length(missing) > 0) stop(sprintf("`histories` has no covariate column '%s'", missing[1]), call. = FALSE)
    used <- c(used, covariates)
    covariates <- covariate_columns(frame[covariates])
  } else {
    covariates <- covariate_columns(covariates)
  }
  named <- is.character(occasions) && length(occasions) > 0 && all(occasions %in% columns)
  if (named) {
    chosen <- occasions
    occasions <- NULL
  } else {
    rest <- setdiff(columns, c(id, used))
    chosen <- rest[vapply(frame[rest], zero_one, TRUE)]
  }
  ignored <- setdiff(columns, c(id, used, chosen))
  if (length(ignored) > 0) {
    message(sprintf("ortolan: column%s %s of `histories` left out: neither id, freq, a covariate nor an occasion of 0 and 1",
                    if (length(ignored) > 1) "s" else "", paste0("'", ignored, "'", collapse = ", ")))
  }
  if (length(chosen) == 0) stop("`histories` has no occasion columns of 0 and 1", call. = FALSE)
  list(occasions = unclass(frame[chosen]), ids = ids, freq = freq, covariates = covariates, occasion_list = occasions)
}

# A column of captures: 0 and 1 (numbers or logicals), NA among them.
zero_one <- function(x) {
  (is.numeric(x) || is.logical(x)) && !all(is.na(x)) && all(x %in% c(0, 1, NA))
}

# Covariates as named numeric columns: numbers as they are, logicals as 0
# and 1, a factor or text of two values as 0 for the first level and 1 for
# the other, and one of more values as indicators of its levels after the
# first, named column and level ("habitatwood"), as model formulas code them.
covariate_columns <- function(covariates) {
  if (is.null(covariates)) return(list())
  if (is.matrix(covariates)) covariates <- as.data.frame(covariates)
  if (!is.list(covariates) || is.null(names(covariates)) || any(names(covariates) == "")) {
    stop("`covariates` must name columns of `histories`, or be a data frame of named columns", call. = FALSE)
  }
  out <- list()
  for (name in names(covariates)) {
    x <- covariates[[name]]
    if (is.numeric(x) || is.logical(x)) {
      out[[name]] <- as.numeric(x)
      next
    }
    f <- as.factor(x)
    lv <- levels(f)
    if (length(lv) <= 2) {
      out[[name]] <- as.numeric(f == lv[length(lv)])
    } else {
      for (level in lv[-1]) out[[paste0(name, level)]] <- as.numeric(f == level)
    }
  }
  out
}
