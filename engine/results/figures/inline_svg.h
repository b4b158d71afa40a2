#pragma once

#include <string>
#include <string_view>

#include "engine/results/figures/svg_plot.h"

namespace ortolan::figures {

// Escapes &, <, >, " and ' for XML and HTML text and attribute values.
std::string escapeMarkup(std::string_view text);

// Turns the SVG document PLplot wrote into an element to place inline in an
// HTML page: the XML declaration and document type go; the root element
// keeps its view box, sizes in points become plain lengths, and it gains
// role="img", the id `name.id` and a <title> child with `name.title`; every
// id inside (PLplot's clip paths) and every reference to one is prefixed
// with `name.id`, so that figures in one page do not share ids; whitespace
// inside tags is folded to one blank.
std::string inlineSvg(std::string_view document, const FigureName& name);

}  // namespace ortolan::figures
