# Every method of every object, on the three example data sets: the
# animals of examples/first.inp given as a matrix, the spreadsheet
# grid_a.csv as a data frame, and the encounter histories grid_a.hist read
# by the example deck histories.inp.

# The lines a print method writes.
printed <- function(x) utils::capture.output(print(x))

# Plots go to a device that draws nowhere.
plotted <- function(...) {
  file <- tempfile(fileext = ".pdf")
  grDevices::pdf(file)
  on.exit({
    grDevices::dev.off()
    unlink(file)
  })
  plot(...)
}

test_that("the estimates print, summarise, plot and tidy as broom users expect", {
  for (histories in list(matrix = grid_a_matrix, csv = grid_a_csv())) {
    x <- ortolan_estimate(histories, c("appr", "all"))
    expect_s3_class(x, c("ortolan_estimates", "data.frame"), exact = TRUE)
    lines <- printed(x)
    expect_lt(length(lines), 20)
    expect_match(lines[1], "39 animals caught on 5 occasions")
    expect_true(any(grepl("Null M\\(o\\) \\*", lines)))
    expect_true(any(grepl("suggested by model selection \\(model M\\(o\\)\\)", lines)))
    expect_true(any(grepl("Profile likelihood curves", utils::capture.output(print(summary(x))))))
    expect_identical(class(as.data.frame(x)), "data.frame")
    expect_null(attr(as.data.frame(x), "profiles"))
    tidied <- tidy(x)
    expect_identical(names(tidied)[4:7], c("estimate", "std.error", "conf.low", "conf.high"))
    expect_identical(tidied$estimate, x$n_hat)
    expect_identical(tidied$conf.low, x$lower)
    glanced <- glance(x)
    expect_identical(nrow(glanced), 1L)
    expect_identical(glanced$animals, 39L)
    expect_identical(glanced$suggested, "null")
    expect_identical(plotted(x), x)
    expect_identical(plotted(x, "profiles"), x)
    # The curves of the likelihood estimators and of M(tb)'s search: the
    # support above its minimum, which lies at the unrounded N-hat.
    profiles <- attr(x, "profiles")
    expect_setequal(unique(profiles$code), c("null", "zipp", "remo", "darr", "mtb-"))
    null <- profiles[profiles$code == "null", ]
    expect_identical(min(null$support), 0)
    expect_lt(abs(null$N[which.min(null$support)] - x$n_hat[x$code == "null"]), 1)
  }
})

test_that("model selection and the closure test have the same methods", {
  for (histories in list(matrix = grid_a_matrix, csv = grid_a_csv())) {
    s <- ortolan_select(histories)
    expect_s3_class(s, c("ortolan_selection", "data.frame"), exact = TRUE)
    expect_lt(length(printed(s)), 15)
    expect_match(printed(s)[1], "model M\\(o\\), estimator Null M\\(o\\) \\(\"null\"\\)")
    expect_true(any(grepl("Tests:", utils::capture.output(print(summary(s))))))
    expect_identical(tidy(s)$statistic, attr(s, "tests")$chi_square)
    expect_identical(tidy(s)$p.value, attr(s, "tests")$probability)
    expect_identical(glance(s)$selected_model, "M(o)")
    expect_identical(names(as.data.frame(s)), c("model", "criterion", "code", "estimator", "selected"))
    expect_identical(plotted(s), s)

    closure <- ortolan_closure(histories)
    expect_s3_class(closure, c("ortolan_closure", "data.frame"), exact = TRUE)
    expect_match(printed(closure)[1], sprintf("z = %.3f", attr(closure, "z")))
    expect_identical(tidy(closure)$statistic, c(closure$z, attr(closure, "z")))
    expect_identical(glance(closure)$p.value, attr(closure, "probability"))
    expect_identical(nrow(as.data.frame(closure)), nrow(closure))
    expect_identical(plotted(closure), closure)
  }
})

test_that("a run of a deck prints a short summary and hands on its tasks' objects", {
  for (deck in c("first.inp", "histories.inp", "csv.inp")) {
    run <- run_example(deck)
    expect_s3_class(run, "ortolan_run")
    lines <- printed(run)
    expect_lt(length(lines), 12)
    expect_match(lines[length(lines)], sprintf("Listing: %d lines", length(run$listing)))
    expect_identical(vapply(run$tasks, function(t) class(t)[1], ""),
                     c("read captures" = "ortolan_captures", "model selection" = "ortolan_selection",
                       "closure test" = "ortolan_closure", "population estimate" = "ortolan_estimates"), label = deck)
    expect_identical(as.data.frame(run)$task, names(run$tasks))
    expect_true(any(grepl("== Task 4: task population estimate appr null darr",
                          utils::capture.output(print(summary(run))), fixed = TRUE)))
    expect_identical(tidy(run)$estimate, run$tasks[[4]]$n_hat)
    expect_identical(glance(run)$listing_lines, length(run$listing))
    expect_identical(plotted(run), run)
    captures <- run$tasks[[1]]
    expect_identical(attr(captures, "animals"), 39L)
    expect_identical(captures$n, c(20L, 22L, 13L, 14L, 17L))
    expect_identical(tidy(captures)$u, c(20L, 11L, 3L, 2L, 3L))
    expect_identical(glance(captures)$animals, 39L)
    expect_lt(length(printed(captures)), 10)
    # The three data sets are the same animals: the same estimates as the
    # function gives on first.inp's histories, appr marked.
    expect_identical(as.data.frame(run$tasks[[4]]), as.data.frame(ortolan_estimate(grid_a, c("appr", "null", "darr"))),
                     label = deck)
  }
})

test_that("a simulation has a table, a plot of its replicates and glance", {
  run <- ortolan_run(c("task simulate population=60 occasions=6 replications=20 seed=99 null print=all",
                       "heterogeneity= 30 0.2 30 0.5"), jobs = 2)
  sim <- run$tasks[[1]]
  expect_s3_class(sim, c("ortolan_simulation", "data.frame"), exact = TRUE)
  expect_identical(sum(sim$selected), 20L)
  expect_identical(glance(sim)$population, 60L)
  expect_identical(nrow(attr(sim, "replicates")), 20L)
  expect_lt(length(printed(sim)), 15)
  expect_identical(plotted(sim), sim)
  expect_identical(tidy(sim), as.data.frame(sim))
})
