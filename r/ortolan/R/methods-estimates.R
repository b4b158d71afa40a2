# Methods of the population estimates (ortolan_estimates).

#' @export
print.ortolan_estimates <- function(x, ...) {
  animals <- attr(x, "animals")
  occasions <- attr(x, "occasions")
  cat("Population size estimates")
  if (!is.null(animals) && !is.na(animals)) cat(sprintf(": %d animals caught", animals))
  if (length(occasions) > 0) cat(sprintf(" on %d occasions", length(occasions)))
  cat("\n")
  table <- data.frame(estimator = paste0(x$estimator, ifelse(x$suggested %in% TRUE, " *", "")),
                      n_hat = x$n_hat, se = round(x$se, 2),
                      interval = bounds_text(x$lower, x$upper),
                      profile = bounds_text(x$profile_lower, x$profile_upper),
                      stringsAsFactors = FALSE)
  print_table(table)
  if (any(x$suggested %in% TRUE)) cat(sprintf("* suggested by model selection (model %s)\n", attr(x, "selected_model")))
  noted <- !is.na(x$note)
  if (any(noted)) cat(paste0("Note (", x$estimator[noted], "): ", x$note[noted], "\n"), sep = "")
  invisible(x)
}

bounds_text <- function(lower, upper) {
  ifelse(is.na(lower) & is.na(upper), "",
         paste0("[", ifelse(is.na(lower), "NA", lower), ", ", ifelse(is.na(upper), "NA", upper), "]"))
}

#' @export
summary.ortolan_estimates <- function(object, ...) {
  structure(list(estimates = plain_frame(object), animals = attr(object, "animals"),
                 occasions = attr(object, "occasions"), selected_model = attr(object, "selected_model"),
                 profiles = attr(object, "profiles")),
            class = "summary.ortolan_estimates")
}

#' @export
print.summary.ortolan_estimates <- function(x, ...) {
  cat(sprintf("Population size estimates from %s animals on occasions %s\n",
              if (is.null(x$animals) || is.na(x$animals)) "the" else x$animals,
              if (length(x$occasions) == 0) "as read" else paste(x$occasions, collapse = " ")))
  e <- x$estimates
  cat("\nEstimates with their standard errors and 95 percent intervals (log-normal and profile likelihood):\n")
  print_table(e[c("code", "model", "estimator", "n_hat", "se", "lower", "upper", "profile_lower", "profile_upper", "interval")])
  if (any(e$suggested %in% TRUE)) {
    cat(sprintf("\nModel selection chose %s; its estimator is %s.\n", x$selected_model, e$estimator[e$suggested %in% TRUE]))
  }
  if (any(!is.na(e$note))) {
    cat("\nNotes:\n")
    cat(paste0("  ", e$estimator[!is.na(e$note)], ": ", e$note[!is.na(e$note)], "\n"), sep = "")
  }
  if (!is.null(x$profiles) && nrow(x$profiles) > 0) {
    cat(sprintf("\nProfile likelihood curves: %d points for %s (plot(x, \"profiles\")).\n", nrow(x$profiles),
                paste(e$estimator[e$code %in% x$profiles$code], collapse = ", ")))
  }
  invisible(x)
}

#' @importFrom generics tidy
#' @export
tidy.ortolan_estimates <- function(x, ...) tidy_estimates(x)

# The estimates in the columns broom gives its tables; the columns of `x`
# (none for an empty table).
tidy_estimates <- function(x) {
  column <- function(name, empty) if (is.null(x[[name]])) empty else x[[name]]
  data.frame(code = column("code", character(0)), model = column("model", character(0)),
             estimator = column("estimator", character(0)), estimate = column("n_hat", numeric(0)),
             std.error = column("se", numeric(0)), conf.low = column("lower", integer(0)),
             conf.high = column("upper", integer(0)), profile.low = column("profile_lower", integer(0)),
             profile.high = column("profile_upper", integer(0)), suggested = column("suggested", logical(0)),
             stringsAsFactors = FALSE)
}

#' @importFrom generics glance
#' @export
glance.ortolan_estimates <- function(x, ...) {
  suggested <- x$code[x$suggested %in% TRUE]
  one_row(animals = as.integer(attr(x, "animals")), occasions = length(attr(x, "occasions")), estimators = nrow(x),
          estimates = sum(!is.na(x$n_hat)), selected_model = as.character(attr(x, "selected_model")),
          suggested = if (length(suggested) == 1) suggested else NA_character_)
}

#' @export
plot.ortolan_estimates <- function(x, type = c("intervals", "profiles"), ...) {
  type <- match.arg(type)
  if (type == "profiles") {
    plot_profiles(attr(x, "profiles"), x, ...)
    return(invisible(x))
  }
  shown <- !is.na(x$n_hat)
  if (!any(shown)) stop("no estimator gave an estimate to plot", call. = FALSE)
  e <- x[shown, , drop = FALSE]
  k <- rev(seq_len(nrow(e)))
  limits <- range(c(e$n_hat, e$lower, e$upper, e$profile_lower, e$profile_upper), na.rm = TRUE)
  old <- graphics::par(mar = c(4.5, max(8, max(nchar(e$estimator)) * 0.6), 3, 1))
  on.exit(graphics::par(old))
  graphics::plot(e$n_hat, k, xlim = limits, ylim = c(0.5, nrow(e) + 0.5), yaxt = "n", pch = 19,
                 xlab = "population size N", ylab = "", main = "Population size estimates with 95% intervals", ...)
  graphics::axis(2, at = k, labels = paste0(e$estimator, ifelse(e$suggested %in% TRUE, " *", "")), las = 1,
                 cex.axis = 0.8)
  graphics::segments(e$lower, k + 0.12, e$upper, k + 0.12, lwd = 2, col = "steelblue")
  graphics::segments(e$profile_lower, k - 0.12, e$profile_upper, k - 0.12, lwd = 2, col = "darkorange")
  graphics::legend("topright", c("log-normal", "profile likelihood"), col = c("steelblue", "darkorange"), lwd = 2,
                   bty = "n", cex = 0.8)
  invisible(x)
}

# The profile likelihood curves, each as its support less its maximum, with
# the level of the 95 percent interval.
plot_profiles <- function(profiles, estimates, ...) {
  if (is.null(profiles) || nrow(profiles) == 0) stop("no estimator gave a profile likelihood curve", call. = FALSE)
  curves <- split(profiles, factor(profiles$code, levels = unique(profiles$code)))
  names(curves) <- estimates$estimator[match(names(curves), estimates$code)]
  relative <- lapply(curves, function(p) p$support - max(p$support, na.rm = TRUE))
  cut <- -stats::qchisq(0.95, 1) / 2
  graphics::plot(range(profiles$N), c(min(c(unlist(relative), 2 * cut), na.rm = TRUE), 0), type = "n",
                 xlab = "population size N", ylab = "support less its maximum",
                 main = "Profile likelihood", ...)
  colours <- grDevices::hcl.colors(length(curves), "Dark 3")
  for (k in seq_along(curves)) graphics::lines(curves[[k]]$N, relative[[k]], col = colours[k], lwd = 2)
  graphics::abline(h = cut, lty = 2, col = "grey40")
  graphics::legend("bottomright", names(curves), col = colours, lwd = 2, bty = "n", cex = 0.8)
  invisible(profiles)
}
