test_that("model selection's numbers are those of its listing", {
  for (data in list(list(grid_a, NULL), list(groups, group_sizes))) {
    selection <- ortolan_select(data[[1]], freq = data[[2]])
    listing <- ortolan_run(select_deck(data[[1]], freq = data[[2]]))$listing

    # Each performed test prints its chi-square, degrees of freedom and
    # probability, in the order of the tests.
    performed <- selection$tests[selection$tests$performed, ]
    values <- grep("Chi-square value =", listing, value = TRUE)
    probabilities <- grep("Probability of larger value =", listing, value = TRUE)
    expect_identical(trimws(sub(".*Chi-square value = *([^ ]+).*", "\\1", values)), sprintf("%.3f", performed$chi_square))
    expect_identical(as.integer(sub(".*degrees of freedom = *", "", values)), performed$df)
    expect_identical(trimws(sub(".*=", "", probabilities)), sprintf("%.5f", performed$probability))
    expect_identical(sum(grepl("Test not performed", listing)), sum(!selection$tests$performed))
    expect_identical(selection$tests$probability[!selection$tests$performed], rep(0.5, sum(!selection$tests$performed)))

    criteria <- strsplit(trimws(sub("^ Criteria", "", grep("^ Criteria", listing, value = TRUE))), " +")[[1]]
    expect_identical(criteria, sprintf("%.2f", selection$criteria))
    expect_identical(names(selection$criteria), c("M(o)", "M(h)", "M(b)", "M(bh)", "M(t)", "M(th)", "M(tb)", "M(tbh)"))
    expect_identical(max(selection$criteria), 1)
    suggested <- c(null = "null.", jack = "jackknife.", zipp = "Zippin.", remo = "generalized removal.",
                   darr = "Darroch.", "mth-" = "Chao's M(th).", "mtb-" = "Burnham's M(tb).")
    expect_true(paste(" Suggested estimator is", suggested[[selection$suggested_estimator]]) %in% listing)
  }
})

test_that("data without recaptures stop model selection with M(tbh)", {
  expect_warning(selection <- ortolan_select(no_recaptures), "no recaptures.*M\\(tbh\\) assumed")
  expect_identical(selection$selected, "M(tbh)")
  expect_identical(nrow(selection$tests), 0L)
  expect_true(all(is.na(selection$criteria)))
  expect_true(is.na(selection$suggested_estimator))
  listing <- ortolan_run(select_deck(no_recaptures))$listing
  expect_true("  ***  ERROR  ***  No recaptures.  Analysis stopped with model M(tbh) assumed." %in% listing)
})

test_that("appr after a choice of M(tbh) is the engine's warning and error", {
  expect_error(expect_warning(ortolan_estimate(no_recaptures, "appr"), "no estimator is available"),
               "Population estimator was not specified.")
})
