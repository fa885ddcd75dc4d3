#include "budget_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "base/trim.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/store_bridge.h"
#include "store/creators.h"
#include "store/fields.h"
#include "test_files.h"

namespace kav {

BudgetTest::BudgetTest() : previous_dir_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(dir_);
  std::filesystem::create_directory(file("IMPORTA"));
  Control(kOpen);
  Run("");
}

BudgetTest::~BudgetTest() {
  (void)store_->workspace().CloseAll();
  std::filesystem::current_path(previous_dir_);
}

void BudgetTest::Run(const std::string& keys) {
  Keys(keys);
  shell().header_data = [this] { return header_data_from_store(*store_); };
}

void BudgetTest::Control(const std::string& mvm, const std::string& prd, const std::string& crd) {
  for (const char* name : {"S_CTR", "S_SS"}) ASSERT_TRUE(create_table(*store_, name, false));
  ASSERT_TRUE(set_control_field("CTR", "CTR_MVM", mvm));
  ASSERT_TRUE(set_control_field("CTR", "CTR_PRD", prd));
  ASSERT_TRUE(set_control_field("CTR", "CTR_CRD", crd));
  ASSERT_TRUE(set_control_field("SS", "SS_SIGL", "SMS-SP"));
}

void BudgetTest::Establishment(const std::string& uid, const std::string& active) {
  Table("UPS", {{{"UPS_ID", uid}, {"UPS_IN_ATV", active}, {"UPS_RZSC", "RAZAO " + uid},
                 {"UPS_NMFN", "FANTASIA " + uid}}});
}

void BudgetTest::Procedure(const std::string& pa, const std::string& cmp, const std::string& total,
                           const std::string& financing) {
  Table("PA", {{{"PA_ID", pa}, {"PA_CMP", cmp}, {"PA_TOTAL", total}, {"PA_CTF", financing}}});
}

void BudgetTest::Files(kavfix::BudgetFilesSpec spec) {
  if (spec.competence.empty()) spec.competence = kOpen;
  const Status st = kavfix::write_budget_files(file("IMPORTA"), spec);
  ASSERT_TRUE(st.ok()) << st.message();
}

kavfix::BudgetFilesSpec BudgetTest::Spec(const std::vector<std::string>& establishments,
                                         const std::vector<std::string>& procedures) {
  kavfix::BudgetFilesSpec spec;
  spec.establishments = establishments;
  for (const std::string& p : procedures) spec.procedures.push_back({p, "2", "4", 1000});
  return spec;
}

std::vector<std::string> BudgetTest::Dump(const std::string& alias,
                                          const std::vector<std::string>& fields) {
  std::vector<std::string> rows;
  EXPECT_TRUE(store_->USAR(alias)) << alias;
  xbase::Table* t = store_->table(alias);
  if (t == nullptr) return rows;
  EXPECT_TRUE(t->GoTop().ok());
  while (!t->eof()) {
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i) row += (i ? "|" : "") + trim(field_value(*t, fields[i]));
    rows.push_back(row);
    EXPECT_TRUE(t->Skip().ok());
  }
  return rows;
}

bool BudgetTest::Shown(const std::string& text) const {
  for (const Screen& s : console_->screens())
    for (int r = 0; r < 25; ++r)
      if (s.latin1_text(r, 0, 80).find(text) != std::string::npos) return true;
  return false;
}

std::string BudgetTest::Contents(const std::string& name) const { return read(file(name)); }

}  // namespace kav
