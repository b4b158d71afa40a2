#' Run a deck of control cards
#'
#' Runs a deck of the engine's card language in-process, as the `ortolan`
#' program runs a deck file, and returns the listing, the results document
#' and the objects of its tasks. See `man/ortolan_run.Rd`.
#'
#' @export
ortolan_run <- function(deck, verbose = FALSE, jobs = NULL, shard = NULL, shard_file = NULL, merge = NULL,
                        replicates = NULL) {
  if (!is.character(deck) || anyNA(deck)) stop("`deck` must be a character vector of cards", call. = FALSE)
  if (!isTRUE(verbose) && !isFALSE(verbose)) stop("`verbose` must be TRUE or FALSE", call. = FALSE)
  lines <- lapply(deck, function(card) if (grepl("\n", card, fixed = TRUE)) strsplit(card, "\r?\n")[[1]] else card)
  # The study's options go to the engine as the program's long options,
  # which the engine reads and checks.
  option <- function(name, value) {
    if (is.null(value)) return(character(0))
    if (!is.character(value) && !is.numeric(value) || length(value) != 1 || is.na(value)) {
      stop(sprintf("`%s` must be one value", name), call. = FALSE)
    }
    paste0("--", gsub("_", "-", name), "=", format(value, scientific = FALSE))
  }
  if (is.numeric(shard) && length(shard) == 2) shard <- paste(format(shard, scientific = FALSE), collapse = "/")
  options <- c(option("shard", shard), option("shard_file", shard_file), option("replicates", replicates))
  if (!is.null(merge) && (!is.character(merge) || anyNA(merge) || length(merge) == 0)) {
    stop("`merge` must name the shard files", call. = FALSE)
  }
  run <- .run_deck(as.character(unlist(lines)), verbose, workers(jobs), options, as.character(merge))
  failure <- run$failure
  run$failure <- NULL
  run <- structure(run, class = "ortolan_run")
  # A shard run writes its shard file and nothing else; a refused merge
  # writes nothing.
  if (!is.null(shard) || is.null(run$results)) {
    if (!is.na(failure)) stop(engine_condition("ortolan_error", failure, run$listing, run$results))
    return(invisible(run))
  }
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
