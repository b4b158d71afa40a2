test_that("a deck gives the program's listing and results document", {
  decks <- list(estimate = deck_for(grid_a, "task population estimate all"),
                select = c(deck_for(groups, "task model selection", group_sizes), "task closure test"),
                simulate = c("task simulate population=60 occasions=6 replications=10 seed=99 jack",
                             "heterogeneity= 30 0.2 30 0.5"))
  for (name in names(decks)) {
    package <- ortolan_run(decks[[name]], jobs = 2)
    program <- run_program(decks[[name]])
    expect_identical(program$status, 0L, label = name)
    expect_identical(package$listing, program$listing, label = name)
    # The document is the program's but for the names of deck and listing.
    expected <- program$document
    expected$deck <- ""
    expected$listing <- ""
    expect_identical(package$results, expected, label = name)
  }
})

test_that("the functions give the objects that the program's document gives", {
  program <- run_program(readLines(example_file("first.inp")))
  tasks <- program$results
  expect_s3_class(tasks, "ortolan_results")
  expect_identical(names(tasks), c("read captures", "model selection", "closure test", "population estimate"))
  # The objects of the functions and of the document are the same, but for
  # the cards the engine writes for a request.
  same <- function(from_function, from_document) {
    attr(from_function, "card") <- attr(from_document, "card")
    expect_identical(from_function, from_document)
  }
  same(ortolan_select(grid_a), tasks[["model selection"]])
  same(ortolan_closure(grid_a), tasks[["closure test"]])
  same(ortolan_estimate(grid_a, c("appr", "null", "darr")), tasks[["population estimate"]])
  # A run in the package gives the same objects as well, but for the
  # deck's name.
  in_package <- run_example("first.inp")$tasks
  attr(in_package, "deck") <- attr(tasks, "deck")
  expect_identical(in_package, tasks)
})

test_that("a document that cannot be read is an R error", {
  file <- tempfile(fileext = ".json")
  writeLines("{ not json", file)
  expect_error(ortolan_read_results(file), "not a JSON document")
  writeLines('{"program": {"name": "ortolan"}}', file)
  expect_error(ortolan_read_results(file), "no list of tasks")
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

test_that("a run that ends early is an R error with the reason and the listing", {
  expect_error(ortolan_estimate(c("11", "01"), "null", freq = c(300, 201)),
               "501 animals in the capture histories given (the limit is 500)", fixed = TRUE)
  failed <- tryCatch(ortolan_estimate(c("11", "01"), "null", freq = c(300, 201)), ortolan_error = function(e) e)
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
  expect_identical(attr(run$tasks, "version"), as.character(utils::packageVersion("ortolan")))
  expect_true(run$results$completed)
  expect_true("  S u c c e s s f u l   E x e c u t i o n" %in% run$listing)
})

test_that("a study run in shards and merged gives the listing of the whole run", {
  deck <- "task simulate population=60 occasions=5 replications=30 seed=7 null"
  whole <- ortolan_run(deck, jobs = 1)
  files <- file.path(tempdir(), paste0("share", 1:3, ".shard"))
  for (k in 1:3) expect_invisible(ortolan_run(deck, shard = c(k, 3), shard_file = files[k], jobs = 1))
  expect_true(all(file.exists(files)))
  merged <- ortolan_run(deck, merge = rev(files), jobs = 1)
  expect_identical(merged$listing, whole$listing)
  rows <- tempfile(fileext = ".csv")
  ortolan_run(deck, merge = files, replicates = rows, jobs = 1)
  expect_equal(nrow(utils::read.csv(rows)), 30)
  # The engine's own checks refuse what cannot be merged or run.
  expect_error(ortolan_run(deck, merge = files[1:2]), "share")
  expect_error(ortolan_run(deck, shard = "4/3", shard_file = files[1]), "K <= N")
  expect_error(ortolan_run(deck, shard = "1/3"), "needs --shard-file")
})
