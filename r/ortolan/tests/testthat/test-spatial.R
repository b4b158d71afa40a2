# The captdata example: 100 traps on a 10 x 10 grid 30 m apart, 235
# detections of 76 animals on 5 occasions.
captdata_traps <- function() read.csv(system.file("extdata", "captdata_traps.csv", package = "ortolan"))
captdata_captures <- function() read.csv(system.file("extdata", "captdata_captures.csv", package = "ortolan"))

# The default mask rule worked out here: buffer b, nx points across, the
# spacing s = (max(x range, y range) + 2b) / nx, the candidates
# (xmin - b + (i + 1/2) s, ymin - b + (j + 1/2) s), x running fastest, kept
# within b of a trap.
default_mask <- function(traps, b = 100, nx = 64) {
  s <- (max(diff(range(traps$x)), diff(range(traps$y))) + 2 * b) / nx
  grid <- expand.grid(x = min(traps$x) - b + (seq_len(nx) - 0.5) * s, y = min(traps$y) - b + (seq_len(nx) - 0.5) * s)
  near <- apply(grid, 1, function(p) min((traps$x - p[1])^2 + (traps$y - p[2])^2)) <= b^2
  grid[near, , drop = FALSE]
}

# The mask of 100 m is a little narrow for these animals: a warning says so.
NARROW <- "a buffer of 110 m would do"

test_that("the fits give the published figures of the captdata example", {
  expect_warning(full <- ortolan_spatial(captdata_traps(), captdata_captures()), NARROW)
  expect_identical(full$parameter, c("D", "g0", "sigma"))
  expect_identical(full$link, c("log", "logit", "log"))
  expect_equal(full$estimate, c(5.4798118, 0.2731895, 29.3658562), tolerance = 1e-5)
  expect_equal(full$se, c(0.64674128, 0.02705118, 1.30493968), tolerance = 1e-4)
  expect_equal(full$lower[1], 4.351629, tolerance = 1e-4)
  expect_equal(full$upper[1], 6.9004813, tolerance = 1e-4)
  expect_equal(attr(full, "log_likelihood"), -759.025746, tolerance = 1e-8)
  expect_equal(attr(full, "aicc"), 1524.385, tolerance = 1e-6)
  expect_identical(attr(full, "parameters"), 3L)
  expect_true(attr(full, "converged"))
  expect_equal(nrow(attr(full, "mask")), 3936)

  expect_warning(conditional <- ortolan_spatial(captdata_traps(), captdata_captures(), conditional = TRUE), NARROW)
  expect_equal(conditional$estimate, c(5.479807, 0.2731909, 29.3658330), tolerance = 1e-5)
  expect_equal(conditional$se, c(0.6445541, 0.02705138, 1.30495474), tolerance = 1e-4)
  expect_equal(attr(conditional, "esa"), 13.869101, tolerance = 1e-5)
  # D = n / a exactly.
  expect_equal(conditional$estimate[1], 76 / attr(conditional, "esa"), tolerance = 1e-14)
})

test_that("a mask given as a data frame is the mask of the default rule", {
  traps <- captdata_traps()
  mask <- default_mask(traps)
  expect_equal(nrow(mask), 3936)
  expect_warning(given <- ortolan_spatial(traps, captdata_captures(), mask = mask), "would do")
  expect_warning(built <- ortolan_spatial(traps, captdata_captures()), "would do")
  expect_equal(given$estimate, built$estimate, tolerance = 1e-9)
  expect_equal(attr(given, "mask")[c("x", "y")], attr(built, "mask")[c("x", "y")], tolerance = 1e-12,
               ignore_attr = TRUE)
})

test_that("the numbers are those of the program's document on the same files", {
  program <- engine_program()
  folder <- tempfile("ortolan-spatial-")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE), add = TRUE)
  traps <- captdata_traps()
  captures <- captdata_captures()
  write.csv(traps, file.path(folder, "traps.csv"), row.names = FALSE)
  write.csv(captures, file.path(folder, "captures.csv"), row.names = FALSE)
  write.csv(default_mask(traps, b = 80, nx = 40), file.path(folder, "mask.csv"), row.names = FALSE)
  writeLines(c("task spatial density traps='traps.csv' captures='captures.csv'",
               "task spatial density traps='traps.csv' captures='captures.csv' &",
               "     mask='mask.csv' conditional detection=hazard",
               "task spatial density traps='traps.csv' captures='captures.csv' &",
               "     buffer=150 detector=proximity detection=exponential"),
             file.path(folder, "deck.inp"))
  here <- setwd(folder)
  status <- system2(program, c("i=deck.inp", "l=deck.lst", "--json=deck.json"), stdout = FALSE, stderr = FALSE)
  setwd(here)
  expect_identical(status, 0L)
  tasks <- ortolan_read_results(file.path(folder, "deck.json"))
  fits <- list(suppressWarnings(ortolan_spatial(traps, captures)),
               suppressWarnings(ortolan_spatial(traps, captures, mask = read.csv(file.path(folder, "mask.csv")),
                                                conditional = TRUE, detection = "hazard")),
               suppressWarnings(ortolan_spatial(traps, captures, buffer = 150, detector = "proximity",
                                                detection = "exponential")))
  for (k in seq_along(fits)) {
    fit <- fits[[k]]
    task <- tasks[[k]]
    expect_s3_class(task, "ortolan_spatial")
    expect_identical(nrow(fit), if (k == 2) 4L else 3L)
    # The same object but for the card and the names of the files.
    attr(fit, "card") <- attr(task, "card")
    attr(fit, "settings")[c("traps", "captures", "mask")] <- attr(task, "settings")[c("traps", "captures", "mask")]
    expect_identical(fit, task, label = k)
  }
})

test_that("the fit prints, plots, tidies and gives its log-likelihood", {
  fit <- suppressWarnings(ortolan_spatial(captdata_traps(), captdata_captures()))
  lines <- utils::capture.output(print(fit))
  expect_lt(length(lines), 10)
  expect_match(lines[2], "ln L = -759.0257, K = 3")
  expect_identical(tidy(fit)$estimate, fit$estimate)
  expect_identical(glance(fit)$nobs, 76L)
  ll <- logLik(fit)
  expect_identical(as.numeric(ll), attr(fit, "log_likelihood"))
  # AIC from ln L and K; AICc adds 2K(K + 1)/(n - K - 1) with n = 76.
  expect_equal(AIC(fit), -2 * attr(fit, "log_likelihood") + 6, tolerance = 1e-12)
  expect_equal(attr(fit, "aicc"), AIC(fit) + 2 * 3 * 4 / (76 - 3 - 1), tolerance = 1e-9)
  expect_identical(class(as.data.frame(fit)), "data.frame")
  file <- tempfile(fileext = ".pdf")
  grDevices::pdf(file)
  expect_identical(plot(fit), fit)
  expect_identical(plot(fit, "mask"), fit)
  grDevices::dev.off()
  unlink(file)
})

test_that("the engine's checks of the data are R errors with its messages", {
  traps <- captdata_traps()
  captures <- captdata_captures()
  missing <- traps
  missing$x[3] <- NA
  expect_error(ortolan_spatial(missing, captures), "Row 3 of traps, column 2 \\(x\\): the coordinate 'NA' is not a number.",
               fixed = FALSE)
  unknown <- captures
  unknown$TrapID[5] <- 999
  expect_error(ortolan_spatial(traps, unknown), "Row 5 of captures, column 3 (TrapID): the trap '999' is not one of the traps.",
               fixed = TRUE)
  twice <- rbind(captures, captures[1, ])
  expect_error(ortolan_spatial(traps, twice), "is caught a second time on one occasion (multi-catch traps); row 1 holds",
               fixed = TRUE)
  expect_error(ortolan_spatial(traps[c("x", "y")], captures), "The data frame traps names no column 'trap' or 'trapid'.",
               fixed = TRUE)
  expect_error(ortolan_spatial(traps, captures, mask = data.frame(x = 1, y = 1)), "shows no spacing", fixed = TRUE)
  # Factors are read as their labels.
  named <- traps
  named$trap <- factor(paste0("t", named$trap))
  relabelled <- captures
  relabelled$TrapID <- factor(paste0("t", relabelled$TrapID))
  expect_warning(fit <- ortolan_spatial(named, relabelled), NARROW)
  expect_equal(fit$estimate, c(5.4798118, 0.2731895, 29.3658562), tolerance = 1e-5)
})

test_that("arguments that cannot be used are refused", {
  traps <- captdata_traps()
  captures <- captdata_captures()
  expect_error(ortolan_spatial(as.matrix(traps), captures), "`traps` must be a data frame")
  expect_error(ortolan_spatial(traps, captures, buffer = -1), "`buffer` must be a distance")
  expect_error(ortolan_spatial(traps, captures, detector = "single"), "should be one of")
  expect_error(ortolan_spatial(traps, captures, conditional = NA), "`conditional` must be TRUE or FALSE")
})
