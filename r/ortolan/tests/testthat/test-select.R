test_that("model selection's numbers are those of its listing", {
  for (data in list(list(grid_a, rep(1, length(grid_a))), list(groups, group_sizes))) {
    selection <- ortolan_select(data[[1]], freq = data[[2]])
    listing <- ortolan_run(deck_for(data[[1]], "task model selection", data[[2]]))$listing
    tests <- attr(selection, "tests")

    # Each performed test prints its chi-square, degrees of freedom and
    # probability, in the order of the tests.
    performed <- tests[tests$performed, ]
    values <- grep("Chi-square value =", listing, value = TRUE)
    probabilities <- grep("Probability of larger value =", listing, value = TRUE)
    expect_identical(trimws(sub(".*Chi-square value = *([^ ]+).*", "\\1", values)), sprintf("%.3f", performed$chi_square))
    expect_identical(as.integer(sub(".*degrees of freedom = *", "", values)), performed$df)
    expect_identical(trimws(sub(".*=", "", probabilities)), sprintf("%.5f", performed$probability))
    expect_identical(sum(grepl("Test not performed", listing)), sum(!tests$performed))
    expect_identical(tests$probability[!tests$performed], rep(0.5, sum(!tests$performed)))

    criteria <- strsplit(trimws(sub("^ Criteria", "", grep("^ Criteria", listing, value = TRUE))), " +")[[1]]
    expect_identical(criteria, sprintf("%.2f", selection$criterion))
    expect_identical(selection$model, c("M(o)", "M(h)", "M(b)", "M(bh)", "M(t)", "M(th)", "M(tb)", "M(tbh)"))
    expect_identical(max(selection$criterion), 1)
    # The model chosen is the row marked, and its estimator the one suggested.
    expect_identical(selection$model[selection$selected], attr(selection, "selected_model"))
    expect_identical(selection$code[selection$selected], attr(selection, "suggested_estimator"))
    suggested <- c(null = "null.", jack = "jackknife.", zipp = "Zippin.", remo = "generalized removal.",
                   darr = "Darroch.", "mth-" = "Chao's M(th).", "mtb-" = "Burnham's M(tb).")
    expect_true(paste(" Suggested estimator is", suggested[[attr(selection, "suggested_estimator")]]) %in% listing)
  }
})

test_that("data without recaptures stop model selection with M(tbh)", {
  expect_warning(selection <- ortolan_select(no_recaptures), "no recaptures.*M\\(tbh\\) assumed")
  expect_identical(attr(selection, "selected_model"), "M(tbh)")
  expect_identical(nrow(attr(selection, "tests")), 0L)
  expect_true(all(is.na(selection$criterion)))
  expect_true(is.na(attr(selection, "suggested_estimator")))
  listing <- ortolan_run(deck_for(no_recaptures, "task model selection"))$listing
  expect_true("  ***  ERROR  ***  No recaptures.  Analysis stopped with model M(tbh) assumed." %in% listing)
})

test_that("appr after a choice of M(tbh) is the engine's warning and error", {
  expect_error(expect_warning(ortolan_estimate(no_recaptures, "appr"), "no estimator is available"),
               "Population estimator was not specified.")
})
