#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/app/attribute_sets.h"
#include "frontend/app/system.h"
#include "frontend/window/console.h"
#include "frontend/window/window.h"

namespace ortolan::app {

using window::Console;
using window::WINDOW;

// One help topic: its three-letter code, where its text starts in the help
// file and how many lines it shows (the opening line included).
struct helper {
    std::string head;
    std::streamoff addr = 0;
    int lines = 1;
};

inline constexpr int HELP_TOPICS = 70;

// Everything the front end knows between two keys: the console it draws on,
// the system services it starts programs with, the attributes, the task
// lines being built, the flags that record what the deck holds, the files
// and the task windows. Every handler takes it; a test builds a fresh one.
struct FrontEnd {
    FrontEnd(Console& c, System& s, std::filesystem::path dir = ".")
        : console(c), system(s), work_dir(std::move(dir)) {}
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    Console& console;
    System& system;
    // The folder the decks, listings and data files are named in (the
    // current directory of the program); children are started there.
    std::filesystem::path work_dir;

    Attributes att = colour_attributes();

    // Task lines being built; empty when not in use.
    std::string task_read, task_read_popn, task_select, task_close, task_uniform;
    std::string task_popn, task_dens, task_sim, task_models;
    // The models on the likelihood-models line, lower-cased, each once.
    std::vector<std::string> models_on_line;
    std::string het_card, behav_card, time_card;

    int number_occasions = 0;
    int num_capt = 0;
    int sim_occasions = 7;
    int sim_population = 400;

    // What has been done for the current deck (0 or 1).
    int read_occ_flag = 0, read_done = 0, skip_input = 0, XY_data = 0, select_flag = 0;
    int pop_flag = 0, est_popn_flag = 0, est_dens_flag = 0, sim_flag = 0, sim_do_flag = 0, est_models_flag = 0;
    int est_all_flag = 0, est_app_flag = 0, est_nul_flag = 0, est_jac_flag = 0, est_rem_flag = 0;
    int est_dar_flag = 0, est_zip_flag = 0, est_cmt_flag = 0, est_cmh_flag = 0, est_cth_flag = 0;
    int est_mtb_flag = 0;
    int den_all_flag = 0, den_app_flag = 0, den_nul_flag = 0, den_jac_flag = 0, den_rem_flag = 0;
    int den_dar_flag = 0, den_zip_flag = 0, den_mth_flag = 0, den_mtb_flag = 0;

    // The deck being written and the help file.
    std::ofstream outfile;
    std::ifstream helpfile;
    std::string fname, fname_out, fname_out_old, file_in, file_out;

    WINDOW* out_window = nullptr;
    WINDOW* read_window = nullptr;
    WINDOW* est_window = nullptr;
    WINDOW* dens_window = nullptr;
    WINDOW* sim_window = nullptr;
    WINDOW* models_window = nullptr;
    int out_row = 13;

    // The text of the one-line input fields.
    std::string stng;

    std::array<helper, HELP_TOPICS> topic{};
};

// Ends the program: thrown by the routines that leave the front end
// (Terminate program, a fatal condition), caught by the program's main once
// the screen is given back. The message, if any, is printed then.
struct ProgramExit {
    int status = 0;
    std::string message;
};

}  // namespace ortolan::app
