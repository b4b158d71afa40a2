data_sets <- list(grid_a = list(histories = grid_a, freq = NULL),
                  groups = list(histories = groups, freq = group_sizes),
                  no_recaptures = list(histories = no_recaptures, freq = NULL))

test_that("each estimator's numbers are those of its listing", {
  for (name in names(data_sets)) {
    data <- data_sets[[name]]
    freq <- if (is.null(data$freq)) rep(1, length(data$histories)) else data$freq
    for (code in ortolan_estimators()$code) {
      label <- paste(name, code)
      estimate <- ortolan_estimate(data$histories, code, freq = data$freq)
      expect_identical(estimate$code, code, label = label)
      expect_identical(estimate$estimator, ortolan_estimators()$estimator[ortolan_estimators()$code == code], label = label)
      deck <- deck_for(data$histories, paste("task population estimate", code), freq)
      listed <- listed_estimate(ortolan_run(deck)$listing)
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
  one_by_one <- do.call(rbind, lapply(ortolan_estimators()$code,
                                      function(code) as.data.frame(ortolan_estimate(groups, code, freq = group_sizes))))
  expect_identical(as.data.frame(all), one_by_one)
  # Codes in any order and case come back in the engine's order.
  expect_identical(as.data.frame(ortolan_estimate(groups, c("JACK", "null"), freq = group_sizes)), one_by_one[1:2, ])
})

test_that("Chao's M(h) is the hand calculation", {
  estimate <- ortolan_estimate(chao_example$histories, "mh-c", freq = chao_example$freq)
  expect_identical(estimate$n_hat, 50)
  expect_equal(estimate$se, sqrt(70), tolerance = 1e-6)
})

test_that("appr runs the estimator that model selection suggests, and the rows mark it", {
  selection <- ortolan_select(grid_a)
  suggested <- attr(selection, "suggested_estimator")
  chosen <- ortolan_estimate(grid_a, "appr")
  expect_identical(chosen$code, suggested)
  expect_identical(chosen$suggested, TRUE)
  expect_identical(attr(chosen, "selected_model"), attr(selection, "selected_model"))
  # With the other estimators, only the suggested one is marked; without
  # model selection nothing is known.
  all <- ortolan_estimate(grid_a, c("appr", "all"))
  expect_identical(all$code[all$suggested], suggested)
  expect_identical(sum(all$suggested), 1L)
  expect_true(all(is.na(ortolan_estimate(grid_a, "all")$suggested)))
})

test_that("occasions select and order the occasions used, as a list or as numbers", {
  by_list <- ortolan_estimate(grid_a, c("null", "darr"), occasions = "1-3,5")
  expect_identical(by_list, ortolan_estimate(grid_a, c("null", "darr"), occasions = c(1, 2, 3, 5)))
  expect_identical(attr(by_list, "occasions"), c(1L, 2L, 3L, 5L))
  # The numbers are those of the data of those occasions alone.
  alone <- suppressWarnings(ortolan_estimate(paste0(substring(grid_a, 1, 3), substring(grid_a, 5, 5)), c("null", "darr")))
  expect_identical(by_list[c("n_hat", "se", "lower", "upper")], alone[c("n_hat", "se", "lower", "upper")])
  stepped <- ortolan_estimate(grid_a, "null", occasions = "1-5/2")
  expect_identical(attr(stepped, "occasions"), c(1L, 3L, 5L))
  odd <- paste0(substring(grid_a, 1, 1), substring(grid_a, 3, 3), substring(grid_a, 5, 5))
  expect_identical(stepped$n_hat, suppressWarnings(ortolan_estimate(odd, "null"))$n_hat)
})
