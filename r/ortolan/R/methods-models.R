# Methods of the likelihood fits: the spatial density fit (ortolan_spatial).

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
