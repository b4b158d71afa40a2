#pragma once

#include "engine/core/result_writer.h"
#include "engine/core/title.h"
#include "engine/models/model_fit.h"

namespace ortolan {

// The listing section of the likelihood-model table, on a new page of the
// result stream, every record within 80 columns after its carriage-control
// character: a heading with the title and the data, the ranked table of each
// likelihood kind (rank, model, K, ln L, AICc, Delta AICc, Akaike weight,
// N-hat and SE; a model without an estimate says why in the N-hat columns),
// then each model's parameters on their natural scale with their SEs, its
// intervals and notes, and last the model averages of N.
void writeModelTable(ResultWriter& out, const Title& title, const ModelTable& table);

}  // namespace ortolan
