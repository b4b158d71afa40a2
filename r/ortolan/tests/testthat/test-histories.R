test_that("every form of histories gives the same data", {
  m <- do.call(rbind, lapply(strsplit(groups, ""), as.integer))
  expected <- ortolan_estimate(groups, c("null", "jack"), freq = group_sizes)
  frame <- as.data.frame(m)
  forms <- list(
    strings = list(groups, group_sizes),
    matrix = list(m, group_sizes),
    logical_matrix = list(m == 1, group_sizes),
    data_frame = list(frame, group_sizes),
    with_id = list(cbind(id = letters[1:6], frame), group_sizes),
    freq_column = list(cbind(id = letters[1:6], frame, freq = group_sizes), NULL),
    # One row per animal, no frequencies.
    expanded = list(rep(groups, group_sizes), NULL),
    # A row of frequency 0 is left out.
    with_empty_row = list(c(groups, "11000"), c(group_sizes, 0))
  )
  for (name in names(forms)) {
    got <- ortolan_estimate(forms[[name]][[1]], c("null", "jack"), freq = forms[[name]][[2]])
    expect_identical(got, expected, label = name)
  }
})

test_that("bad histories, frequencies, occasions and codes are R errors that say what is wrong", {
  cases <- list(
    list(quote(ortolan_estimate(rbind(c(0, 1, 2), c(1, 1, 0)))), "only 0 and 1: row 1, occasion 3 holds 2"),
    list(quote(ortolan_estimate(rbind(c(0, 1, NA), c(1, 1, 0)))), "row 1, occasion 3 holds NA"),
    list(quote(ortolan_estimate(c("0101", "011"))), "same length: history 1 has 4 occasions, history 2 has 3"),
    list(quote(ortolan_estimate(c("0101", "0a11"))), "history 2 \\(\"0a11\"\\) must hold only 0 and 1"),
    list(quote(ortolan_estimate(strrep("01", 10))), "20 occasions; the engine takes at most 18"),
    list(quote(ortolan_estimate(matrix(1, 3, 19))), "19 occasions; the engine takes at most 18"),
    list(quote(ortolan_estimate(c("1", "0"))), "at least 2"),
    list(quote(ortolan_estimate(data.frame(a = c("0", "1"), b = c(1, 1)))), "occasion column 'a'.*not character"),
    list(quote(ortolan_estimate(data.frame(id = c(1, 1), a = c(0, 1), b = c(1, 1)))), "'1' occurs more than once"),
    list(quote(ortolan_estimate(list(1, 0))), "must be a 0/1 matrix"),
    list(quote(ortolan_estimate(character(0))), "holds no animals"),
    list(quote(ortolan_estimate(groups, freq = c(1, 2))), "`freq` has 2 values for 6 rows"),
    list(quote(ortolan_estimate(groups, freq = c(1, 2, 3, 4, 5, -1))), "value 6 is -1"),
    list(quote(ortolan_estimate(groups, freq = 1.5)), "whole numbers"),
    list(quote(ortolan_estimate(groups, "nul")), "unknown estimator code \"nul\""),
    list(quote(ortolan_estimate(groups, character(0))), "estimator codes"),
    list(quote(ortolan_estimate(groups, occasions = "1-7")), "occasion 6 is not between 1 and 5"),
    list(quote(ortolan_estimate(groups, occasions = "3-1")), "reversed"),
    list(quote(ortolan_estimate(groups, occasions = "1-5/0")), "step .* at least 1"),
    list(quote(ortolan_estimate(groups, occasions = "1, 2")), "is not an occasion list"),
    list(quote(ortolan_estimate(groups, occasions = c(1, 1, 2))), "occasion 1 is listed more than once"),
    list(quote(ortolan_select(groups, occasions = 2)), "at least 2 occasions"),
    list(quote(ortolan_closure(groups, occasions = 0:1)), "occasion 0 is not between 1 and 5"),
    list(quote(ortolan_run(c("task closure test", NA))), "`deck` must be a character vector"),
    list(quote(ortolan_run("task closure test", jobs = 0)), "`jobs` must be a whole number from 1 to 1024")
  )
  for (case in cases) expect_error(eval(case[[1]]), case[[2]], label = deparse(case[[1]]))
})
