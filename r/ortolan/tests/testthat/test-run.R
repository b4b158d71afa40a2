test_that("a deck gives the program's listing and results document", {
  decks <- list(estimate = estimate_deck(grid_a, c("all")),
                select = c(select_deck(groups, freq = group_sizes), "task closure test"),
                simulate = c("task simulate population=60 occasions=6 replications=10 seed=99 jack",
                               "heterogeneity= 30 0.2 30 0.5"))
  for (name in names(decks)) {
    package <- ortolan_run(decks[[name]], jobs = 2)
    program <- run_program(decks[[name]])
    expect_identical(program$status, 0L, label = name)
    expect_identical(package$listing, program$listing, label = name)
    # The document is the program's but for the names of deck and listing.
    expected <- program$results
    expected$deck <- ""
    expected$listing <- ""
    expect_identical(package$results, expected, label = name)
  }
})

test_that("the functions' numbers are those of the program's document", {
  program <- run_program(estimate_deck(grid_a, "all"))
  expect_identical(ortolan_estimate(grid_a, "all"), estimates_frame(program$results$tasks[[2]]$estimates))
  program <- run_program(closure_deck(closure_example$histories, freq = closure_example$freq))
  closure <- program$results$tasks[[2]]
  expect_identical(ortolan_closure(closure_example$histories, freq = closure_example$freq)[c("z", "probability")],
                   list(z = closure$z, probability = closure$probability))
})

test_that("a document that cannot be read is an R error", {
  file <- tempfile(fileext = ".json")
  writeLines("{ not json", file)
  expect_error(ortolan_read_results(file), "not a JSON document")
  expect_error(ortolan_read_results(tempfile()), "does not exist")
  # Nested far deeper than any document: an R error, not the end of the session.
  for (text in c(strrep("[", 50000), paste0(strrep("[", 50000), strrep("]", 50000)),
                 paste0(strrep("{\"a\":", 50000), "1", strrep("}", 50000)))) {
    writeLines(text, file)
    expect_error(ortolan_read_results(file), "nested more than 256 levels deep")
  }
})

test_that("the engine's warnings and errors are R conditions that keep the run", {
  # Without format= the engine assumes one and warns (message 20).
  expect_warning(ortolan_run(c("task read captures occasions=2 captures=2 x matrix", "read input", "a 1 1")),
                 "format=.*is assumed")
  failed <- tryCatch(ortolan_run(c("task closure test", "task unknown")), ortolan_error = function(e) e)
  expect_s3_class(failed, "error")
  expect_identical(conditionMessage(failed), "No captures have been read with task read captures.")
  expect_true(any(grepl("No captures have been read", failed$listing)))
  expect_identical(failed$results$tasks[[2]]$messages[[1]]$text, "Unidentified task specified.")
})

test_that("a run that ends early is an R error with the reason", {
  expect_error(ortolan_estimate(c("11", "01"), "null", freq = c(300, 201)),
               "501 animals in the in-line data (the limit is 500)", fixed = TRUE)
  failed <- tryCatch(ortolan_estimate(c("11", "01"), "null", freq = c(300, 201)), ortolan_error = function(e) e)
  expect_false(failed$results$completed)
  expect_true(any(grepl("Dimension problem", failed$listing)))
})

test_that("nothing is printed", {
  expect_silent(ortolan_estimate(grid_a))
  expect_silent(tryCatch(ortolan_run(c("task read captures histories occasions=2", "read input", "a 11;",
                                       "task unknown")), error = function(e) NULL))
})

test_that("the document names the program's version, which is the package's", {
  run <- ortolan_run(character(0))
  expect_identical(run$results$program$version, as.character(utils::packageVersion("ortolan")))
  expect_true(run$results$completed)
  expect_true("  S u c c e s s f u l   E x e c u t i o n" %in% run$listing)
})
