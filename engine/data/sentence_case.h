#pragma once

#include <string>

namespace ortolan {

// A text as the start of a sentence of the listing ("The file 'grid.csv'
// ...") or as a reason on the console, which goes on in lower case ("the
// file 'grid.csv' ..."): its first letter changed, if it is an ASCII one.
inline std::string sentenceStart(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

inline std::string reasonStart(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

}  // namespace ortolan
