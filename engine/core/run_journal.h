#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/card.h"

namespace ortolan {

class Listing;

// A numbered message as ERRPRT wrote it: its number, its level (1 warning,
// 2 error) and its text without the prefix, the lines joined by one blank.
struct MessageRecord {
    int32_t number = 0;
    int32_t level = 0;
    std::string text;
};

// One task card of the deck: the task it named (the dispatch table's name;
// empty when it named no known task), the card as echoed (its non-blank
// lines without trailing blanks, joined by newlines), the title its result
// pages are headed with (the last title card's, without trailing blanks;
// empty before any) and the messages written from the reading of that card
// until the task returned.
struct TaskRecord {
    std::string task;
    std::string card;
    std::string title;
    std::vector<MessageRecord> messages;
    size_t messagesNotKept = 0;  // beyond the number the listing keeps for one task
    bool finished = false;       // false: the run ended inside the task
};

// The run as the results document sees it: the task cards in deck order and
// the messages that belong to no task (a card that is neither a task nor a
// title card, a deck that cannot be opened). Messages are taken from the
// listing, which notes them as ERRPRT writes them.
class RunJournal {
public:
    // A task card is about to run; the messages written since the last card
    // (those of reading this one) are its own.
    void beginTask(Listing& listing, std::string_view task, const Card& card);
    // The task routine returned.
    void endTask(Listing& listing);
    // A card that is not a task card: the messages since go to the run.
    void outsideTask(Listing& listing);
    // The end of the run, however it came: messages not yet taken go to the
    // task still running, or to the run.
    void finish(Listing& listing);

    const std::vector<TaskRecord>& tasks() const { return tasks_; }
    const std::vector<MessageRecord>& runMessages() const { return runMessages_; }
    size_t runMessagesNotKept() const { return runMessagesNotKept_; }
    // The index of the task running now, or of the last one.
    size_t currentTask() const { return tasks_.empty() ? 0 : tasks_.size() - 1; }

private:
    void takeInto(Listing& listing, std::vector<MessageRecord>& to, size_t& notKept);

    std::vector<TaskRecord> tasks_;
    std::vector<MessageRecord> runMessages_;
    size_t runMessagesNotKept_ = 0;
    bool open_ = false;
};

// The card as the listing echoes it: columns 1..80, and each further line of
// 80 that is not blank, without trailing blanks, joined by newlines.
std::string echoedCard(const Card& card);

}  // namespace ortolan
