test_that("every form of histories gives the same data", {
  m <- do.call(rbind, lapply(strsplit(groups, ""), as.integer))
  expected <- as.data.frame(ortolan_estimate(groups, c("null", "jack"), freq = group_sizes))
  frame <- as.data.frame(m)
  forms <- list(
    strings = list(groups, group_sizes),
    matrix = list(m, group_sizes),
    logical_matrix = list(m == 1, group_sizes),
    one_frequency_for_all = list(rep(groups, group_sizes), 1),
    data_frame = list(frame, group_sizes),
    with_id = list(cbind(id = letters[1:6], frame), group_sizes),
    freq_column = list(cbind(id = letters[1:6], frame, freq = group_sizes), NULL),
    # One row per animal, no frequencies.
    expanded = list(rep(groups, group_sizes), NULL),
    # A row of frequency 0 is left out.
    with_empty_row = list(c(groups, "11000"), c(group_sizes, 0))
  )
  for (name in names(forms)) {
    got <- as.data.frame(ortolan_estimate(forms[[name]][[1]], c("null", "jack"), freq = forms[[name]][[2]]))
    expect_identical(got, expected, label = name)
  }
})

test_that("a spreadsheet's columns are taken by name and kind, the others left out with one message", {
  sheet <- grid_a_csv()
  expected <- as.data.frame(ortolan_estimate(grid_a, "all"))
  # id, five nights of 0 and 1 and freq: every column is used.
  expect_silent(got <- ortolan_estimate(sheet, "all"))
  expect_identical(as.data.frame(got), expected)
  # Columns of other kinds are never occasions.
  sheet$observer <- "ab"
  sheet$weight <- seq(10, by = 0.5, length.out = nrow(sheet))
  expect_message(got <- suppressWarnings(ortolan_estimate(sheet, "all")), "columns 'observer', 'weight' of `histories` left out")
  expect_identical(as.data.frame(got), expected)
  # Occasions named: only those columns, in that order.
  # Records of no capture on those nights are left out with the engine's warning.
  expect_warning(named <- ortolan_estimate(sheet[c("id", "night 2", "night 1", "freq")], "null"),
                 "4 records hold no capture; they were left out \\(8 animals\\)")
  expect_identical(as.data.frame(suppressWarnings(suppressMessages(
    ortolan_estimate(sheet, "null", occasions = c("night 2", "night 1"))))), as.data.frame(named))
  # No column named id: the first column is the identifier when it holds no occasion.
  renamed <- sheet[c("id", "night 1", "night 2", "night 3", "night 4", "night 5", "freq")]
  names(renamed)[1] <- "tag"
  expect_identical(as.data.frame(suppressWarnings(ortolan_estimate(renamed, "all"))), expected)
})

test_that("covariate columns are taken as numbers, factors as indicators", {
  sheet <- grid_a_csv()
  sheet$weight <- seq(10, by = 0.5, length.out = nrow(sheet))
  sheet$sex <- rep(c("f", "m"), length.out = nrow(sheet))
  expect_message(estimate <- suppressWarnings(ortolan_estimate(sheet, "null", covariates = c("weight", "sex"))), NA)
  expect_identical(estimate$n_hat, ortolan_estimate(grid_a, "null")$n_hat)
  # Two values: 0 for the first level, 1 for the other; more: an indicator
  # of each level after the first, as model formulas code them.
  coded <- ortolan:::covariate_columns(data.frame(sex = c("f", "m", "m"), habitat = c("wood", "field", "marsh"),
                                                  adult = c(TRUE, FALSE, NA)))
  expect_identical(coded, list(sex = c(0, 1, 1), habitatmarsh = c(0, 0, 1), habitatwood = c(1, 0, 0),
                               adult = c(1, 0, NA)))
  # A covariate the engine cannot take is refused with the row and the column named.
  sheet$weight[3] <- NA
  expect_error(suppressMessages(ortolan_estimate(sheet, "null", covariates = "weight")),
               "record 3 .*[(]weight[)]: the covariate holds NA")
  expect_error(ortolan_estimate(sheet, "null", covariates = "height"), "no covariate column 'height'")
})

test_that("bad histories, frequencies, occasions and codes are R errors with the engine's reason", {
  cases <- list(
    list(quote(ortolan_estimate(rbind(c(0, 1, 2), c(1, 1, 0)))), "record 1 .*column 3 \\(occasion 3\\): the occasion holds 2"),
    list(quote(ortolan_estimate(rbind(c(0, 1, NA), c(1, 1, 0)))), "occasion 3\\): the occasion holds NA"),
    list(quote(ortolan_estimate(c("0101", "011"))), "capture history 2: The history '011' has 3 occasions, not 4"),
    list(quote(ortolan_estimate(c("0101", "0a11"))), "capture history 2: The history '0a11' holds 'a'"),
    list(quote(ortolan_estimate(strrep("01", 10))), "gives 20 occasions; from 2 to 18 can be read"),
    list(quote(ortolan_estimate(matrix(1, 3, 19))), "gives 19 occasions; from 2 to 18 can be read"),
    list(quote(ortolan_estimate(data.frame(a = c("0", "1"), b = c(1, 1)), occasions = c("a", "b"))), "occasion column 'a'.*not character"),
    list(quote(ortolan_estimate(data.frame(id = c(1, 1), a = c(0, 1), b = c(1, 1)))), "Record 2 repeats the identifier '1' of record 1; only the first occurrence is used"),
    list(quote(ortolan_estimate(list(1, 0))), "must be a 0/1 matrix"),
    list(quote(ortolan_estimate(character(0))), "has no rows"),
    list(quote(ortolan_estimate(groups, freq = c(1, 2))), "2 frequencies for 6 rows"),
    list(quote(ortolan_estimate(groups, freq = c(1, 2, 3, 4, 5, -1))), "record 6 .*the frequency -1 is not a whole number of 0 or more"),
    list(quote(ortolan_estimate(groups, freq = 1.5)), "the frequency 1.5 is not a whole number"),
    list(quote(ortolan_estimate(groups, "nul")), "unknown estimator code \"nul\"; the codes are \"null\""),
    list(quote(ortolan_estimate(groups, character(0))), "no estimator code is given"),
    list(quote(ortolan_estimate(groups, occasions = "1-7")), "occasion 6 is not between 1 and 5"),
    list(quote(ortolan_estimate(groups, occasions = "3-1")), "is not an occasion list: The field ending in col.  4 has numbers reversed"),
    list(quote(ortolan_estimate(groups, occasions = "1-5/0")), "The step ending in col.  6 must be at least 1"),
    list(quote(ortolan_estimate(groups, occasions = "1,,2")), "The comma in col.  3 must be preceeded by a no."),
    list(quote(ortolan_estimate(groups, occasions = c(1, 1, 2))), "occasion 1 is listed more than once"),
    list(quote(ortolan_estimate(groups, occasions = 1.5)), "whole occasion numbers"),
    list(quote(ortolan_select(groups, occasions = 2)), "at least 2 occasions must be listed"),
    list(quote(ortolan_closure(groups, occasions = 0:1)), "occasion 0 is not between 1 and 5"),
    list(quote(ortolan_run(c("task closure test", NA))), "`deck` must be a character vector"),
    list(quote(ortolan_run("task closure test", jobs = 0)), "`jobs` must be a whole number from 1 to 1024")
  )
  for (case in cases) expect_error(eval(case[[1]]), case[[2]], label = deparse(case[[1]]))
})
