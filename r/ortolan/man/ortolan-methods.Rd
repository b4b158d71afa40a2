% Written by hand in the form roxygen2 gives it.
\name{ortolan-methods}
\alias{ortolan-methods}
\alias{print.ortolan_estimates}
\alias{summary.ortolan_estimates}
\alias{print.summary.ortolan_estimates}
\alias{plot.ortolan_estimates}
\alias{as.data.frame.ortolan_estimates}
\alias{tidy.ortolan_estimates}
\alias{glance.ortolan_estimates}
\alias{print.ortolan_selection}
\alias{summary.ortolan_selection}
\alias{print.summary.ortolan_selection}
\alias{plot.ortolan_selection}
\alias{as.data.frame.ortolan_selection}
\alias{tidy.ortolan_selection}
\alias{glance.ortolan_selection}
\alias{print.ortolan_closure}
\alias{summary.ortolan_closure}
\alias{plot.ortolan_closure}
\alias{as.data.frame.ortolan_closure}
\alias{tidy.ortolan_closure}
\alias{glance.ortolan_closure}
\alias{print.ortolan_captures}
\alias{summary.ortolan_captures}
\alias{plot.ortolan_captures}
\alias{as.data.frame.ortolan_captures}
\alias{tidy.ortolan_captures}
\alias{glance.ortolan_captures}
\alias{print.ortolan_simulation}
\alias{summary.ortolan_simulation}
\alias{plot.ortolan_simulation}
\alias{as.data.frame.ortolan_simulation}
\alias{tidy.ortolan_simulation}
\alias{glance.ortolan_simulation}
\alias{print.ortolan_spatial}
\alias{summary.ortolan_spatial}
\alias{plot.ortolan_spatial}
\alias{as.data.frame.ortolan_spatial}
\alias{tidy.ortolan_spatial}
\alias{glance.ortolan_spatial}
\alias{logLik.ortolan_spatial}
\alias{print.ortolan_models}
\alias{summary.ortolan_models}
\alias{plot.ortolan_models}
\alias{as.data.frame.ortolan_models}
\alias{tidy.ortolan_models}
\alias{glance.ortolan_models}
\alias{logLik.ortolan_models}
\alias{AIC.ortolan_models}
\alias{print.summary.ortolan_models}
\alias{print.ortolan_run}
\alias{summary.ortolan_run}
\alias{plot.ortolan_run}
\alias{as.data.frame.ortolan_run}
\alias{tidy.ortolan_run}
\alias{glance.ortolan_run}
\alias{print.ortolan_results}
\alias{summary.ortolan_results}
\alias{print.summary.ortolan_results}
\alias{plot.ortolan_results}
\alias{as.data.frame.ortolan_results}
\alias{tidy.ortolan_results}
\alias{glance.ortolan_results}
\alias{print.ortolan_task}
\title{Methods of the package's objects}
\usage{
\method{print}{ortolan_estimates}(x, ...)
\method{summary}{ortolan_estimates}(object, ...)
\method{print}{summary.ortolan_estimates}(x, ...)
\method{plot}{ortolan_estimates}(x, type = c("intervals", "profiles"), ...)
\method{as.data.frame}{ortolan_estimates}(x, ...)
\method{tidy}{ortolan_estimates}(x, ...)
\method{glance}{ortolan_estimates}(x, ...)

\method{print}{ortolan_selection}(x, ...)
\method{summary}{ortolan_selection}(object, ...)
\method{print}{summary.ortolan_selection}(x, ...)
\method{plot}{ortolan_selection}(x, ...)
\method{as.data.frame}{ortolan_selection}(x, ...)
\method{tidy}{ortolan_selection}(x, ...)
\method{glance}{ortolan_selection}(x, ...)

\method{print}{ortolan_closure}(x, ...)
\method{summary}{ortolan_closure}(object, ...)
\method{plot}{ortolan_closure}(x, ...)
\method{as.data.frame}{ortolan_closure}(x, ...)
\method{tidy}{ortolan_closure}(x, ...)
\method{glance}{ortolan_closure}(x, ...)

\method{print}{ortolan_captures}(x, ...)
\method{summary}{ortolan_captures}(object, ...)
\method{plot}{ortolan_captures}(x, ...)
\method{as.data.frame}{ortolan_captures}(x, ...)
\method{tidy}{ortolan_captures}(x, ...)
\method{glance}{ortolan_captures}(x, ...)

\method{print}{ortolan_simulation}(x, ...)
\method{summary}{ortolan_simulation}(object, ...)
\method{plot}{ortolan_simulation}(x, ...)
\method{as.data.frame}{ortolan_simulation}(x, ...)
\method{tidy}{ortolan_simulation}(x, ...)
\method{glance}{ortolan_simulation}(x, ...)

\method{print}{ortolan_spatial}(x, ...)
\method{summary}{ortolan_spatial}(object, ...)
\method{plot}{ortolan_spatial}(x, type = c("detection", "mask"), ...)
\method{as.data.frame}{ortolan_spatial}(x, ...)
\method{tidy}{ortolan_spatial}(x, ...)
\method{glance}{ortolan_spatial}(x, ...)
\method{logLik}{ortolan_spatial}(object, ...)

\method{print}{ortolan_models}(x, ...)
\method{summary}{ortolan_models}(object, ...)
\method{print}{summary.ortolan_models}(x, ...)
\method{plot}{ortolan_models}(x, type = c("weights", "estimates"), ...)
\method{as.data.frame}{ortolan_models}(x, ...)
\method{tidy}{ortolan_models}(x, ...)
\method{glance}{ortolan_models}(x, ...)
\method{logLik}{ortolan_models}(object, model = NULL, ...)
\method{AIC}{ortolan_models}(object, ..., k = 2)

\method{print}{ortolan_run}(x, ...)
\method{summary}{ortolan_run}(object, ...)
\method{plot}{ortolan_run}(x, which = NULL, ...)
\method{as.data.frame}{ortolan_run}(x, ...)
\method{tidy}{ortolan_run}(x, ...)
\method{glance}{ortolan_run}(x, ...)

\method{print}{ortolan_results}(x, ...)
\method{summary}{ortolan_results}(object, ...)
\method{print}{summary.ortolan_results}(x, ...)
\method{plot}{ortolan_results}(x, which = NULL, ...)
\method{as.data.frame}{ortolan_results}(x, ...)
\method{tidy}{ortolan_results}(x, ...)
\method{glance}{ortolan_results}(x, ...)

\method{print}{ortolan_task}(x, ...)
}
\arguments{
\item{x, object}{An object of the package.}

\item{type}{What to plot: for estimates, \code{"intervals"} (each
estimate with its log-normal and profile likelihood intervals) or
\code{"profiles"} (the profile likelihood curves, the support less its
maximum, with the level of the 95 percent interval); for a spatial fit,
\code{"detection"} (the detection function with its band) or
\code{"mask"} (the chance of detection over the mask); for likelihood models,
\code{"weights"} (the AICc weight of each model) or \code{"estimates"}
(each model's N-hat with its interval).}

\item{model}{The model of the table whose log-likelihood is wanted;
\code{NULL} for the best by AICc of the full likelihood models (else of the
conditional ones).}

\item{k}{The penalty of each parameter, as for \code{stats::AIC()}.}

\item{which}{The positions of the tasks to plot; \code{NULL} for every task
that has a plot.}

\item{...}{Passed on to the plotting function by \code{plot}; not used by
the others.}
}
\value{
\code{print} returns its object invisibly. \code{summary} returns an object
that prints the whole table with its attributes (the tests and statistics of
model selection, the notes and the intervals handed on of the estimates,
each task of a run). \code{plot} draws with base graphics and returns its
object invisibly. \code{as.data.frame} gives the table alone, a plain data
frame without the class and the attributes. \code{tidy} gives the table in
the columns broom gives its tables (\code{estimate}, \code{std.error},
\code{conf.low}, \code{conf.high} of the estimates and the spatial fit;
\code{statistic}, \code{df}, \code{p.value} of the tests of model
selection and of the closure test, its overall test last; the estimates of
every population-estimate task of a run, with the task's position);
\code{glance} one row of the figures that sum an analysis up (the animals,
the occasions, the suggested estimator; the model chosen; z and its
probability; ln L, K and AICc of a spatial fit; the best models and the
averages of the likelihood models; the tasks, warnings and
errors of a run). \code{logLik} gives ln L with K as its degrees of freedom
and the animals caught as its observations, so that \code{AIC()} and
\code{BIC()} work; \code{AIC} of likelihood models gives a data frame of
\code{df} and \code{AIC}, one row per model, as \code{AIC()} of several
fits does.
}
\description{
Every object of the package is a data frame where it is a table, with a
class of its own (\code{ortolan_estimates}, \code{ortolan_selection},
\code{ortolan_closure}, \code{ortolan_captures}, \code{ortolan_simulation},
\code{ortolan_models}, \code{ortolan_spatial}) and the analysis's other figures as attributes; a
run of a deck (\code{ortolan_run}) and a results document
(\code{ortolan_results}) hold one such object per task. Their \code{print}
methods show a short table and the key figures; the other methods are
those of well-kept modelling packages.
}
\examples{
captures <- read.csv(system.file("extdata", "grid_a.csv", package = "ortolan"), check.names = FALSE)
estimates <- ortolan_estimate(captures, c("appr", "null", "darr", "jack"))
estimates
summary(estimates)
tidy(estimates)
glance(estimates)
plot(estimates)
plot(estimates, "profiles")

selection <- ortolan_select(captures)
plot(selection)
tidy(selection)

models <- ortolan_models(captures, models = c("M0", "Mt", "Mb", "Mh2"))
glance(models)
plot(models)
AIC(models)

folder <- system.file("extdata", package = "ortolan")
here <- setwd(folder)
run <- ortolan_run(readLines("histories.inp"))
setwd(here)
run
as.data.frame(run)
glance(run)
}
