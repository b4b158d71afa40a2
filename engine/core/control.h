#pragma once

#include <cstdint>

namespace ortolan {

class StopRequest;

// The engine's control block: the switches and constants that every task
// routine consults. One instance lives in the session for the whole run.
struct Control {
    bool PRINT = true;      // task routines print their results only while true
    bool EOF_ = false;      // set by GETTSK when the deck is exhausted
    bool NEWCRD = true;     // false: GETTSK hands back the current card again
    float TOL1 = 0x1p-20f;  // 2^-20 = 9.5367431640625E-07
    float TOL2 = 1.0e-7f;
    int32_t ISCR = 11;   // result stream
    int32_t IN = 5;      // deck
    int32_t LST = 6;     // listing
    int32_t IUNIT4 = 4;  // external capture-data file
    int32_t IDAT = 7;    // scratch file of in-line capture records
    bool DEBUG = false;  // set for one task when its card holds "debug"
    // The run's stop request (a signal), looked at in long loops through
    // checkStop; copies of the block made for replications share it.
    const StopRequest* stop = nullptr;
};

}  // namespace ortolan
