#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/session.h"

namespace ortolan::testing {

// A session reading its deck from a string and writing its listing into an
// anonymous file that the test reads back line by line.
class TestSession {
public:
    TestSession() {
        listingFile_ = std::tmpfile();
        session.listing.attach(listingFile_);
        int error = 0;
        session.results.open(error);
    }
    explicit TestSession(std::string deck) : TestSession() { session.deck.openText(std::move(deck)); }
    ~TestSession() {
        session.listing.close();
        if (listingFile_ != nullptr) std::fclose(listingFile_);
    }
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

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

    Session session;

private:
    std::FILE* listingFile_ = nullptr;
};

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
