#' Objects exported from other packages
#'
#' `tidy()` and `glance()` come from the generics package (as broom uses
#' them); the package's objects have methods for both.
#'
#' @importFrom generics tidy glance
#' @export tidy glance
#' @name reexports
NULL
