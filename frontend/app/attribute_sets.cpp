/*
 * Supplies the colour and monochrome attribute sets and tests the command line, where argc is 2
 * because it counts the program name.
 */
#include "frontend/app/attribute_sets.h"

namespace ortolan::app {

Attributes colour_attributes() { return Attributes{0x30, 0x34, 0x03, 0x17, 0x1E, 0x27, 0x31, 0x71, 0x30}; }

Attributes monochrome_attributes() { return Attributes{0x70, 0x7F, 0x07, 0x70, 0x1E, 0x70, 0x0F, 0x07, 0x30}; }

bool monochrome_requested(int argc, const char* const* argv) {
    return argc == 2 && argv[1] != nullptr && (argv[1][0] == 'B' || argv[1][0] == 'b');
}

}  // namespace ortolan::app
