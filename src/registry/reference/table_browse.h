// The consultation browses of the reference tables: the records of a table
// (all, or those whose key begins with a prefix) as columns in the work
// area, with the movement keys, a code search started by typing a digit,
// a word search on F6 (F7 goes on from the current row) and an action on
// Enter. Ctrl+C puts the current row's code on the clipboard.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "xbase/table.h"

namespace kav {

struct BrowseColumn {
  std::string heading;
  int width;
  std::function<std::string(const xbase::Table&)> value;
};

struct TableBrowse {
  std::string alias;   // a catalog table, opened when it is not open
  std::string prefix;  // only records whose key begins with it ("": all)
  std::vector<BrowseColumn> columns;
  std::string hint;           // shown on the message line
  std::string empty_message;  // shown (waiting) when the range is empty
  int top = 5, left = 1, bottom = 20, right = 78;

  // A digit opens a code field of this many characters (0: no search) at
  // `search_column` of the current row; the browse then stands on the first
  // key not below prefix + code. Numbers are right-aligned with zeros and
  // must be above zero; `lands_before` stands on the key just before when
  // none is equal.
  int search_width = 0;
  int search_column = 1;
  bool search_number = false;
  bool lands_before = false;

  // F6 asks a word and finds the first row whose `word_field` holds it;
  // with `word_again` messages F7 finds the next one.
  std::string word_field;
  std::string word_missing = "PALAVRA NAO ENCONTRADA";
  std::string word_missing_again;

  // The text Ctrl+C copies (empty: the key of the row).
  std::function<std::string(const xbase::Table&)> copy;
  // Enter on a row; the screen and the row are put back afterwards.
  std::function<void(xbase::Table&)> on_enter;
};

// Runs the browse until Esc. False when the table cannot be opened or the
// range is empty (after the empty message).
bool browse_table(const TableBrowse& spec);

}  // namespace kav
