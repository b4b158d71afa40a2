#include "listing_lines.h"

#include <vector>

namespace ortolan::r {

Rcpp::CharacterVector listingLines(const std::string& listing) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos) end = listing.size();
        lines.emplace_back(start, end - start);
        start = end + 1;
    }
    Rcpp::CharacterVector out(static_cast<R_xlen_t>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        out[static_cast<R_xlen_t>(i)] =
            Rf_mkCharLenCE(listing.data() + lines[i].first, static_cast<int>(lines[i].second), CE_UTF8);
    }
    return out;
}

}  // namespace ortolan::r
