#include "occasions_from_r.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/card.h"
#include "engine/core/listing.h"
#include "engine/core/listing_sink.h"
#include "engine/data/list_syntax.h"

namespace ortolan::r {

namespace {

// The text as a card from column 1, read by the parser of occasion lists;
// the parser's message (written where a card's would go) is the error.
std::vector<int32_t> parsedList(const std::string& text) {
    const std::string what = "`occasions` \"" + text + "\"";
    if (text.size() > static_cast<size_t>(Card::LINE)) {
        Rcpp::stop(what + " is longer than the " + std::to_string(Card::LINE) + " columns of a card");
    }
    Card card;
    for (size_t k = 0; k < text.size(); ++k) card(static_cast<int>(k + 1)) = text[k];
    std::string message;
    Listing listing;
    listing.attach(std::make_unique<MemorySink>(message));
    std::vector<int32_t> numbers;
    const bool parsed = parseList(card, 1, listing, [&](const ListItem& item) -> std::optional<std::string> {
        for (int64_t n = item.first; n <= item.last; n += item.step) {
            // More numbers than any capture history has occasions: the
            // engine refuses them all the same, by the first out of range.
            if (numbers.size() > 1000) break;
            numbers.push_back(static_cast<int32_t>(n));
        }
        return std::nullopt;
    });
    listing.close();
    if (!parsed) {
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        // The record's first character is the carriage control.
        const size_t start = message.find_first_not_of(' ');
        Rcpp::stop(what +
                   " is not an occasion list: " + (start == std::string::npos ? message : message.substr(start)));
    }
    return numbers;
}

}  // namespace

std::vector<int32_t> occasionsFromR(SEXP occasions) {
    if (occasions == R_NilValue) return {};
    if (TYPEOF(occasions) == STRSXP) {
        if (Rf_xlength(occasions) != 1 || STRING_ELT(occasions, 0) == NA_STRING) {
            Rcpp::stop("`occasions` must be one occasion list, such as \"1-5,7\", or occasion numbers");
        }
        return parsedList(Rf_translateCharUTF8(STRING_ELT(occasions, 0)));
    }
    if (TYPEOF(occasions) != REALSXP && TYPEOF(occasions) != INTSXP) {
        Rcpp::stop("`occasions` must be an occasion list such as \"1-5,7\" or a vector of occasion numbers");
    }
    std::vector<int32_t> numbers;
    const Rcpp::NumericVector values(occasions);
    for (const double v : values) {
        if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > std::numeric_limits<int32_t>::max()) {
            Rcpp::stop("`occasions` must be whole occasion numbers");
        }
        numbers.push_back(static_cast<int32_t>(v));
    }
    if (numbers.empty()) Rcpp::stop("`occasions` lists no occasion");
    return numbers;
}

}  // namespace ortolan::r
