# Decks made in memory for the analysis functions: the capture histories as
# a "task read captures" card of the histories layout with the records in
# line, followed by the task cards.

# The widest card line the engine reads.
CARD_COLUMNS <- 80L

read_captures_cards <- function(data) {
  c(sprintf("task read captures histories occasions=%d", data$occasions),
    "read input",
    # An identifier of its own before each history, so that the history is
    # never taken for an identifier; the engine numbers the animals of a
    # record with a frequency.
    sprintf("r%d %s %d;", seq_along(data$history), data$history, data$freq))
}

# A task card: the task's words, its occasion list (which the engine reads
# only on the card's first line) and, on a continuation line, further words.
task_card <- function(task, occasions = NULL, words = character(0)) {
  first <- paste0(task, if (!is.null(occasions)) paste0(" occasions=", occasions))
  if (length(words) == 0) return(check_card_line(first))
  c(check_card_line(paste(first, "&")), check_card_line(paste(words, collapse = " ")))
}

check_card_line <- function(line) {
  if (nchar(line) > CARD_COLUMNS) {
    stop(sprintf("the task card \"%s\" is longer than the %d columns of a card; give the occasions in fewer characters",
                 line, CARD_COLUMNS), call. = FALSE)
  }
  line
}

estimate_deck <- function(histories, estimators = "all", occasions = NULL, freq = NULL) {
  codes <- estimator_codes(estimators)
  data <- capture_histories(histories, freq)
  list_text <- occasion_list(occasions, data$occasions)
  c(read_captures_cards(data),
    if ("appr" %in% codes) task_card("task model selection", list_text),
    task_card("task population estimate", list_text, codes))
}

select_deck <- function(histories, occasions = NULL, freq = NULL) {
  data <- capture_histories(histories, freq)
  c(read_captures_cards(data), task_card("task model selection", occasion_list(occasions, data$occasions)))
}

closure_deck <- function(histories, occasions = NULL, freq = NULL) {
  data <- capture_histories(histories, freq)
  c(read_captures_cards(data), task_card("task closure test", occasion_list(occasions, data$occasions)))
}
