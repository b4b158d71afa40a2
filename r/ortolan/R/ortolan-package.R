#' ortolan: closed-population estimates from capture-recapture data
#'
#' The Ortolan engine, run in-process: population size estimates
#' ([ortolan_estimate()]), model selection among eight capture models
#' ([ortolan_select()]), the closure test ([ortolan_closure()]), spatially
#' explicit capture-recapture density ([ortolan_spatial()]) and any deck of
#' the card language with its listing ([ortolan_run()]). The numbers are
#' those of the engine's listing and results document.
#'
#' @useDynLib ortolan, .registration = TRUE
#' @importFrom Rcpp evalCpp
#' @keywords internal
"_PACKAGE"
