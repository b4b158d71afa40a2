#' Run a deck of control cards
#'
#' Runs a deck of the engine's card language in-process, as the `ortolan`
#' program runs a deck file, and returns the listing, the results document
#' and the objects of its tasks. See `man/ortolan_run.Rd`.
#'
#' @export
ortolan_run <- function(deck, verbose = FALSE, jobs = NULL) {
  if (!is.character(deck) || anyNA(deck)) stop("`deck` must be a character vector of cards", call. = FALSE)
  if (!isTRUE(verbose) && !isFALSE(verbose)) stop("`verbose` must be TRUE or FALSE", call. = FALSE)
  lines <- lapply(deck, function(card) if (grepl("\n", card, fixed = TRUE)) strsplit(card, "\r?\n")[[1]] else card)
  run <- .run_deck(as.character(unlist(lines)), verbose, workers(jobs))
  run <- structure(run, class = "ortolan_run")
  # The engine's messages as R conditions: the warnings first, then the
  # first error, or the reason of an early end.
  results <- run$results
  messages <- c(results$messages, unlist(lapply(results$tasks, `[[`, "messages"), recursive = FALSE))
  for (m in messages) {
    if (identical(m$severity, "warning")) warning(engine_condition("ortolan_warning", m$text, run$listing, results))
  }
  errors <- Filter(function(m) identical(m$severity, "error"), messages)
  if (!isTRUE(results$completed)) stop(engine_condition("ortolan_error", results$reason, run$listing, results))
  if (length(errors) > 0) stop(engine_condition("ortolan_error", errors[[1]]$text, run$listing, results))
  run
}
