#pragma once

#include <string>

#include "frontend/app/front_end.h"

namespace ortolan::app {

// The Testing menu: model selection, closure test and uniform density
// test, each one card, optionally for some occasions only.
void test_model(FrontEnd& app);
void test_close(FrontEnd& app);
void test_unif(FrontEnd& app);

void test_model_help(FrontEnd& app);
void test_close_help(FrontEnd& app);
void test_unif_help(FrontEnd& app);

// Offers to restrict a test to some occasions and appends "Occasions=" and
// the list to the line. Giving the list up leaves the line as it was.
void occasions_ok(FrontEnd& app, std::string& line);

}  // namespace ortolan::app
