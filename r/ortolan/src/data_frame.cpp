#include "data_frame.h"

namespace ortolan::r {

namespace {

SEXP classes(std::initializer_list<const char*> given, bool frame) {
    Rcpp::CharacterVector out(static_cast<R_xlen_t>(given.size() + (frame ? 1 : 0)));
    R_xlen_t i = 0;
    for (const char* c : given) out[i++] = c;
    if (frame) out[i] = "data.frame";
    return out;
}

}  // namespace

SEXP DataFrame::make(std::initializer_list<const char*> given) const {
    const auto n = static_cast<R_xlen_t>(columns_.size());
    Rcpp::List frame(n);
    Rcpp::CharacterVector names(n);
    for (R_xlen_t i = 0; i < n; ++i) {
        names[i] = Rf_mkCharCE(columns_[static_cast<size_t>(i)].first.c_str(), CE_UTF8);
        frame[i] = columns_[static_cast<size_t>(i)].second;
    }
    frame.attr("names") = names;
    // The compact form of row names 1..n.
    frame.attr("row.names") = Rcpp::IntegerVector::create(NA_INTEGER, static_cast<int>(-rows_));
    for (const auto& [name, value] : attributes_) frame.attr(name) = value;
    frame.attr("class") = classes(given, true);
    return frame;
}

SEXP classedList(std::vector<std::pair<std::string, Rcpp::RObject>> members, std::initializer_list<const char*> given) {
    const auto n = static_cast<R_xlen_t>(members.size());
    Rcpp::List list(n);
    Rcpp::CharacterVector names(n);
    for (R_xlen_t i = 0; i < n; ++i) {
        names[i] = Rf_mkCharCE(members[static_cast<size_t>(i)].first.c_str(), CE_UTF8);
        list[i] = members[static_cast<size_t>(i)].second;
    }
    list.attr("names") = names;
    if (given.size() > 0) list.attr("class") = classes(given, false);
    return list;
}

}  // namespace ortolan::r
