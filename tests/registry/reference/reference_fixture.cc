#include "reference_fixture.h"

#include <memory>

#include "base/trim.h"
#include "intake/validators/competence_dates.h"
#include "reference_kit.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

ReferenceTest::~ReferenceTest() { set_current_competence(""); }

void ReferenceTest::run(const std::string& keys) {
  MenuTest::run(keys);
  shell().DEF_TAB_VER = kit_version_;
  shell().LCREDAUTO = unattended_;
}

void ReferenceTest::unattended(bool on) {
  unattended_ = on;
  shell().LCREDAUTO = on;
}

void ReferenceTest::Control(const std::string& movement) {
  make_control({{"CTR_MVM", movement}, {"CTR_CRD", "A"}},
               {{"SS_GESTAO", kManager}, {"SS_IN", "M"}, {"SS_UFIBGE", "35"}, {"SS_UFSIGL", "SP"}});
  set_current_competence(movement);
}

void ReferenceTest::Kit(const std::string& movement) {
  const Status st = kavfix::write_demo_kit(dir.path(), movement);
  ASSERT_TRUE(st.ok()) << st.message();
  Control(movement);
  kit_version_ = kavfix::kit_version(movement);
  shell().DEF_TAB_VER = kit_version_;
}

void ReferenceTest::Edit(const std::string& file, const std::function<void(xbase::Table&)>& edit) {
  ASSERT_TRUE(store_->workspace().CloseAll().ok());
  std::unique_ptr<xbase::Table> t;
  ASSERT_TRUE(xbase::Table::Open(dir.file(file), &t).ok()) << file;
  edit(*t);
  ASSERT_TRUE(t->Close().ok());
}

std::string ReferenceTest::Get(const std::string& file, const std::string& key_field,
                               const std::string& key, const std::string& field) {
  std::string value;
  Edit(file, [&](xbase::Table& t) {
    ASSERT_TRUE(t.GoTop().ok());
    while (!t.eof() && rtrim(field_value(t, key_field)) != key) ASSERT_TRUE(t.Skip().ok());
    ASSERT_FALSE(t.eof()) << file << " " << key;
    value = field_value(t, field);
  });
  return value;
}

void ReferenceTest::Set(const std::string& file, const std::string& key_field,
                        const std::string& key, const std::string& field,
                        const std::string& value) {
  Edit(file, [&](xbase::Table& t) {
    ASSERT_TRUE(t.GoTop().ok());
    while (!t.eof() && rtrim(field_value(t, key_field)) != key) ASSERT_TRUE(t.Skip().ok());
    ASSERT_FALSE(t.eof()) << file << " " << key;
    ASSERT_TRUE(put_value(t, field, value).ok()) << field;
  });
}

void ReferenceTest::Apac(const std::string& number, const std::string& movement,
                         const std::string& start) {
  append("S_APA", {{"APA_NUM", number}, {"APA_CMP", movement}, {"APA_MVM", movement},
                   {"APA_DTINIC", start}, {"APA_UID", "2077485"}});
}

std::string ReferenceTest::Messages() const {
  std::string out;
  for (size_t w = 0; w < waits(); ++w) out += "\n  " + rtrim(row_at_wait(w, 23));
  return out;
}

std::vector<std::string> ReferenceTest::Rows(const std::string& file,
                                             const std::vector<std::string>& fields) {
  std::vector<std::string> rows;
  Edit(file, [&](xbase::Table& t) {
    ASSERT_TRUE(t.GoTop().ok());
    while (!t.eof()) {
      std::string row;
      for (size_t i = 0; i < fields.size(); ++i)
        row += (i == 0 ? "" : "|") + trim(field_value(t, fields[i]));
      rows.push_back(row);
      ASSERT_TRUE(t.Skip().ok());
    }
  });
  return rows;
}

}  // namespace kav
