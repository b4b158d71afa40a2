# The likelihood models of the deer mice of grid A, checked against the
# likelihoods maximised here by R's optimize() and optim(), written from
# their definitions: the full likelihood of M(o) and M(t) of the Monograph
# over continuous N, and the conditional likelihood of Huggins (1989) with
# N-hat = sum 1 / (1 - (1 - p_i)^t) over the animals caught.

caught <- rowSums(grid_a_matrix)   # captures of each animal
t_occ <- ncol(grid_a_matrix)
animals <- nrow(grid_a_matrix)     # M(t+1) = 39
n_j <- colSums(grid_a_matrix)

# ln L of M(o) and M(t) at N, p at its maximum for that N, without the
# terms that do not depend on the parameters.
full_m0 <- function(N) {
  p <- sum(caught) / (t_occ * N)
  lgamma(N + 1) - lgamma(N - animals + 1) + sum(caught) * log(p) + (t_occ * N - sum(caught)) * log(1 - p)
}
full_mt <- function(N) {
  p <- n_j / N
  lgamma(N + 1) - lgamma(N - animals + 1) + sum(n_j * log(p) + (N - n_j) * log(1 - p))
}
# ln L of Huggins' conditional likelihood, logit p_i = x_i beta.
conditional <- function(beta, x) {
  p <- stats::plogis(drop(x %*% beta))
  sum(caught * log(p) + (t_occ - caught) * log(1 - p) - log(1 - (1 - p)^t_occ))
}
conditional_fit <- function(x) {
  fit <- stats::optim(rep(0, ncol(x)), function(b) -conditional(b, x), method = "BFGS",
                      control = list(reltol = 1e-14, maxit = 1000))
  p <- stats::plogis(drop(x %*% fit$par))
  list(log_likelihood = -fit$value, n_hat = sum(1 / (1 - (1 - p)^t_occ)))
}

test_that("the full and conditional models are the likelihoods maximised here", {
  models <- ortolan_models(grid_a_matrix, models = c("M0", "Mt", "M0c"))
  expect_s3_class(models, c("ortolan_models", "data.frame"), exact = TRUE)
  expect_identical(models$model, c("M0", "Mt", "M0c"))
  expect_identical(models$likelihood, c("full", "full", "conditional"))
  expect_identical(models$parameters, c(2L, 6L, 1L))
  m0 <- stats::optimize(full_m0, c(animals, 10 * animals), maximum = TRUE, tol = 1e-10)
  mt <- stats::optimize(full_mt, c(animals, 10 * animals), maximum = TRUE, tol = 1e-10)
  expect_equal(models$n_hat[1:2], c(m0$maximum, mt$maximum), tolerance = 1e-5)
  # The constant terms cancel in a difference of two full likelihoods.
  expect_equal(models$log_likelihood[2] - models$log_likelihood[1], mt$objective - m0$objective, tolerance = 1e-6)
  m0c <- conditional_fit(matrix(1, animals, 1))
  expect_equal(models$n_hat[3], m0c$n_hat, tolerance = 1e-6)
  # AICc = -2 ln L + 2K + 2K(K + 1) / (n - K - 1), n the animals caught;
  # the weights within each likelihood from the differences.
  K <- models$parameters
  expect_equal(models$aicc, -2 * models$log_likelihood + 2 * K + 2 * K * (K + 1) / (animals - K - 1), tolerance = 1e-10)
  full <- models$likelihood == "full"
  expect_equal(models$delta_aicc[full], models$aicc[full] - min(models$aicc[full]), tolerance = 1e-10)
  w <- exp(-models$delta_aicc[full] / 2)
  expect_equal(models$weight[full], w / sum(w), tolerance = 1e-10)
  averages <- attr(models, "averages")
  expect_equal(averages$n_hat[averages$likelihood == "full"], sum(models$weight[full] * models$n_hat[full]),
               tolerance = 1e-10)
})

test_that("a covariate column goes into the models that name it", {
  sheet <- grid_a_csv()
  sheet <- sheet[rep(seq_len(nrow(sheet)), sheet$freq), setdiff(names(sheet), "freq")]
  sheet$id <- sprintf("a%02d", seq_len(nrow(sheet)))
  sheet$weight <- seq(10, by = 0.5, length.out = nrow(sheet))
  sheet$sex <- rep(c("f", "m"), length.out = nrow(sheet))
  caught <- rowSums(sheet[grep("night", names(sheet))])
  models <- ortolan_models(sheet, covariates = c("weight", "sex"), models = c("M0c", "p(weight)", "p(sex)"))
  expect_identical(models$model, c("M0c", "p(weight)", "p(sex)"))
  local_caught <- caught
  fit <- function(x) {
    caught <- local_caught
    f <- stats::optim(rep(0, ncol(x)), function(b) {
      p <- stats::plogis(drop(x %*% b))
      -sum(caught * log(p) + (5 - caught) * log(1 - p) - log(1 - (1 - p)^5))
    }, method = "BFGS", control = list(reltol = 1e-14, maxit = 1000))
    p <- stats::plogis(drop(x %*% f$par))
    c(log_likelihood = -f$value, n_hat = sum(1 / (1 - (1 - p)^5)))
  }
  none <- fit(matrix(1, nrow(sheet), 1))
  weight <- fit(cbind(1, sheet$weight))
  sex <- fit(cbind(1, sheet$sex == "m"))
  expect_equal(models$n_hat, unname(c(none["n_hat"], weight["n_hat"], sex["n_hat"])), tolerance = 1e-5)
  expect_equal(models$log_likelihood[2:3] - models$log_likelihood[1],
               unname(c(weight["log_likelihood"], sex["log_likelihood"]) - none["log_likelihood"]), tolerance = 1e-6)
  estimates <- attr(models, "estimates")
  expect_identical(estimates$parameter[estimates$model == "p(sex)"], c("N", "intercept", "sex"))
})

test_that("the models print, tidy, glance, plot and give logLik and AIC", {
  models <- ortolan_models(grid_a_csv())
  lines <- utils::capture.output(print(models))
  expect_lt(length(lines), 20)
  expect_match(lines[1], "Likelihood models: 10 models, 39 animals")
  expect_true(any(grepl("^Model average \\(full likelihood\\)", lines)))
  expect_true(any(grepl("Parameter estimates", utils::capture.output(print(summary(models))))))
  expect_identical(tidy(models)$estimate, models$n_hat)
  expect_identical(tidy(models)$conf.low, models$lower)
  glanced <- glance(models)
  expect_identical(glanced$best_full, models$model[models$likelihood == "full" & models$delta_aicc == 0])
  expect_identical(glanced$nobs, 39L)
  # logLik: the best full likelihood model unless one is named.
  best <- models$likelihood == "full" & models$delta_aicc == 0
  expect_identical(as.numeric(logLik(models)), models$log_likelihood[best])
  expect_identical(attr(logLik(models, "Mt"), "df"), models$parameters[models$model == "Mt"])
  expect_error(logLik(models, "M9"), "must name one model")
  expect_equal(AIC(models)$AIC, -2 * models$log_likelihood + 2 * models$parameters, tolerance = 1e-12)
  expect_equal(stats::AIC(logLik(models)), AIC(models)$AIC[best], tolerance = 1e-12)
  expect_identical(class(as.data.frame(models)), "data.frame")
  file <- tempfile(fileext = ".pdf")
  grDevices::pdf(file)
  expect_identical(plot(models), models)
  expect_identical(plot(models, "estimates"), models)
  grDevices::dev.off()
  unlink(file)
})

test_that("the models of the function are those of the program's document and of the example deck", {
  program <- run_program(c("task read captures histories occasions=5", "read input",
                           sprintf("r%d %s 1;", seq_along(grid_a), grid_a), "task likelihood models"))
  from_document <- program$results[["likelihood models"]]
  from_function <- ortolan_models(grid_a)
  attr(from_function, "card") <- attr(from_document, "card")
  expect_identical(from_function, from_document)
  # The example deck reads the same animals from grid_a.csv, in groups: the
  # sums over the animals go in another order.
  run <- run_example("likelihood.inp")
  expect_equal(as.data.frame(run$tasks[["likelihood models"]]), as.data.frame(from_function), tolerance = 1e-9)
})

test_that("models the engine does not know are refused with its reason", {
  expect_error(ortolan_models(grid_a, models = "M7"), "Unknown model 'm7' on the likelihood models card")
  expect_error(ortolan_models(grid_a, models = "p(weight)"), "Unknown covariate 'weight' in p(weight)", fixed = TRUE)
})
