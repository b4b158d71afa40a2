#include "engine/core/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "engine/core/session.h"

namespace ortolan {

namespace {

// The file name after the two characters at `at`: the rest of the
// argument without its trailing blanks. Names are kept whole, however long:
// a name cut short would send the listing to another file than the one
// named.
std::string nameAfter(const std::string& field, size_t at) {
    std::string name = field.substr(at + 2);
    const size_t last = name.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : name.substr(0, last + 1);
}

// The text after "jobs=", "JOBS=" or "--jobs=" when the argument begins
// with one of them.
std::optional<std::string_view> workerCountText(std::string_view arg) {
    for (std::string_view key : {"jobs=", "JOBS=", "--jobs="}) {
        if (arg.starts_with(key)) return arg.substr(key.size());
    }
    return std::nullopt;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "the options are --json=FILE, --report=FILE.html, ..., --help (-h) and --version (-V)"
std::string optionsThatExist() {
    std::string text = "the options are ";
    for (const OutputOption& option : OUTPUT_OPTIONS) {
        text += std::string(option.option) + "=" + std::string(option.placeholder) + ", ";
    }
    return text +
           "--jobs=N, --shard=K/N, --merge=FILE,FILE... (or --merge=@LIST), --progress, --quiet, --help (-h) "
           "and --version (-V)";
}

// "--shard=K/N": whole numbers with 1 <= K <= N <= MOST_SHARES.
std::optional<std::string> readShare(std::string_view arg, std::string_view text, Session& session) {
    const size_t slash = text.find('/');
    Share share;
    bool ok = slash != std::string_view::npos;
    if (ok) {
        const auto whole = [](std::string_view digits, int32_t& value) {
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            return !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
        };
        ok = whole(text.substr(0, slash), share.K) && whole(text.substr(slash + 1), share.N);
    }
    if (!ok || share.K < 1 || share.K > share.N || share.N > MOST_SHARES) {
        return quoted(arg) +
               ": the share is written K/N, whole numbers with 1 <= K <= N <= " + std::to_string(MOST_SHARES) +
               " (share K of N)";
    }
    session.shard = share;
    return std::nullopt;
}

// "--merge=A,B,..." names the shard files; "--merge=@LIST" the file that
// lists them, one a line.
std::optional<std::string> readMerge(std::string_view arg, std::string_view text, Session& session) {
    if (text.empty()) return quoted(arg) + ": no shard file is named after the equals sign";
    session.mergeFiles.clear();
    session.mergeList.clear();
    if (text.starts_with('@')) {
        if (text.size() == 1) return quoted(arg) + ": no list of shard files is named after the @";
        session.mergeList = std::string(text.substr(1));
        return std::nullopt;
    }
    for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma == start) {
            session.mergeFiles.clear();
            return quoted(arg) +
                   ": an empty name among the shard files (names are separated by single commas; "
                   "--merge=@LIST reads names that hold commas from a file)";
        }
        session.mergeFiles.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return std::nullopt;
}

// What a shard run and a merge may be asked for besides: a shard run writes
// its shard file and nothing else, and a merge writes what a whole run does.
std::optional<std::string> checkRunKind(const Session& session, bool listingNamed) {
    const bool shardRun = session.shard.has_value();
    if (shardRun && session.merging()) {
        return std::string(
            "--shard and --merge cannot be given together: a shard run writes its share of the "
            "replicates, a merge reads the shares");
    }
    for (const OutputOption& option : OUTPUT_OPTIONS) {
        const std::string& name = session.outputFile(option.output);
        if (name.empty()) continue;
        const std::string given = quoted(std::string(option.option) + "=" + name);
        if (shardRun && option.writtenBy == WrittenBy::wholeRunOrMerge) {
            return given + ": a shard run writes only its shard file; " + std::string(option.what) +
                   " is written by the merge of the shards (--merge)";
        }
        if (!shardRun && option.writtenBy == WrittenBy::shardRun) {
            return given + ": " + std::string(option.what) + " is written by a shard run, which --shard=K/N asks for";
        }
    }
    if (shardRun && session.outputFile(Output::ShardFile).empty()) {
        return std::string("--shard=K/N needs --shard-file=FILE, the file the share is written to");
    }
    if (shardRun && listingNamed) {
        return quoted("l=" + session.LSTFILE) +
               ": a shard run writes no listing; the merge of the shards (--merge) "
               "writes the listing of the whole study";
    }
    return std::nullopt;
}

// Long options are taken whole: "--json=FILE" and the other outputs of
// OUTPUT_OPTIONS name their files, "--progress" and "--quiet" choose the
// progress report (--quiet wins, wherever it stands). --help and --version
// are the program's. Anything else is refused with the reason.
std::optional<std::string> readLongOption(std::string_view arg, Session& session) {
    for (const OutputOption& option : OUTPUT_OPTIONS) {
        if (arg == option.option) {
            return quoted(arg) +
                   ": the file goes after an equals sign, written as one argument: " + std::string(option.option) +
                   "=" + std::string(option.placeholder);
        }
        if (arg.starts_with(option.option) && arg[option.option.size()] == '=') {
            const std::string_view name = arg.substr(option.option.size() + 1);
            if (name.empty()) return quoted(arg) + ": no file is named after the equals sign";
            session.outputFiles[indexOf(option.output)] = std::string(name);
            return std::nullopt;
        }
    }
    if (arg.starts_with("--shard=")) return readShare(arg, arg.substr(8), session);
    if (arg.starts_with("--merge=")) return readMerge(arg, arg.substr(8), session);
    if (arg == "--shard")
        return quoted(arg) + ": the share goes after an equals sign, written as one argument: --shard=K/N";
    if (arg == "--merge") {
        return quoted(arg) + ": the shard files go after an equals sign, written as one argument: --merge=FILE,FILE...";
    }
    if (arg == "--quiet") {
        session.progressMode = ProgressMode::Quiet;
    } else if (arg == "--progress") {
        if (session.progressMode != ProgressMode::Quiet) session.progressMode = ProgressMode::Lines;
    } else if (arg != "--help" && arg != "--version") {
        return quoted(arg) + " is not an option of ortolan; " + optionsThatExist();
    }
    return std::nullopt;
}

// Whether an argument holds any of the texts the engine searches for.
bool holdsASearchedText(std::string_view arg) {
    return std::any_of(SEARCHED_TEXTS.begin(), SEARCHED_TEXTS.end(),
                       [&](std::string_view text) { return arg.find(text) != std::string_view::npos; });
}

}  // namespace

std::optional<std::string> readCommandLine(std::span<const std::string_view> args, Session& session) {
    bool deckNamed = false;  // by i= or I=
    bool listingNamed = false;
    std::optional<std::string_view> deckWord;
    for (std::string_view arg : args) {
        if (const auto text = workerCountText(arg)) {
            int32_t workers = 0;
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), workers);
            if (error != std::errc() || end != text->data() + text->size() || workers < 1 || workers > MOST_WORKERS) {
                return quoted(arg) + ": the number of workers must be a whole number from 1 to " +
                       std::to_string(MOST_WORKERS);
            }
            session.workers = workers;
            continue;
        }
        if (arg.starts_with("--")) {
            if (auto refused = readLongOption(arg, session)) return refused;
            continue;
        }
        if (arg.empty()) continue;
        if (!holdsASearchedText(arg)) {
            if (arg == "-h" || arg == "-V") continue;  // the program's --help and --version
            if (arg.starts_with("-")) {
                return quoted(arg) + " is not an option of ortolan; " + optionsThatExist();
            }
            if (deckWord) {
                return quoted(arg) + ": the deck is already named by " + quoted(*deckWord) +
                       "; only one argument may name it without i=";
            }
            deckWord = arg;
            continue;
        }
        const std::string field(arg);
        for (std::string_view key : {"I=", "i="}) {
            if (const size_t at = field.find(key); at != std::string::npos) {
                session.INFILE = nameAfter(field, at);
                deckNamed = true;
            }
        }
        for (std::string_view key : {"L=", "l=", "O=", "o="}) {
            if (const size_t at = field.find(key); at != std::string::npos) {
                session.LSTFILE = nameAfter(field, at);
                listingNamed = true;
            }
        }
        if (field.find("VERB") != std::string::npos || field.find("verb") != std::string::npos) {
            session.GENFLG = true;
        }
    }
    if (deckWord) {
        if (deckNamed) {
            return quoted(*deckWord) + ": the deck is named by i= already; this argument names nothing";
        }
        session.INFILE = std::string(*deckWord);
    }
    return checkRunKind(session, listingNamed);
}

}  // namespace ortolan
