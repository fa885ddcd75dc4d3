#include "lookup_fixture.h"

#include "intake/validators/competence_dates.h"
#include "store/catalog.h"
#include "store/creators.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

// Kit tables that the program never creates.
const char* kit_fields(const std::string& file) {
  if (file == "S_CDN") return "CDN_TB C 2, CDN_IT C 10, CDN_DSCR C 60, CDN_CHKSM C 6";
  if (file == "S_PAPA")
    return "PAPA_CMP C 6, PAPA_TRAT C 2, PAPA_PRINC C 9, PAPA_SECUN C 9, PAPA_QTMAX C 4, "
           "PAPA_CHKSM C 6";
  if (file == "S_PASRV") return "PASRV_CMP C 6, PASRV_PA C 9, PASRV_SRV C 3, PASRV_CSF C 3";
  if (file == "S_PACBO") return "PACBO_CMP C 6, PACBO_PA C 9, PACBO_CBO C 6";
  if (file == "S_PACID") return "PACID_CMP C 6, PACID_PA C 9, PACID_CID C 4";
  if (file == "CADMUN")
    return "CODUF C 2, CODMUNIC C 4, NOME C 40, CONDIC C 2, CIB_ZAV C 1, DTHABIL C 6, "
           "TETOPAB N 12 2";
  return nullptr;
}

}  // namespace

LookupTest::LookupTest()
    : clock_(DateTime{*Date::from_ymd(2024, 3, 7), 9, 5, 0}), scoped_clock_(&clock_) {
  install_store(store_.get());
  set_current_competence("202401");
  Keys("");
}

LookupTest::~LookupTest() {
  shell() = ShellState();
  set_current_competence("");
}

void LookupTest::Table(const std::string& alias, const std::vector<Row>& rows) {
  const CatalogEntry* entry = find_catalog_entry(alias);
  ASSERT_NE(entry, nullptr) << alias;
  const std::string file(entry->file);
  if (!file_exists(file + ".DBF")) {
    if (const char* fields = kit_fields(file)) MakeTable(file + ".DBF", fields);
    else ASSERT_TRUE(create_table(*store_, file, false)) << file;
  }
  ASSERT_TRUE(store_->USAR(alias)) << alias;
  xbase::Table* t = store_->table(alias);
  for (const Row& row : rows) {
    ASSERT_TRUE(t->Append().ok());
    for (const auto& [field, value] : row)
      ASSERT_TRUE(put_value(*t, field, value).ok()) << alias << "." << field;
  }
  ASSERT_TRUE(t->Flush().ok());
  ASSERT_TRUE(t->GoTop().ok());
}

void LookupTest::Cdn(const std::vector<std::vector<std::string>>& items) {
  std::vector<Row> rows;
  for (const auto& item : items)
    rows.push_back({{"CDN_TB", item.at(0)}, {"CDN_IT", item.at(1)},
                    {"CDN_DSCR", item.size() > 2 ? item[2] : "DESCRICAO"}});
  Table("CDN", rows);
}

void LookupTest::Secretariat(const std::string& ibge, const std::string& abbreviation) {
  ASSERT_TRUE(create_table(*store_, "S_SS", false));
  ASSERT_TRUE(set_control_field("SS", "SS_UFIBGE", ibge));
  ASSERT_TRUE(set_control_field("SS", "SS_UFSIGL", abbreviation));
}

void LookupTest::Close(const std::string& alias) {
  ASSERT_TRUE(store_->workspace().Close(alias).ok());
}

void LookupTest::Keys(const std::string& keys) { start_toolkit(keys, &colours_, &console_); }

}  // namespace kav
