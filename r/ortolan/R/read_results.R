#' Read a results document
#'
#' Reads the results document that the engine program writes with
#' `ortolan --json=FILE` into the nested lists that [ortolan_run()] returns
#' as its `results`.
#'
#' @param file The document's file name.
#' @return The document as nested lists (see [ortolan_run()]).
#' @examples
#' file <- tempfile(fileext = ".json")
#' writeLines('{"program": {"name": "ortolan", "version": "0.1.0"}, "tasks": []}', file)
#' ortolan_read_results(file)$program$version
#' @export
ortolan_read_results <- function(file) {
  if (!is.character(file) || length(file) != 1 || is.na(file)) stop("`file` must be one file name", call. = FALSE)
  if (!file.exists(file)) stop(sprintf("the results document '%s' does not exist", file), call. = FALSE)
  .read_results(readChar(file, file.size(file), useBytes = TRUE))
}
