#pragma once

#include "engine/models/model_data.h"
#include "engine/models/model_definition.h"
#include "engine/models/model_fit.h"

namespace ortolan {

// Fits one model to checked data (checkModelData) by maximum likelihood:
// every probability on the logit scale, f0 = N - M(t+1) on the log scale
// for the full likelihood (N continuous, above M(t+1)), the individual
// covariates centred and scaled inside the fit (the coefficients are
// reported on the covariates' own scale). A two-class mixture is maximised
// from every point of startingPoints() and the best maximum kept; the row
// says how many starts ended lower.
//
// The fit then gives K and ln L; the state (model_fit.h) decides the rest.
// On a boundary: a probability or a class weight within 1e-5 of 0 or 1,
// N-hat at M(t+1) (f0 below 1e-3 where the profile falls from f0 = 0 on),
// or N-hat running away (f0 above 1e5
// M(t+1), or ln L at ten times f0, the other parameters maximised there, as
// high as at the maximum). Singular: the information matrix from the
// Hessian at the maximum (covarianceFrom). In both the row has no N-hat and
// no standard errors. A fitted model has N-hat, its SE and the log-normal
// interval (chaoInterval), and for the full likelihood the profile interval
// (profileBounds): var(N-hat) = f0^2 var(ln f0) for the full likelihood,
// Huggins' sum (1 - p*)/p*^2 plus the delta-method term for the
// conditional one. AICc and the ranking are left to the table.
ModelFit fitModel(const ModelData& data, const ModelDefinition& definition);

}  // namespace ortolan
