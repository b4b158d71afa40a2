# Methods of the captures read (ortolan_captures), of a simulation
# (ortolan_simulation) and of any other task (ortolan_task).

#' @export
print.ortolan_captures <- function(x, ...) {
  cat(sprintf("Captures read: %s animals on %s occasions (%s layout, %s)\n", attr(x, "animals"), attr(x, "occasions"),
              attr(x, "layout"), attr(x, "source")))
  print_table(plain_frame(x))
  covariates <- attr(x, "covariates")
  if (!is.null(covariates) && nrow(covariates) > 0) cat("Covariates:", paste(covariates$name, collapse = ", "), "\n")
  invisible(x)
}

#' @export
summary.ortolan_captures <- function(object, ...) object

#' @export
tidy.ortolan_captures <- function(x, ...) plain_frame(x)

#' @export
glance.ortolan_captures <- function(x, ...) {
  one_row(animals = as.integer(attr(x, "animals")), occasions = as.integer(attr(x, "occasions")),
          layout = attr(x, "layout"), covariates = nrow(attr(x, "covariates")),
          records_left_out = as.integer(attr(x, "records_left_out")))
}

#' @export
plot.ortolan_captures <- function(x, ...) {
  counts <- rbind(caught = x$n, new = x$u)
  graphics::barplot(counts, beside = TRUE, names.arg = x$occasion, col = c("grey60", "steelblue"),
                    xlab = "occasion", ylab = "animals", main = "Animals caught by occasion", ...)
  graphics::legend("topright", c("caught", "caught for the first time"), fill = c("grey60", "steelblue"), bty = "n")
  invisible(x)
}

#' @export
print.ortolan_simulation <- function(x, ...) {
  s <- attr(x, "structure")
  cat(sprintf("Simulation: population %s, %s occasions, %s replications, estimator %s\n", s$population, s$occasions,
              s$replications, s$estimator_name))
  print_table(plain_frame(x)[x$selected > 0 | x$estimates > 0, , drop = FALSE])
  coverage <- attr(x, "coverage_total")
  if (!is.null(coverage$percent_covered)) cat(sprintf("Intervals covering N: %.1f percent\n", coverage$percent_covered))
  invisible(x)
}

#' @export
summary.ortolan_simulation <- function(object, ...) object

#' @export
tidy.ortolan_simulation <- function(x, ...) plain_frame(x)

#' @export
glance.ortolan_simulation <- function(x, ...) {
  s <- attr(x, "structure")
  total <- attr(x, "point_total")
  one_row(population = s$population, occasions = s$occasions, replications = s$replications,
          estimator = s$estimator, estimates = total$estimates, mean = total$mean, sd = total$sd,
          percent_covered = attr(x, "coverage_total")$percent_covered)
}

#' @export
plot.ortolan_simulation <- function(x, ...) {
  replicates <- attr(x, "replicates")
  s <- attr(x, "structure")
  estimates <- replicates$n_hat[!is.na(replicates$n_hat)]
  if (length(estimates) == 0) stop("the simulation kept no estimates to plot", call. = FALSE)
  graphics::hist(estimates, breaks = "Sturges", col = "grey80", border = "white", xlab = "estimate of N",
                 main = sprintf("%d replicate estimates, %s", length(estimates), s$estimator_name), ...)
  graphics::abline(v = s$population, col = "darkorange", lwd = 2)
  invisible(x)
}

#' @export
print.ortolan_task <- function(x, ...) {
  cat(sprintf("Task %s: %s\n", attr(x, "task"), paste(names(x), collapse = ", ")))
  invisible(x)
}
