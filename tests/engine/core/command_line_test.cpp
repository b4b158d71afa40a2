#include "engine/core/command_line.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/session.h"

namespace ortolan {
namespace {

TEST(CommandLine, ArgumentsNameTheFilesAndAskForTheGlossary) {
    struct Case { std::vector<std::string_view> args; std::string deck, listing; bool verbose; };
    const Case cases[] = {
        {{}, "ortoin", "ortolp", false},
        {{"i=my.inp", "l=my.lst"}, "my.inp", "my.lst", false},
        {{"I=A.INP", "O=B.OUT"}, "A.INP", "B.OUT", false},
        {{"xl=out"}, "ortoin", "out", false},                // substring search
        {{"i=first", "i=second"}, "second", "ortolp", false}, // later argument overrides
        {{"l=one", "o=two"}, "ortoin", "two", false},
        {{"L=upper", "l=lower"}, "ortoin", "lower", false},
        {{"L=a l=b"}, "ortoin", "b", false},                  // later test, same argument
        {{"i=deck.l=x"}, "deck.l=x", "x", false},
        {{"verbose"}, "ortoin", "ortolp", true},
        {{"VERB"}, "ortoin", "ortolp", true},
        {{"Verbose"}, "ortoin", "ortolp", false},             // case-sensitive
        {{"unknown", "-x"}, "ortoin", "ortolp", false},
        {{"i="}, "", "ortolp", false},
    };
    for (const auto& c : cases) {
        Session s;
        readCommandLine(c.args, s);
        const std::string shown = c.args.empty() ? "(none)" : std::string(c.args.front());
        EXPECT_EQ(s.INFILE, c.deck) << shown;
        EXPECT_EQ(s.LSTFILE, c.listing) << shown;
        EXPECT_EQ(s.GENFLG, c.verbose) << shown;
    }
}

TEST(CommandLine, LongFileNamesAreKeptWhole) {
    const std::string deck = "/a/long/path/" + std::string(70, 'n') + ".inp";
    const std::string arg = "i=" + deck;
    const std::vector<std::string_view> args{arg};
    Session s;
    readCommandLine(args, s);
    EXPECT_EQ(s.INFILE, deck);
}

}  // namespace
}  // namespace ortolan
