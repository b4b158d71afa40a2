#pragma once

#include "frontend/app/front_end.h"

namespace ortolan::app {

// The input types of task read captures. Each adds its layout word to the
// task line, asks whether the data come from a file and writes the card;
// XY reduced and X matrix then take in-line records when no file was
// named. Histories and CSV are read from a file only, without a format.
void read_type_red(FrontEnd& app);
void read_type_com(FrontEnd& app);
void read_type_non(FrontEnd& app);
void read_type_xmat(FrontEnd& app);
void read_type_hist(FrontEnd& app);
void read_type_csv(FrontEnd& app);

void read_type_red_help(FrontEnd& app);
void read_type_com_help(FrontEnd& app);
void read_type_non_help(FrontEnd& app);
void read_type_xmat_help(FrontEnd& app);
void read_type_hist_help(FrontEnd& app);
void read_type_csv_help(FrontEnd& app);

// What get_file_format wrote: the task card and the format card of a data
// file, the task card alone (in-line records follow), or nothing.
enum class CardOutcome { from_file, in_line, not_written };

// Asks whether the data are read from a file, and which file and format;
// writes the task card (and the format card for a file). code is R (XY
// reduced), C (XY complete), N (Non XY), M (X matrix), H (histories) or V
// (CSV); C, N, H and V must come from a file, and H and V have no format.
CardOutcome get_file_format(FrontEnd& app, char code);

}  // namespace ortolan::app
