// The writing of a staged APAC file: one APA per APAC and its PAP rows,
// sequenced by continuation and slot, with the rules' first verdicts.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../consistency/rule_fixture.h"
#include "base/replacing_file.h"
#include "base/trim.h"
#include "intake/apac_file/apac_layouts.h"
#include "intake/apac_write/apac_writing.h"
#include "intake/validators/check_digits.h"
#include "store/creators.h"
#include "store/fields.h"
#include "temp_dir.h"

namespace kav {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;
using TableRows = std::vector<std::map<std::string, std::string>>;

constexpr const char* kCmp = "202401";
constexpr const char* kUnit = "1234560";
constexpr const char* kNumber = "3524100000011";
constexpr const char* kCbo = "225125";

// A line of `values` (field, value) placed as `layout` places them.
std::string line(std::span<const LineField> layout, std::string prefix, const Values& values,
                 size_t width) {
  std::string l = pad_right(prefix, width);
  for (const auto& [name, value] : values)
    for (const LineField& f : layout)
      if (f.name == name)
        l.replace(size_t(f.position - 1), size_t(f.width), pad_right(value, size_t(f.width)));
  return l + "\r\n";
}

std::string header_line() {
  ApacFileHeader h;
  h.put(kApacMarker, "#APAC");
  h.put(kApacCompetence, kCmp);
  h.put(kApacControl, "0042");
  h.put(kApacGenerationDate, "20240205");
  return "01" + h.content + "\r\n";
}

std::string two_of(int i) { return std::string{char('0' + i / 10), char('0' + i % 10)}; }

// Procedure i: a code of 9 digits with its check digit.
std::string code(int i) {
  return DIG_PA("0301100" + std::string(i < 10 ? "0" : "") + std::to_string(i));
}

std::string body_line(const std::string& main, const std::string& type = "1",
                      const std::string& number = kNumber) {
  return line(apac_body_fields(), "14",
              {{"APA_CMP", kCmp},
               {"APA_NUM", number},
               {"APA_UF", "35"},
               {"APA_UID", kUnit},
               {"APA_DTINIC", "20240105"},
               {"APA_DTFIM", "20240131"},
               {"APA_TPATEN", "02"},
               {"APA_TPAPAC", type},
               {"APA_NMPCN", "MARIA"},
               {"APA_SEXPCN", "M"},
               {"APA_DTNASC", "19800101"},
               {"APA_PRINC", main},
               {"APA_CNSPCT", "898001160674356"}},
              kApacBodyWidth);
}

std::string procedure_line(const std::string& pa, int i, const std::string& number = kNumber) {
  return line(apac_procedure_fields(), "13",
              {{"APA_CMP", kCmp},
               {"APA_NUM", number},
               {"PAP_PA", pa},
               {"PAP_AT_P", kCbo},
               {"PAP_QT_P", "000000" + std::to_string(i % 10)},
               {"AP_SRV", "1" + two_of(i)},
               {"AP_CSF", "0" + two_of(i)},
               {"AP_EQUIPE", "EQUIPE" + two_of(i)},
               {"AP_UNTERC", "  " + two_of(i)}},
              kApacProcedureWidth);
}

class ApacWriteTest : public RuleTest {
 protected:
  ApacWriteTest() {
    Table("APA");
    Table("PAP");
  }

  Status Write(const std::string& body, const ApacRejected& rejected = nullptr) {
    const std::string text = header_line() + body;
    const std::string path = dir_ / "APTEST.JAN";
    EXPECT_TRUE(replace_file_contents(path, text).ok());
    EXPECT_TRUE(recognise_apac_header(text.substr(0, kApacHeaderBytes), &header_));
    stage_ = std::make_unique<ApacStage>(header_, kCmp, "35", dir_ / "S_APAL");
    KAV_RETURN_IF_ERROR(stage_->Load(path, nullptr));
    return write_apac_rows(stage_.get(), rejected, header_, kCmp, store_->table("APA"),
                           store_->table("PAP"), nullptr, &out_);
  }
  TableRows Read(const std::string& alias) {
    xbase::Table* t = store_->table(alias);
    TableRows out;
    EXPECT_TRUE(t->GoTop().ok());
    while (!t->eof()) {
      auto& row = out.emplace_back();
      for (size_t i = 0; i < t->fields().size(); ++i)
        row[t->fields()[i].def.name] = trim(t->raw(int(i)));
      EXPECT_TRUE(t->Skip().ok());
    }
    return out;
  }

  TempDir dir_;
  ApacFileHeader header_;
  std::unique_ptr<ApacStage> stage_;
  ImportedRows out_;
};

TEST_F(ApacWriteTest, TwentyThreeLinesLandAsOneApacAndTwentyThreeRows) {
  // The main procedure last in the file: it still takes sequence 01.
  std::string file;
  for (int i = 1; i <= 22; ++i) file += procedure_line(code(i), i);
  file += procedure_line(code(50), 50) + body_line(code(50));
  ASSERT_TRUE(Write(file).ok());

  const TableRows apa = Read("APA");
  ASSERT_EQ(apa.size(), 1u);
  const Values want = {{"APA_NUM", kNumber},
                       {"APA_UID", kUnit},
                       {"APA_CMP", kCmp},
                       {"APA_MVM", kCmp},
                       {"APA_RMS", "0042"},
                       {"APA_DTGER", "20240205"},
                       {"APA_PRIPAL", code(50).substr(0, 9)},
                       {"APA_SRV", "150"},
                       {"APA_CSF", "050"},
                       {"APA_FLER", "WW"},
                       {"APA_NMPCN", "MARIA"},
                       {"APA_CNSPCT", "898001160674356"},
                       {"APA_CPFPCT", ""}};
  for (const auto& [field, value] : want) EXPECT_EQ(apa[0].at(field), value) << field;

  const TableRows pap = Read("PAP");
  ASSERT_EQ(pap.size(), 23u);
  for (size_t k = 0; k < pap.size(); ++k) {
    const int i = k == 0 ? 50 : int(k);  // the main, then the others by code
    EXPECT_EQ(pap[k].at("PAP_SEQ"), two_of(int(k + 1)));
    EXPECT_EQ(pap[k].at("PAP_PA"), code(i));
    EXPECT_EQ(pap[k].at("PAP_EQUIPE"), "EQUIPE" + two_of(i)) << "slot " << k % 10 + 1;
    EXPECT_EQ(pap[k].at("PAP_UNTERC"), two_of(i));
    EXPECT_EQ(pap[k].at("PAP_QT_P"), std::to_string(i % 10));
    EXPECT_EQ(pap[k].at("PAP_QT_A"), "0");
    EXPECT_EQ(pap[k].at("PAP_CBO"), kCbo);
    EXPECT_EQ(pap[k].at("PAP_CMP"), kCmp);
    EXPECT_EQ(pap[k].at("PAP_MVM"), kCmp);
    EXPECT_EQ(pap[k].at("PAP_ORG"), "APA");
    EXPECT_EQ(pap[k].at("PAP_FLCBO"), "0");
    EXPECT_EQ(pap[k].at("PAP_FLER"), "0");
  }
  // The catalogue is empty: every row has a finding, so has the APAC, and
  // each of its three records counts with error.
  EXPECT_EQ(pap[0].at("PAP_FLPA"), "1");
  EXPECT_EQ(apa[0].at("APA_INERPP"), "S");
  EXPECT_EQ(out_.headers, 1u);
  EXPECT_EQ(out_.rows, 23u);
  EXPECT_EQ(out_.with_error, 3u);
  EXPECT_EQ(out_.clean, 0u);
  EXPECT_EQ(out_.establishments, std::vector<std::string>{kUnit});
}

TEST_F(ApacWriteTest, TypeFourWritesItsApacAlone) {
  ASSERT_TRUE(Write(procedure_line(code(1), 1) + body_line(code(1), "4")).ok());
  EXPECT_EQ(Read("APA").size(), 1u);
  EXPECT_EQ(Read("PAP").size(), 0u);
  EXPECT_EQ(Read("APA")[0].at("APA_INERPP"), "N");
}

TEST_F(ApacWriteTest, RejectedApacsAreLeftOut) {
  const std::string other = "3524100000022";
  const std::string file = procedure_line(code(1), 1) + body_line(code(1)) +
                           procedure_line(code(2), 2, other) + body_line(code(2), "1", other);
  ASSERT_TRUE(Write(file, [&](const ApacRecord& r) { return r.field("APA_NUM") == other; }).ok());
  const TableRows apa = Read("APA"), pap = Read("PAP");
  ASSERT_EQ(apa.size(), 1u);
  EXPECT_EQ(apa[0].at("APA_NUM"), kNumber);
  ASSERT_EQ(pap.size(), 1u);
  EXPECT_EQ(pap[0].at("PAP_NUM"), kNumber);
}

// One consultation that passes every rule: the APAC counts without error
// although it is marked "WW", not yet consistent.
TEST_F(ApacWriteTest, AnApacWithoutFindingsCountsClean) {
  const std::string consult = "030101007";
  Table("PA", {{{"PA_CMP", kCmp},
                {"PA_ID", consult},
                {"PA_SEXO", "A"},
                {"PA_DOC", "E"},
                {"PA_CTF", "06"},
                {"PA_CPX", "1"},
                {"PA_IDADEMN", "0"},
                {"PA_IDADEMX", "130"},
                {"PA_QTDMAX", "9"}}});
  Table("PACBO", {{{"PACBO_CMP", kCmp}, {"PACBO_PA", consult}, {"PACBO_CBO", kCbo}}});
  Table("IPU", {{{"IPU_UID", kUnit}, {"IPU_CMP", kCmp}, {"IPU_PA", consult}, {"IPU_TPFIN", "2"}}});
  Table("UPS", {{{"UPS_ID", kUnit}, {"UPS_MN", "355030"}, {"UPS_TP", "05"}}});
  Table("CADMUN", {{{"CODUF", "35"}, {"CODMUNIC", "5030"}}});
  ASSERT_TRUE(create_table(*store_, "S_SS", false));
  ASSERT_TRUE(set_control_field("SS", "SS_CONDIC", "PA"));
  Cdn({{"50", kCbo}});
  Table("EMU", {{{"EMU_UID", kUnit}, {"EMU_CMP", kCmp}, {"EMU_EMA", kCbo}}});
  // The service and class the line gives (procedure_line 1).
  Table("SRV", {{{"SRV_UID", kUnit}, {"SRV_CMP", kCmp}, {"SRV_SR", "101"}, {"SRV_CSF", "001"}}});
  ASSERT_TRUE(Write(procedure_line(DIG_PA(consult), 1) + body_line(DIG_PA(consult))).ok());
  const TableRows pap = Read("PAP");
  ASSERT_EQ(pap.size(), 1u);
  EXPECT_EQ(pap[0].at("PAP_FLPA") + pap[0].at("PAP_FLEMA") + pap[0].at("PAP_FLQT"), "000");
  EXPECT_EQ(Read("APA")[0].at("APA_INERPP"), "N");
  EXPECT_EQ(Read("APA")[0].at("APA_FLER"), "WW");
  EXPECT_EQ(out_.clean, 1u);
  EXPECT_EQ(out_.with_error, 0u);
}

}  // namespace
}  // namespace kav
