test_that("the closure test is the hand calculation and its listing", {
  closure <- ortolan_closure(closure_example$histories, freq = closure_example$freq)
  expect_equal(closure$z, -1, tolerance = 1e-6)
  expect_equal(closure$probability, pnorm(-1), tolerance = 1e-6)
  expect_identical(closure$table$captures, 2L)
  expect_identical(closure$table$animals, 20L)
  expect_identical(closure$table$span_sum, 30L)
  expect_equal(closure$table$z, -1, tolerance = 1e-6)

  listing <- ortolan_run(closure_deck(closure_example$histories, freq = closure_example$freq))$listing
  field <- function(text) trimws(sub(text, "", grep(text, listing, value = TRUE)))
  expect_identical(field("^ {15}z-value"), sprintf("%.3f", closure$z))
  expect_identical(field("^ {15}Probability of a smaller value"), sprintf("%.5f", closure$probability))
  row <- strsplit(trimws(listing[grep("^ {22} 2 ", listing)]), " +")[[1]]
  expect_identical(row, c("2", sprintf("%.3f", closure$table$z), sprintf("%.5f", closure$table$probability)))
})

test_that("animals caught once give z = 6 and no table", {
  closure <- ortolan_closure(no_recaptures)
  expect_identical(closure$z, 6)
  expect_equal(closure$probability, 1, tolerance = 1e-6)
  expect_identical(nrow(closure$table), 0L)
})

test_that("occasions select the occasions of the closure test", {
  expect_identical(ortolan_closure(grid_a, occasions = "2-5"), ortolan_closure(substring(grid_a, 2, 5)))
})
