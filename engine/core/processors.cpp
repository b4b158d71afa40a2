#include "engine/core/processors.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace ortolan {

namespace {

// Masks of up to this many CPUs are tried; sched_getaffinity refuses (EINVAL)
// a set smaller than the kernel's own.
constexpr int kMostCpus = 1 << 16;

int32_t cpusInAffinityMask() {
    for (int cpus = 1024; cpus <= kMostCpus; cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (set == nullptr) return 0;
        const size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const int status = sched_getaffinity(0, size, set);
        const int count = status == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (status == 0) return count;
        if (errno != EINVAL) return 0;
    }
    return 0;
}

}  // namespace

int32_t processorsAvailable() {
    const int32_t masked = cpusInAffinityMask();
    if (masked >= 1) return masked;
    return std::max(1, static_cast<int32_t>(std::thread::hardware_concurrency()));
}

}  // namespace ortolan
