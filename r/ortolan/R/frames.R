# What the classed data frames of the package share: the plain data frame
# under the class, and a short header line before a table.

# The table alone: a plain data frame without the class and the attributes
# of the object.
plain_frame <- function(x) {
  frame <- x
  attributes(frame) <- NULL
  names(frame) <- names(x)
  attr(frame, "row.names") <- .set_row_names(nrow(x))
  class(frame) <- "data.frame"
  frame
}

#' @export
as.data.frame.ortolan_estimates <- function(x, ...) plain_frame(x)
#' @export
as.data.frame.ortolan_selection <- function(x, ...) plain_frame(x)
#' @export
as.data.frame.ortolan_closure <- function(x, ...) plain_frame(x)
#' @export
as.data.frame.ortolan_captures <- function(x, ...) plain_frame(x)
#' @export
as.data.frame.ortolan_simulation <- function(x, ...) plain_frame(x)

print_table <- function(frame, digits = 4) {
  if (nrow(frame) == 0) {
    cat("  (no rows)\n")
  } else {
    print(frame, row.names = FALSE, digits = digits, right = TRUE)
  }
}

number_text <- function(x, digits = 4) ifelse(is.na(x), "NA", formatC(x, digits = digits, format = "g"))

# A one-row data frame of the values given, NULL values as NA.
one_row <- function(...) {
  values <- list(...)
  values <- lapply(values, function(v) if (is.null(v) || length(v) == 0) NA else v)
  as.data.frame(values, stringsAsFactors = FALSE, optional = TRUE)
}
