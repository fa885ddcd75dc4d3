// The look-up fixture with every reference and registry table the rules
// read made empty, so that a case fills only the rows it is about.
#pragma once

#include <string>
#include <vector>

#include "../intake/lookup_fixture.h"
#include "base/trim.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

class RuleTest : public LookupTest {
 protected:
  RuleTest() {
    for (const char* alias : {"PA", "PASRV", "PAHA", "PAREGR", "PADET", "PACBO", "PACID", "PAPA",
                              "CID", "CDN", "UPS", "SRV", "EMU", "UPSHA", "CADMUN", "FORNEC"})
      Table(alias);
    ui_.clear();
  }

  // With every table there, no rule has anything to tell the operator.
  void TearDown() override {
    EXPECT_EQ(ui_.of("wait"), std::vector<std::string>{});
    EXPECT_EQ(ui_.of("end"), std::vector<std::string>{});
  }

  // A field of every record of `alias`, in record order ("*" for a deleted one).
  std::vector<std::string> Column(const char* alias, const char* field) {
    xbase::Table* t = store().table(alias);
    std::vector<std::string> out;
    for (uint32_t r = 1; r <= t->record_count(); ++r) {
      EXPECT_TRUE(t->GoTo(r).ok());
      out.push_back(t->deleted() ? "*" : trim(field_value(*t, field)));
    }
    return out;
  }

  // A catalogue row of a 9-digit procedure in a competence.
  void Procedure(const std::string& competence, const std::string& id, Row fields = {}) {
    fields.insert(fields.begin(), {{"PA_CMP", competence}, {"PA_ID", id}});
    Table("PA", {fields});
  }
};

}  // namespace kav
