/*
 * Starts a new deck. State left from the previous deck is cleared first, then a name is chosen,
 * the file is created under that name, and the output window is drawn last because its border
 * shows the name and the space left on the disk. The names for the deck, its listing and the two
 * file arguments all come from that one choice in app.fname. There are two early ways out, both by
 * throwing ProgramExit: no name is free and the user does not agree to reuse the last one, or the
 * file cannot be created.
 */
#include "frontend/app/set_up.h"

#include <algorithm>
#include <system_error>

#include "frontend/window/dialog.h"
#include "frontend/window/keys.h"
#include "frontend/window/video.h"

namespace ortolan::app {

namespace {

constexpr int OUT_TOP = 13, OUT_BOTTOM = 24;
constexpr int LABEL_COL = 5, NAME_COL = 20, SPACE_COL = 50;
// The free space ends before the frame's corner; a long figure starts
// further left (but after the deck name) rather than be cut.
constexpr int SPACE_LAST_COL = 79;
constexpr int SPACE_FIRST_COL = 34;

// A deck that cannot be created leaves nothing to do.
[[noreturn]] void cannot_create(FrontEnd& app) {
    // The message is shown on the screen itself and held there until a key is pressed, so the exit
    // carries an empty text.
    window::fillscreen(app.console.screen, 21, 1, 25, window::SCREEN_COLS, ' ', ERROR_ATT);
    window::printcenter(app.console.screen, 25, 40, "Cannot create output file, program aborted-press any key");
    window::waitkey(app.console);
    throw ProgramExit{0, {}};
}

// All thirty names taken: the last deck is written over only when the user
// says so; otherwise the program ends and says what to move.
std::string deck_to_reuse(FrontEnd& app) {
    const std::string last = deck_name(MAX_DECKS);
    // Only 'Y' gives the name back; any other answer falls through to the throw.
    if (window::yes_no_cancel(
            app.console, "All " + std::to_string(MAX_DECKS) + " deck names are taken: write over " + last + "?") == 'Y')
        return last;
    throw ProgramExit{1, "All " + std::to_string(MAX_DECKS) + " deck names are taken (" + deck_name(1) + " to " + last +
                             "): move some of these decks and their .out listings to another folder, then start "
                             "2ortolan again."};
}

void open_output_window(FrontEnd& app) {
    app.out_window = window::open_window(app.console, OUT_TOP, 1, OUT_BOTTOM, window::SCREEN_COLS, 1, app.att.out_att,
                                         1, app.att.bor_att);
    window::Screen& screen = app.console.screen;
    window::printstring(screen, OUT_TOP, LABEL_COL, "Output window");
    window::printstring(screen, OUT_TOP, NAME_COL, app.fname);
    // The label is 21 characters and column 50 leaves room for 30, so up to 9 digits start at
    // column 50. A 12-digit figure makes 33 characters and starts at 80 - 33 = 47, ending in
    // column 79. Column 34 is the limit because the longest name, ortolan30.inp, fills columns 20
    // to 32.
    const std::string space = "Disk space available " + std::to_string(app.system.free_disk(app.work_dir));
    const int room_from_50 = SPACE_LAST_COL - SPACE_COL + 1;
    const int col = static_cast<int>(space.size()) <= room_from_50
                        ? SPACE_COL
                        : std::max(SPACE_FIRST_COL, SPACE_LAST_COL + 1 - static_cast<int>(space.size()));
    window::printstring(screen, OUT_TOP, col, std::string_view(space).substr(0, SPACE_LAST_COL + 1 - col));
}

}  // namespace

std::string deck_name(int n) { return "ortolan" + std::to_string(n) + ".inp"; }

std::optional<std::string> first_free_deck(const std::filesystem::path& dir) {
    for (int n = 1; n <= MAX_DECKS; ++n) {
        std::error_code error;
        // With the error_code form a failed lookup does not throw; it returns false, so the name
        // counts as free.
        if (!std::filesystem::exists(dir / deck_name(n), error)) return deck_name(n);
    }
    return std::nullopt;
}

std::string listing_name(const std::string& deck) {
    return std::filesystem::path(deck).replace_extension(".out").string();
}

void reset_est_flags(FrontEnd& app) {
    // A new estimator flag must be added to this list, or its value is carried over into the next
    // deck.
    for (int* flag : {&app.est_all_flag, &app.est_app_flag, &app.est_nul_flag, &app.est_jac_flag, &app.est_rem_flag,
                      &app.est_dar_flag, &app.est_zip_flag, &app.est_cmt_flag, &app.est_cmh_flag, &app.est_cth_flag,
                      &app.est_mtb_flag})
        *flag = 0;
}

void reset_dens_flags(FrontEnd& app) {
    for (int* flag : {&app.den_all_flag, &app.den_app_flag, &app.den_nul_flag, &app.den_jac_flag, &app.den_rem_flag,
                      &app.den_dar_flag, &app.den_zip_flag, &app.den_mth_flag, &app.den_mtb_flag})
        *flag = 0;
}

void set_up(FrontEnd& app) {
    // These values hold until sim_occ and sim_popn replace them: sim_time asks for this many
    // occasions, and group_card shares out this many individuals.
    app.sim_occasions = 7;
    app.sim_population = 400;
    app.file_out.clear();
    for (std::string* line : {&app.task_read, &app.task_read_popn, &app.task_select, &app.task_close, &app.task_uniform,
                              &app.task_popn, &app.task_dens, &app.task_sim, &app.task_models})
        line->clear();
    for (int* flag : {&app.read_done, &app.XY_data, &app.select_flag, &app.skip_input, &app.sim_flag, &app.pop_flag,
                      &app.est_popn_flag, &app.est_dens_flag, &app.sim_do_flag, &app.est_models_flag})
        *flag = 0;
    app.models_on_line.clear();
    reset_est_flags(app);
    reset_dens_flags(app);

    const std::optional<std::string> free = first_free_deck(app.work_dir);
    app.fname = free ? *free : deck_to_reuse(app);
    app.fname_out = listing_name(app.fname);
    app.file_in = "i=" + app.fname;
    app.file_out = "l=" + app.fname_out;

    // Opening a stream that still has a file open fails, so the previous deck is closed first. The
    // trunc mode empties a thirtieth deck that is being reused.
    if (app.outfile.is_open()) app.outfile.close();
    app.outfile.clear();
    app.outfile.open(app.work_dir / app.fname, std::ios::out | std::ios::trunc);
    if (!app.outfile) cannot_create(app);
    open_output_window(app);
}

}  // namespace ortolan::app
