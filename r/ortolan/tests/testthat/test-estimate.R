data_sets <- list(grid_a = list(histories = grid_a, freq = NULL),
                  groups = list(histories = groups, freq = group_sizes),
                  no_recaptures = list(histories = no_recaptures, freq = NULL))

test_that("each estimator's numbers are those of its listing", {
  for (name in names(data_sets)) {
    data <- data_sets[[name]]
    for (code in ortolan_estimators()$code) {
      label <- paste(name, code)
      estimate <- ortolan_estimate(data$histories, code, freq = data$freq)
      expect_equal(nrow(estimate), 1, label = label)
      expect_identical(estimate$code, code, label = label)
      listed <- listed_estimate(ortolan_run(estimate_deck(data$histories, code, freq = data$freq))$listing)
      if (is.null(listed)) {
        expect_true(is.na(estimate$n_hat), label = label)
        next
      }
      expect_identical(estimate$n_hat, listed$n_hat, label = label)
      expect_identical(sprintf("%.4f", estimate$se), listed$se, label = label)
      expect_identical(c(estimate$lower, estimate$upper), listed$interval, label = label)
      # A profile bound that was not found prints as -1.
      profile <- c(estimate$profile_lower, estimate$profile_upper)
      expect_identical(ifelse(is.na(profile), -1L, profile), ifelse(is.na(listed$profile), -1L, listed$profile),
                       label = label)
    }
  }
})

test_that("estimators without an estimate say why", {
  estimates <- ortolan_estimate(no_recaptures, c("null", "darr", "mtb-"))
  expect_identical(estimates$code, c("null", "darr", "mtb-"))
  expect_true(all(is.na(estimates$n_hat)))
  expect_true(all(is.na(estimates$profile_lower)))
  expect_identical(estimates$note[1:2], c("No recaptures.", "No recaptures."))
  expect_false(is.na(estimates$note[3]))
})

test_that("all runs every estimator in the engine's order, as each alone", {
  all <- ortolan_estimate(groups, "all", freq = group_sizes)
  expect_identical(all$code, ortolan_estimators()$code)
  one_by_one <- do.call(rbind, lapply(ortolan_estimators()$code, function(code) ortolan_estimate(groups, code, freq = group_sizes)))
  expect_identical(all, one_by_one)
  # Codes in any order and case come back in the engine's order.
  expect_identical(ortolan_estimate(groups, c("JACK", "null"), freq = group_sizes), all[1:2, ])
})

test_that("Chao's M(h) is the hand calculation", {
  estimate <- ortolan_estimate(chao_example$histories, "mh-c", freq = chao_example$freq)
  expect_identical(estimate$n_hat, 50)
  expect_equal(estimate$se, sqrt(70), tolerance = 1e-6)
})

test_that("appr runs the estimator that model selection suggests", {
  suggested <- ortolan_select(grid_a)$suggested_estimator
  expect_identical(ortolan_estimate(grid_a, "appr")$code, suggested)
  expect_identical(ortolan_estimate(grid_a, "appr"), ortolan_estimate(grid_a, suggested))
})

test_that("occasions select and order the occasions used", {
  by_list <- ortolan_estimate(grid_a, c("null", "darr"), occasions = "1-3,5")
  expect_identical(by_list, ortolan_estimate(grid_a, c("null", "darr"), occasions = c(1, 2, 3, 5)))
  # The same as the data of those occasions alone.
  expect_identical(by_list, ortolan_estimate(paste0(substring(grid_a, 1, 3), substring(grid_a, 5, 5)),
                                             c("null", "darr")))
  expect_identical(ortolan_estimate(grid_a, "null", occasions = "1-5/2"),
                   ortolan_estimate(paste0(substring(grid_a, 1, 1), substring(grid_a, 3, 3), substring(grid_a, 5, 5)),
                                    "null"))
})
