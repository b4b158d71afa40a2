/*
 * Sorts the listing's noted messages into the records they belong to by the moment they are
 * collected: each call takes what was noted since the call before. While open_ is true the last
 * element of tasks_ is the running task; otherwise messages belong to the run. A run that ends
 * inside a task keeps that record with finished still false.
 */
#include "engine/core/run_journal.h"

#include "engine/core/listing.h"

namespace ortolan {

namespace {

std::string withoutTrailingBlanks(std::string_view text) {
    const size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

}  // namespace

// The limit counts what `to` already holds, not this call alone, because beginTask and endTask
// both fill the same record. Messages over it are counted along with those the listing had itself
// dropped.
void RunJournal::takeInto(Listing& listing, std::vector<MessageRecord>& to, size_t& notKept) {
    Listing::NotedMessages noted = listing.takeMessages();
    for (MessageRecord& m : noted.messages) {
        if (to.size() < Listing::MESSAGES_KEPT) {
            to.push_back(std::move(m));
        } else {
            ++notKept;
        }
    }
    notKept += noted.notKept;
}

void RunJournal::beginTask(Listing& listing, std::string_view task, const Card& card) {
    TaskRecord record;
    record.task = std::string(task);
    record.card = echoedCard(card);
    record.title = withoutTrailingBlanks(std::string_view(listing.TTLTXT.data(), listing.TTLTXT.size()));
    tasks_.push_back(std::move(record));
    open_ = true;
    takeInto(listing, tasks_.back().messages, tasks_.back().messagesNotKept);
}

void RunJournal::endTask(Listing& listing) {
    if (!open_) return;
    takeInto(listing, tasks_.back().messages, tasks_.back().messagesNotKept);
    tasks_.back().finished = true;
    open_ = false;
}

void RunJournal::outsideTask(Listing& listing) { takeInto(listing, runMessages_, runMessagesNotKept_); }

void RunJournal::finish(Listing& listing) {
    if (open_) {
        takeInto(listing, tasks_.back().messages, tasks_.back().messagesNotKept);
    } else {
        outsideTask(listing);
    }
}

std::string echoedCard(const Card& card) {
    std::string text = withoutTrailingBlanks(card.columns(1, Card::LINE));
    // Columns 81 and 161 start the further lines. A blank second line is skipped, so a third one
    // follows the first directly.
    for (int first : {Card::LINE + 1, 2 * Card::LINE + 1}) {
        const std::string line = withoutTrailingBlanks(card.columns(first, first + Card::LINE - 1));
        if (!line.empty()) text += "\n" + line;
    }
    return text;
}

}  // namespace ortolan
