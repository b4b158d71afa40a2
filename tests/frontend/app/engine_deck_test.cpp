// Decks written through the dialogs, run on the built engine: the engine
// must take every card as meant. The engine is the one named by
// $ORTOLAN_ENGINE, else the one of this build tree; without it the tests
// are skipped.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/posix_system.h"
#include "frontend/app/read_input_type.h"
#include "frontend/app/read_menu.h"
#include "frontend/app/read_population.h"
#include "frontend/app/title_menu.h"
#include "frontend/window/keys.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

using window::keys::enter;
using window::keys::esc;

std::filesystem::path engine_path() {
    if (const char* named = std::getenv("ORTOLAN_ENGINE"); named != nullptr && *named != '\0') return named;
    PosixSystem posix;
    const std::filesystem::path beside = posix.program_dir() / ".." / "engine" / "ortolan";
    std::error_code error;
    return std::filesystem::exists(beside, error) ? beside : std::filesystem::path();
}

class EngineDeck : public AppTest {
protected:
    void SetUp() override {
        engine = engine_path();
        if (engine.empty()) GTEST_SKIP() << "no engine built: set ORTOLAN_ENGINE to run these tests";
    }

    // Runs the engine on the deck written so far and returns the listing.
    std::string run_engine() {
        app.outfile.close();
        PosixSystem posix;
        const Command command{engine.string(), {"ortolan", app.file_in, app.file_out}};
        EXPECT_TRUE(posix.run({command}, dir.path()));
        std::string listing;
        for (const std::string& text : file_lines(path(app.fname_out))) listing += text + "\n";
        return listing;
    }

    static void expect_clean(const std::string& listing) {
        EXPECT_NE(listing.find("S u c c e s s f u l   E x e c u t i o n"), std::string::npos) << listing;
        EXPECT_EQ(listing.find("***  ERROR  ***"), std::string::npos) << listing;
    }

    void occasions(std::string_view t) {
        line(t);
        keys({'y'});
        read_occ(app);
    }

    std::filesystem::path engine;
};

TEST_F(EngineDeck, TitleAndXMatrixRecordsAreRead) {
    line("Hares of 1990");
    keys({'y'});
    title_func(app);
    occasions("5");
    keys({'m'});
    line("n");
    for (const char* record : {"A1", "10010", "A2", "11000", "A3", "00110", "A4", "10001", "A5", "01011"}) line(record);
    keys({esc, esc});
    read_type(app);
    const std::string listing = run_engine();
    expect_clean(listing);
    EXPECT_NE(listing.find(" Input---title='Hares of 1990'"), std::string::npos);
    EXPECT_NE(listing.find("Number of trapping occasions         5"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Number of animals captured           5"), std::string::npos) << listing;
}

// The records are laid out in the format card's columns, so the engine
// reads the coordinates typed: the largest are 5 and 6 on the small grid.
TEST_F(EngineDeck, XYReducedRecordsAreReadInTheirColumns) {
    occasions("5");
    keys({'r'});
    line("n");
    line("n");
    for (const char* typed : {"A1", "3", "5 6", "1", "4,4"}) line(typed);
    keys({esc});
    for (const char* typed : {"B2", "2", "2 3", "5", "1 1"}) line(typed);
    keys({esc, esc, esc});
    read_type(app);
    const std::string listing = run_engine();
    expect_clean(listing);
    EXPECT_NE(listing.find("Number of animals captured           2"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Maximum x grid coordinate          5.0"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Maximum y grid coordinate          6.0"), std::string::npos) << listing;
}

TEST_F(EngineDeck, TwoDigitOccasionsAndCoordinatesOnALargeGrid) {
    occasions("12");
    keys({'r'});
    line("n");
    line("y");
    for (const char* typed : {"K9", "11", "12 3", "12", "40 40"}) line(typed);
    keys({esc, esc, esc});
    read_type(app);
    const std::string listing = run_engine();
    expect_clean(listing);
    EXPECT_NE(listing.find("Number of animals captured           1"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Maximum x grid coordinate         40.0"), std::string::npos) << listing;
}

TEST_F(EngineDeck, StatisticsCardsAreReadEvenWhenContinued) {
    line("5");
    line("100");
    line("60");
    read_popn_null(app);
    line("31");
    for (int i = 0; i < 31; ++i) line(i == 0 ? "40" : "10");
    read_popn_jack(app);
    const std::string listing = run_engine();
    expect_clean(listing);
    EXPECT_EQ(listing.find("Parameters on above card incorrectly specified"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Input---5 100 60"), std::string::npos) << listing;
}

}  // namespace
}  // namespace ortolan::app::testing
