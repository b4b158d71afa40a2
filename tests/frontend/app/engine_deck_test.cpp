// Decks written through the dialogs, run on the built engine: the engine
// must take every card as meant. The engine is the one named by
// $ORTOLAN_ENGINE, else the one of this build tree; without it the tests
// are skipped.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/app/abundance_menu.h"
#include "frontend/app/density_menu.h"
#include "frontend/app/models_menu.h"
#include "frontend/app/posix_system.h"
#include "frontend/app/read_input_type.h"
#include "frontend/app/read_menu.h"
#include "frontend/app/read_population.h"
#include "frontend/app/simulation_menu.h"
#include "frontend/app/simulation_structure.h"
#include "frontend/app/test_menu.h"
#include "frontend/app/title_menu.h"
#include "frontend/window/keys.h"
#include "tests/frontend/app/app_fixture.h"

namespace ortolan::app::testing {
namespace {

using window::keys::enter;
using window::keys::esc;

// The engine the build made (ORTOLAN_ENGINE in the environment names another).
std::filesystem::path engine_path() {
    if (const char* named = std::getenv("ORTOLAN_ENGINE"); named != nullptr && *named != '\0') return named;
    return ORTOLAN_ENGINE;
}

class EngineDeck : public AppTest {
protected:
    void SetUp() override {
        engine = engine_path();
        ASSERT_TRUE(std::filesystem::exists(engine)) << "no engine at " << engine;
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

    // Animals typed in as XY reduced records on a 10 x 10 grid of 5
    // occasions: each caught on two to four occasions near a home trap
    // (a fixed pattern, so the listing is the same every time).
    void typed_grid_animals(int animals) {
        occasions("5");
        keys({'r'});
        line("n");
        line("n");
        unsigned state = 12345;
        const auto next = [&state](unsigned range) {
            state = state * 1103515245u + 12345u;
            return (state >> 16) % range;
        };
        for (int a = 1; a <= animals; ++a) {
            line("G" + std::to_string(a));
            const int home_x = 2 + static_cast<int>(next(7)), home_y = 2 + static_cast<int>(next(7));
            int captures = 0;
            for (int occasion = 1; occasion <= 5; ++occasion) {
                if (occasion > 1 && next(2) == 0) continue;
                line(std::to_string(occasion));
                line(std::to_string(home_x + static_cast<int>(next(3)) - 1) + " " +
                     std::to_string(home_y + static_cast<int>(next(3)) - 1));
                ++captures;
            }
            if (captures < 5) keys({esc});  // after five the record ends by itself
        }
        keys({esc, esc});
        read_type(app);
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

// Tests and a population estimate on the same data; the estimate card is
// long enough to be continued.
TEST_F(EngineDeck, TestsAndEstimatesOnTypedData) {
    typed_grid_animals(40);
    keys({'y'});
    line("1-5");
    keys({'y'});
    test_model(app);
    keys({'n'});
    test_close(app);
    keys({'y'});
    line("1-5");
    keys({'y'});
    test_unif(app);
    keys({'o'});
    line("1-5");
    keys({'y', 'e', 'p', 'n', 'j', 'r', 'd', 'z', 't', 'h', 'C', 'B', esc, esc});
    est_popn(app);
    const std::string listing = run_engine();
    EXPECT_NE(listing.find("S u c c e s s f u l   E x e c u t i o n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Number of animals captured          40"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Model selection procedure"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Input---task uniform density testoccasions=1-5"), std::string::npos) << listing;
    for (std::string_view message : {"Unidentified task specified.", "Population estimator was not specified.",
                                     "Improper specification for", "Parameters on above card incorrectly specified"})
        EXPECT_EQ(listing.find(message), std::string::npos) << message << "\n" << listing;
    // The estimators of both lines of the continued card ran: Darroch's
    // M(t) from the first, Burnham's M(tb) from the second.
    EXPECT_NE(listing.find("See model M(t) of the Monograph"), std::string::npos) << listing;
    EXPECT_NE(listing.find("See model M(tb) of Burnham"), std::string::npos) << listing;
}

TEST_F(EngineDeck, DensityCardsAndGrids) {
    typed_grid_animals(40);
    keys({'n', 'i'});
    line("10");
    keys({'y', 'e', 'n', esc, esc});
    line("1-10");
    line("1-10");
    line("3-8");
    line("3-8");
    keys({esc});
    est_density(app);
    const std::string listing = run_engine();
    EXPECT_NE(listing.find("S u c c e s s f u l   E x e c u t i o n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Input---x=3-8 y=3-8"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Input---end of grid definitions"), std::string::npos) << listing;
    // Both grids were estimated and fitted.
    EXPECT_NE(listing.find("Joint estimation of density and boundary strip width"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Number of grids                         2"), std::string::npos) << listing;
    for (std::string_view message : {"Unidentified task specified.", "Parameters on above card incorrectly specified",
                                     "Above card not recognized"})
        EXPECT_EQ(listing.find(message), std::string::npos) << message << "\n" << listing;
}

// Capture histories typed as X matrix records, then a likelihood-models
// card from both pop-ups and the terms dialog: the engine fits them all.
TEST_F(EngineDeck, LikelihoodModelsOnTypedHistories) {
    occasions("5");
    keys({'m'});
    line("n");
    unsigned state = 2027;
    for (int a = 1; a <= 40; ++a) {
        std::string history;
        while (history.find('1') == std::string::npos) {
            history.clear();
            for (int j = 0; j < 5; ++j) {
                state = state * 1103515245u + 12345u;
                history += (state >> 16) % 100 < 35 ? '1' : '0';
            }
        }
        line("H" + std::to_string(a));
        line(history);
    }
    keys({esc, esc});
    read_type(app);
    keys({'f', '0', 't', 'b', esc, 'c', 'b', esc, 'p'});
    line("b");
    keys({'y', esc});
    est_models(app);
    const std::string listing = run_engine();
    expect_clean(listing);
    EXPECT_NE(listing.find(" Input---task likelihood models m0 mt mb mbc p(b)"), std::string::npos) << listing;
    EXPECT_NE(listing.find(" Likelihood models ranked by AICc, with N averaged over the models."), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("Number of animals captured, M(t+1), was    40"), std::string::npos) << listing;
    for (const char* model : {" M0, full", " Mt, full", " Mb, full", " Mbc, conditional", " p(b), conditional"})
        EXPECT_NE(listing.find(model), std::string::npos) << model << "\n" << listing;
}

TEST_F(EngineDeck, ASimulationWithItsStructureCards) {
    struct Value {
        void (*routine)(FrontEnd&);
        const char* text;
    };
    for (const auto& [routine, value] :
         {Value{sim_seed, "99"}, Value{sim_popn, "100"}, Value{sim_occ, "5"}, Value{sim_rep, "3"}}) {
        line(value);
        keys({'y'});
        routine(app);
    }
    keys({'n', esc});
    sim_est(app);
    for (const char* typed : {"50", "0.3", "50", "0.2"}) line(typed);
    sim_hetero(app);
    for (const char* typed : {"100", "1.2"}) line(typed);
    sim_behav(app);
    for (const char* typed : {"0.5", "0.4", "0.5", "0.6", "0.5"}) line(typed);
    sim_time(app);
    sim_done(app);
    const std::string listing = run_engine();
    expect_clean(listing);
    EXPECT_NE(listing.find("Number of replications    3"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Estimator simulated   Null"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Heterogeneity structure"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Input---time=0.5,0.4,0.5,0.6,0.5"), std::string::npos) << listing;
}

}  // namespace
}  // namespace ortolan::app::testing
