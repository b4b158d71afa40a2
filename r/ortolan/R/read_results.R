#' Read a results document
#'
#' Reads the results document that the engine program writes with
#' `ortolan --json=FILE` into the objects that the package's functions
#' return, one per task. See `man/ortolan_read_results.Rd`.
#'
#' @export
ortolan_read_results <- function(file) {
  .read_results(document_text(file))
}

document_text <- function(file) {
  if (!is.character(file) || length(file) != 1 || is.na(file)) stop("`file` must be one file name", call. = FALSE)
  if (!file.exists(file)) stop(sprintf("the results document '%s' does not exist", file), call. = FALSE)
  readChar(file, file.size(file), useBytes = TRUE)
}
