/*
 * Turns the words of a card into model definitions in two stages. parseModelsCard splits the card
 * into words and checks only their form, since it has no data; resolveModels then matches the
 * names against a ModelData, fills in the defaults and drops repeats. Both stop at the first error
 * and hand it back as a sentence in an optional, so callers must look at the error before they use
 * the names or models.
 */
#include "engine/models/models_card.h"

#include <algorithm>
#include <string_view>

#include "engine/core/card.h"
#include "engine/models/linear_predictor.h"

namespace ortolan {

namespace {

bool separator(char c) { return c == ' ' || c == ','; }

// The words of one line of the card, quoted texts left out.
void wordsOfLine(std::string_view line, std::vector<std::string>& words) {
    std::string word;
    int depth = 0;
    bool quoted = false;
    const auto close = [&] {
        // Empty words are dropped, so "m0,,mt" gives two words, not three.
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (char c : line) {
        if (c == '\'') {
            quoted = !quoted;
            // A quote also ends the word before it: m0'text'mt gives m0 and mt.
            close();
            continue;
        }
        if (quoted) continue;
        if (c == '(') ++depth;
        // Kept at zero or above, so that a stray ")" does not stop a later "(" from protecting its
        // blanks.
        if (c == ')') depth = std::max(0, depth - 1);
        // "p(a + b)" becomes "p(a+b)". A comma in the parentheses stays in the word and is refused
        // later by checkTermSyntax.
        if (depth > 0 && c == ' ') continue;
        // An occasion list runs to the next blank, commas included.
        if (depth == 0 && separator(c) && !(c == ',' && word.starts_with("occasions="))) {
            close();
            continue;
        }
        word += c;
    }
    close();
}

// The comparison is exact in case and relies on the card's text being lower case.
bool ignored(std::string_view w) {
    return w == "task" || w == "likelihood" || w == "models" || w == "debug" || w.starts_with("occasions=");
}

std::string lowered(std::string_view text) {
    std::string s(text);
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// The terms of p(TERMS), or nothing when the word is not of that form.
std::optional<std::vector<std::string>> termsOf(std::string_view word) {
    // The shortest match is "p()", which yields one empty term, so that checkTermSyntax can report
    // it.
    if (word.size() < 3 || (word[0] != 'p' && word[0] != 'P') || word[1] != '(' || word.back() != ')') {
        return std::nullopt;
    }
    std::vector<std::string> terms;
    std::string_view inside = word.substr(2, word.size() - 3);
    // Gives one term more than there are plus signs, empty ones included: "p(a+)" yields "a" and
    // "".
    while (true) {
        const size_t plus = inside.find('+');
        terms.emplace_back(inside.substr(0, plus));
        if (plus == std::string_view::npos) break;
        inside.remove_prefix(plus + 1);
    }
    return terms;
}

std::optional<std::string> checkTermSyntax(std::string_view word, const std::vector<std::string>& terms) {
    for (const std::string& term : terms) {
        if (term.empty()) return "Bad model " + std::string(word) + ": a term is empty.";
        for (char c : term) {
            const bool ok =
                (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
            if (!ok) return "Bad model " + std::string(word) + ": the term '" + term + "' is not a name.";
        }
    }
    return std::nullopt;
}

// The definition of p(TERMS) for these data, or the error.
ResolvedModels covariateModel(std::string_view word, const std::vector<std::string>& terms, const ModelData& data) {
    ModelDefinition definition;
    definition.kind = LikelihoodKind::conditional;
    definition.coefficients = true;
    std::vector<std::string> shown;
    std::vector<std::string> seen;
    for (const std::string& term : terms) {
        const std::string key = lowered(term);
        // Compared in lower case, so p(t+T) counts as a repeat.
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            return {{}, "Bad model " + std::string(word) + ": the term '" + term + "' is named twice."};
        }
        seen.push_back(key);
        // "t" and "b" are tested before the covariates, so a covariate with either name cannot be
        // reached by a term.
        if (key == "t") {
            definition.time = true;
            shown.push_back("t");
        } else if (key == "b") {
            definition.behaviour = true;
            shown.push_back("b");
        } else if (const auto c = findCovariate(data, term)) {
            definition.covariates.push_back(*c);
            // The shown name takes the spelling of the data, not that of the card.
            shown.push_back(data.covariates[*c].name);
        } else {
            return {{}, "Unknown covariate '" + term + "' in " + std::string(word) + "."};
        }
    }
    // Only covariates count towards the limit; t and b do not.
    if (static_cast<int32_t>(definition.covariates.size()) > MAX_MODEL_COVARIATES) {
        return {
            {},
            "Bad model " + std::string(word) + ": more than " + std::to_string(MAX_MODEL_COVARIATES) + " covariates."};
    }
    definition.name = "p(";
    for (size_t k = 0; k < shown.size(); ++k) definition.name += (k ? "+" : "") + shown[k];
    definition.name += ")";
    return {{definition}, std::nullopt};
}

// The name is left out of the comparison, and covariate indices are compared as sorted copies, so
// {0, 1} equals {1, 0} while the definitions keep their own order.
bool sameModel(const ModelDefinition& a, const ModelDefinition& b) {
    std::vector<size_t> ca = a.covariates, cb = b.covariates;
    std::sort(ca.begin(), ca.end());
    std::sort(cb.begin(), cb.end());
    return a.kind == b.kind && a.classes == b.classes && a.time == b.time && a.behaviour == b.behaviour &&
           a.coefficients == b.coefficients && ca == cb;
}

}  // namespace

ModelsCardParse parseModelsCard(const Card& card) {
    ModelsCardParse parse;
    std::vector<std::string> words;
    // Card columns count from 1. Each line is split by itself, so no word runs on from one line to
    // the next.
    for (int first = 1; first <= Card::WIDTH; first += Card::LINE) {
        wordsOfLine(card.columns(first, first + Card::LINE - 1), words);
    }
    for (const std::string& w : words) {
        if (ignored(w)) continue;
        if (const auto terms = termsOf(w)) {
            if (auto bad = checkTermSyntax(w, *terms)) {
                parse.error = bad;
                return parse;
            }
        } else if (!namedModel(w)) {
            // A parenthesis suggests a p(TERMS) that went wrong, so the message shows that form
            // instead of calling the name unknown.
            parse.error = w.find('(') != std::string::npos || w.find(')') != std::string::npos
                              ? "Bad model " + w + ": write p(TERMS) with TERMS joined by +."
                              : "Unknown model '" + w + "' on the likelihood models card.";
            return parse;
        }
        parse.request.names.push_back(w);
    }
    return parse;
}

ResolvedModels resolveModels(const ModelsRequest& request, const ModelData& data) {
    ResolvedModels out;
    std::vector<std::string> names = request.names;
    const bool defaults = names.empty();
    if (defaults) {
        out.models = defaultModels();
        if (!data.covariates.empty()) {
            std::string all;
            for (const IndividualCovariate& c : data.covariates) all += (all.empty() ? "" : "+") + c.name;
            // For covariates age and weight these are p(age+weight) and p(b+age+weight). They pass
            // through the same loop and checks as names from a card.
            names = {"p(" + all + ")", "p(b+" + all + ")"};
        }
    }
    for (const std::string& name : names) {
        ModelDefinition definition;
        if (const auto named = namedModel(name)) {
            definition = *named;
        } else if (const auto terms = termsOf(name)) {
            // Checked again because the names may be built above from the data or come from a
            // request that parseModelsCard did not make. An error discards the models resolved so
            // far.
            if (auto bad = checkTermSyntax(name, *terms)) return {{}, bad};
            ResolvedModels one = covariateModel(name, *terms, data);
            if (one.error) return one;
            definition = one.models.front();
        } else {
            return {{}, "Unknown model '" + name + "'."};
        }
        // The first of equal models stays, in its place and under its name.
        const bool repeated = std::any_of(out.models.begin(), out.models.end(),
                                          [&](const ModelDefinition& m) { return sameModel(m, definition); });
        if (!repeated) out.models.push_back(definition);
    }
    return out;
}

}  // namespace ortolan
