# Methods of a run of a deck (ortolan_run) and of the tasks of a results
# document (ortolan_results, which a run holds as its `tasks`).

# One line about a task's object.
task_line <- function(x) {
  switch(class(x)[1],
         ortolan_captures = sprintf("%s animals on %s occasions", attr(x, "animals"), attr(x, "occasions")),
         ortolan_selection = sprintf("model %s selected", attr(x, "selected_model")),
         ortolan_closure = if (isTRUE(attr(x, "stopped"))) "stopped" else sprintf("z = %.3f", attr(x, "z")),
         ortolan_estimates = paste(ifelse(is.na(x$n_hat), paste(x$code, "none"), paste(x$code, x$n_hat)), collapse = ", "),
         ortolan_simulation = sprintf("%s replications", attr(x, "structure")$replications),
         ortolan_models = sprintf("%d models, N %.2f (full likelihood average)", nrow(x),
                                  attr(x, "averages")$n_hat[1]),
         "")
}

#' @export
print.ortolan_results <- function(x, ...) {
  cat(sprintf("Ortolan %s results: %d task%s, %s\n", attr(x, "version"), length(x), if (length(x) == 1) "" else "s",
              if (isTRUE(attr(x, "completed"))) "completed" else paste("ended early:", attr(x, "reason"))))
  for (k in seq_along(x)) {
    name <- names(x)[k]
    cat(sprintf("%3d  %-20s %s\n", k, if (name == "") "(unknown task)" else name, task_line(x[[k]])))
  }
  messages <- attr(x, "messages")
  if (!is.null(messages) && nrow(messages) > 0) {
    cat(sprintf("%d warning(s) and %d error(s) among the messages\n", sum(messages$severity == "warning"),
                sum(messages$severity == "error")))
  }
  invisible(x)
}

#' @export
print.ortolan_run <- function(x, ...) {
  print(x$tasks)
  cat(sprintf("Listing: %d lines (the listing element; writeLines(x$listing) shows it)\n", length(x$listing)))
  invisible(x)
}

#' @export
summary.ortolan_results <- function(object, ...) structure(unclass(object), class = "summary.ortolan_results")

#' @export
summary.ortolan_run <- function(object, ...) summary(object$tasks)

#' @export
print.summary.ortolan_results <- function(x, ...) {
  for (k in seq_along(x)) {
    cat(sprintf("== Task %d: %s\n", k, attr(x[[k]], "card")))
    print(x[[k]])
    cat("\n")
  }
  invisible(x)
}

#' @export
as.data.frame.ortolan_results <- function(x, ...) {
  messages <- attr(x, "messages")
  count <- function(k, severity) sum(messages$task %in% k & messages$severity == severity)
  data.frame(task = names(x), card = vapply(x, function(t) as.character(attr(t, "card")), "", USE.NAMES = FALSE),
             class = vapply(x, function(t) class(t)[1], "", USE.NAMES = FALSE),
             warnings = vapply(seq_along(x), count, 0L, severity = "warning"),
             errors = vapply(seq_along(x), count, 0L, severity = "error"), stringsAsFactors = FALSE)
}

#' @export
as.data.frame.ortolan_run <- function(x, ...) as.data.frame(x$tasks)

#' @export
tidy.ortolan_results <- function(x, ...) {
  estimates <- which(vapply(x, inherits, TRUE, "ortolan_estimates"))
  rows <- lapply(estimates, function(k) cbind(task = rep(k, nrow(x[[k]])), tidy(x[[k]])))
  if (length(rows) == 0) return(cbind(task = integer(0), tidy_estimates(list())))
  do.call(rbind, unname(rows))
}

#' @export
tidy.ortolan_run <- function(x, ...) tidy(x$tasks)

#' @export
glance.ortolan_results <- function(x, ...) {
  messages <- attr(x, "messages")
  one_row(tasks = length(x), completed = isTRUE(attr(x, "completed")), reason = as.character(attr(x, "reason")),
          warnings = sum(messages$severity == "warning"), errors = sum(messages$severity == "error"))
}

#' @export
glance.ortolan_run <- function(x, ...) cbind(glance(x$tasks), listing_lines = length(x$listing))

#' @export
plot.ortolan_results <- function(x, which = NULL, ...) {
  plottable <- c("ortolan_captures", "ortolan_selection", "ortolan_closure", "ortolan_estimates", "ortolan_simulation",
                 "ortolan_models")
  tasks <- which(vapply(x, function(t) class(t)[1] %in% plottable, TRUE))
  if (!is.null(which)) tasks <- intersect(tasks, which)
  if (length(tasks) == 0) stop("no task of the run has a plot", call. = FALSE)
  if (length(tasks) > 1 && grDevices::dev.interactive()) {
    old <- grDevices::devAskNewPage(TRUE)
    on.exit(grDevices::devAskNewPage(old))
  }
  for (k in tasks) graphics::plot(x[[k]], ...)
  invisible(x)
}

#' @export
plot.ortolan_run <- function(x, which = NULL, ...) {
  plot(x$tasks, which = which, ...)
  invisible(x)
}
