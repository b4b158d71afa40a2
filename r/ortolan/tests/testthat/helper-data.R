# Data sets of the tests.

# Deer mice of grid A, five nights (the repository's examples/first.inp).
grid_a <- c("11010", "01010", "11001", "10000", "01011", "11010", "00011", "10010", "01001", "00001",
            "01001", "01000", "01000", "10000", "10010", "11101", "10010", "00001", "00001", "11100",
            "11000", "10000", "00101", "11111", "11101", "00111", "01000", "01111", "01100", "10100",
            "00101", "00011", "01001", "11100", "11110", "10000", "01010", "11100", "10000")
grid_a_matrix <- do.call(rbind, lapply(strsplit(grid_a, ""), as.integer))

# The example decks and data files the package carries (examples/ of the
# repository): the same animals of grid A as first.inp's records, as the
# encounter histories grid_a.hist and the spreadsheet grid_a.csv.
example_file <- function(name) system.file("extdata", name, package = "ortolan", mustWork = TRUE)
grid_a_csv <- function() utils::read.csv(example_file("grid_a.csv"), check.names = FALSE, stringsAsFactors = FALSE)
# An example deck run in the folder of its data files.
run_example <- function(deck) {
  here <- setwd(dirname(example_file(deck)))
  on.exit(setwd(here))
  suppressWarnings(ortolan_run(readLines(deck)))
}

# Groups of animals with their numbers: 14 animals on 5 occasions.
groups <- c("10110", "01100", "00011", "11111", "10000", "01000")
group_sizes <- c(3, 1, 2, 1, 4, 3)

# Nobody caught twice: several estimators give no estimate.
no_recaptures <- c("1000", "0100", "0010", "0001", "1000", "0100", "0010", "1000")

# f(1) = 10, f(2) = 5 and M(t+1) = 40 on 5 occasions: Chao's M(h) is then
# 40 + 10^2 / (2 * 5) = 50 with variance f(2) (r^4/4 + r^3 + r^2/2) = 70,
# r = f(1)/f(2) = 2 (a hand calculation).
chao_example <- list(histories = c("10000", "11000", "11100"), freq = c(10, 5, 25))

# 20 animals caught twice on 4 occasions, 10 with a span of 1 and 10 with a
# span of 2 occasions: the closure statistic is A = 30/20 - 5/3 = -1/6 and
# B = 2 * 1 * 5 / (20 * 4 * 9) = 1/72, so z = A / sqrt(2B) = -1 (a hand
# calculation), and the class of 2 captures (20 animals) has z = -1 too.
closure_example <- list(histories = c("1100", "1010"), freq = c(10, 10))

# The deck of the same analysis in the card language, as a user would write
# it: the histories in line after their own identifiers, then the cards.
deck_for <- function(histories, cards, freq = rep(1, length(histories))) {
  c(sprintf("task read captures histories occasions=%d", nchar(histories[1])), "read input",
    sprintf("r%d %s %d;", seq_along(histories), histories, freq), cards)
}
