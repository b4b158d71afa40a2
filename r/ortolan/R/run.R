#' Run a deck of control cards
#'
#' Runs a deck of the engine's card language in-process, as the `ortolan`
#' program runs a deck file, and returns the listing and the results
#' document. No file is written and nothing is printed.
#'
#' The engine's numbered warnings become R warnings and its numbered errors
#' an R error, each with the engine's message text; a run that ends early
#' (for example when the capture data exceed the engine's dimensions) is an
#' R error with the reason. The error condition has class `ortolan_error`
#' and carries the run's `listing` and `results`, so that nothing of the run
#' is lost (see the examples). An interrupt (Ctrl+C) ends a long run, such
#' as a simulation, at the engine's next safe point, as SIGINT ends the
#' program's run: an R error whose condition keeps the listing so far.
#' Page headers carry today's date, or the date of the environment variable
#' `SOURCE_DATE_EPOCH` when it is set.
#'
#' @param deck A character vector of cards, one line each (an element
#'   holding line ends is split into its lines). Columns beyond 80 are
#'   ignored, as in a deck file.
#' @param verbose `TRUE` begins the listing with the introduction and
#'   notation pages.
#' @param jobs The number of workers that evaluate the replicates of a
#'   simulation side by side, a whole number from 1 to 1024; `NULL` for one
#'   per processor. The listing is the same for every number.
#' @return A list with
#'   \describe{
#'     \item{`listing`}{the listing, a character vector of its lines; the
#'       first character of each line is the carriage-control character.}
#'     \item{`results`}{the results document (the one `ortolan --json=FILE`
#'       writes) as nested lists: a JSON object is a named list, an array of
#'       numbers, texts or logicals an atomic vector (`NA` for null), any
#'       other array a list, and null `NULL`. Its layout is the JSON Schema
#'       `schema/results.schema.json` of the Ortolan repository.}
#'   }
#' @examples
#' deck <- c("task read captures histories occasions=5",
#'           "read input",
#'           "a 11010 4;", "b 01101 3;", "c 10001 5;", "d 00110 2;", "e 10100 3;",
#'           "task population estimate null")
#' run <- ortolan_run(deck)
#' writeLines(run$listing[grep("estimate is", run$listing)])
#' run$results$tasks[[2]]$estimates[[1]]$n_hat
#'
#' # A deck with an error: the listing comes with the error.
#' failed <- tryCatch(ortolan_run(c(deck, "task unknown")), ortolan_error = function(e) e)
#' conditionMessage(failed)
#' length(failed$listing)
#' @export
ortolan_run <- function(deck, verbose = FALSE, jobs = NULL) {
  if (!is.character(deck) || anyNA(deck)) stop("`deck` must be a character vector of cards", call. = FALSE)
  if (!isTRUE(verbose) && !isFALSE(verbose)) stop("`verbose` must be TRUE or FALSE", call. = FALSE)
  lines <- lapply(deck, function(card) if (grepl("\n", card, fixed = TRUE)) strsplit(card, "\r?\n")[[1]] else card)
  run_cards(as.character(unlist(lines)), verbose = verbose, jobs = jobs)
}

# Runs the cards and turns the engine's messages into R conditions: the
# warnings first, then the first error, or the reason of an early end.
run_cards <- function(cards, verbose = FALSE, jobs = NULL) {
  run <- .run_deck(cards, verbose, workers(jobs))
  results <- run$results
  messages <- c(results$messages, unlist(lapply(results$tasks, `[[`, "messages"), recursive = FALSE))
  for (m in messages) {
    if (identical(m$severity, "warning")) warning(engine_condition("ortolan_warning", m$text, run))
  }
  errors <- Filter(function(m) identical(m$severity, "error"), messages)
  if (!isTRUE(results$completed)) stop(engine_condition("ortolan_error", results$reason, run))
  if (length(errors) > 0) stop(engine_condition("ortolan_error", errors[[1]]$text, run))
  run
}

engine_condition <- function(class, message, run) {
  structure(class = c(class, if (class == "ortolan_error") "error" else "warning", "condition"),
            list(message = message, call = NULL, listing = run$listing, results = run$results))
}

# The engine's number of workers for `jobs`: 0 for one per processor.
workers <- function(jobs) {
  if (is.null(jobs)) return(0L)
  if (!is.numeric(jobs) || length(jobs) != 1 || is.na(jobs) || jobs != round(jobs) || jobs < 1 || jobs > 1024) {
    stop("`jobs` must be a whole number from 1 to 1024, or NULL", call. = FALSE)
  }
  as.integer(jobs)
}

# The results of the last task of the deck named `task`.
task_results <- function(run, task) {
  tasks <- Filter(function(t) identical(t$task, task), run$results$tasks)
  tasks[[length(tasks)]]
}

# A number of the document, NA for null.
number_or_na <- function(x) if (is.null(x)) NA_real_ else as.numeric(x)
integer_or_na <- function(x) if (is.null(x)) NA_integer_ else as.integer(x)
