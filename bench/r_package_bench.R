# Times ortolan_estimate(grid_a, "null") on the 39 deer mice of
# examples/first.inp, a batch of CALLS calls after a warm-up, and prints the
# seconds of one call. Run by build/bench/r_package_bench, which times the
# engine's own work for the same analysis beside it.
#
#     Rscript --vanilla bench/r_package_bench.R [CALLS]
calls <- as.integer(commandArgs(trailingOnly = TRUE)[1])
if (is.na(calls)) calls <- 2000L
suppressPackageStartupMessages(library(ortolan))
grid_a <- c("11010", "01010", "11001", "10000", "01011", "11010", "00011", "10010", "01001", "00001",
            "01001", "01000", "01000", "10000", "10010", "11101", "10010", "00001", "00001", "11100",
            "11000", "10000", "00101", "11111", "11101", "00111", "01000", "01111", "01100", "10100",
            "00101", "00011", "01001", "11100", "11110", "10000", "01010", "11100", "10000")
histories <- do.call(rbind, lapply(strsplit(grid_a, ""), as.integer))
for (k in seq_len(100)) ortolan_estimate(histories, "null")
elapsed <- system.time(for (k in seq_len(calls)) ortolan_estimate(histories, "null"))[["elapsed"]]
cat(sprintf("%.9f\n", elapsed / calls))
