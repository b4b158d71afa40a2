# The `occasions` argument: an occasion list in the card syntax ("1-5,7",
# "1-10/3") or a vector of occasion numbers, checked against the number of
# occasions of the data and written back in the card syntax. The engine
# uses the occasions in the order given.

occasion_list <- function(occasions, t) {
  if (is.null(occasions)) return(NULL)
  if (is.character(occasions)) {
    numbers <- parse_occasions(occasions)
  } else if (is.numeric(occasions)) {
    if (length(occasions) == 0 || anyNA(occasions) || any(occasions != round(occasions))) {
      stop("`occasions` must be whole occasion numbers", call. = FALSE)
    }
    numbers <- as.integer(occasions)
  } else {
    stop("`occasions` must be an occasion list such as \"1-5,7\" or a vector of occasion numbers", call. = FALSE)
  }
  outside <- numbers[numbers < 1 | numbers > t]
  if (length(outside) > 0) {
    stop(sprintf("occasion %d is not between 1 and %d, the number of occasions of `histories`", outside[1], t),
         call. = FALSE)
  }
  if (anyDuplicated(numbers)) {
    stop(sprintf("occasion %d is listed more than once", numbers[duplicated(numbers)][1]), call. = FALSE)
  }
  if (length(numbers) < MIN_OCCASIONS) stop("`occasions` must list at least 2 occasions", call. = FALSE)
  format_occasions(numbers)
}

# The numbers of an occasion list: items n, n-m or n-m/i separated by commas.
parse_occasions <- function(text) {
  if (length(text) != 1 || is.na(text)) stop("`occasions` must be one occasion list, such as \"1-5,7\"", call. = FALSE)
  items <- strsplit(trimws(text), ",", fixed = TRUE)[[1]]
  if (length(items) == 0 || !grepl("^[0-9]+(-[0-9]+(/[0-9]+)?)?(,[0-9]+(-[0-9]+(/[0-9]+)?)?)*$", trimws(text))) {
    stop(sprintf("`occasions` \"%s\" is not an occasion list such as \"1-5,7\" or \"1-10/3\"", text), call. = FALSE)
  }
  unlist(lapply(items, function(item) {
    parts <- as.integer(strsplit(item, "[-/]")[[1]])
    if (length(parts) == 1) return(parts)
    step <- if (length(parts) == 3) parts[3] else 1L
    if (parts[1] > parts[2]) stop(sprintf("the range %s of `occasions` has its numbers reversed", item), call. = FALSE)
    if (step < 1) stop(sprintf("the step of %s in `occasions` must be at least 1", item), call. = FALSE)
    seq(parts[1], parts[2], by = step)
  }))
}

# Occasion numbers in the card syntax, runs of three or more rising by one
# written as ranges: c(1, 2, 3, 4, 7) is "1-4,7".
format_occasions <- function(numbers) {
  runs <- cumsum(c(TRUE, diff(numbers) != 1))
  items <- unlist(lapply(split(numbers, runs), function(run) {
    if (length(run) >= 3) paste0(run[1], "-", run[length(run)]) else as.character(run)
  }), use.names = FALSE)
  paste(items, collapse = ",")
}
