# VGAM's fits of the conditional models of the likelihood-model table, timed
# for models_bench: Rscript models_vgam.R DATA.csv prints the elapsed
# seconds of fitting M0c, Mtc, Mbc, Mtbc, p(sex+weight) and p(b+sex+weight)
# once (R's start and the loading of VGAM left out), and each N-hat.
args <- commandArgs(trailingOnly = TRUE)
suppressPackageStartupMessages(library(VGAM))
data <- read.csv(args[1])
t <- sum(grepl("^y[0-9]+$", names(data)))
y <- paste0("cbind(", paste0("y", seq_len(t), collapse = ","), ")")
f1 <- as.formula(paste(y, "~ 1"))
fc <- as.formula(paste(y, "~ sex + weight"))
control <- vglm.control(epsilon = 1e-8, maxit = 100)
fits <- list()
elapsed <- system.time({
    fits$M0c <- vglm(f1, posbernoulli.t(parallel.t = TRUE ~ 1), data = data, control = control)
    fits$Mtc <- vglm(f1, posbernoulli.t(), data = data, control = control)
    fits$Mbc <- vglm(f1, posbernoulli.b(), data = data, control = control)
    fits$Mtbc <- vglm(f1, posbernoulli.tb(), data = data, control = control)
    fits$psw <- vglm(fc, posbernoulli.t(parallel.t = TRUE ~ 1 + sex + weight), data = data, control = control)
    fits$pbsw <- vglm(fc, posbernoulli.b(), data = data, control = control)
})[["elapsed"]]
cat(sprintf("seconds %.6f\n", elapsed))
for (m in names(fits)) cat(sprintf("nhat %s %.6f\n", m, fits[[m]]@extra$N.hat))
