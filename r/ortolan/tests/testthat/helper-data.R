# Data sets of the tests.

# Deer mice of grid A, five nights (the repository's examples/first.inp).
grid_a <- c("11010", "01010", "11001", "10000", "01011", "11010", "00011", "10010", "01001", "00001",
            "01001", "01000", "01000", "10000", "10010", "11101", "10010", "00001", "00001", "11100",
            "11000", "10000", "00101", "11111", "11101", "00111", "01000", "01111", "01100", "10100",
            "00101", "00011", "01001", "11100", "11110", "10000", "01010", "11100", "10000")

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
