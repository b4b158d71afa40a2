# Methods of model selection (ortolan_selection) and of the closure test
# (ortolan_closure).

#' @export
print.ortolan_selection <- function(x, ...) {
  tests <- attr(x, "tests")
  cat(sprintf("Model selection: model %s", attr(x, "selected_model")))
  suggested <- attr(x, "suggested_estimator")
  if (!is.null(suggested) && !is.na(suggested)) {
    cat(sprintf(", estimator %s (\"%s\")", x$estimator[x$code %in% suggested][1], suggested))
  }
  cat("\n")
  if (isTRUE(attr(x, "stopped"))) cat(sprintf("Stopped: %s.\n", attr(x, "stop_reason")))
  if (!is.null(tests)) cat(sprintf("%d of %d tests performed\n", sum(tests$performed), nrow(tests)))
  table <- data.frame(model = paste0(x$model, ifelse(x$selected, " *", "")), criterion = round(x$criterion, 3),
                      estimator = ifelse(is.na(x$estimator), "", x$estimator), stringsAsFactors = FALSE)
  print_table(table)
  invisible(x)
}

#' @export
summary.ortolan_selection <- function(object, ...) {
  structure(list(models = plain_frame(object), tests = attr(object, "tests"),
                 frequency_tests = attr(object, "frequency_tests"), statistics = attr(object, "statistics"),
                 selected_model = attr(object, "selected_model"), best_model = attr(object, "best_model"),
                 second_model = attr(object, "second_model"),
                 suggested_estimator = attr(object, "suggested_estimator")),
            class = "summary.ortolan_selection")
}

#' @export
print.summary.ortolan_selection <- function(x, ...) {
  cat("Summary statistics by occasion:\n")
  print_table(x$statistics)
  cat("\nTests:\n")
  print_table(x$tests)
  cat("\nCriteria (the model chosen has the largest, 1):\n")
  print_table(x$models)
  cat(sprintf("\nModel %s selected (best %s%s); suggested estimator: %s\n", x$selected_model,
              x$best_model, if (is.na(x$second_model)) "" else paste(", second", x$second_model),
              if (is.na(x$suggested_estimator)) "none" else x$suggested_estimator))
  invisible(x)
}

#' @export
tidy.ortolan_selection <- function(x, ...) {
  tests <- attr(x, "tests")
  data.frame(test = tests$test, null_model = tests$null_model, alternative_model = tests$alternative_model,
             statistic = tests$chi_square, df = tests$df, p.value = tests$probability, performed = tests$performed,
             stringsAsFactors = FALSE)
}

#' @export
glance.ortolan_selection <- function(x, ...) {
  tests <- attr(x, "tests")
  one_row(selected_model = attr(x, "selected_model"), best_model = attr(x, "best_model"),
          second_model = attr(x, "second_model"), suggested_estimator = attr(x, "suggested_estimator"),
          tests_performed = sum(tests$performed), stopped = isTRUE(attr(x, "stopped")))
}

#' @export
plot.ortolan_selection <- function(x, ...) {
  if (all(is.na(x$criterion))) stop("model selection stopped before its criteria", call. = FALSE)
  graphics::barplot(x$criterion, names.arg = x$model, col = ifelse(x$selected, "darkorange", "grey70"),
                    ylim = c(0, 1.05), xlab = "capture model", ylab = "normalised criterion",
                    main = sprintf("Model selection: %s chosen", attr(x, "selected_model")), ...)
  invisible(x)
}

#' @export
print.ortolan_closure <- function(x, ...) {
  if (isTRUE(attr(x, "stopped"))) {
    cat(sprintf("Closure test stopped: %s\n", attr(x, "stop_reason")))
    return(invisible(x))
  }
  cat(sprintf("Closure test: z = %.3f, probability of a smaller value %.5f\n", attr(x, "z"), attr(x, "probability")))
  if (nrow(x) > 0) {
    cat("By the number of captures:\n")
    print_table(plain_frame(x))
  }
  invisible(x)
}

#' @export
summary.ortolan_closure <- function(object, ...) object

#' @export
tidy.ortolan_closure <- function(x, ...) {
  data.frame(captures = c(x$captures, NA), animals = c(x$animals, sum(x$animals)), span_sum = c(x$span_sum, sum(x$span_sum)),
             statistic = c(x$z, attr(x, "z")), p.value = c(x$probability, attr(x, "probability")),
             term = c(paste(x$captures, "captures"), "overall"), stringsAsFactors = FALSE)[
    c("term", "captures", "animals", "span_sum", "statistic", "p.value")]
}

#' @export
glance.ortolan_closure <- function(x, ...) {
  one_row(statistic = as.numeric(attr(x, "z")), p.value = as.numeric(attr(x, "probability")),
          occasions = as.integer(attr(x, "occasions")), classes = nrow(x), stopped = isTRUE(attr(x, "stopped")))
}

#' @export
plot.ortolan_closure <- function(x, ...) {
  if (isTRUE(attr(x, "stopped"))) stop("the closure test stopped before its statistic", call. = FALSE)
  z <- c(x$z, attr(x, "z"))
  labels <- c(paste(x$captures, "captures"), "overall")
  limits <- range(c(z, -3, 3), na.rm = TRUE)
  graphics::plot(z, seq_along(z), xlim = limits, ylim = c(0.5, length(z) + 0.5), yaxt = "n", pch = 19,
                 xlab = "z", ylab = "", main = "Closure test", ...)
  graphics::axis(2, at = seq_along(z), labels = labels, las = 1, cex.axis = 0.8)
  graphics::abline(v = stats::qnorm(0.05), lty = 2, col = "grey40")
  graphics::abline(v = 0, col = "grey80")
  invisible(x)
}
