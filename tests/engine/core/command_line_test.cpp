/*
 * Passes argument lists to readCommandLine and checks both parts of its answer: the optional
 * refusal text it returns and the settings it leaves in the Session. Short forms such as i= and l=
 * are searched for inside an argument, while jobs= and the options that begin with dashes are
 * taken whole, and the tables fix where one reading stops and the other starts. Every call gets a
 * Session of its own, since the checks include defaults that must stay untouched. The first tests
 * cover what is accepted; refusals are compared word for word, so rewording a message means
 * changing its row here.
 */
#include "engine/core/command_line.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/session.h"

namespace ortolan {
namespace {

// The value of a short form is the rest of the argument after the match, and one argument can
// serve twice: i=deck.l=x gives the deck deck.l=x and, from the l= further in, the listing x.
// Where no argument names a file, ortoin and ortolp must remain.
TEST(CommandLine, ArgumentsNameTheFilesAndAskForTheGlossary) {
    struct Case {
        std::vector<std::string_view> args;
        std::string deck, listing;
        bool verbose;
    };
    // L= and l= are separate searches, and the lower-case one has the last word: L=a l=b first
    // matches as "a l=b", then ends as b. The same order makes l=lower win over L=upper.
    const Case cases[] = {
        {{}, "ortoin", "ortolp", false},
        {{"i=my.inp", "l=my.lst"}, "my.inp", "my.lst", false},
        {{"I=A.INP", "O=B.OUT"}, "A.INP", "B.OUT", false},
        {{"xl=out"}, "ortoin", "out", false},                  // substring search
        {{"i=first", "i=second"}, "second", "ortolp", false},  // later argument overrides
        {{"l=one", "o=two"}, "ortoin", "two", false},
        {{"L=upper", "l=lower"}, "ortoin", "lower", false},
        {{"L=a l=b"}, "ortoin", "b", false},  // later test, same argument
        {{"i=deck.l=x"}, "deck.l=x", "x", false},
        {{"verbose"}, "ortoin", "ortolp", true},
        {{"VERB"}, "ortoin", "ortolp", true},
        {{"Verbose"}, "Verbose", "ortolp", false},  // case-sensitive: no "verb", so the deck
        {{"i="}, "", "ortolp", false},
        // An argument holding none of the searched texts names the deck.
        {{"deck.inp"}, "deck.inp", "ortolp", false},
        {{"l=out.lst", "my deck.inp", "verbose"}, "my deck.inp", "out.lst", true},
        {{"", "deck.inp", ""}, "deck.inp", "ortolp", false},  // empty arguments are passed over
    };
    for (const auto& c : cases) {
        // A fresh session for every row, because a file name left by the row before would hide
        // whether the default was kept.
        Session s;
        EXPECT_FALSE(readCommandLine(c.args, s).has_value());
        // The first row has no arguments, and front() on an empty vector is undefined, so the
        // label for failure messages is chosen first.
        const std::string shown = c.args.empty() ? "(none)" : std::string(c.args.front());
        EXPECT_EQ(s.INFILE, c.deck) << shown;
        EXPECT_EQ(s.LSTFILE, c.listing) << shown;
        EXPECT_EQ(s.GENFLG, c.verbose) << shown;
    }
}

// "jobs=N" sets the simulation workers; the argument is taken whole, so it
// names no file however it is written.
TEST(CommandLine, JobsSetsTheWorkers) {
    struct Case {
        std::vector<std::string_view> args;
        int32_t workers;
    };
    // A count of 0 stands for no jobs argument at all; it cannot be asked for, as the next test
    // shows. With two counts the last one wins, and 1024 is the highest accepted.
    const Case cases[] = {
        {{}, 0},
        {{"jobs=1"}, 1},
        {{"JOBS=3"}, 3},
        {{"--jobs=12"}, 12},
        {{"jobs=2", "jobs=5"}, 5},
        {{"jobs=1024"}, 1024},
    };
    for (const auto& c : cases) {
        Session s;
        EXPECT_FALSE(readCommandLine(c.args, s).has_value());
        EXPECT_EQ(s.workers, c.workers) << (c.args.empty() ? "(none)" : c.args.back());
        // An argument without any of the searched texts would name the deck, so jobs=1 would end
        // up in INFILE if it were not taken out before that rule applies.
        EXPECT_EQ(s.INFILE, "ortoin");
        EXPECT_EQ(s.LSTFILE, "ortolp");
    }
}

TEST(CommandLine, AWorkerCountThatIsNoWholeNumberFromOneIsRefused) {
    // The values fail in different ways: 0 and 1025 lie just outside the range, 99999999999 does
    // not fit in 32 bits, and the others hold a sign, a blank, a fraction, letters or no digits.
    // JOBS=l=out would also name a listing if it were searched, which the LSTFILE check below
    // rules out.
    for (std::string_view arg : {"jobs=0", "jobs=", "jobs=-2", "jobs=+2", "jobs=2.5", "jobs=3x", "jobs= 3", "jobs=four",
                                 "--jobs=1025", "jobs=99999999999", "JOBS=l=out"}) {
        Session s;
        const std::vector<std::string_view> args{arg};
        const auto refused = readCommandLine(args, s);
        // The refusal is dereferenced next, which is undefined for an empty optional, so the test
        // has to stop here when nothing was refused.
        ASSERT_TRUE(refused.has_value()) << arg;
        EXPECT_EQ(*refused,
                  "\"" + std::string(arg) + "\": the number of workers must be a whole number from 1 to 1024");
        EXPECT_EQ(s.workers, 0) << arg;
        EXPECT_EQ(s.LSTFILE, "ortolp") << arg;
    }
}

TEST(CommandLine, LongFileNamesAreKeptWhole) {
    // The name comes to 13 + 70 + 4 = 87 characters, longer than an 80-column card, so cutting it
    // to card width would show.
    const std::string deck = "/a/long/path/" + std::string(70, 'n') + ".inp";
    // The argument list holds only views, so the joined text needs a variable that outlives the
    // call; a temporary would leave the view dangling.
    const std::string arg = "i=" + deck;
    const std::vector<std::string_view> args{arg};
    Session s;
    readCommandLine(args, s);
    EXPECT_EQ(s.INFILE, deck);
}

TEST(CommandLine, LongOptionsAreTakenWholeAndNeverSearched) {
    struct Case {
        std::vector<std::string_view> args;
        std::string deck, listing, json, report;
        bool verbose;
    };
    // What decides is how the argument begins. --report=l=x.html keeps l=x.html as the report and
    // leaves the listing at ortolp, while x--report=l=z begins with a letter, is searched, and
    // makes z the listing. A repeated option replaces the earlier value, so b.json wins over
    // a.json.
    const Case cases[] = {
        {{"--json=out.json"}, "ortoin", "ortolp", "out.json", "", false},
        // "o=" and "i=" inside a long option name no files; "verb" asks for nothing.
        {{"--json=results/io=x.json"}, "ortoin", "ortolp", "results/io=x.json", "", false},
        {{"--json=verbose.json"}, "ortoin", "ortolp", "verbose.json", "", false},
        {{"i=d.inp", "--json=a.json", "l=d.lst", "--json=b.json"}, "d.inp", "d.lst", "b.json", "", false},
        {{"--report=l=x.html", "--jobs=2"}, "ortoin", "ortolp", "", "l=x.html", false},
        {{"--report=a.html", "--report=io=verb.html", "--json=j"}, "ortoin", "ortolp", "j", "io=verb.html", false},
        // A short argument is still searched anywhere, "--" or not further in.
        {{"x--json=i=y"}, "y", "ortolp", "", "", false},
        {{"x--report=l=z"}, "ortoin", "z", "", "", false},
    };
    for (const auto& c : cases) {
        Session s;
        readCommandLine(c.args, s);
        const std::string shown = std::string(c.args.front());
        EXPECT_EQ(s.INFILE, c.deck) << shown;
        EXPECT_EQ(s.LSTFILE, c.listing) << shown;
        EXPECT_EQ(s.outputFile(Output::Json), c.json) << shown;
        EXPECT_EQ(s.outputFile(Output::Report), c.report) << shown;
        EXPECT_EQ(s.GENFLG, c.verbose) << shown;
    }
}

// "--progress" asks for plain lines, "--quiet" for nothing, wherever it stands.
TEST(CommandLine, ProgressAndQuietChooseTheProgressReport) {
    struct Case {
        std::vector<std::string_view> args;
        ProgressMode mode;
    };
    // Both orders of the pair are listed because the last-one-wins rule of jobs= and --json= does
    // not hold here: --quiet prevails either way.
    const Case cases[] = {
        {{}, ProgressMode::Automatic},
        {{"--progress"}, ProgressMode::Lines},
        {{"--quiet"}, ProgressMode::Quiet},
        {{"--quiet", "--progress"}, ProgressMode::Quiet},
        {{"--progress", "--quiet"}, ProgressMode::Quiet},
    };
    for (const auto& c : cases) {
        Session s;
        EXPECT_FALSE(readCommandLine(c.args, s).has_value());
        EXPECT_EQ(s.progressMode, c.mode) << (c.args.empty() ? "(none)" : c.args.front());
    }
}

// Whatever the engine does not understand is refused with a line that says
// so, before any file is touched; the session keeps its defaults.
TEST(CommandLine, ArgumentsItCannotUnderstandAreRefused) {
    // Every refusal of an unknown option ends with this list, so an option added to the engine's
    // message has to be added here too, in the same place.
    const std::string options =
        "the options are --json=FILE, --report=FILE.html, --replicates=FILE.csv, --shard-file=FILE, --jobs=N, "
        "--shard=K/N, --merge=FILE,FILE... (or --merge=@LIST), --progress, --quiet, --help (-h) and --version (-V)";
    struct Case {
        std::vector<std::string_view> args;
        std::string reason;
    };
    // An option name must match in full up to the equals sign, so --jsonx=a is unknown although it
    // starts like --json. A plain deck name clashes with i= in either order, and the refusal
    // quotes the plain name both times; two i= arguments, by contrast, are accepted and the later
    // one wins.
    const Case cases[] = {
        {{"--jsn=x"}, "\"--jsn=x\" is not an option of ortolan; " + options},
        {{"--list=x"}, "\"--list=x\" is not an option of ortolan; " + options},
        {{"--progressive"}, "\"--progressive\" is not an option of ortolan; " + options},
        {{"-x"}, "\"-x\" is not an option of ortolan; " + options},
        {{"--json", "x.json"}, "\"--json\": the file goes after an equals sign, written as one argument: --json=FILE"},
        {{"--report"}, "\"--report\": the file goes after an equals sign, written as one argument: --report=FILE.html"},
        {{"--json="}, "\"--json=\": no file is named after the equals sign"},
        {{"--report="}, "\"--report=\": no file is named after the equals sign"},
        {{"--jsonx=a"}, "\"--jsonx=a\" is not an option of ortolan; " + options},
        {{"one.inp", "two.inp"},
         "\"two.inp\": the deck is already named by \"one.inp\"; only one argument may name it without i="},
        {{"deck.inp", "i=other.inp"}, "\"deck.inp\": the deck is named by i= already; this argument names nothing"},
        {{"i=other.inp", "deck.inp"}, "\"deck.inp\": the deck is named by i= already; this argument names nothing"},
    };
    for (const Case& c : cases) {
        Session s;
        const auto refused = readCommandLine(c.args, s);
        ASSERT_TRUE(refused.has_value()) << c.args.front();
        EXPECT_EQ(*refused, c.reason);
        // A refused command line must not leave an output file named in the session.
        EXPECT_EQ(s.outputFile(Output::Json), "") << c.args.front();
        EXPECT_EQ(s.outputFile(Output::Report), "") << c.args.front();
    }
}

// A shard run names its share and its shard file; a merge names its shard
// files, or the file that lists them.
TEST(CommandLine, ShardAndMergeNameTheShareAndTheShardFiles) {
    Session shard;
    const std::vector<std::string_view> shardArgs{"study.inp", "--shard=3/8", "--shard-file=out/3.shard", "jobs=1"};
    ASSERT_FALSE(readCommandLine(shardArgs, shard).has_value());
    // The share is optional and is dereferenced on the next lines, so the test stops here if it
    // was not set.
    ASSERT_TRUE(shard.shard.has_value());
    EXPECT_EQ(shard.shard->K, 3);
    EXPECT_EQ(shard.shard->N, 8);
    EXPECT_EQ(shard.outputFile(Output::ShardFile), "out/3.shard");
    EXPECT_FALSE(shard.merging());

    // A merge takes its names either from the argument, into mergeFiles, or from a list file,
    // whose name goes into mergeList; the rows expect one of the two to be filled and the other to
    // stay empty.
    struct Case {
        std::vector<std::string_view> args;
        std::vector<std::string> files;
        std::string list;
    };
    // Commas separate the names and their order is kept: b.shard stays ahead of a.shard, and
    // io=x.shard is a name, not a search for i= or o=. In the last row the later @l must also
    // clear the a.shard taken before it.
    const Case cases[] = {
        {{"--merge=a.shard"}, {"a.shard"}, ""},
        {{"--merge=b.shard,a.shard,io=x.shard"}, {"b.shard", "a.shard", "io=x.shard"}, ""},
        {{"--merge=@shards.txt", "l=s.lst", "--replicates=r.csv"}, {}, "shards.txt"},
        {{"--merge=a.shard", "--merge=@l"}, {}, "l"},  // a later --merge wins
    };
    for (const Case& c : cases) {
        Session s;
        ASSERT_FALSE(readCommandLine(c.args, s).has_value()) << c.args.front();
        EXPECT_EQ(s.mergeFiles, c.files) << c.args.front();
        EXPECT_EQ(s.mergeList, c.list) << c.args.front();
        EXPECT_TRUE(s.merging());
        EXPECT_FALSE(s.shard.has_value());
    }
    // A merge writes the listing of the study, so l= is honoured here, while the same argument in
    // a shard run is refused.
    Session s;
    const std::vector<std::string_view> args{"--merge=m.shard", "l=m.lst"};
    readCommandLine(args, s);
    EXPECT_EQ(s.LSTFILE, "m.lst");
}

// A share out of its range, a shard run without its file or with the
// outputs of a whole run, and a merge that is a shard run too are refused.
TEST(CommandLine, ShardAndMergeThatCannotBeRunAreRefused) {
    const std::string share = ": the share is written K/N, whole numbers with 1 <= K <= N <= 100000 (share K of N)";
    struct Case {
        std::vector<std::string_view> args;
        std::string reason;
    };
    // The rows with a malformed share also give --shard-file, so that the share is the only thing
    // wrong and the refusal for a missing shard file cannot come instead. 9/8 breaks K <= N,
    // 1/100001 passes the upper limit by one, and 1/2/3 has text left after a valid share. An
    // empty name is refused between two commas as well as after a last one.
    const Case cases[] = {
        {{"--shard=0/8", "--shard-file=x"}, "\"--shard=0/8\"" + share},
        {{"--shard=9/8", "--shard-file=x"}, "\"--shard=9/8\"" + share},
        {{"--shard=1/100001", "--shard-file=x"}, "\"--shard=1/100001\"" + share},
        {{"--shard=1", "--shard-file=x"}, "\"--shard=1\"" + share},
        {{"--shard=1/2/3", "--shard-file=x"}, "\"--shard=1/2/3\"" + share},
        {{"--shard=a/2", "--shard-file=x"}, "\"--shard=a/2\"" + share},
        {{"--shard= 1/2", "--shard-file=x"}, "\"--shard= 1/2\"" + share},
        {{"--shard"}, "\"--shard\": the share goes after an equals sign, written as one argument: --shard=K/N"},
        {{"--shard=1/2"}, "--shard=K/N needs --shard-file=FILE, the file the share is written to"},
        {{"--shard-file=x"},
         "\"--shard-file=x\": the shard file is written by a shard run, which --shard=K/N asks for"},
        {{"--shard=1/2", "--shard-file=x", "--json=d.json"},
         "\"--json=d.json\": a shard run writes only its shard file; the results document is written by the merge "
         "of the shards (--merge)"},
        {{"--shard=1/2", "--shard-file=x", "--replicates=r.csv"},
         "\"--replicates=r.csv\": a shard run writes only its shard file; the replicates table is written by the "
         "merge of the shards (--merge)"},
        {{"--shard=1/2", "--shard-file=x", "l=s.lst"},
         "\"l=s.lst\": a shard run writes no listing; the merge of the shards (--merge) writes the listing of the "
         "whole study"},
        {{"--shard=1/2", "--shard-file=x", "--merge=a"},
         "--shard and --merge cannot be given together: a shard run writes its share of the replicates, a merge "
         "reads the shares"},
        {{"--merge="}, "\"--merge=\": no shard file is named after the equals sign"},
        {{"--merge=@"}, "\"--merge=@\": no list of shard files is named after the @"},
        {{"--merge=a,,b"},
         "\"--merge=a,,b\": an empty name among the shard files (names are separated by single commas; "
         "--merge=@LIST reads names that hold commas from a file)"},
        {{"--merge=a,"},
         "\"--merge=a,\": an empty name among the shard files (names are separated by single commas; "
         "--merge=@LIST reads names that hold commas from a file)"},
        {{"--merge"},
         "\"--merge\": the shard files go after an equals sign, written as one argument: --merge=FILE,FILE..."},
        {{"--replicates"},
         "\"--replicates\": the file goes after an equals sign, written as one argument: --replicates=FILE.csv"},
    };
    for (const Case& c : cases) {
        Session s;
        // Some of these conflicts lie between arguments that are valid alone, such as --shard=1/2
        // with l=s.lst, so the refusal depends on the whole list and not on one argument.
        const auto refused = readCommandLine(c.args, s);
        ASSERT_TRUE(refused.has_value()) << c.args.front();
        EXPECT_EQ(*refused, c.reason);
    }
}

}  // namespace
}  // namespace ortolan
