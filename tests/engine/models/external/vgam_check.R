# The engine's conditional-likelihood fits (models_fits conditional DIR)
# against VGAM's vglm with the positive-Bernoulli families
# (posbernoulli.t, .b, .tb), which maximise the same likelihood of Huggins
# (1989) by Fisher scoring: ln L and N-hat within 1e-4 relative.
#
# VGAM's SE of N-hat comes from the expected information. Without a
# behavioural effect the information of the logit model does not depend on
# the histories, so expected and observed information coincide and VGAM's
# SE is compared directly. With a behavioural effect the engine uses the
# observed information (the Hessian at the maximum), so its SE is compared
# with the observed-information SE worked out here: the Huggins likelihood
# written anew in R, maximised by optim (BFGS), its Hessian by optimHess and N-hat's
# gradient by central differences. (For Mbc without covariates the two
# informations agree as well, the first captures alone being a full
# exponential family; VGAM's SE is checked there too.)
#
# Exit status 0 when everything agrees, 1 when something does not, 77
# (skipped) when VGAM is not installed.

args <- commandArgs(trailingOnly = TRUE)
dir <- args[1]
if (!suppressWarnings(requireNamespace("VGAM", quietly = TRUE))) {
    cat("VGAM is not installed (Debian r-cran-vgam): the comparison is skipped.\n")
    quit(status = 77)
}
suppressPackageStartupMessages(library(VGAM))

tolerance <- 1e-4
fits <- read.csv(file.path(dir, "fits.csv"), stringsAsFactors = FALSE)
failures <- 0

relative <- function(a, b) abs(a - b) / max(abs(b), 1e-300)

check <- function(what, engine, reference) {
    ok <- is.finite(engine) && is.finite(reference) && relative(engine, reference) <= tolerance
    cat(sprintf("  %-28s engine %.10g  reference %.10g  %s\n", what, engine, reference, if (ok) "ok" else "DIFFERS"))
    if (!ok) failures <<- failures + 1
}

# The model's terms from its name.
terms <- function(model) {
    named <- list(M0c = character(0), Mtc = "t", Mbc = "b", Mtbc = c("t", "b"))
    if (model %in% names(named)) return(named[[model]])
    strsplit(sub("^p\\((.*)\\)$", "\\1", model), "+", fixed = TRUE)[[1]]
}

vgamFit <- function(model, data, t) {
    tt <- terms(model)
    covs <- setdiff(tt, c("t", "b"))
    y <- paste0("y", seq_len(t))
    rhs <- if (length(covs)) paste(covs, collapse = " + ") else "1"
    f <- as.formula(paste0("cbind(", paste(y, collapse = ","), ") ~ ", rhs))
    time <- "t" %in% tt
    beh <- "b" %in% tt
    family <- if (time && beh) posbernoulli.tb()
              else if (beh) posbernoulli.b()
              else if (time) posbernoulli.t()
              else posbernoulli.t(parallel.t = as.formula(paste("TRUE ~", rhs)))
    vglm(f, family, data = data, control = vglm.control(epsilon = 1e-12, maxit = 200))
}

# The Huggins conditional log-likelihood, written here from its definition:
# logit p_ij = a + tau_j [time] + beta [caught before j, behaviour] + z_i gamma.
hugginsModel <- function(model, data, t) {
    tt <- terms(model)
    covs <- setdiff(tt, c("t", "b"))
    time <- "t" %in% tt
    beh <- "b" %in% tt
    Y <- as.matrix(data[, paste0("y", seq_len(t))])
    # Centred and scaled, which leaves N-hat and its SE as they are but
    # lets optim reach the maximum.
    Z <- scale(as.matrix(data[, covs, drop = FALSE]))
    before <- t(apply(Y, 1, function(h) c(0, cumsum(h)[-t] > 0)))
    K <- 1 + if (time) t - 1 else 0
    K <- K + beh + length(covs)
    predictors <- function(theta) {
        k <- 1
        eta0 <- matrix(theta[1], nrow(Y), t)
        if (time) {
            eta0 <- eta0 + matrix(c(0, theta[2:t]), nrow(Y), t, byrow = TRUE)
            k <- t
        }
        b <- 0
        if (beh) {
            k <- k + 1
            b <- theta[k]
        }
        if (length(covs)) eta0 <- eta0 + as.vector(Z %*% theta[(k + 1):(k + length(covs))])
        list(eta0 = eta0, eta = eta0 + b * before)
    }
    loglik <- function(theta) {
        e <- predictors(theta)
        p <- plogis(e$eta)
        pstar <- 1 - exp(rowSums(plogis(e$eta0, lower.tail = FALSE, log.p = TRUE)))
        sum(Y * log(p) + (1 - Y) * log1p(-p)) - sum(log(pstar))
    }
    nhat <- function(theta) {
        e <- predictors(theta)
        pstar <- 1 - exp(rowSums(plogis(e$eta0, lower.tail = FALSE, log.p = TRUE)))
        c(nhat = sum(1 / pstar), sampling = sum((1 - pstar) / pstar^2))
    }
    list(K = K, loglik = loglik, nhat = nhat)
}

observedSE <- function(model, data, t) {
    m <- hugginsModel(model, data, t)
    fit <- optim(rep(0, m$K), function(x) -m$loglik(x), method = "BFGS",
                 control = list(reltol = 1e-15, maxit = 10000))
    fit <- optim(fit$par, function(x) -m$loglik(x), method = "BFGS",
                 control = list(reltol = 1e-15, maxit = 10000))
    V <- solve(optimHess(fit$par, function(x) -m$loglik(x)))
    h <- 1e-6
    grad <- sapply(seq_len(m$K), function(k) {
        e <- replace(numeric(m$K), k, h)
        (m$nhat(fit$par + e)[["nhat"]] - m$nhat(fit$par - e)[["nhat"]]) / (2 * h)
    })
    at <- m$nhat(fit$par)
    list(loglik = -fit$value, nhat = at[["nhat"]], se = sqrt(at[["sampling"]] + sum(grad * (V %*% grad))))
}

for (set in unique(fits$set)) {
    data <- read.csv(file.path(dir, sprintf("data_%d.csv", set)))
    t <- sum(grepl("^y[0-9]+$", names(data)))
    cat(sprintf("data set %d: %d animals, %d occasions\n", set, nrow(data), t))
    for (r in which(fits$set == set)) {
        row <- fits[r, ]
        cat(sprintf(" %s (K = %d, %s)\n", row$model, row$K, row$state))
        if (row$state != "fitted") {
            cat("  the engine gives no estimate\n")
            failures <- failures + 1
            next
        }
        v <- vgamFit(row$model, data, t)
        check("K against VGAM", row$K, length(coef(v)))
        check("ln L against VGAM", row$loglik, logLik(v))
        check("N-hat against VGAM", row$nhat, v@extra$N.hat)
        beh <- "b" %in% terms(row$model)
        if (!beh || row$model == "Mbc") check("SE against VGAM", row$se, v@extra$SE.N.hat)
        if (beh) {
            o <- observedSE(row$model, data, t)
            check("ln L, maximised in R", row$loglik, o$loglik)
            check("SE, observed information", row$se, o$se)
            cat(sprintf("  (VGAM's SE from the expected information: %.6g)\n", v@extra$SE.N.hat))
        }
    }
}
if (failures > 0) {
    cat(sprintf("%d comparisons differ\n", failures))
    quit(status = 1)
}
cat("every comparison agrees\n")
