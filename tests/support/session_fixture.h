#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/session.h"

namespace ortolan::testing {

// A session (or an engine) reading its deck from a string and writing its
// listing into an anonymous file that the test reads back line by line.
template <class S>
class TestSessionOf {
public:
    TestSessionOf() {
        listingFile_ = std::tmpfile();
        session.listing.attach(listingFile_);
        int error = 0;
        session.results.open(error);
    }
    explicit TestSessionOf(std::string deck) : TestSessionOf() { session.deck.openText(std::move(deck)); }
    ~TestSessionOf() {
        session.listing.close();
        if (listingFile_ != nullptr) std::fclose(listingFile_);
    }
    TestSessionOf(const TestSessionOf&) = delete;
    TestSessionOf& operator=(const TestSessionOf&) = delete;

    // Every line written to the listing so far, without line ends.
    std::vector<std::string> listingLines() {
        std::fflush(listingFile_);
        std::rewind(listingFile_);
        std::vector<std::string> lines;
        std::string line;
        for (int c; (c = std::fgetc(listingFile_)) != EOF;) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        if (!line.empty()) lines.push_back(line);
        std::fseek(listingFile_, 0, SEEK_END);
        return lines;
    }

    // The records gathered on the result stream so far (taken out of it).
    std::vector<std::string> resultLines() {
        std::vector<std::string> out;
        session.results.drain([&](const std::string& record) { out.push_back(record); });
        return out;
    }

    S session;

private:
    std::FILE* listingFile_ = nullptr;
};

using TestSession = TestSessionOf<Session>;

// A test fixture around one TestSession.
class SessionFixture : public ::testing::Test {
protected:
    void useDeck(std::string text) { session.deck.openText(std::move(text)); }
    std::vector<std::string> listingLines() { return test_.listingLines(); }

    TestSession test_;
    Session& session = test_.session;
};

// Pads a text with blanks to the given width.
inline std::string padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace ortolan::testing
