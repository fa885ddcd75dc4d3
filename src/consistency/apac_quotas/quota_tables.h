// The work tables of the APAC quotas, made afresh by each consistency run
// in the program folder: CRIT_LMC and CRIT_TRASTUZUMABE, one row per APAC
// principal under the quota (unique key UID + CMP + APAC), and the rows of
// one establishment and competence read and written together.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "consistency/register/run_tables.h"
#include "xbase/table.h"

namespace kav {

enum class Quota { kLmc, kTrastuzumab };

const RunTable& quota_table(Quota q);

// Makes both tables afresh, empty, each open under its name.
Status create_quota_tables();

// A row of a quota table.
struct QuotaRow {
  uint32_t recno = 0;
  std::string uid, cmp, apac, procedim, digito, mvm;
  int64_t qtd = 0;
  std::string group;  // LMC: FASE; trastuzumab: CRITICO
  std::string linha;  // LMC only
  // Worked out by the quota rules.
  int64_t sub_tot = 0, total = 0, stot_2l = 0;
  std::string perc, perc_2l;
  std::string errof, errol;  // LMC: "*" or blank
  std::string erro;          // trastuzumab: "S" or "N"
};

// Appends `row` (its key and collected fields) unless its key is there.
Status add_quota_row(Quota q, xbase::Table& t, const QuotaRow& row);

// Writes the worked-out fields of `row` to its record.
Status write_quota_results(Quota q, xbase::Table& t, const QuotaRow& row);

// Gives `visit` the rows of each establishment and competence in turn, in
// the quota's order (LMC: phase, movement, APAC; trastuzumab: CRITICO,
// procedure, movement, APAC); `visit` may write to the table. `done` is
// told how many rows have been visited, of how many.
Status for_each_quota_group(Quota q, xbase::Table& t,
                            const std::function<Status(std::vector<QuotaRow>&)>& visit,
                            const std::function<void(uint64_t done, uint64_t total)>& done);

// SUB_TOT / TOTAL x 100 rounded, in 6 positions; "     0" for a zero total.
std::string percent_text(int64_t part, int64_t total);
// Whether part / total x 100 is above `limit` (exact; never for a zero total).
bool percent_above(int64_t part, int64_t total, int limit);

}  // namespace kav
