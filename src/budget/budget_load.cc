#include "budget/budget_load.h"

#include <unistd.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/money.h"
#include "budget/budget_work_tables.h"
#include "budget/table_numbers.h"
#include "intake/reference_lookup.h"
#include "registry/milliseconds.h"
#include "shell/dbf_cursor.h"
#include "store/catalog.h"
#include "store/record_checksum.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr ReferenceIndex kBudgetByEstablishment{"IPU", "IPU_UID + IPU_CMP + IPU_PA + IPU_TPFIN"};

void check(const Status& st) {
  if (!st.ok()) storage_failure(st);
}

// Field positions of a table, bound once by name.
template <size_t N>
struct Fields {
  int at[N];
  Fields(const xbase::Table& t, const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i) check(field_index(t, names[i], &at[i]));
  }
  int operator[](size_t i) const { return at[i]; }
};

enum Ipul { kUps, kCmp, kTpfin, kPa, kQt, kNapu, kVu, kVl };
constexpr const char* kIpulNames[] = {"IPUL_UPS", "IPUL_CMP", "IPUL_TPFIN", "IPUL_PA",
                                      "IPUL_QT_O", "IPUL_NAPU", "IPUL_VU_O", "IPUL_VL_O"};
// The IPU fields that the IPUL fields of the same position go to.
constexpr const char* kIpuNames[] = {"IPU_UID", "IPU_CMP", "IPU_TPFIN", "IPU_PA",
                                     "IPU_QT_O", "IPU_NAPU", "IPU_VU_O", "IPU_VL_O"};
enum IpuExtra { kZembra, kAux };
constexpr const char* kIpuExtraNames[] = {"IPU_ZEMBRA", "IPU_AUX"};
// The amounts a new row starts at zero.
constexpr const char* kIpuZeroNames[] = {"IPU_QT_P", "IPU_VL_P", "IPU_QT_A", "IPU_VL_A",
                                         "IPU_VLAEST", "IPU_VLPEST", "IPU_VLOE", "IPU_VL_J"};

// An aggregate row being built: the sum of the rows of one group,
// subgroup or form of organisation.
struct Aggregate {
  int64_t quantity = 0, cents = 0;
  std::string first_procedure;
};

// The aggregate code of a procedure of level "1", "2" or "3" (its first 2,
// 4 or 6 digits padded with "0"), or "" when it has none.
std::string aggregate_of(std::string_view procedure, std::string_view level) {
  static constexpr std::pair<char, size_t> kPrefix[] = {{'1', 2}, {'2', 4}, {'3', 6}};
  if (procedure.size() != 9 || procedure.substr(6) == "000" || level.size() != 1) return "";
  for (const auto& [lvl, length] : kPrefix)
    if (level[0] == lvl) return std::string(procedure.substr(0, length)) + std::string(9 - length, '0');
  return "";
}

// The level of an aggregate code by the length of its prefix.
const char* aggregate_level(std::string_view code) {
  if (code.substr(2) == "0000000") return "1";
  if (code.substr(4) == "00000") return "2";
  return "3";
}

class Loader {
 public:
  Loader(xbase::Table& ipul, xbase::Table& ipu, std::string_view open)
      : ipul_(ipul), ipu_(ipu), open_(open), from_(ipul, kIpulNames), to_(ipu, kIpuNames),
        extra_(ipu, kIpuExtraNames), zero_(ipu, kIpuZeroNames) {
    check(RecordChecksum::Bind(ipu, budget_checksum(), &checksum_));
    for (size_t i = 0; i < std::size(kIpuZeroNames); ++i) {
      const xbase::FieldDef& def = ipu.fields()[size_t(zero_[i])].def;
      check(format_number(0, def.decimals, def.width, def.decimals, &zero_text_[i]));
    }
  }

  void Run(uint64_t rows, const LoadProgress& progress) {
    uint64_t done = 0;
    for (check(ipul_.GoTop()); !ipul_.eof(); check(ipul_.Skip())) {
      const std::string_view uid = ipul_.raw(from_[kUps]);
      if (uid != establishment_) {
        Flush();
        establishment_ = std::string(uid);
      }
      Row();
      if (++done % 4096 == 0 && progress) progress(done, rows);
    }
    Flush();
    if (progress) progress(done, rows);
  }

 private:
  void Row() {
    check(ipu_.Append());
    for (size_t i = 0; i < std::size(kIpulNames); ++i)
      check(ipu_.put_raw(to_[i], ipul_.raw(from_[i])));
    Zeros();
    check(ipu_.put_raw(extra_[kZembra], "S"));
    check(checksum_.stamp(ipu_, MILLISECONDS()));

    const std::string_view pa = ipul_.raw(from_[kPa]);
    const std::string_view tpfin = ipul_.raw(from_[kTpfin]);
    if (pa.substr(6) == "000") file_codes_.insert(std::string(tpfin) + std::string(pa));
    const std::string code = aggregate_of(pa, ipul_.raw(from_[kNapu]));
    if (code.empty()) return;
    Aggregate& a = aggregates_[std::string(tpfin) + code];
    if (a.first_procedure.empty()) a.first_procedure = std::string(pa);
    a.quantity += get_scaled(ipul_, from_[kQt], 0);
    a.cents += get_scaled(ipul_, from_[kVl], 2);
  }

  void Zeros() {
    for (size_t i = 0; i < std::size(kIpuZeroNames); ++i) check(ipu_.put_raw(zero_[i], zero_text_[i]));
  }

  // Writes the aggregate rows of the establishment just read; a code that
  // belongs to a row of the file is left as the file gave it.
  void Flush() {
    for (const auto& [key, a] : aggregates_) {
      if (file_codes_.count(key)) continue;
      const std::string code = key.substr(1);
      check(ipu_.Append());
      check(ipu_.put_raw(to_[kUps], establishment_));
      check(ipu_.put_raw(to_[kCmp], open_));
      check(ipu_.put_raw(to_[kTpfin], key.substr(0, 1)));
      check(ipu_.put_raw(to_[kPa], code));
      check(ipu_.put_raw(to_[kNapu], aggregate_level(code)));
      check(put_scaled(ipu_, to_[kQt], a.quantity, 0));
      check(put_scaled(ipu_, to_[kVl], a.cents, 2));
      check(put_scaled(ipu_, to_[kVu], div_round(a.cents, a.quantity, 0, 0), 2));
      Zeros();
      check(ipu_.put_raw(extra_[kZembra], "N"));
      check(ipu_.put_raw(extra_[kAux], a.first_procedure));
    }
    aggregates_.clear();
    file_codes_.clear();
  }

  xbase::Table& ipul_;
  xbase::Table& ipu_;
  std::string open_;
  Fields<std::size(kIpulNames)> from_;
  Fields<std::size(kIpuNames)> to_;
  Fields<std::size(kIpuExtraNames)> extra_;
  Fields<std::size(kIpuZeroNames)> zero_;
  std::string zero_text_[std::size(kIpuZeroNames)];
  RecordChecksum checksum_;
  std::string establishment_;
  std::map<std::string, Aggregate> aggregates_;  // financing type + code
  std::set<std::string> file_codes_;             // financing type + code of the file's rows
};

// Deletes the budget of every establishment of S_IPUL for its competence.
void delete_replaced(xbase::Table& ipul) {
  const int ups = ipul.field_index("IPUL_UPS"), cmp = ipul.field_index("IPUL_CMP");
  check(ipul.GoTop());
  while (!ipul.eof()) {
    const std::string uid(ipul.raw(ups));
    EXCLUI_ORC_UPS(uid, ipul.raw(cmp));
    // On to the next establishment: past every key that begins with this one.
    check(ipul.Seek(uid + '\xFF', true));
  }
}

// The budget table without its index files, so that a bulk of rows is
// appended without keeping them; they are made again afterwards, or at
// the next opening should the program end before.
void drop_indexes(xbase::Table& ipu) {
  check(ipu.CloseIndexes());
  for (const CatalogIndex& ix : find_catalog_entry("IPU")->indexes)
    ::unlink(store().path(std::string(ix.tag) + ".NTX").c_str());
}

}  // namespace

bool EXCLUI_ORC_UPS(std::string_view establishment, std::string_view competence) {
  IndexScope scope(kBudgetByEstablishment);
  xbase::Table* t = scope.table();
  if (t == nullptr) return false;
  SearchKey key;
  key.add(establishment, 7).add(competence, 6);
  for (scope.seek(key.view()); scope.at_key(key.view()); scope.skip()) check(t->Delete());
  return true;
}

bool load_budget_rows(std::string_view open_competence, uint64_t rows,
                      const LoadProgress& progress) {
  xbase::Table* ipul = store().table(ipul_table().alias);
  if (!USAR("IPU")) return false;
  xbase::Table* ipu = store().table("IPU");
  delete_replaced(*ipul);
  drop_indexes(*ipu);
  Loader(*ipul, *ipu, open_competence).Run(rows, progress);
  check(ipu->Flush());
  return true;
}

}  // namespace kav
