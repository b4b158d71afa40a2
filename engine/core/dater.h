#pragma once

#include <array>
#include <ctime>

namespace ortolan {

// The 10-character date of the page headers: the day right-aligned in two
// columns, "-", the month's three letters, "-", the year's last two digits
// and a blank (7 January 2003 is " 7-Jan-03 ").
std::array<char, 10> formatDate(const std::tm& date);

// Fills DATSTR with today's local date, or with the (UTC) date of
// SOURCE_DATE_EPOCH when that variable holds a number of seconds, so that
// listings can be reproduced.
void DATER(std::array<char, 10>& DATSTR);

}  // namespace ortolan
