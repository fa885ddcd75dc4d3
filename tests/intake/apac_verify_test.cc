// The verification of a staged APAC file: what it lists, what it drops and
// what it counts, on small files composed from the layout tables, against
// the registry (UPS), the granted number ranges (CFA) and the stored APACs
// (APA); the unit check and the report line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/replacing_file.h"
#include "base/trim.h"
#include "intake/apac_file/apac_layouts.h"
#include "intake/apac_verify/apac_unit_check.h"
#include "intake/apac_verify/apac_verification.h"
#include "lookup_fixture.h"

namespace kav {
namespace {

using Values = Row;  // field values by name

constexpr const char* kNumber = "3526100000011";     // in a granted range
constexpr const char* kLapsed = "3526100010001";     // in a range of 2020
constexpr const char* kUngranted = "3526199990001";  // in no range
constexpr const char* kMain = "0304010050";
constexpr const char* kOpen = "202611";

// A line of `values` placed as `layout` places them, after `prefix`.
std::string Line(std::span<const LineField> layout, const std::string& prefix, const Values& values,
                 size_t width) {
  std::string l = pad_right(prefix, width);
  for (const auto& [name, value] : values)
    for (const LineField& f : layout)
      if (f.name == name)
        l.replace(size_t(f.position - 1), size_t(f.width), pad_right(value, size_t(f.width)));
  return l + "\r\n";
}

// A current-layout APAC: its body (with `changes`) and `main_lines` lines
// of its main procedure.
std::string Apac(const Values& changes = {}, int main_lines = 1) {
  const Values body = Changed({{"APA_CMP", "202611"},
                               {"APA_NUM", kNumber},
                               {"APA_UF", "35"},
                               {"APA_UID", "1234560"},
                               {"APA_DTINIC", "20261101"},
                               {"APA_TPAPAC", "1"},
                               {"APA_NMPCN", "MARIA"},
                               {"APA_PRINC", kMain}},
                              changes);
  std::string number = kNumber, competence = "202611";
  for (const auto& [name, value] : body) {
    if (name == "APA_NUM") number = value;
    if (name == "APA_CMP") competence = value;
  }
  std::string text = Line(apac_body_fields(), "14", body, kApacBodyWidth);
  for (int i = 0; i < main_lines; ++i)
    text += Line(
        apac_procedure_fields(), "13",
        {{"APA_CMP", competence}, {"APA_NUM", number}, {"PAP_PA", kMain}, {"PAP_QT_P", "0000001"}},
        kApacProcedureWidth);
  return text;
}

// A former-layout record.
std::string Former(const std::string& continuation, const Values& changes = {}) {
  return Line(apac_former_fields(), "",
              Changed({{"APA_UF", "35"},
                       {"APA_UID", "1234560"},
                       {"APA_NUM", kNumber},
                       {"APA_DTINIC", "20261101"},
                       {"APA_TPAPAC", "1"},
                       {"APA_NMPCN", "MARIA"},
                       {"APA_CONT", continuation},
                       {"PAP_PA1", kMain},
                       {"PAP_QT_P1", "0000001"}},
                      changes),
              kApacFormerWidth);
}

class ApacVerifyTest : public LookupTest {
 protected:
  ApacVerifyTest() {
    Table("UPS", {{{"UPS_ID", "1234560"}, {"UPS_IN_ATV", "A"}},
                  {{"UPS_ID", "7654320"}, {"UPS_IN_ATV", "D"}}});
    Table("CFA", {{{"CFAINICIAL", "352610000000"},
                   {"CFAFINAL", "352610000999"},
                   {"CFAAMINI", "202601"},
                   {"CFAAMFIN", "202612"}},
                  {{"CFAINICIAL", "352610001000"},
                   {"CFAFINAL", "352610001999"},
                   {"CFAAMINI", "202001"},
                   {"CFAAMFIN", "202012"}}});
    Table("APA");
  }

  // Stages a file of `body` after its header and verifies it.
  void Verify(const std::string& body, ApacMode mode = ApacMode::kNormal,
              ApacLayout layout = ApacLayout::kCurrent) {
    ApacFileHeader h;
    h.put(kApacMarker, "#APAC");
    h.put(kApacCompetence, "202611");
    const std::string text =
        (layout == ApacLayout::kCurrent ? "01" : "") + h.content + "\r\n" + body;
    ASSERT_TRUE(replace_file_contents(file("APTESTE.NOV"), text).ok());
    ASSERT_TRUE(recognise_apac_header(text.substr(0, kApacHeaderBytes), &header_));
    stage_ = std::make_unique<ApacStage>(header_, kOpen, "35", file("S_APAL"));
    const Status loaded = stage_->Load(file("APTESTE.NOV"), nullptr);
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    verification_ =
        std::make_unique<ApacVerification>(stage_.get(), std::string(header_.competence()), kOpen,
                                           mode);
    occurrences_.clear();
    bool abandoned = true;
    ASSERT_TRUE(
        verification_
            ->Run([this](const ApacOccurrence& o) { return occurrences_.push_back(o), true; },
                  [](uint64_t, uint64_t) { return true; }, &abandoned)
            .ok());
    EXPECT_FALSE(abandoned);
  }

  // "number: text" of each occurrence, "(listed)" when it drops nothing.
  std::vector<std::string> Occurrences() const {
    std::vector<std::string> out;
    for (const ApacOccurrence& o : occurrences_)
      out.push_back(o.number + ": " + o.text + (o.rejects ? "" : " (listed)"));
    return out;
  }

  // "number/continuation" of each record left for the writing.
  std::vector<std::string> Written() {
    std::vector<std::string> out;
    EXPECT_TRUE(stage_->Rewind().ok());
    ApacRecord r;
    bool more = false;
    while (stage_->Next(&r, &more).ok() && more)
      if (!verification_->rejected(r))
        out.push_back(std::string(r.field("APA_NUM")) + "/" + r.continuation());
    return out;
  }

  ApacFileHeader header_;
  std::unique_ptr<ApacStage> stage_;
  std::unique_ptr<ApacVerification> verification_;
  std::vector<ApacOccurrence> occurrences_;
};

std::string Of(const std::string& number, const std::string& text) { return number + ": " + text; }

TEST_F(ApacVerifyTest, EachApacToItsOccurrencesAndOutcome) {
  const std::string n = kNumber;
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> occurrences, written;
    uint64_t read, irregular;
  };
  const std::string other_month = Line(apac_body_fields(), "14",
                                       {{"APA_CMP", "202610"},
                                        {"APA_NUM", kNumber},
                                        {"APA_UF", "35"},
                                        {"APA_UID", "1234560"},
                                        {"APA_DTINIC", "20261101"},
                                        {"APA_TPAPAC", "1"},
                                        {"APA_NMPCN", "MARIA"},
                                        {"APA_PRINC", kMain}},
                                       kApacBodyWidth);
  const Case cases[] = {
      {"clean", Apac(), {}, {n + "/1"}, 1, 0},
      {"unknown establishment",
       Apac({{"APA_UID", "9999990"}}),
       {Of(n, "ESTABELECIMENTO INEXISTENTE (listed)")},
       {n + "/1"},
       1,
       1},
      {"blank establishment",
       Apac({{"APA_UID", ""}}),
       {Of(n, "ESTABELECIMENTO INEXISTENTE (listed)")},
       {n + "/1"},
       1,
       1},
      {"deactivated establishment",
       Apac({{"APA_UID", "7654320"}}),
       {Of(n, "ESTABELECIMENTO DESATIVADO (listed)")},
       {n + "/1"},
       1,
       1},
      {"number in no range",
       Apac({{"APA_NUM", kUngranted}}),
       {Of(kUngranted, "NUMERO APAC FORA DA FAIXA (listed)")},
       {std::string(kUngranted) + "/1"},
       1,
       1},
      {"number of a lapsed range",
       Apac({{"APA_NUM", kLapsed}}),
       {Of(kLapsed, "NUMERO APAC PRESCREVEU (listed)")},
       {std::string(kLapsed) + "/1"},
       1,
       1},
      {"both listed, range first",
       Apac({{"APA_NUM", kUngranted}, {"APA_UID", "9999990"}}),
       {Of(kUngranted, "NUMERO APAC FORA DA FAIXA (listed)"),
        Of(kUngranted, "ESTABELECIMENTO INEXISTENTE (listed)")},
       {std::string(kUngranted) + "/1"},
       1,
       2},
      {"main procedure twice",
       Apac({}, 2),
       {Of(n, "PROCEDIMENTO PRINCIPAL REPETIDO NA REMESSA-APAC SERA ELIMINADA")},
       {},
       1,
       1},
      {"body twice",
       Apac() + Apac({}, 0),
       {Of(n, "APAC REPETIDA NA REMESSA-SERA ELIMINADA")},
       {},
       1,
       1},
      {"one number in two months",
       Apac() + other_month,
       {Of(n, "APAC REPETIDA NA REMESSA-TODAS SERAO ELIMINADAS")},
       {},
       2,
       1},
      {"others untouched",
       Apac({{"APA_NUM", "3526100000020"}}, 2) + Apac(),
       {Of("3526100000020", "PROCEDIMENTO PRINCIPAL REPETIDO NA REMESSA-APAC SERA ELIMINADA")},
       {n + "/1"},
       2,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Verify(c.file);
    EXPECT_EQ(Occurrences(), c.occurrences);
    EXPECT_EQ(Written(), c.written);
    EXPECT_EQ(verification_->read(), c.read);
    EXPECT_EQ(verification_->irregular(), c.irregular);
  }
}

// 23 lines over three records: the APAC's number and establishment are
// listed once, and a rejection drops all three records.
TEST_F(ApacVerifyTest, AnApacOfSeveralRecordsIsOneApac) {
  std::string file = Apac({{"APA_NUM", kUngranted}, {"APA_UID", "9999990"}});
  for (int i = 1; i <= 22; ++i)
    file += Line(apac_procedure_fields(), "13",
                 {{"APA_CMP", "202611"},
                  {"APA_NUM", kUngranted},
                  {"PAP_PA", "03040100" + std::string(i < 10 ? "0" : "") + std::to_string(i)},
                  {"PAP_QT_P", "0000001"}},
                 kApacProcedureWidth);
  Verify(file);
  EXPECT_EQ(Occurrences(),
            (std::vector<std::string>{Of(kUngranted, "NUMERO APAC FORA DA FAIXA (listed)"),
                                      Of(kUngranted, "ESTABELECIMENTO INEXISTENTE (listed)")}));
  EXPECT_EQ(Written().size(), 3u);
  EXPECT_EQ(verification_->read(), 1u);

  Table("APA", {{{"APA_NUM", kUngranted}, {"APA_CMP", "202611"}, {"APA_MVM", "202611"}}});
  Verify(file);
  EXPECT_EQ(Occurrences(),
            (std::vector<std::string>{Of(kUngranted, "NUMERO APAC FORA DA FAIXA (listed)"),
                                      Of(kUngranted, "APAC JA FOI PROCESSADA")}));
  EXPECT_TRUE(Written().empty());
}

// The former layout, a record a line: a record repeated drops the APAC
// whole; a bad continuation drops its record and those after it, and the
// APAC is read once.
TEST_F(ApacVerifyTest, FormerLayoutRepeatsAndContinuations) {
  Verify(Former("1") + Former("2") + Former("2"), ApacMode::kNormal, ApacLayout::kFormer);
  EXPECT_EQ(Occurrences(), (std::vector<std::string>{
                               Of(kNumber, "APAC REPETIDA NA REMESSA-TODAS SERAO ELIMINADAS")}));
  EXPECT_TRUE(Written().empty());
  EXPECT_EQ(verification_->irregular(), 1u);

  Verify(Former("1") + Former("X") + Former("Y"), ApacMode::kNormal, ApacLayout::kFormer);
  EXPECT_EQ(Occurrences(), (std::vector<std::string>{Of(kNumber, "CAMPO DE CONTINUACAO ERRADO")}));
  EXPECT_EQ(Written(), (std::vector<std::string>{std::string(kNumber) + "/1"}));
  EXPECT_EQ(verification_->read(), 1u);
  EXPECT_EQ(verification_->irregular(), 1u);
}

// The stored APAC of the same number and header competence, by mode; each
// case on a number of its own.
TEST_F(ApacVerifyTest, AlreadyProcessedByMode) {
  struct Case {
    const char* number;
    const char* movement;
    const char* inerpp;
    const char* fler;
    bool mode1, mode2, mode3;
  };
  const Case cases[] = {
      {"3526100000101", "202610", "N", "", true, true, false},     // clean, earlier movement
      {"3526100000102", "202610", "S", "", true, false, false},    // with errors
      {"3526100000103", "202610", "N", "WW", true, false, false},  // not yet consistent
      {"3526100000104", "202610", "N", "03", true, false, false},  // flagged
      {"3526100000105", "202611", "N", "", true, false, false},    // the open movement
  };
  for (const Case& c : cases)
    Table("APA", {{{"APA_NUM", c.number},
                   {"APA_CMP", "202611"},
                   {"APA_MVM", c.movement},
                   {"APA_INERPP", c.inerpp},
                   {"APA_FLER", c.fler}}});
  // Another competence of a number is another APAC.
  Table(
      "APA",
      {{{"APA_NUM", kNumber}, {"APA_CMP", "202610"}, {"APA_MVM", "202610"}, {"APA_INERPP", "N"}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(apac_already_processed(ApacMode::kNormal, c.number, "202611", kOpen), c.mode1);
    EXPECT_EQ(apac_already_processed(ApacMode::kCorrection, c.number, "202611", kOpen), c.mode2);
    EXPECT_EQ(apac_already_processed(ApacMode::kSubstitution, c.number, "202611", kOpen), c.mode3);
  }
  EXPECT_FALSE(apac_already_processed(ApacMode::kNormal, kNumber, "202611", kOpen));

  // Through the walk: refused in mode 2, replaced (kept) in mode 3.
  const std::string file = Apac({{"APA_NUM", cases[0].number}});
  Verify(file, ApacMode::kCorrection);
  EXPECT_EQ(Occurrences(),
            (std::vector<std::string>{Of(cases[0].number, "APAC JA FOI PROCESSADA")}));
  EXPECT_TRUE(Written().empty());
  Verify(file, ApacMode::kSubstitution);
  EXPECT_TRUE(Occurrences().empty());
  EXPECT_EQ(Written().size(), 1u);
}

// The sink refusing (the report's output refused) and the progress saying
// no (Esc and yes) both abandon; the progress is polled at the first
// record and at the end.
TEST_F(ApacVerifyTest, AbandonedBySinkOrProgress) {
  ApacFileHeader h;
  h.put(kApacMarker, "#APAC");
  h.put(kApacCompetence, "202611");
  const std::string text = "01" + h.content + "\r\n" + Apac({{"APA_UID", "9999990"}}) +
                           Apac({{"APA_NUM", "3526100000020"}, {"APA_UID", "9999990"}});
  ASSERT_TRUE(replace_file_contents(file("APTESTE.NOV"), text).ok());
  ASSERT_TRUE(recognise_apac_header(text.substr(0, kApacHeaderBytes), &header_));
  struct Case {
    const char* what;
    int sink_answers;  // occurrences taken before the sink refuses
    int progress_answers;
    size_t occurrences;
  };
  const Case cases[] = {
      {"sink refuses the first", 0, 99, 1},
      {"sink refuses the second", 1, 99, 2},
      {"progress says no at once", 99, 0, 0},
      {"progress says no at the end", 99, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ApacStage stage(header_, kOpen, "35", file("S_APAL"));
    ASSERT_TRUE(stage.Load(file("APTESTE.NOV"), nullptr).ok());
    ApacVerification v(&stage, "202611", kOpen, ApacMode::kNormal);
    int sink = c.sink_answers, progress = c.progress_answers;
    size_t seen = 0;
    uint64_t last_total = 0;
    bool abandoned = false;
    ASSERT_TRUE(v.Run([&](const ApacOccurrence&) { return ++seen, sink-- > 0; },
                      [&](uint64_t, uint64_t total) { return last_total = total, progress-- > 0; },
                      &abandoned)
                    .ok());
    EXPECT_TRUE(abandoned);
    EXPECT_EQ(seen, c.occurrences);
    EXPECT_EQ(last_total, 2u);
  }
}

TEST(ApacOccurrenceLine, ColumnsOfTheReport) {
  const ApacOccurrence o{"ESTABELECIMENTO INEXISTENTE",
                         false,
                         "1234560",
                         "35",
                         kNumber,
                         "MARIA\x01"
                         "DA SILVA",
                         7};
  const std::string line = apac_occurrence_line(o, "202611");
  // Printed from column 1: column c of the report is line[c - 1].
  EXPECT_EQ(line.substr(2, 7), "1234560");
  EXPECT_EQ(line.substr(11, 7), "11/2026");
  EXPECT_EQ(line.substr(20, 13), kNumber);
  EXPECT_EQ(line.substr(35, 31), "MARIA DA SILVA" + std::string(17, ' '));
  EXPECT_EQ(line.substr(66), "ESTABELECIMENTO INEXISTENTE");
  // A name past its column is cut there.
  ApacOccurrence longer = o;
  longer.patient = std::string(40, 'N');
  EXPECT_EQ(apac_occurrence_line(longer, "202611").substr(66), o.text);
}

TEST(ApacUnitCheck, ForeignUnitCancels) {
  EXPECT_FALSE(apac_unit_check({"35"}, "35").foreign);
  EXPECT_FALSE(apac_unit_check({}, "35").foreign);
  const ApacUnitCheck c = apac_unit_check({"33", "35"}, "35");
  EXPECT_TRUE(c.foreign);
  EXPECT_EQ(c.message,
            "UF NO ARQUIVO 33 (RJ) DIFERE DO SEU ESTADO 35 (SP) - IMPORTACAO CANCELADA!");
  // A blank or unknown unit is foreign too.
  EXPECT_EQ(apac_unit_check({"  ", "35"}, "35").message,
            "UF NO ARQUIVO    (XX) DIFERE DO SEU ESTADO 35 (SP) - IMPORTACAO CANCELADA!");
  EXPECT_EQ(apac_unit_check({"9\x07"}, "35").file_unit, "9 ");
}

}  // namespace
}  // namespace kav
