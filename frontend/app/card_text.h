#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ortolan::app {

// Checks of what the user types before it goes into a card. The engine
// finds its keywords anywhere on a card, ends a quoted text at the next
// quote and continues a card whose last character is "&"; a typed text must
// not do any of that behind the user's back. Each check gives the message
// that refuses the text, or nothing when the text may go in.

// Messages of these checks (and of a card that would not fit the deck).
inline constexpr std::string_view QUOTE_REFUSED = "A quote (') would end the quoted text early; please leave it out";
inline constexpr std::string_view VALUE_REFUSED = "Only digits, + - . , e d and blanks can be typed here";
inline constexpr std::string_view OCCASIONS_REFUSED = "Only digits, + - . , e d / and blanks can be typed here";
inline constexpr std::string_view TITLE_TASK_REFUSED = "The word task would turn the title card into a task card";
inline constexpr std::string_view NAME_KEYWORD_REFUSED = "The name holds a word the engine reads as a keyword: ";
inline constexpr std::string_view ID_REFUSED = "An animal ID cannot hold task, title=, a quote (') or &";
inline constexpr std::string_view CARD_TOO_LONG = "Card would not fit in the deck (240 columns); not added";
inline constexpr std::string_view TERMS_REFUSED = "Only names (letters, digits, _ and .) joined by + can be typed here";
inline constexpr std::string_view TERM_EMPTY = "Each term between the + signs needs a name";
inline constexpr std::string_view COVARIATES_REFUSED =
    "Only names (letters, digits, _ and .) and commas can be typed here";
inline constexpr std::string_view COVARIATE_EMPTY = "Each covariate between the commas needs a name";

// A value written without quotes (a number, an occasion or coordinate list):
// number characters, commas and blanks only, so that it can neither open a
// quoted text nor continue the card nor spell a keyword.
std::optional<std::string> value_problem(std::string_view text);

// An occasion list (1-5,7 or the stepped 1-9/2): what a value may hold, and
// the "/" of a stepped range.
std::optional<std::string> occasion_list_problem(std::string_view text);

// The title: no quote, and not the word "task", which makes any card a task
// card (the engine keeps the case of quoted text, so only "task" in lower
// case is found).
std::optional<std::string> title_problem(std::string_view text);

// A data-file name on the read captures card: no quote, and none of the
// words that card is searched for.
std::optional<std::string> file_name_problem(std::string_view text);

// The record format on its own card: no quote, and none of the words that
// end the format cards or start the data.
std::optional<std::string> format_problem(std::string_view text);

// An animal identifier of an in-line record. Data records are read like
// cards (and lower-cased): "task" or "title=" in any case would end the
// data, a quote or "&" would change how the record is read.
std::optional<std::string> identifier_problem(std::string_view text);

// The terms of a p( ) model of the likelihood models: names of letters,
// digits, "_" and "." joined by "+", blanks around them allowed (the front
// end leaves them out). None may spell "simulate", a task the engine would
// take the card for.
std::optional<std::string> model_terms_problem(std::string_view text);

// The covariates= list of a CSV read: header names of letters, digits,
// "_" and "." separated by commas (a name with blanks needs the deck's own
// quotes, which the front end does not write). The card is searched, in
// lower case, for the words of the read captures card: no name may hold
// one.
std::optional<std::string> covariate_names_problem(std::string_view text);

// True when text is one or more decimal digits.
bool all_digits(std::string_view text);

// The leading whole number of a text, as C's atoi reads it (0 if none).
long leading_number(std::string_view text);

// The number a text holds, read as the engine's value scanner would read a
// plain decimal (0 if none).
double number_value(std::string_view text);

// The question with its "%s" replaced by text.
std::string with_text(std::string_view question, std::string_view text);

}  // namespace ortolan::app
