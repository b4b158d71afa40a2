# Methods of the likelihood fits: the spatial density fit (ortolan_spatial)
# and the likelihood models (ortolan_models).

#' @export
print.ortolan_spatial <- function(x, ...) {
  settings <- attr(x, "settings")
  cat(sprintf("Spatial density fit (%s detection, %s traps, %s likelihood): %s animals\n",
              settings$detection, settings$detector, if (isTRUE(settings$conditional)) "conditional" else "full",
              attr(x, "animals")))
  cat(sprintf("ln L = %.4f, K = %d, AICc = %.3f, esa = %.4f ha%s\n", attr(x, "log_likelihood"), attr(x, "parameters"),
              attr(x, "aicc"), attr(x, "esa"), if (isTRUE(attr(x, "converged"))) "" else "; did not converge"))
  print_table(plain_frame(x))
  invisible(x)
}

#' @export
summary.ortolan_spatial <- function(object, ...) object

#' @export
as.data.frame.ortolan_spatial <- function(x, ...) plain_frame(x)

#' @export
tidy.ortolan_spatial <- function(x, ...) {
  data.frame(term = x$parameter, estimate = x$estimate, std.error = x$se, conf.low = x$lower, conf.high = x$upper,
             link = x$link, stringsAsFactors = FALSE)
}

#' @export
glance.ortolan_spatial <- function(x, ...) {
  one_row(logLik = attr(x, "log_likelihood"), df = attr(x, "parameters"), AICc = attr(x, "aicc"),
          esa = attr(x, "esa"), nobs = attr(x, "animals"), converged = isTRUE(attr(x, "converged")))
}

#' @export
logLik.ortolan_spatial <- function(object, ...) {
  structure(attr(object, "log_likelihood"), df = attr(object, "parameters"), nobs = attr(object, "animals"),
            class = "logLik")
}

#' @export
plot.ortolan_spatial <- function(x, type = c("detection", "mask"), ...) {
  type <- match.arg(type)
  if (type == "mask") {
    mask <- attr(x, "mask")
    shade <- grDevices::gray(1 - mask$p)
    graphics::plot(mask$x, mask$y, pch = 15, col = shade, asp = 1, xlab = "x (m)", ylab = "y (m)",
                   main = "Chance of detection by activity centre", ...)
    return(invisible(x))
  }
  curve <- attr(x, "detection_curve")
  graphics::plot(curve$distance, curve$g, type = "l", lwd = 2, ylim = c(0, max(c(curve$upper, curve$g), na.rm = TRUE)),
                 xlab = "distance from the activity centre (m)", ylab = "chance of detection on an occasion",
                 main = "Detection function", ...)
  graphics::lines(curve$distance, curve$lower, lty = 2)
  graphics::lines(curve$distance, curve$upper, lty = 2)
  invisible(x)
}

# Methods of the likelihood models (ortolan_models).

#' @export
print.ortolan_models <- function(x, ...) {
  averages <- attr(x, "averages")
  cat(sprintf("Likelihood models: %d models", nrow(x)))
  animals <- attr(x, "animals")
  if (!is.null(animals) && !is.na(animals)) cat(sprintf(", %d animals", animals))
  cat("\n")
  table <- data.frame(model = x$model, likelihood = x$likelihood, K = x$parameters,
                      logLik = round(x$log_likelihood, 3), AICc = round(x$aicc, 3), delta = round(x$delta_aicc, 3),
                      weight = round(x$weight, 3), n_hat = round(x$n_hat, 2), se = round(x$se, 2),
                      interval = bounds_text(round(x$lower, 1), round(x$upper, 1)), stringsAsFactors = FALSE)
  print_table(utils::head(table, 12))
  if (nrow(x) > 12) cat(sprintf("... and %d models more\n", nrow(x) - 12))
  for (k in seq_len(nrow(averages))) {
    if (is.na(averages$n_hat[k])) next
    cat(sprintf("Model average (%s likelihood): N = %.2f, SE %.2f, [%.1f, %.1f]\n", averages$likelihood[k],
                averages$n_hat[k], averages$se[k], averages$lower[k], averages$upper[k]))
  }
  invisible(x)
}

#' @export
summary.ortolan_models <- function(object, ...) {
  structure(list(models = plain_frame(object), averages = attr(object, "averages"),
                 estimates = attr(object, "estimates")), class = "summary.ortolan_models")
}

#' @export
print.summary.ortolan_models <- function(x, ...) {
  cat("Models (AICc, its differences and the weights within each likelihood):\n")
  print_table(x$models)
  cat("\nModel averages:\n")
  print_table(x$averages)
  cat("\nParameter estimates:\n")
  print_table(x$estimates)
  invisible(x)
}

#' @export
as.data.frame.ortolan_models <- function(x, ...) plain_frame(x)

#' @export
tidy.ortolan_models <- function(x, ...) {
  data.frame(model = x$model, likelihood = x$likelihood, estimate = x$n_hat, std.error = x$se, conf.low = x$lower,
             conf.high = x$upper, weight = x$weight, stringsAsFactors = FALSE)
}

#' @export
glance.ortolan_models <- function(x, ...) {
  averages <- attr(x, "averages")
  best <- function(likelihood) {
    k <- which(x$likelihood == likelihood & x$delta_aicc %in% 0)
    if (length(k) == 0) NA_character_ else x$model[k[1]]
  }
  one_row(models = nrow(x), nobs = as.integer(attr(x, "animals")), best_full = best("full"),
          best_conditional = best("conditional"),
          average_full = averages$n_hat[averages$likelihood == "full"],
          average_conditional = averages$n_hat[averages$likelihood == "conditional"])
}

# The log-likelihood of one model of the table, with its number of
# parameters and the animals caught.
model_logLik <- function(x, k) {
  structure(x$log_likelihood[k], df = x$parameters[k], nobs = as.integer(attr(x, "animals")), class = "logLik")
}

# The model that logLik() takes when none is named: the best by AICc of the
# full likelihood models, else of the conditional ones (AICc compares
# models of one likelihood only).
best_model <- function(x) {
  for (likelihood in c("full", "conditional")) {
    k <- which(x$likelihood == likelihood & x$delta_aicc %in% 0)
    if (length(k) > 0) return(k[1])
  }
  NA_integer_
}

#' @export
logLik.ortolan_models <- function(object, model = NULL, ...) {
  k <- if (is.null(model)) best_model(object) else match(model, object$model)
  if (length(k) != 1 || is.na(k)) stop("`model` must name one model of the table", call. = FALSE)
  model_logLik(object, k)
}

#' @export
AIC.ortolan_models <- function(object, ..., k = 2) {
  data.frame(df = object$parameters, AIC = -2 * object$log_likelihood + k * object$parameters,
             row.names = make.unique(object$model))
}

#' @export
plot.ortolan_models <- function(x, type = c("weights", "estimates"), ...) {
  type <- match.arg(type)
  if (type == "weights") {
    old <- graphics::par(mar = c(8, 4.5, 3, 1))
    on.exit(graphics::par(old))
    graphics::barplot(x$weight, names.arg = x$model, las = 2, col = ifelse(x$likelihood == "full", "steelblue", "grey60"),
                      ylab = "AICc weight", main = "Weights of the likelihood models", ...)
    graphics::legend("topright", c("full likelihood", "conditional"), fill = c("steelblue", "grey60"), bty = "n")
    return(invisible(x))
  }
  shown <- which(!is.na(x$n_hat))
  k <- rev(seq_along(shown))
  graphics::plot(x$n_hat[shown], k, xlim = range(c(x$n_hat, x$lower, x$upper), na.rm = TRUE), yaxt = "n", pch = 19,
                 xlab = "population size N", ylab = "", main = "Estimates of the likelihood models", ...)
  graphics::axis(2, at = k, labels = x$model[shown], las = 1, cex.axis = 0.7)
  graphics::segments(x$lower[shown], k, x$upper[shown], k, lwd = 2, col = "steelblue")
  invisible(x)
}
