// The loading of an APAC file into work records: the slots and
// continuations of the current layout, the same records from the former
// layout, and the findings that drop an APAC.
#include "intake/apac_import/apac_stage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/replacing_file.h"
#include "base/trim.h"
#include "intake/apac_file/apac_layouts.h"
#include "intake/apac_file/variable_part.h"
#include "temp_dir.h"

namespace kav {
namespace {

using Values = std::vector<std::pair<std::string, std::string>>;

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

std::string header(const std::string& marker, const std::string& competence) {
  ApacFileHeader h;
  h.put(kApacMarker, marker);
  h.put(kApacCompetence, competence);
  return h.content;
}

std::string code(int i) { return "03040100" + std::string(i < 10 ? "0" : "") + std::to_string(i); }
std::string quantity(int i) { return "00000" + std::string(i < 10 ? "0" : "") + std::to_string(i); }

constexpr const char* kNumber = "3526100000011";

Values body(const std::string& number = kNumber, const std::string& main = code(50),
            const std::string& type = "1") {
  return {{"APA_CMP", "202611"},  {"APA_NUM", number},        {"APA_UF", "35"},
          {"APA_UID", "2000008"}, {"APA_DTINIC", "20261101"}, {"APA_TPAPAC", type},
          {"APA_NMPCN", "MARIA"}, {"APA_PRINC", main},        {"APA_CNSPCT", "700000000000005"},
          {"APA_STRUA", "A"},     {"APA_INE", "0000123456"}};
}

std::string body_line(const Values& v) { return line(apac_body_fields(), "14", v, kApacBodyWidth); }

std::string procedure_line(int i, const std::string& number = kNumber, const std::string& qt = "") {
  return line(apac_procedure_fields(), "13",
              {{"APA_CMP", "202611"},
               {"APA_NUM", number},
               {"PAP_PA", code(i)},
               {"PAP_QT_P", qt.empty() ? quantity(i) : qt},
               {"AP_SRV", "1" + std::to_string(i % 100)},
               {"AP_CSF", "002"},
               {"AP_EQUIPE", "EQ" + std::to_string(i)},
               {"AP_UNTERC", "90000" + std::to_string(i % 100)}},
              kApacProcedureWidth);
}

std::string variable_content() {
  std::string c;
  for (int i = 0; i < 140; ++i) c += char('A' + i % 26);
  return c;
}

class ApacStageTest : public testing::Test {
 protected:
  ApacStage& Load(const std::string& text, const std::string& open = "202611") {
    const std::string path = dir_ / "APX.NOV";
    EXPECT_TRUE(replace_file_contents(path, text).ok());
    EXPECT_TRUE(recognise_apac_header(text.substr(0, kApacHeaderBytes), &header_));
    stage_ = std::make_unique<ApacStage>(header_, open, "35", dir_ / "S_APAL");
    loaded_ = stage_->Load(path, nullptr);
    return *stage_;
  }
  // The kept records, each as its fields by name.
  std::vector<std::map<std::string, std::string>> Records() {
    std::vector<std::map<std::string, std::string>> out;
    EXPECT_TRUE(stage_->Rewind().ok());
    for (;;) {
      ApacRecord r;
      bool more = false;
      EXPECT_TRUE(stage_->Next(&r, &more).ok());
      if (!more) break;
      auto& m = out.emplace_back();
      for (const auto& f : apac_record_layout().fields()) m[std::string(f.name)] = rtrim(r[f.slot]);
    }
    return out;
  }
  std::vector<std::string> Findings() {
    std::vector<std::string> out;
    for (const ApacFinding& f : stage_->findings())
      out.push_back(std::string(finding_code(f.kind)) + " " + f.number + " " + rtrim(f.procedure));
    return out;
  }

  TempDir dir_;
  ApacFileHeader header_;
  std::unique_ptr<ApacStage> stage_;
  Status loaded_;
};

// 23 lines in reverse order, the main among them: the main first, the
// others by code, over three records; the first variable-part line.
std::string twenty_three() {
  std::string f =
      "01" + header("#APAC", "202611") + "\r\n" +
      line(apac_variable_fields(), "07",
           {{"APA_CMP", "202611"}, {"APA_NUM", kNumber}, {"APA_VARIA", variable_content()}},
           kApacVariableWidth) +
      line(apac_variable_fields(), "08",
           {{"APA_CMP", "202611"}, {"APA_NUM", kNumber}, {"APA_VARIA", "OTHER"}},
           kApacVariableWidth);
  for (int i = 22; i >= 1; --i) f += procedure_line(i);
  return f + procedure_line(50) + body_line(body());
}

TEST_F(ApacStageTest, TwentyThreeLinesFillThreeRecords) {
  Load(twenty_three());
  ASSERT_TRUE(loaded_.ok()) << loaded_.message();
  const auto r = Records();
  ASSERT_EQ(r.size(), 3u);
  std::vector<std::string> slots;
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(r[k].at("APA_CONT"), std::to_string(k + 1));
    EXPECT_EQ(r[k].at("APA_NMPCN"), "MARIA");
    EXPECT_EQ(r[k].at("AP_SRV"), "150");  // the main line's service
    EXPECT_EQ(r[k].at("APA_VARIA"), rtrim(variable_part("07", variable_content())));
    for (int n = 1; n <= kApacSlots; ++n) slots.push_back(r[k].at(slot_field("PAP_PA", n)));
  }
  std::vector<std::string> want = {code(50)};
  for (int i = 1; i <= 22; ++i) want.push_back(code(i));
  want.resize(30);
  EXPECT_EQ(slots, want);
  EXPECT_EQ(r[2].at("PAP_QT_P3"), quantity(22));
  EXPECT_EQ(r[1].at("AP_EQUIPE0"), "EQ19");  // slot 10 of the second record
  EXPECT_EQ(r[1].at("AP_UNTERC0"), "9000019");
  EXPECT_TRUE(stage_->findings().empty());
  EXPECT_EQ(stage_->lines(), 24u);

  int64_t total = 3526100000011LL % 1111;
  for (int i : {50, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22})
    total += (304010000LL + i) % 1111 + i;
  EXPECT_EQ(stage_->sums().apa(), int(total % 1111 + 1111));
  EXPECT_EQ(stage_->sums().qjr(), 1 + 23 + 1111);
}

TEST_F(ApacStageTest, TheFormerLayoutGivesTheSameRecords) {
  Load(twenty_three());
  ASSERT_TRUE(loaded_.ok());
  const auto current = Records();
  std::string f = header("#APAC", "202611") + "\r\n";
  std::vector<int> order = {50};
  for (int i = 1; i <= 22; ++i) order.push_back(i);
  for (int k = 0; k < 3; ++k) {
    Values v = body();
    v.erase(v.begin());  // no competence in the former layout
    v.push_back({"APA_CONT", std::to_string(k + 1)});
    v.push_back({"APA_VARIA", variable_part("07", variable_content())});
    v.push_back({"AP_SRV", "150"});
    v.push_back({"AP_CSF", "002"});
    for (int n = 1; n <= kApacSlots && k * 10 + n <= 23; ++n) {
      const int i = order[size_t(k * 10 + n - 1)];
      v.push_back({slot_field("PAP_PA", n), code(i)});
      v.push_back({slot_field("PAP_QT_P", n), quantity(i)});
      v.push_back({slot_field("AP_EQUIPE", n), "EQ" + std::to_string(i)});
      v.push_back({slot_field("AP_UNTERC", n), "90000" + std::to_string(i % 100)});
    }
    f += line(apac_former_fields(), "", v, kApacFormerWidth);
  }
  const int apa = stage_->sums().apa();
  Load(f + "\x1a");
  ASSERT_TRUE(loaded_.ok()) << loaded_.message();
  auto former = Records();
  ASSERT_EQ(former.size(), current.size());
  for (size_t k = 0; k < former.size(); ++k) {
    former[k].erase("APA_CMP");
    for (auto& [name, value] : former[k])
      EXPECT_EQ(value, current[k].at(name)) << name << " of record " << k + 1;
  }
  EXPECT_EQ(stage_->records(), 3u);  // the header is no record
  EXPECT_EQ(stage_->sums().apa(), apa);
}

TEST_F(ApacStageTest, AMissingMainGivesTheLowestSecondaryFirst) {
  Load("01" + header("#APAC", "202611") + "\r\n" + procedure_line(7) + procedure_line(3) +
       body_line(body(kNumber, code(99))));
  ASSERT_TRUE(loaded_.ok());
  const auto r = Records();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].at("PAP_PA1"), code(3));
  EXPECT_EQ(r[0].at("PAP_PA2"), code(7));
  EXPECT_EQ(r[0].at("AP_SRV"), "");
}

TEST_F(ApacStageTest, TypeFourWithoutUnitTakesTheInstallationsUnit) {
  Values v = body(kNumber, code(1), "4");
  v[2].second = "";
  Load("01" + header("#APAC", "202611") + "\r\n" + body_line(v));
  ASSERT_TRUE(loaded_.ok());
  const auto r = Records();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].at("APA_UF"), "35");
  EXPECT_EQ(r[0].at("PAP_PA1"), "");
  EXPECT_EQ(stage_->units(), (std::set<std::string>{"35"}));
}

// Ninety lines fill nine records; one more, and the APAC is a finding and
// dropped whole, its terms still in the sum. A quantity past six digits
// drops its APAC too; another APAC stays.
TEST_F(ApacStageTest, TooManyLinesAndALongQuantityAreFindingsAndDropped) {
  const std::string other = "3526100000022", third = "3526100000033";
  std::string f = "01" + header("#APAC", "202611") + "\r\n";
  for (int i = 1; i <= 91; ++i) f += procedure_line(i);
  for (int i = 1; i <= 90; ++i) f += procedure_line(i, other);
  f += procedure_line(1, third, "1000000") + procedure_line(2, third);
  Load(f + body_line(body()) + body_line(body(other)) + body_line(body(third)));
  ASSERT_TRUE(loaded_.ok());
  EXPECT_EQ(Findings(), (std::vector<std::string>{std::string("000005 ") + kNumber + " ",
                                                  "000006 " + third + " " + code(1)}));
  EXPECT_EQ(finding_text(stage_->findings()[0].kind), "CAMPO DE CONTINUACAO ERRADO");
  const auto r = Records();
  ASSERT_EQ(r.size(), 9u);
  for (const auto& rec : r) EXPECT_EQ(rec.at("APA_NUM"), other);
  EXPECT_EQ(r[8].at("APA_CONT"), "9");
  EXPECT_EQ(r[8].at("PAP_PA10"), code(90));
  EXPECT_EQ(stage_->sums().qjr(), (3 + 91 + 90 + 2 + 1111) % 10000);
}

TEST_F(ApacStageTest, RepeatsAreFindingsThatDropTheirApac) {
  const std::string second = "3526100000022";
  Load("01" + header("#APAC", "202611") + "\r\n" + procedure_line(50) + procedure_line(50) +
       procedure_line(1) + procedure_line(3, second) + procedure_line(3, second) +
       procedure_line(4, second) + body_line(body()) + body_line(body()) + body_line(body(second)) +
       body_line(body("3526100000033")));
  ASSERT_TRUE(loaded_.ok());
  EXPECT_EQ(Findings(), (std::vector<std::string>{std::string("000001 ") + kNumber + " ",
                                                  std::string("000002 ") + kNumber + " " + code(50),
                                                  "000003 " + second + " " + code(3)}));
  const auto r = Records();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].at("APA_NUM"), "3526100000033");
  EXPECT_EQ(stage_->records(), 4u);  // the repeated body loaded again, then dropped
}

TEST_F(ApacStageTest, ABadContinuationDropsItsRecordAndThoseAfterIt) {
  const auto rec = [](const std::string& number, const std::string& cont) {
    return line(apac_former_fields(), "",
                {{"APA_UF", "35"}, {"APA_NUM", number}, {"APA_CONT", cont}, {"PAP_PA1", code(1)}},
                kApacFormerWidth);
  };
  Load(header("#APAC", "202611") + "\r\n" + rec("1", "A") + rec("1", "2") + rec("1", "1") +
       rec("2", "1") + rec("2", " ") + rec("2", "2") + rec("3", "1"));
  ASSERT_TRUE(loaded_.ok());
  std::vector<std::string> kept;
  for (const auto& r : Records()) kept.push_back(r.at("APA_NUM") + r.at("APA_CONT"));
  EXPECT_EQ(kept, (std::vector<std::string>{"11", "12", "31"}));
  ASSERT_EQ(stage_->findings().size(), 2u);
  EXPECT_EQ(stage_->findings()[0].line, 2u);
  EXPECT_EQ(stage_->findings()[1].line, 6u);
}

TEST_F(ApacStageTest, MarksHoldFromTheirFirstCompetence) {
  struct Case {
    std::string open, start, strua, fntorc, emepar, semcpf;
    std::string want_strua, want_fntorc, want_emepar, want_semcpf;
  } cases[] = {
      {"202411", "20241101", "A", "01", "S", " ", "I", "", "", "I"},
      {"202412", "20241201", " ", "01", "S", " ", "A", "", "", "I"},
      {"202511", "20251101", "N", "01", "S", "A", "N", "01", "S", "I"},
      {"202612", "20261201", "N", "01", "S", " ", "N", "01", "", "A"},
      {"202612", "20260601", "A", "01", "S", "N", "A", "01", "", "I"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.open + " " + k.start);
    Values v = body();
    v.insert(v.end(), {{"APA_DTINIC", k.start},
                       {"APA_STRUA", k.strua},
                       {"APA_FNTORC", k.fntorc},
                       {"APA_EMEPAR", k.emepar},
                       {"APA_SEMCPF", k.semcpf}});
    Load("01" + header("#APAC", k.open) + "\r\n" + body_line(v), k.open);
    ASSERT_TRUE(loaded_.ok());
    const auto r = Records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].at("APA_STRUA"), k.want_strua);
    EXPECT_EQ(r[0].at("APA_FNTORC"), k.want_fntorc);
    EXPECT_EQ(r[0].at("APA_EMEPAR"), k.want_emepar);
    EXPECT_EQ(r[0].at("APA_SEMCPF"), k.want_semcpf);
  }
}

TEST_F(ApacStageTest, ALineWithoutEndIsRefused) {
  Load("01" + header("#APAC", "202611") + "\r\n14" + std::string(100000, '9'));
  EXPECT_FALSE(loaded_.ok());
}

}  // namespace
}  // namespace kav
