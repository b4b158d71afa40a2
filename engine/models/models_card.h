#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/models/model_data.h"
#include "engine/models/model_definition.h"

namespace ortolan {

struct Card;

// The request of a card
//   task likelihood models [NAMES...] [occasions=LIST]
// (continued with "&" as other cards): the model names as written, in the
// card's (lower) case. No names asks for the default table. The occasion
// list is left to the caller, as are "task" and "debug".
struct ModelsRequest {
    std::vector<std::string> names;
};

struct ModelsCardParse {
    ModelsRequest request;
    std::optional<std::string> error;  // a sentence naming the bad word
};

// Reads the names from the card: words separated by blanks or commas
// outside quoted texts, each of the card's lines on its own; blanks inside
// p(...) are dropped. A name is one of M0 Mt Mb Mh2 Mth2 Mbh2 M0c Mtc Mbc
// Mtbc (any case) or p(TERMS), TERMS joined by "+" (checked against the
// data by resolveModels). Any other word is an error.
ModelsCardParse parseModelsCard(const Card& card);

struct ResolvedModels {
    std::vector<ModelDefinition> models;
    std::optional<std::string> error;
};

// The models of a request for these data. No names: the six full-likelihood
// models, the four conditional ones and, when the data have covariates,
// p(ALL) and p(b+ALL) with all of them. A p(TERMS) term is t (an effect per
// occasion), b (a behavioural effect) or a covariate of the data (any case);
// an unknown covariate, a term named twice or an empty term is an error. A
// model named twice (p(a+b) and p(b+a) included) is fitted once.
ResolvedModels resolveModels(const ModelsRequest& request, const ModelData& data);

}  // namespace ortolan
