// The occurrence register: findings folded by the unique key of CONSISTE,
// totals per group and code in TOT_CONS, the grave-problem indicator, and
// the codes and texts of a line's flags and of an APAC's header codes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../intake/lookup_fixture.h"
#include "base/trim.h"
#include "consistency/register/occurrence_register.h"
#include "every_fault.h"
#include "intake/occurrences/occurrence_messages.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {
namespace {

class RegisterTest : public LookupTest {
 protected:
  void SetUp() override {
    const Status st = OccurrenceRegister::Create(&reg_);
    ASSERT_TRUE(st.ok()) << st.message();
  }

  // `fields` of every row of a register table, trimmed and joined by "|",
  // in the order of its index (or of its records when `by_record`), once
  // the register is finished.
  std::vector<std::string> Listed(const char* alias, const std::vector<std::string>& fields,
                                  bool by_record = false) {
    EXPECT_TRUE(reg_->Finish().ok());
    xbase::Table* t = store().table(alias);
    EXPECT_NE(t, nullptr) << alias;
    if (t == nullptr) return {};
    EXPECT_TRUE(t->SetOrder(by_record ? 0 : 1).ok());
    std::vector<std::string> out;
    EXPECT_TRUE(t->GoTop().ok());
    while (!t->eof()) {
      std::string line;
      for (const std::string& f : fields)
        line += (line.empty() ? "" : "|") + trim(field_value(*t, f));
      out.push_back(line);
      EXPECT_TRUE(t->Skip().ok());
    }
    return out;
  }
  std::vector<std::string> Totals() {
    return Listed("TOT_CONS", {"GRUPO", "COD_ERRO", "QTD_TOTAL", "DESCR_ERRO"});
  }

  std::unique_ptr<OccurrenceRegister> reg_;
};

// A BPA-I line's key fields.
Occurrence Line(std::string_view uid, std::string_view seq) {
  return {.uid = uid,
          .cmp = "202401",
          .tipo = "I",
          .folha = "001",
          .seq = seq,
          .procedim = "0301010072",
          .cbo = "225125",
          .cnsmed = "700000000000001",
          .cnspct = "898000000000002",
          .dtinic = "20240105"};
}

TEST_F(RegisterTest, RepeatedFindingsAreListedOnceAndCountedEachTime) {
  Occurrence a = Line("2077485", "02");
  a.cod_erro = "ERR7";
  a.descr_erro = "first text";
  Occurrence again = a;
  again.descr_erro = "another text";  // same key: the first row stays listed
  Occurrence other = Line("2077477", "01");
  other.cod_erro = "ERR7";
  other.descr_erro = "third text";
  for (const Occurrence& o : {a, again, other}) ASSERT_TRUE(reg_->AddCounted(o).ok());
  // Another group of the same code is a total of its own; a finding only
  // listed is not counted.
  ASSERT_TRUE(reg_->INCLUI_TOTAIS("ADV", "ERR7", "ADVERTENCIA - x").ok());
  Occurrence listed_only = Line("2077485", "03");
  listed_only.cod_erro = "QTD4";
  ASSERT_TRUE(reg_->Add(listed_only).ok());

  EXPECT_EQ(Listed("CONSISTE", {"UID", "SEQ", "COD_ERRO", "DESCR_ERRO"}),
            (std::vector<std::string>{"2077477|01|ERR7|third text", "2077485|02|ERR7|first text",
                                      "2077485|03|QTD4|"}));
  EXPECT_EQ(Totals(),
            (std::vector<std::string>{"ADV|ERR7|1|ADVERTENCIA - x", "NOR|ERR7|3|first text"}));
  // A finished register takes nothing more.
  EXPECT_FALSE(reg_->Add(a).ok());
  EXPECT_FALSE(reg_->AddCounted(a).ok());
}

// The key covers every field but the message, the detail line and the team.
TEST_F(RegisterTest, EachKeyFieldKeepsFindingsApart) {
  const Occurrence base = Line("2077485", "01");
  std::vector<Occurrence> variants(13, base);
  variants[1].uid = "2077486";
  variants[2].cmp = "202312";
  variants[3].tipo = "C";
  variants[4].apac = "3524100000011";
  variants[5].folha = "002";
  variants[6].seq = "02";
  variants[7].procedim = "0301010080";
  variants[8].cbo = "225130";
  variants[9].cnsmed = "700000000000019";
  variants[10].cod_erro = "PAM1";
  variants[11].cnspct = "898000000000010";
  variants[12].dtinic = "20240106";
  for (const Occurrence& o : variants) ASSERT_TRUE(reg_->Add(o).ok());
  Occurrence same = base;
  same.descr_erro = "x";
  same.erro_67 = "y";
  same.equipe = "z";
  ASSERT_TRUE(reg_->Add(same).ok());
  EXPECT_EQ(Listed("CONSISTE", {"UID"}).size(), variants.size());
}

TEST_F(RegisterTest, OnlyBlockingGroupsSetTheGraveIndicator) {
  const struct {
    const char* group;
    bool grave;
  } cases[] = {{"NOR", false}, {"ADV", false}, {"AVS", false},
               {"GRV", true},  {"ACE", true},  {"ERP", true}};
  for (const auto& c : cases) {
    ASSERT_TRUE(OccurrenceRegister::Create(&reg_).ok());
    Occurrence o = Line("2077485", "01");
    o.cod_erro = "XXXX";
    ASSERT_TRUE(reg_->Add(o).ok());
    EXPECT_FALSE(reg_->grave()) << "a finding only listed counts in no group";
    ASSERT_TRUE(reg_->AddCounted(o, c.group).ok());
    EXPECT_EQ(reg_->grave(), c.grave) << c.group;
  }
  EXPECT_FALSE(reg_->INCLUI_TOTAIS("XYZ", "XXXX", "").ok());
  EXPECT_EQ(Totals(), (std::vector<std::string>{"ERP|XXXX|1|"}));
}

TEST_F(RegisterTest, FlagsOfALineInTheCallersOrder) {
  ASSERT_TRUE(reg_->AddFlags(Line("2077485", "01"), {{"BPI_FLPA", 'L'},
                                                     {"BPI_FLCBO", '0'},
                                                     {"BPI_FLIDA", '1'},
                                                     {"BPI_FLCID", '0'},
                                                     {"BPI_FLCA", '2'},
                                                     {"BPI_FLER", 'a'},
                                                     {"BPI_FLQT", 'A'}})
                  .ok());
  ASSERT_TRUE(reg_->AddFlags(Line("2077485", "02"),
                             {{"PRD_FLPA", '0'}, {"PRD_FLCBO", '5'}, {"PRD_FLQT", '0'}})
                  .ok());
  // The CPF verdict of an APAC row's procedure flag is an ERR code.
  ASSERT_TRUE(reg_->AddFlags(Line("2077485", "03"), {{"PAP_FLPA", 'u'}, {"PAP_FLEMA", '1'}}).ok());
  ASSERT_TRUE(reg_->AddFlags(Line("2077485", "04"), {{"RAPA_FLPA", 'u'}, {"RAPA_FLER", '9'}}).ok());
  // A field that holds no flag is the caller's mistake; the flags before it
  // are written.
  EXPECT_FALSE(
      reg_->AddFlags(Line("2077485", "05"), {{"BPI_FLPA", '1'}, {"BPI_CBO", '1'}}, "ADV").ok());
  std::vector<std::string> expected;
  for (const char* code :
       {"PAML", "FET1", "CAR2", "ERRa", "QTDA", "ATI5", "ERRu", "ATI1", "PAMu", "ERR9", "PAM1"})
    expected.push_back(std::string(code) + "|" + FMSGBPA(code));
  EXPECT_EQ(Listed("CONSISTE", {"COD_ERRO", "DESCR_ERRO"}, /*by_record=*/true), expected);
  std::vector<std::string> groups(expected.size() - 1, "NOR");
  groups.insert(groups.begin(), "ADV");
  EXPECT_EQ(Listed("TOT_CONS", {"GRUPO"}), groups);
}

TEST_F(RegisterTest, HeaderCodesUnchangedWithTheirTexts) {
  Occurrence apac{.uid = "2077485",
                  .cmp = "202401",
                  .tipo = "A",
                  .apac = "3524100000011",
                  .seq = "01",
                  .procedim = "030101007",
                  .cnsmed = "0001"};
  ASSERT_TRUE(reg_->AddCodes(apac, "67  Y5A1").ok());
  ASSERT_TRUE(reg_->AddCodes(apac, "  ").ok());
  ASSERT_TRUE(reg_->AddCodes(apac, "Y5").ok());
  EXPECT_EQ(Listed("CONSISTE", {"COD_ERRO", "DESCR_ERRO"}),
            (std::vector<std::string>{"67|" + FMSGAPA("67"), "A1|" + FMSGAPA("A1"),
                                      "Y5|" + FMSGAPA("Y5")}));
  EXPECT_EQ(Listed("TOT_CONS", {"COD_ERRO", "QTD_TOTAL"}),
            (std::vector<std::string>{"67|1", "A1|1", "Y5|2"}));
}

// Texts longer than their fields are cut; the next run starts empty.
TEST_F(RegisterTest, LongTextsAreCutAndEachRunStartsAfresh) {
  const std::string long_text(120, 'M');
  Occurrence o = Line("2077485", "01");
  o.cod_erro = "ERR12345";
  o.descr_erro = long_text;
  o.erro_67 = long_text;
  ASSERT_TRUE(reg_->AddCounted(o, "GRV").ok());
  EXPECT_EQ(Listed("CONSISTE", {"COD_ERRO", "DESCR_ERRO", "ERRO_67", "EQUIPE"}),
            (std::vector<std::string>{"ERR1|" + long_text.substr(0, 80) + "|" +
                                      long_text.substr(0, 100) + "|"}));
  EXPECT_EQ(Totals(), (std::vector<std::string>{"GRV|ERR1|1|" + long_text.substr(0, 80)}));

  ASSERT_TRUE(store().workspace().CloseAll().ok());
  ASSERT_TRUE(OccurrenceRegister::Create(&reg_).ok());
  EXPECT_FALSE(reg_->grave());
  o.cod_erro = "PAM1";
  ASSERT_TRUE(reg_->AddCounted(o).ok());
  EXPECT_EQ(Listed("CONSISTE", {"COD_ERRO"}), std::vector<std::string>{"PAM1"});
  EXPECT_EQ(Totals(), (std::vector<std::string>{"NOR|PAM1|1|" + long_text.substr(0, 80)}));
}

// The tables as the report reads them: closed, then opened again by name
// with their unique index, whether the register was finished or its run
// was cut short before its index was written.
TEST_F(RegisterTest, TablesReadAgainWithTheirIndexes) {
  for (const bool finished : {true, false}) {
    ASSERT_TRUE(OccurrenceRegister::Create(&reg_).ok());
    for (const char* seq : {"02", "01", "02"}) {
      Occurrence o = Line("2077485", seq);
      o.cod_erro = "ERR7";
      ASSERT_TRUE(reg_->AddCounted(o).ok());
    }
    ASSERT_TRUE((finished ? reg_->Finish() : reg_->Flush()).ok());
    EXPECT_EQ(file_exists("CONSISTE.NTX"), finished);
    reg_.reset();
    ASSERT_TRUE(store().workspace().CloseAll().ok());
    for (const RunTable* t : {&consiste_table(), &tot_cons_table()}) {
      xbase::Table* opened = nullptr;
      ASSERT_TRUE(open_run_table(*t, &opened).ok()) << t->name;
      EXPECT_EQ(opened->order(), 1);
    }
    std::vector<std::string> seqs;
    xbase::Table* t = store().table("CONSISTE");
    ASSERT_TRUE(t->GoTop().ok());
    while (!t->eof()) {
      seqs.push_back(field_value(*t, "SEQ"));
      ASSERT_TRUE(t->Skip().ok());
    }
    EXPECT_EQ(seqs, (std::vector<std::string>{"01", "02"})) << finished;
    EXPECT_EQ(trim(field_value(*store().table("TOT_CONS"), "QTD_TOTAL")), "3") << finished;
  }
}

// Every failure of the file system while the register is made and written
// is answered, or the register is whole all the same; the next run makes it
// whole.
TEST_F(RegisterTest, EveryFileSystemFailureIsAnsweredOrHarmless) {
  constexpr int kFindings = 40;
  const auto step = [&] {
    reg_.reset();
    Status st = OccurrenceRegister::Create(&reg_);
    for (int i = 0; st.ok() && i < kFindings; ++i) {
      const std::string patient = std::to_string(898000000000000 + i);
      Occurrence o = Line("2077485", "01");
      o.cnspct = patient;
      o.cod_erro = "ERR7";
      st = reg_->AddCounted(o);
    }
    if (st.ok()) st = reg_->Finish();
    return st;
  };
  const auto whole = [&] {
    return Listed("CONSISTE", {"UID"}).size() == size_t(kFindings) &&
           Totals() == std::vector<std::string>{"NOR|ERR7|" + std::to_string(kFindings) + "|"};
  };
  under_every_fault(step, [&](const std::string& where, bool fired, const Status& st) {
    if (st.ok()) EXPECT_TRUE(whole()) << where << (fired ? " (fired)" : "");
    else EXPECT_TRUE(fired) << where << ": " << st.message();
  });
  ASSERT_TRUE(step().ok());
  EXPECT_TRUE(whole());
}

}  // namespace
}  // namespace kav
