// The registry text kit as data: its files in the order they are checked
// and loaded, the fixed-width layout of each (by competence where the kit
// changed it), and the work table each is loaded into with its index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "xbase/field.h"

namespace kav {

// Every kit line ends in a check trailer of this many characters, which
// only the validator library reads.
inline constexpr size_t kKitTrailerSize = 24;

// A field of a kit line: 1-based first and last positions, inclusive.
struct KitField {
  std::string name;
  int first = 0;
  int last = 0;
  int width() const { return last - first + 1; }
};

struct KitLayout {
  std::string_view file;  // "LFCES004", "profterc"
  std::vector<KitField> fields;
  // Characters of a line the layout covers (the last position used).
  int span() const { return fields.empty() ? 0 : fields.back().last; }
  // The fields as a table of text fields of their widths.
  std::vector<xbase::FieldDef> table_fields() const;
};

// The work table a kit file is loaded into.
struct KitTable {
  std::string_view file;  // base name of the text and of the table
  std::string_view key;   // index key, "" for none
  bool unique = false;
  bool keeps_header = false;  // the header line stays as the first record
};

// The layout of `file` (any case, without ".txt") for `competence`;
// NotFound for a file the kit does not have in that competence.
Status kit_layout(std::string_view file, const std::string& competence, KitLayout* out);

// The kit's text file names in the order they are checked ("cfces000.txt",
// ...), for `competence` (lfces024.txt only before 201511).
std::vector<std::string> kit_check_files(const std::string& competence);

// The kit's work tables in the order they are loaded, for `competence`.
std::vector<KitTable> kit_load_tables(const std::string& competence);

// The table of the contracted professionals' file (profterc.txt).
const KitTable& profterc_table();

// LFCESKAV1.DBF of the contracted professionals' archive: its fields and
// index key.
inline constexpr std::string_view kLfceskav1File = "LFCESKAV1";
inline constexpr std::string_view kLfceskav1Key = "CNPJ_PREST + COD_CBO";
std::vector<xbase::FieldDef> lfceskav1_fields();

// Header bytes compared between kit files: the first 25 from 201304, the
// first 6 before.
size_t kit_header_size(const std::string& competence);

// The kit type: character 25 of the header (blank when shorter).
inline char kit_type(std::string_view header) { return header.size() >= 25 ? header[24] : ' '; }

}  // namespace kav
