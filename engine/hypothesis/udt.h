#pragma once

namespace ortolan {

struct Engine;

// Task "uniform density test": whether the captures are spread evenly over
// a rectangular trapping grid. The captures of the occasions given by
// "occasions=" on the task card (all occasions without it) are counted at
// their nearest trap stations and the matrix of counts is printed; then
// Pearson chi-square tests of equal capture chances at every station are
// made by rows, by columns and by concentric rectangular rings from the
// edge inwards (only on a grid at least four stations wide and long). The
// results go to the result stream while PRINT is true. Without capture
// histories: message 7; a grid larger than the station matrix (more than
// 1000 stations or a side above 150): message 5; nothing else in either
// case. The task changes nothing that a later task reads: its occasion
// list is its own.
void UDT(Engine& engine);

}  // namespace ortolan
