/*
 * Turns a parsed JSON document into R values by walking it recursively. toR converts a single
 * value and goes through an object member by member; for an array, arrayKind first finds one type
 * that fits the elements, and vector then fills an atomic vector of it, or a list whose elements
 * go back through toR. The results are bare SEXPs that R's garbage collector may reclaim, so a
 * caller must store or wrap each one before allocating again.
 */
#include "json_to_r.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace ortolan::r {

namespace {

using json = nlohmann::ordered_json;

// What kind of atomic vector an array can become.
enum class Kind { none, integer, real, text, logical, list };

// The unsigned test comes first because is_number_integer is also true for unsigned values, and
// one above the int64_t range would not survive the signed read. So 2147483647 fits, while
// 2147483648 and -2147483648 become reals, as does 2.0, which the parser stores as a float.
bool fitsInteger(const json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        // R's NA_integer_ is the smallest int.
        return i > std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    return false;
}

Kind kindOf(const json& v) {
    if (v.is_number()) return fitsInteger(v) ? Kind::integer : Kind::real;
    if (v.is_string()) return Kind::text;
    if (v.is_boolean()) return Kind::logical;
    return Kind::list;
}

// The kind of vector an array's elements share; nulls fit any kind.
Kind arrayKind(const json& array) {
    // Integer with real is the one mix that still gives an atomic vector: [1, null, 2.5] goes from
    // integer to real, while [1, "a"] and [true, 1] become lists.
    Kind kind = Kind::none;
    for (const json& v : array) {
        if (v.is_null()) continue;
        Kind k = kindOf(v);
        if (kind == Kind::none || kind == k) {
            kind = k;
        } else if ((kind == Kind::integer && k == Kind::real) || (kind == Kind::real && k == Kind::integer)) {
            kind = Kind::real;
        } else {
            return Kind::list;
        }
    }
    // All nulls: a logical vector of NA, as for an empty R vector of no type.
    return kind == Kind::none ? Kind::logical : kind;
}

SEXP text(const std::string& s) { return Rf_mkCharCE(s.c_str(), CE_UTF8); }

SEXP vector(const json& array, Kind kind) {
    const R_xlen_t n = static_cast<R_xlen_t>(array.size());
    R_xlen_t i = 0;
    switch (kind) {
        case Kind::integer: {
            Rcpp::IntegerVector out(n);
            for (const json& v : array) out[i++] = v.is_null() ? NA_INTEGER : static_cast<int>(v.get<int64_t>());
            return out;
        }
        case Kind::real: {
            Rcpp::NumericVector out(n);
            for (const json& v : array) out[i++] = v.is_null() ? NA_REAL : v.get<double>();
            return out;
        }
        case Kind::text: {
            Rcpp::CharacterVector out(n);
            for (const json& v : array) out[i++] = v.is_null() ? NA_STRING : text(v.get<std::string>());
            return out;
        }
        case Kind::logical: {
            Rcpp::LogicalVector out(n);
            for (const json& v : array) out[i++] = v.is_null() ? NA_LOGICAL : static_cast<int>(v.get<bool>());
            return out;
        }
        case Kind::none:
        case Kind::list: break;
    }
    // The list has its full length from the start, so a null element keeps its place as NULL; out
    // stays protected by Rcpp while toR allocates.
    Rcpp::List out(n);
    for (const json& v : array) out[i++] = toR(v);
    return out;
}

}  // namespace

SEXP toR(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return R_NilValue;
        case json::value_t::boolean: return Rcpp::LogicalVector::create(value.get<bool>());
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            if (fitsInteger(value)) return Rcpp::IntegerVector::create(static_cast<int>(value.get<int64_t>()));
            return Rcpp::NumericVector::create(value.get<double>());
        case json::value_t::number_float: return Rcpp::NumericVector::create(value.get<double>());
        case json::value_t::string: {
            Rcpp::CharacterVector out(1);
            out[0] = text(value.get<std::string>());
            return out;
        }
        case json::value_t::array:
            // Caught here because arrayKind, seeing no element, would call an empty array logical.
            if (value.empty()) return Rcpp::List();
            return vector(value, arrayKind(value));
        case json::value_t::object: {
            Rcpp::List out(value.size());
            Rcpp::CharacterVector names(value.size());
            R_xlen_t i = 0;
            for (const auto& [key, member] : value.items()) {
                // i moves on only in the next statement, so a name and its member share an index.
                names[i] = text(key);
                out[i++] = toR(member);
            }
            out.attr("names") = names;
            return out;
        }
        case json::value_t::binary:
        case json::value_t::discarded: break;
    }
    return R_NilValue;
}

}  // namespace ortolan::r
