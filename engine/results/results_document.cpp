/*
 * Builds the results document by joining the journal's task records with the result values,
 * matched by their index. An entry starts with what the journal knows of the task, and taskFields
 * then adds what its result holds.
 */
#include "engine/results/results_document.h"

#include "engine/core/errprt.h"
#include "engine/results/json_numbers.h"
#include "engine/results/task_fields.h"

namespace ortolan {

namespace {

using json = nlohmann::ordered_json;

// A message number of 0 stands for no number and becomes null. Any level other than WARNING is
// written as "error".
json messages(const std::vector<MessageRecord>& list) {
    json array = json::array();
    for (const MessageRecord& m : list) {
        array.push_back({{"number", m.number != 0 ? json(m.number) : json(nullptr)},
                         {"severity", m.level == WARNING ? "warning" : "error"},
                         {"text", jsonText(m.text)}});
    }
    return array;
}

}  // namespace

json resultsDocument(const RunJournal& journal, const RunResults& results, const RunInfo& run) {
    json document = {
        {"program", {{"name", "ortolan"}, {"version", run.version}}},
        {"deck", run.deck},
        {"listing", run.listing},
        {"completed", run.completed},
        {"reason", run.reason ? json(*run.reason) : json(nullptr)},
        {"messages", messages(journal.runMessages())},
        {"messages_not_kept", journal.runMessagesNotKept()},
        {"tasks", json::array()},
    };
    const std::vector<TaskRecord>& tasks = journal.tasks();
    for (size_t i = 0; i < tasks.size(); ++i) {
        const TaskRecord& t = tasks[i];
        json entry = {
            {"task", t.task.empty() ? json(nullptr) : json(t.task)},
            {"card", jsonText(t.card)},
            {"title", t.title.empty() ? json(nullptr) : json(jsonText(t.title))},
            {"messages", messages(t.messages)},
            {"messages_not_kept", t.messagesNotKept},
            {"finished", t.finished},
        };
        // The update replaces the value of a key that is already there, so a result field must not
        // be called "title", "messages" or another name used above.
        entry.update(taskFields(results.at(i)));
        document["tasks"].push_back(std::move(entry));
    }
    return document;
}

}  // namespace ortolan
