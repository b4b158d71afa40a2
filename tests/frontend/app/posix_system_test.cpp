// Children run with their output collected: lines come while the child
// runs, both streams are read, Ctrl+C reaches the child, and the front end
// does not wait for what the child's own children write later.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/posix_system.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

Command shell(const std::string& script) { return Command{"/bin/sh", {"sh", "-c", script}}; }

class Collecting : public ::testing::Test {
protected:
    bool run(const std::string& script, std::function<bool()> interrupt = {}) {
        ChildWatch watch;
        watch.line = [this](std::string_view line) {
            lines.emplace_back(line);
            if (line == "waiting") write_file(dir.path() / "answer", "");
        };
        watch.interrupt = std::move(interrupt);
        return system.run_collecting({shell(script)}, dir.path(), watch);
    }

    TempDir dir;
    PosixSystem system;
    std::vector<std::string> lines;
};

// The child waits for a file that the front end writes when it reads the
// child's first line: read only at the end, the child would give up.
TEST_F(Collecting, LinesArriveWhileTheChildRuns) {
    ASSERT_TRUE(
        run("echo waiting; i=0; while [ ! -f answer ] && [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done; "
            "[ -f answer ] && echo answered >&2 || echo gave up"));
    EXPECT_EQ(lines, (std::vector<std::string>{"waiting", "answered"}));
}

TEST_F(Collecting, TheChildRunsInTheFolderWithEmptyInput) {
    ASSERT_TRUE(run("pwd; cat; echo end of input"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::filesystem::path(lines[0]), std::filesystem::canonical(dir.path()));
    EXPECT_EQ(lines[1], "end of input");
}

TEST_F(Collecting, CtrlCInterruptsTheChild) {
    bool asked = false;
    ASSERT_TRUE(
        run("trap 'echo interrupted; exit 130' INT; echo ready; i=0; "
            "while [ $i -lt 300 ]; do sleep 0.1; i=$((i+1)); done; echo not interrupted",
            [&] {
                const bool interrupt = !asked && !lines.empty();
                asked = asked || interrupt;
                return interrupt;
            }));
    EXPECT_EQ(lines, (std::vector<std::string>{"ready", "interrupted"}));
}

// The child ends at once; its own child writes three seconds later.
TEST_F(Collecting, WhatTheChildsChildrenWriteLaterIsNotWaitedFor) {
    ASSERT_TRUE(run("(sleep 3; echo late) & echo done"));
    EXPECT_EQ(lines, std::vector<std::string>{"done"});
}

TEST_F(Collecting, AProgramThatCannotStartIsReported) {
    ChildWatch watch;
    EXPECT_FALSE(system.run_collecting({Command{"/nonexistent/ortolan", {"ortolan"}}}, dir.path(), watch));
    EXPECT_TRUE(
        system.run_collecting({Command{"/nonexistent/ortolan", {"ortolan"}}, shell("true")}, dir.path(), watch));
}

}  // namespace
}  // namespace ortolan::app::testing
