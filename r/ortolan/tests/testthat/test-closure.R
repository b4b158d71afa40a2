test_that("the closure test is the hand calculation and its listing", {
  closure <- ortolan_closure(closure_example$histories, freq = closure_example$freq)
  expect_equal(attr(closure, "z"), -1, tolerance = 1e-6)
  expect_equal(attr(closure, "probability"), pnorm(-1), tolerance = 1e-6)
  expect_identical(closure$captures, 2L)
  expect_identical(closure$animals, 20L)
  expect_identical(closure$span_sum, 30L)
  expect_equal(closure$z, -1, tolerance = 1e-6)

  listing <- ortolan_run(deck_for(closure_example$histories, "task closure test", closure_example$freq))$listing
  field <- function(text) trimws(sub(text, "", grep(text, listing, value = TRUE)))
  expect_identical(field("^ {15}z-value"), sprintf("%.3f", attr(closure, "z")))
  expect_identical(field("^ {15}Probability of a smaller value"), sprintf("%.5f", attr(closure, "probability")))
  row <- strsplit(trimws(listing[grep("^ {22} 2 ", listing)]), " +")[[1]]
  expect_identical(row, c("2", sprintf("%.3f", closure$z), sprintf("%.5f", closure$probability)))
})

test_that("animals caught once give z = 6 and no table", {
  closure <- ortolan_closure(no_recaptures)
  expect_identical(attr(closure, "z"), 6)
  expect_equal(attr(closure, "probability"), 1, tolerance = 1e-6)
  expect_identical(nrow(closure), 0L)
})

test_that("occasions select the occasions of the closure test", {
  # Animals caught on the first occasion only are caught on none of these.
  chosen <- ortolan_closure(grid_a, occasions = "2-5")
  expect_warning(alone <- ortolan_closure(substring(grid_a, 2, 5)), "5 records hold no capture")
  expect_identical(as.data.frame(chosen), as.data.frame(alone))
  expect_identical(attr(chosen, "z"), attr(alone, "z"))
})
