#pragma once

// Timing of two variants of the same work, side by side in one run: the
// variants take turns, round after round, so that a change in the load of
// the machine touches both alike; the ratio of the medians is printed with
// the spread (fastest and slowest run) of each.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace ortolan::bench {

struct Spread {
    double fastest = 0.0, median = 0.0, slowest = 0.0;  // seconds
};

inline Spread spreadOf(std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    return {seconds.front(), seconds[seconds.size() / 2], seconds.back()};
}

// Wall-clock time, or the processor time of the calling thread, which a
// busy machine disturbs less when the work runs on that thread alone.
enum class Clock { wall, thread };

inline double secondsOf(const std::function<void()>& work, Clock clock = Clock::wall) {
    if (clock == Clock::thread) {
        timespec start{}, end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        work();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        return static_cast<double>(end.tv_sec - start.tv_sec) + 1e-9 * static_cast<double>(end.tv_nsec - start.tv_nsec);
    }
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void printSpread(const char* label, const Spread& s) {
    std::printf("  %-22s median %9.4f s   (fastest %9.4f, slowest %9.4f)\n", label, s.median, s.fastest, s.slowest);
}

// Runs `before` and `after` in turns, `rounds` times each, prints both
// spreads and the ratio median(before) / median(after), and returns it.
inline double sideBySide(const std::string& title, int rounds, const char* beforeLabel,
                         const std::function<void()>& before, const char* afterLabel,
                         const std::function<void()>& after, Clock clock = Clock::wall) {
    std::vector<double> a, b;
    for (int r = 0; r < rounds; ++r) {
        a.push_back(secondsOf(before, clock));
        b.push_back(secondsOf(after, clock));
    }
    const Spread sa = spreadOf(a), sb = spreadOf(b);
    std::printf("%s (%d rounds, %s)\n", title.c_str(), rounds,
                clock == Clock::thread ? "processor time of the thread" : "wall-clock time");
    printSpread(beforeLabel, sa);
    printSpread(afterLabel, sb);
    const double ratio = sa.median / sb.median;
    std::printf("  ratio %.2f\n\n", ratio);
    std::fflush(stdout);
    return ratio;
}

}  // namespace ortolan::bench
