// The occurrence register of a consistency run: every finding as a row of
// CONSISTE, whose unique index lists a key once (the first row), and the
// number of findings per group and code in TOT_CONS. Both are made afresh
// in the program folder by each run and stay open under their names while
// the register is in use. CONSISTE is loaded in one go: its index is
// written when the register finishes; until then no one else may touch
// the two tables.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/status.h"
#include "consistency/register/flag_codes.h"
#include "consistency/register/occurrence_groups.h"
#include "consistency/register/run_tables.h"
#include "xbase/table.h"

namespace kav {

// The tables of the register.
const RunTable& consiste_table();
const RunTable& tot_cons_table();

// One finding: the record it is about, its code and its message. Texts are
// cut to their fields' widths.
struct Occurrence {
  std::string_view uid = {};    // establishment; "000000" a maintainer; blank the value table
  std::string_view cmp = {};    // competence of the record
  std::string_view tipo = {};   // "U", "M", "F", "V", "A", "C", "I", "D", "P"
  std::string_view apac = {};   // APAC number, or the maintainer or municipality concerned
  std::string_view folha = {};  // BPA sheet
  std::string_view seq = {};    // BPA or APAC procedure sequence
  std::string_view procedim = {};
  std::string_view cbo = {};
  std::string_view cnsmed = {};  // shipment of an APAC or RAAS, or the professional's CNS
  std::string_view cnspct = {};  // the patient's CNS, or the CPF when the CNS is zero
  std::string_view dtinic = {};  // YYYYMMDD
  std::string_view cod_erro = {};
  std::string_view descr_erro = {};
  std::string_view erro_67 = {};  // detail line of a duplicate pair
  std::string_view equipe = {};
};

class OccurrenceRegister {
 public:
  // Makes CONSISTE and TOT_CONS afresh, empty.
  static Status Create(std::unique_ptr<OccurrenceRegister>* out);

  // A row of CONSISTE. Not counted in the totals.
  Status Add(const Occurrence& o);
  // INCLUI_TOTAIS: one more finding of `code` in `group`; a pair met for
  // the first time keeps `text`. A finding of a group that blocks (GRV,
  // ACE, ERP) sets the grave-problem indicator. Invalid for an unknown
  // group.
  Status INCLUI_TOTAIS(std::string_view group, std::string_view code, std::string_view text);
  // Add() and INCLUI_TOTAIS() with the finding's code and message.
  Status AddCounted(const Occurrence& o, std::string_view group = kGroupNormal);
  // The flags of a production line in the order given: each flag other
  // than '0' is a counted finding of `line` (its key fields) with the
  // flag's code and FMSGBPA's text. Invalid for a field that is not a flag
  // field.
  Status AddFlags(const Occurrence& line, std::initializer_list<Flag> flags,
                  std::string_view group = kGroupNormal);
  // The two-character codes of an APAC or RAAS record (APA_FLER, RA_FLER,
  // or the header rules' whole answer): each one not blank is a counted
  // finding of `record` with FMSGAPA's text.
  Status AddCodes(const Occurrence& record, std::string_view codes,
                  std::string_view group = kGroupNormal);

  // Whether a finding of a blocking group was counted.
  bool grave() const { return grave_; }
  // Writes out the rows and the counts so far.
  Status Flush();
  // Ends the register: everything written, CONSISTE's index too, both
  // tables in their index order for the report. Nothing may be added after.
  Status Finish();

 private:
  struct Total {
    uint32_t recno = 0;
    uint64_t count = 0;
    bool written = false;  // the count in the table is this one
  };

  OccurrenceRegister(xbase::Table* findings, xbase::Table* totals);
  Status AppendTotal(std::string_view group, std::string_view code, std::string_view text,
                     Total* total);

  xbase::Table* findings_;
  xbase::Table* totals_;
  std::string row_;                                 // a CONSISTE record being made
  std::vector<xbase::Field> layout_;                // CONSISTE's fields in Occurrence order
  int total_count_field_;                           // QTD_TOTAL
  std::unordered_map<std::string, Total> counted_;  // by group and code
  bool grave_ = false;
  bool finished_ = false;
};

}  // namespace kav
