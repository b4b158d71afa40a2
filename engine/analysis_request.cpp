/*
 * Turns an analysis request held in memory into the text of task cards, one logical card per task
 * behind the card that reads the captures. taskCardsOf writes the read card, then visits the tasks
 * in request order with a TaskCard, which checks the task's settings and hands them to cardOf for
 * layout. Checks come before the text of each card, and a failed one throws RequestRefused, so the
 * caller gets the whole deck or none of it. The number of occasions in the capture rows is the
 * bound for each task's occasion list.
 */
#include "engine/analysis_request.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "engine/core/card.h"
#include "engine/core/estimator_descriptions.h"
#include "engine/data/capture_store.h"

namespace ortolan {

namespace {

// Occasion numbers in the syntax of occasion lists, runs of three or more
// rising by one written as ranges: 1, 2, 3, 4, 7 is "1-4,7".
std::string occasionListText(const std::vector<int32_t>& numbers) {
    std::string text;
    for (size_t k = 0; k < numbers.size();) {
        size_t end = k;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) ++end;
        if (!text.empty()) text += ",";
        // end - k is one less than the length of the run, so a pair stays two single numbers: 1,
        // 2, 4 gives "1,2,4". The second of a pair is met again on the next pass.
        if (end - k >= 2) {
            text += std::to_string(numbers[k]) + "-" + std::to_string(numbers[end]);
            k = end + 1;
        } else {
            text += std::to_string(numbers[k]);
            ++k;
        }
    }
    return text;
}

// An empty list passes, since it stands for all occasions. The order of the list is free.
void checkOccasions(const std::vector<int32_t>& occasions, int32_t t) {
    if (occasions.empty()) return;
    std::set<int32_t> seen;
    for (const int32_t n : occasions) {
        if (n < 1 || n > t) {
            throw RequestRefused("occasion " + std::to_string(n) + " is not between 1 and " + std::to_string(t) +
                                 ", the number of occasions of the capture histories");
        }
        if (!seen.insert(n).second) throw RequestRefused("occasion " + std::to_string(n) + " is listed more than once");
    }
    if (occasions.size() < 2) throw RequestRefused("at least 2 occasions must be listed");
}

// The card language has no case outside quoted texts.
std::string lowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The comparison is exact, so the codes must be in lower case already.
void checkEstimators(const std::vector<std::string>& codes) {
    if (codes.empty()) throw RequestRefused("no estimator code is given");
    std::string known;
    for (const EstimatorDescription& d : ESTIMATOR_DESCRIPTIONS) known += "\"" + std::string(d.code) + "\", ";
    known += "\"all\" and \"appr\"";
    for (const std::string& code : codes) {
        const bool isCode = std::any_of(ESTIMATOR_DESCRIPTIONS.begin(), ESTIMATOR_DESCRIPTIONS.end(),
                                        [&](const EstimatorDescription& d) { return d.code == code; });
        if (!isCode && code != "all" && code != "appr") {
            throw RequestRefused("unknown estimator code \"" + code + "\"; the codes are " + known);
        }
    }
}

// One logical card: the first line holds the task and its occasion list
// (which is read on the first line only); the words follow, on
// continuation lines where they do not fit.
std::string cardOf(std::string_view task, const std::vector<int32_t>& occasions,
                   const std::vector<std::string>& words) {
    std::vector<std::string> lines{std::string(task)};
    if (!occasions.empty()) lines.back() += " occasions=" + occasionListText(occasions);
    // A line that goes on keeps two columns for " &".
    const auto fits = [](const std::string& line, const std::string& word) {
        // A line of 70 columns takes a word of 7 (70 + 1 + 7 + 2 = 80); a word of 8 goes to the
        // next line.
        return line.size() + 1 + word.size() + 2 <= static_cast<size_t>(Card::LINE);
    };
    for (const std::string& word : words) {
        // The longest word let through has 77 characters, which just fits an empty continuation
        // line (0 + 1 + 77 + 2 = 80), so a word moved to a new line needs no second test.
        if (word.size() + 2 > static_cast<size_t>(Card::LINE) - 1) {
            throw RequestRefused("\"" + word + "\" is longer than a card holds");
        }
        if (!fits(lines.back(), word)) {
            if (lines.size() == 3) throw RequestRefused("the task's words do not fit on a card and two continuations");
            lines.back() += " &";
            lines.emplace_back();
        }
        // A continuation line starts with its word in column 1, without a blank.
        if (!lines.back().empty()) lines.back() += " ";
        lines.back() += word;
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Visitor over the kinds of AnalysisTask; t is the highest occasion number a task may list.
struct TaskCard {
    int32_t t;

    std::string operator()(const EstimateTask& task) const {
        std::vector<std::string> words;
        for (const std::string& given : task.estimators) {
            const std::string code = lowerCase(given);
            // Repeats are dropped after the change of case, the first keeping its place: "Null",
            // "darr", "NULL" becomes null, darr.
            if (std::find(words.begin(), words.end(), code) == words.end()) words.push_back(code);
        }
        checkEstimators(words);
        checkOccasions(task.occasions, t);
        const bool appropriate = std::find(words.begin(), words.end(), "appr") != words.end();
        // "appr" puts a model selection card on the same occasions before the estimate card, and
        // stays among the estimate's words.
        return (appropriate ? cardOf("task model selection", task.occasions, {}) : std::string()) +
               cardOf("task population estimate", task.occasions, words);
    }
    std::string operator()(const SelectionTask& task) const {
        checkOccasions(task.occasions, t);
        return cardOf("task model selection", task.occasions, {});
    }
    std::string operator()(const ClosureTask& task) const {
        checkOccasions(task.occasions, t);
        return cardOf("task closure test", task.occasions, {});
    }
    std::string operator()(const ModelsTask& task) const {
        checkOccasions(task.occasions, t);
        // Model names go on the card as given, case and repeats included; only their length is
        // checked here.
        return cardOf("task likelihood models", task.occasions, task.models);
    }
};

}  // namespace

// The text has no line end; taskCardsOf adds it.
std::string readCapturesCardOf(const CaptureRows& rows) {
    return "task read captures histories occasions=" + std::to_string(rows.occasions);
}

std::string taskCardsOf(const AnalysisRequest& request) {
    std::string deck = readCapturesCardOf(request.captures) + "\n";
    const TaskCard card{request.captures.occasions};
    for (const AnalysisTask& task : request.tasks) deck += std::visit(card, task);
    return deck;
}

}  // namespace ortolan
