# The `histories` and `freq` arguments of the analysis functions, checked
# and turned into what the engine's "histories" layout reads: one capture
# history string per row ("1" caught, "0" not caught) and the number of
# animals that row stands for.

# The most occasions the engine's capture store holds, and the fewest a
# capture history needs.
MAX_OCCASIONS <- 18L
MIN_OCCASIONS <- 2L

capture_histories <- function(histories, freq = NULL) {
  if (is.data.frame(histories)) {
    if ("freq" %in% names(histories)) {
      if (!is.null(freq)) stop("give the frequencies either as `freq` or as a `freq` column of `histories`, not both", call. = FALSE)
      freq <- histories[["freq"]]
    }
    ids <- if ("id" %in% names(histories)) histories[["id"]] else NULL
    occasions <- histories[setdiff(names(histories), c("id", "freq"))]
    check_ids(ids)
    strings <- matrix_histories(occasions_matrix(occasions))
  } else if (is.matrix(histories)) {
    strings <- matrix_histories(histories)
  } else if (is.character(histories)) {
    strings <- string_histories(histories)
  } else {
    stop("`histories` must be a 0/1 matrix or data frame (rows are animals, columns occasions) ",
         "or a character vector of capture histories such as \"01101\"", call. = FALSE)
  }
  if (length(strings) == 0) stop("`histories` holds no animals", call. = FALSE)
  list(history = strings, freq = frequencies(freq, length(strings)), occasions = nchar(strings[1]))
}

# The occasion columns of a data frame as a matrix, each column checked to
# hold numbers or logicals.
occasions_matrix <- function(columns) {
  if (ncol(columns) == 0) stop("`histories` has no occasion columns", call. = FALSE)
  for (name in names(columns)) {
    column <- columns[[name]]
    if (!(is.numeric(column) || is.logical(column))) {
      stop(sprintf("occasion column '%s' of `histories` must hold 0 and 1, not %s values",
                   name, class(column)[1]), call. = FALSE)
    }
  }
  as.matrix(as.data.frame(lapply(columns, as.numeric)))
}

matrix_histories <- function(m) {
  if (!(is.numeric(m) || is.logical(m))) {
    stop("`histories` must be a matrix of 0 and 1, not of ", typeof(m), " values", call. = FALSE)
  }
  check_occasion_count(ncol(m))
  if (nrow(m) == 0) return(character(0))
  m <- unname(m)
  bad <- which(is.na(m) | !(m == 0 | m == 1), arr.ind = TRUE)
  if (nrow(bad) > 0) {
    at <- bad[order(bad[, 1], bad[, 2]), , drop = FALSE][1, ]
    value <- m[at[1], at[2]]
    stop(sprintf("`histories` must hold only 0 and 1: row %d, occasion %d holds %s",
                 at[1], at[2], if (is.na(value)) "NA" else format(value)), call. = FALSE)
  }
  apply(m, 1, function(row) paste(ifelse(row == 1, "1", "0"), collapse = ""))
}

string_histories <- function(h) {
  if (length(h) == 0) return(character(0))
  if (anyNA(h)) stop(sprintf("capture history %d is NA", which(is.na(h))[1]), call. = FALSE)
  h <- unname(trimws(h))
  bad <- grep("[^01.]", h)
  if (length(bad) > 0) {
    stop(sprintf("capture history %d (\"%s\") must hold only 0 and 1 ('.' also means not caught)",
                 bad[1], h[bad[1]]), call. = FALSE)
  }
  lengths <- nchar(h)
  if (any(lengths != lengths[1])) {
    other <- which(lengths != lengths[1])[1]
    stop(sprintf("capture histories must all have the same length: history 1 has %d occasions, history %d has %d",
                 lengths[1], other, lengths[other]), call. = FALSE)
  }
  check_occasion_count(lengths[1])
  h
}

check_occasion_count <- function(t) {
  if (t > MAX_OCCASIONS) {
    stop(sprintf("`histories` has %d occasions; the engine takes at most %d", t, MAX_OCCASIONS), call. = FALSE)
  }
  if (t < MIN_OCCASIONS) {
    stop(sprintf("`histories` has %d occasion%s; at least %d are needed", t, if (t == 1) "" else "s", MIN_OCCASIONS),
         call. = FALSE)
  }
}

check_ids <- function(ids) {
  if (is.null(ids)) return(invisible())
  if (anyNA(ids)) stop(sprintf("`id` %d of `histories` is NA", which(is.na(ids))[1]), call. = FALSE)
  twice <- ids[duplicated(ids)]
  if (length(twice) > 0) {
    stop(sprintf("`id` values of `histories` must be distinct: '%s' occurs more than once", format(twice[1])),
         call. = FALSE)
  }
}

# The number of animals of each row: `freq` as given (one value for all
# rows, or one per row), or 1.
frequencies <- function(freq, rows) {
  if (is.null(freq)) return(rep(1L, rows))
  if (!is.numeric(freq)) stop("`freq` must be numeric", call. = FALSE)
  if (length(freq) == 1) freq <- rep(freq, rows)
  if (length(freq) != rows) {
    stop(sprintf("`freq` has %d values for %d rows of `histories`", length(freq), rows), call. = FALSE)
  }
  bad <- which(is.na(freq) | freq < 0 | freq != round(freq) | freq > .Machine$integer.max)
  if (length(bad) > 0) {
    stop(sprintf("`freq` must hold whole numbers of 0 or more: value %d is %s", bad[1], format(freq[bad[1]])),
         call. = FALSE)
  }
  as.integer(freq)
}
