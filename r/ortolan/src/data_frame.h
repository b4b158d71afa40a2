#pragma once

#include <Rcpp.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace ortolan::r {

// A data frame made column by column, with the classes given before
// "data.frame" (the class of the object it is), and attributes of its own.
class DataFrame {
public:
    explicit DataFrame(R_xlen_t rows) : rows_(rows) {}

    void add(std::string name, SEXP column) { columns_.emplace_back(std::move(name), Rcpp::RObject(column)); }
    void attribute(std::string name, SEXP value) { attributes_.emplace_back(std::move(name), Rcpp::RObject(value)); }
    R_xlen_t rows() const { return rows_; }

    SEXP make(std::initializer_list<const char*> classes) const;

private:
    R_xlen_t rows_;
    std::vector<std::pair<std::string, Rcpp::RObject>> columns_;
    std::vector<std::pair<std::string, Rcpp::RObject>> attributes_;
};

// A named list of the values given, with the classes given.
SEXP classedList(std::vector<std::pair<std::string, Rcpp::RObject>> members,
                 std::initializer_list<const char*> classes);

}  // namespace ortolan::r
