# Reading numbers back from the engine's listing, and running a deck by the
# engine program for comparison.

# Page headers of the package's and the program's listings carry one date.
Sys.setenv(SOURCE_DATE_EPOCH = "1041897600")

# The last population estimate block of a listing: N-hat and SE as printed,
# the approximate 95 percent interval and the profile likelihood interval;
# NULL when the listing prints no estimate.
listed_estimate <- function(listing) {
  at <- grep("estimate is +-?[0-9]+ with standard error", listing)
  if (length(at) == 0) return(NULL)
  at <- at[length(at)]
  numbers <- function(line) regmatches(line, gregexpr("-?[0-9]+(\\.[0-9]+)?|\\*+", line))[[1]]
  estimate <- numbers(sub(".*estimate is", "", listing[at]))
  rest <- listing[at:length(listing)]
  interval <- numbers(sub(".*confidence interval", "", grep("Approximate 95 percent confidence interval", rest, value = TRUE)[1]))
  profile_line <- grep("Profile likelihood interval", rest, value = TRUE)
  profile <- if (length(profile_line) > 0) numbers(sub(".*interval", "", profile_line[1])) else c(NA, NA)
  list(n_hat = as.numeric(estimate[1]), se = estimate[2], interval = as.integer(interval),
       profile = as.integer(profile))
}

# The engine program named by ORTOLAN_PROGRAM (the built build/bin/ortolan);
# the test is skipped without it.
engine_program <- function() {
  program <- Sys.getenv("ORTOLAN_PROGRAM")
  skip_if(program == "" || !file.exists(program),
          "ORTOLAN_PROGRAM does not name the built engine program; the package is compared with its own listing only")
  program
}

# Runs the deck by the engine program; returns its exit status, its listing,
# its results document read by ortolan_read_results() and the same document
# as nested lists.
run_program <- function(deck) {
  program <- engine_program()
  folder <- tempfile("ortolan-program-")
  dir.create(folder)
  on.exit(unlink(folder, recursive = TRUE), add = TRUE)
  writeLines(deck, file.path(folder, "deck.inp"))
  here <- setwd(folder)
  status <- system2(program, c("i=deck.inp", "l=deck.lst", "--json=deck.json"), stdout = FALSE, stderr = FALSE)
  setwd(here)
  document <- file.path(folder, "deck.json")
  list(status = status, listing = readLines(file.path(folder, "deck.lst"), encoding = "UTF-8"),
       results = ortolan_read_results(document), document = ortolan:::.read_document(ortolan:::document_text(document)))
}
