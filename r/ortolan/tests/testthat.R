library(testthat)
library(ortolan)

test_check("ortolan")
