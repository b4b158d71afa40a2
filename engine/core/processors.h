#pragma once

#include <cstdint>

namespace ortolan {

// The number of processors this process may run on: the CPUs of its
// affinity mask (sched_getaffinity), so that a run under `taskset -c 0` or
// a container's CPU set counts what it was given, not the machine. Falls
// back on the processors the C++ runtime reports when the mask cannot be
// read; at least 1.
int32_t processorsAvailable();

}  // namespace ortolan
