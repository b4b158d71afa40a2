/*
 * Builds the date of the page headers from the clock or from a fixed number of seconds, with
 * formatDate doing the layout for both.
 */
#include "engine/core/dater.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/fortran_format.h"

namespace ortolan {

std::array<char, 10> formatDate(const std::tm& date) {
    constexpr std::string_view MONTHS = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // Adding 12 before the second remainder keeps the index in 0..11 even for a negative month: -1
    // gives 11.
    const int month = (date.tm_mon % 12 + 12) % 12;
    const int year = ((date.tm_year + 1900) % 100 + 100) % 100;
    const std::string text =
        fmtI(date.tm_mday, 2) + "-" + std::string(MONTHS.substr(3 * month, 3)) + "-" + fmtI(year, 2, 2) + " ";
    std::array<char, 10> out;
    out.fill(' ');
    for (size_t k = 0; k < out.size() && k < text.size(); ++k) out[k] = text[k];
    return out;
}

void DATER(std::array<char, 10>& DATSTR) {
    std::tm date{};
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    char* end = nullptr;
    errno = 0;
    const long long seconds = epoch != nullptr ? std::strtoll(epoch, &end, 10) : 0;
    // An empty value needs its own test, since strtoll then stops at the terminator too; errno
    // catches a number out of range.
    if (epoch != nullptr && *epoch != '\0' && *end == '\0' && errno == 0) {
        const auto t = static_cast<std::time_t>(seconds);
        gmtime_r(&t, &date);
    } else {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &date);
    }
    DATSTR = formatDate(date);
}

}  // namespace ortolan
