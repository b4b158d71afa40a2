#pragma once

#include <gtest/gtest.h>

#include "frontend/window/console.h"
#include "frontend/window/screen.h"
#include "frontend/window/test_backend.h"
#include "frontend/window/window.h"

namespace ortolan::window {

// A fresh screen, key script, window stack and console for every test.
class ConsoleTest : public ::testing::Test {
protected:
    Screen screen;
    TestTerminal terminal{screen};
    WindowStack windows;
    Console console{screen, terminal, windows};
};

}  // namespace ortolan::window
