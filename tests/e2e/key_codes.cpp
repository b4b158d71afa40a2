// The terminal backend's keys as codes, for the end-to-end key test: every
// key read is written to FILE as its code on a line of its own (the screen
// shows the last one), until q ends the program. A key the backend drops
// writes nothing; a sequence it fails to decode writes its characters.
// Usage: key_codes FILE
#include <fstream>
#include <iostream>
#include <string>

#include "frontend/window/fatal_error.h"
#include "frontend/window/screen.h"
#include "frontend/window/terminal_backend.h"
#include "frontend/window/video.h"

int main(int argc, char** argv) {
    using namespace ortolan::window;
    if (argc != 2) {
        std::cerr << "Usage: key_codes FILE\n";
        return 2;
    }
    std::ofstream codes(argv[1]);
    if (!codes) {
        std::cerr << "key_codes: cannot write " << argv[1] << '\n';
        return 1;
    }
    try {
        Screen screen;
        printstring(screen, 1, 1, "Key codes: press keys, q ends");
        TerminalBackend terminal(screen, false);
        for (int key; (key = terminal.waitkey()) != 'q';) {
            codes << key << std::endl;
            printstring(screen, 3, 1, "Last key " + std::to_string(key) + "      ");
        }
    } catch (const FatalError& fatal) {
        std::cerr << fatal.what() << '\n';
        return fatal.status();
    }
    return 0;
}
