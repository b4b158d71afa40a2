/*
 * Checks two ways to report a task's progress. ProgressLines writes a separate line for each new
 * whole percent; ProgressLine redraws a single terminal line, held back at first and limited in
 * rate. Both are driven by start, advance and finish, called directly or through a TaskProgress
 * scope, and hand their text to a callback. Written collects that text and FakeClock supplies the
 * time, so the tests need no terminal and no waiting.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/progress.h"
#include "engine/core/progress_line.h"
#include "engine/core/progress_lines.h"

namespace ortolan {
namespace {

using namespace std::chrono_literals;

// Everything written, piece by piece.
struct Written {
    std::vector<std::string> pieces;
    // The callback points to this object, which must therefore stay in place and outlive the
    // reporter. The text is copied into a string because a view need not stay valid after the
    // call.
    auto sink() {
        return [this](std::string_view text) { pieces.emplace_back(text); };
    }
};

TEST(ProgressLines, OneLineAtTheStartAndAtEachWholePercent) {
    struct Case {
        int64_t total;
        std::vector<int64_t> doneLines;
    };
    const Case cases[] = {
        {4, {0, 1, 2, 3, 4}},  // every step is 25 percent
        {1, {0, 1}},
        {250, {0, 3, 5, 8, 10}},  // checked below up to 10: 1.2 percent, 2.0, 3.2, 4.0
    };
    for (const auto& c : cases) {
        Written w;
        ProgressLines lines(w.sink());
        lines.start("simulate", c.total);
        for (int64_t done = 1; done <= c.total; ++done) lines.advance(done);
        lines.finish();
        // At least, not exactly: the 250 case lists just its first five lines. The assertion also
        // keeps the indexing below within the pieces.
        ASSERT_GE(w.pieces.size(), c.doneLines.size()) << c.total;
        for (size_t k = 0; k < c.doneLines.size(); ++k) {
            EXPECT_EQ(w.pieces[k],
                      "progress simulate " + std::to_string(c.doneLines[k]) + " " + std::to_string(c.total) + "\n")
                << c.total;
        }
        EXPECT_EQ(w.pieces.back(),
                  "progress simulate " + std::to_string(c.total) + " " + std::to_string(c.total) + "\n");
    }
}

TEST(ProgressLines, ALongTaskWritesOneLineAPercentAndNoneAfterAnEarlyEnd) {
    Written w;
    ProgressLines lines(w.sink());
    lines.start("simulate", 100000);
    for (int64_t done = 1; done <= 100000; ++done) lines.advance(done);
    // One line at 0 and one for each of the 100 percents; a percent is 1000 steps here, so the
    // second line says 1000.
    EXPECT_EQ(w.pieces.size(), 101u);
    EXPECT_EQ(w.pieces[1], "progress simulate 1000 100000\n");

    Written early;
    ProgressLines ended(early.sink());
    {
        // The scope's constructor writes the line for 0, and its end adds no line claiming 10 of
        // 10.
        TaskProgress task(ended, "simulate", 10);
        task.advance(1);
        task.advance(2);
    }  // the task ended before its last step
    EXPECT_EQ(early.pieces, (std::vector<std::string>{"progress simulate 0 10\n", "progress simulate 1 10\n",
                                                      "progress simulate 2 10\n"}));
}

// A clock the test moves by hand.
struct FakeClock {
    ProgressLine::Clock::time_point now{};
    // Reads now through the object at each call, so moving it after the line is built still takes
    // effect.
    auto source() {
        return [this] { return now; };
    }
};

TEST(ProgressLine, ShownOnlyAfterTheDelayThenWipedAtTheEnd) {
    Written w;
    FakeClock clock;
    ProgressLine line(w.sink(), clock.source(), ProgressLine::Settings{});
    line.start("simulate", 400);
    clock.now += 1s;
    line.advance(100);
    EXPECT_TRUE(w.pieces.empty());  // one second: too early to show
    clock.now += 1s;
    line.advance(200);
    // 200 of 400 in 2 s: 2 s more to go.
    ASSERT_EQ(w.pieces.size(), 1u);
    // The carriage return goes back to the first column, and the escape sequence erases to the end
    // of the line, so a shorter text leaves no remains of a longer one.
    EXPECT_EQ(w.pieces[0], "\rsimulate: 200 of 400 done, 0:02 elapsed, about 0:02 left\x1b[K");
    clock.now += 100ms;
    line.advance(210);
    EXPECT_EQ(w.pieces.size(), 1u);  // redrawn at most every 200 ms
    clock.now += 100ms;
    line.advance(220);
    ASSERT_EQ(w.pieces.size(), 2u);
    clock.now += 10ms;
    // Just 10 ms after the last drawing, so the 200 ms limit alone would suppress it. At 2.21 s
    // the elapsed time is cut to 0:02, and a finished task shows no time left.
    line.advance(400);  // the last step is always drawn
    ASSERT_EQ(w.pieces.size(), 3u);
    EXPECT_EQ(w.pieces[2], "\rsimulate: 400 of 400 done, 0:02 elapsed\x1b[K");
    line.finish();
    ASSERT_EQ(w.pieces.size(), 4u);
    EXPECT_EQ(w.pieces[3], "\r\x1b[K");
}

TEST(ProgressLine, AShortTaskShowsNothingAndWipesNothing) {
    Written w;
    FakeClock clock;
    ProgressLine line(w.sink(), clock.source(), ProgressLine::Settings{});
    {
        // 50 steps of 30 ms take 1.5 s, still too early to show, so even the last step is not
        // drawn. The scope closes before the check so that the finish is covered too: with nothing
        // shown, it must not write the wiping sequence.
        TaskProgress task(line, "simulate", 50);
        for (int64_t done = 1; done <= 50; ++done) {
            clock.now += 30ms;
            task.advance(done);
        }
    }
    EXPECT_TRUE(w.pieces.empty());
}

TEST(ProgressLine, TheTimeLeftAndTheWidth) {
    Written w;
    FakeClock clock;
    ProgressLine::Settings settings;
    settings.width = 30;
    ProgressLine line(w.sink(), clock.source(), settings);
    line.start("simulate", 100000);
    clock.now += 75s;
    line.advance(1000);  // 75 s a thousand: 99 000 more take 7425 s
    ASSERT_EQ(w.pieces.size(), 1u);
    EXPECT_EQ(w.pieces[0], "\rsimulate: 1000 of 100000 done\x1b[K");  // 29 columns of the line

    Written wide;
    // Without the width setting the whole text appears. The clock already stands at 75 s when this
    // line starts, so 1:15 elapsed shows that time is counted from its own start. The time left is
    // 99 times 75 s, 7425 s or 2:03:45.
    ProgressLine unlimited(wide.sink(), clock.source(), ProgressLine::Settings{});
    unlimited.start("simulate", 100000);
    clock.now += 75s;
    unlimited.advance(1000);
    ASSERT_EQ(wide.pieces.size(), 1u);
    EXPECT_EQ(wide.pieces[0], "\rsimulate: 1000 of 100000 done, 1:15 elapsed, about 2:03:45 left\x1b[K");
}

// Hours appear from 3600 s on, and only then are minutes padded to two digits. A negative time
// reads as zero.
TEST(ProgressLine, ClockText) {
    struct Case {
        long long seconds;
        const char* text;
    };
    const Case cases[] = {{0, "0:00"},       {9, "0:09"},       {75, "1:15"}, {3599, "59:59"},
                          {3600, "1:00:00"}, {7425, "2:03:45"}, {-5, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(clockText(std::chrono::seconds(c.seconds)), c.text) << c.seconds;
}

}  // namespace
}  // namespace ortolan
