// The verification of a staged RAAS file: which keys it drops and what it
// lists, on small files composed from the field tables, against the
// registry (UPS) and the stored records (RAS).
#include "intake/raas_import/raas_verification.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/replacing_file.h"
#include "base/trim.h"
#include "consistency/rules/f_exuid_establishment.h"
#include "intake/apac_write/raas_writing.h"
#include "lookup_fixture.h"
#include "store/fields.h"

namespace kav {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kCompetence = "202610";

// A line of `type` with `values` placed by the field tables and a right
// check field, unless `values` gives one.
std::string Compose(RaasLineType type, const Fields& values) {
  const auto fields = raas_fields(type, raas_variant(kCompetence));
  const LineField& last = fields.back();
  std::string line(size_t(last.position - 1 + last.width), ' ');
  line.replace(0, 2, raas_type_code(type));
  const LineField* check = nullptr;
  const auto put = [&](const std::string& name, const std::string& value) {
    for (const LineField& f : fields) {
      if (f.name == "RA_CHKSU" || f.name == "RAPA_CHKSU") check = &f;
      if (f.name == name)
        line.replace(size_t(f.position - 1), size_t(f.width), pad_right(value, size_t(f.width)));
    }
  };
  put(is_record(type) ? "RA_UF" : "RAPA_UF", "35");
  put(is_record(type) ? "RA_CMP" : "RAPA_CMP", "202610");
  for (const auto& [name, value] : values) put(name, value);
  std::vector<char> work(raas_work_layout(type).width());
  read_raas_line(type, raas_variant(kCompetence), line, 0, work.data());
  bool given = false;
  for (const auto& v : values) given = given || v.first == "RA_CHKSU" || v.first == "RAPA_CHKSU";
  if (!given)
    line.replace(size_t(check->position - 1), 4, RaasCheck(type, kCompetence).field(work.data()));
  return line;
}

// A patient: establishment, CNS, CPF, start date, name.
struct Patient {
  std::string cnes, cns, cpf, start, name;
};
const Patient kAna{"1234560", "700000000000005", "", "20261001", "ANA"};
const Patient kBia{"1234560", "700000000000013", "", "20261001", "BIA"};

std::string Record(RaasLineType type, const Patient& p, const std::string& actions,
                   const Fields& more = {}) {
  Fields f = {{"RA_UID", p.cnes},     {"RA_CNSPCT", p.cns}, {"RA_CPFPCT", p.cpf},
              {"RA_DTINIC", p.start}, {"RA_NMPCN", p.name}, {"RA_QTACAO", actions}};
  f.insert(f.end(), more.begin(), more.end());
  return Compose(type, f);
}

std::string Action(RaasLineType type, const Patient& p, const std::string& procedure,
                   const Fields& more = {}) {
  Fields f = {{"RAPA_UID", p.cnes},    {"RAPA_CNSPC", p.cns},  {"RAPA_CPFPC", p.cpf},
              {"RAPA_DTINI", p.start}, {"RAPA_PA", procedure}, {"RAPA_QT_P", "     1"}};
  f.insert(f.end(), more.begin(), more.end());
  return Compose(type, f);
}

constexpr RaasLineType kHome = RaasLineType::kHomeRecord, kHomeLine = RaasLineType::kHomeAction,
                       kPsi = RaasLineType::kPsiRecord, kPsiLine = RaasLineType::kPsiAction;

class RaasVerificationTest : public LookupTest {
 protected:
  RaasVerificationTest() {
    Table("UPS", {{{"UPS_ID", "1234560"}, {"UPS_IN_ATV", "A"}},
                  {{"UPS_ID", "7654320"}, {"UPS_IN_ATV", "D"}}});
    Table("RAS");
  }

  // Stages and verifies a file of `lines` after its header.
  void Verify(const std::vector<std::string>& lines) {
    RaasHeader header;
    header.put(RaasHeader::kCompetence, kCompetence);
    std::string text = header.text() + "\r\n";
    for (const std::string& l : lines) text += l + "\r\n";
    ASSERT_TRUE(replace_file_contents(file("AATESTE.NOV"), text).ok());
    stage_ = std::make_unique<RaasStage>(header, file("S_RASL"));
    ASSERT_TRUE(stage_->Load(file("AATESTE.NOV"), "35", nullptr).ok());
    verification_ = std::make_unique<RaasVerification>(stage_.get(), header);
    findings_.clear();
    bool abandoned = true;
    ASSERT_TRUE(verification_
                    ->Run([this](const RaasFinding& f) { return findings_.push_back(f), true; },
                          [](int, uint64_t, uint64_t) { return true; }, &abandoned)
                    .ok());
    EXPECT_FALSE(abandoned);
  }

  // "name: text" of each finding.
  std::vector<std::string> Findings() const {
    std::vector<std::string> out;
    for (const RaasFinding& f : findings_) out.push_back(rtrim(f.name) + ": " + f.text);
    return out;
  }

  // The names of the records of a type that are written, and the
  // procedures of their lines.
  std::vector<std::string> Kept(RaasLineType type) {
    std::vector<std::string> out;
    const RaasLineType lines = type == kHome ? kHomeLine : kPsiLine;
    for (const RaasLineType t : {type, lines}) {
      EXPECT_TRUE(stage_->Rewind(t).ok());
      RaasStaged s;
      bool more = false;
      while (stage_->Next(t, &s, &more).ok() && more) {
        if (verification_->dropped(type, s.key)) continue;
        const RaasWork w(s.work, raas_work_layout(t));
        out.push_back(is_record(t) ? rtrim(w["RA_NMPCN"]) : rtrim(w["RAPA_PA"]));
      }
    }
    return out;
  }

  std::unique_ptr<RaasStage> stage_;
  std::unique_ptr<RaasVerification> verification_;
  std::vector<RaasFinding> findings_;
};

TEST_F(RaasVerificationTest, ACleanFileKeepsEverything) {
  Verify({Record(kHome, kAna, "00002"), Action(kHomeLine, kAna, "0301050010"),
          Action(kHomeLine, kAna, "0301050020"), Record(kPsi, kBia, "00000"),
          Action(kPsiLine, kBia, "0301080011")});
  EXPECT_TRUE(Findings().empty());
  EXPECT_EQ(Kept(kHome), (std::vector<std::string>{"ANA", "0301050010", "0301050020"}));
  EXPECT_EQ(Kept(kPsi), (std::vector<std::string>{"BIA", "0301080011"}));
  EXPECT_EQ(verification_->read(), 5u);
  EXPECT_EQ(stage_->foreign_unit(), "");
}

struct Drop {
  const char* name;
  std::vector<std::string> (*lines)();
  std::vector<std::string> findings;
};

std::string with(std::string line, size_t at, char c) {
  line[at] = c;
  return line;
}

const Drop kDrops[] = {
    {"check byte",
     [] {
       return std::vector<std::string>{with(Record(kHome, kAna, "00001"), 373, '\x01'),
                                       Action(kHomeLine, kAna, "0301050010")};
     },
     {"ANA: ERRO DE ESTRUTURA INTERNA DO ARQUIVO! GERE NOVAMENTE."}},
    {"trailing blank changed",
     [] {
       return std::vector<std::string>{with(Record(kHome, kAna, "00001"), 87, '.'),
                                       Action(kHomeLine, kAna, "0301050010")};
     },
     {"ANA: ERRO DE ESTRUTURA INTERNA DO ARQUIVO! GERE NOVAMENTE."}},
    {"count",
     [] {
       return std::vector<std::string>{Record(kHome, kAna, "00002"),
                                       Action(kHomeLine, kAna, "0301050010")};
     },
     {"ANA: ACOES NAO ENCONTRADAS OU EM DUPLICIDADE!"}},
    {"line counted twice",
     [] {
       const std::string line = Action(kHomeLine, kAna, "0301050010");
       return std::vector<std::string>{Record(kHome, kAna, "00001"), line, line};
     },
     {"ANA: ACOES NAO ENCONTRADAS OU EM DUPLICIDADE!"}},
    {"repeated key",
     [] {
       const std::string record = Record(kHome, kAna, "00001");
       return std::vector<std::string>{record, Action(kHomeLine, kAna, "0301050010"), record};
     },
     {"ANA: DOCUMENTO REPETIDO NA REMESSA-TODAS SERAO ELIMINADAS"}},
    {"bad line",
     [] {
       return std::vector<std::string>{Record(kHome, kAna, "00002"),
                                       Action(kHomeLine, kAna, "0301050010"),
                                       with(Action(kHomeLine, kAna, "0301050020"), 150,
                                            'X')};  // the filler is not summed
     },
     {}},
    {"bad line check",
     [] {
       return std::vector<std::string>{Record(kHome, kAna, "00002"),
                                       Action(kHomeLine, kAna, "0301050010"),
                                       with(Action(kHomeLine, kAna, "0301050020"), 45, '9')};
     },
     {"ANA: ERRO DE ESTRUTURA INTERNA DO ARQUIVO! GERE NOVAMENTE."}},
    {"line without record",
     [] {
       const Patient other{"1234560", "700000000000021", "", "20261001", ""};
       return std::vector<std::string>{Action(kHomeLine, other, "0301050099")};
     },
     {": ACAO SEM REGISTRO NA REMESSA-SERA ELIMINADA"}},
};

// Each fault drops Ana's record with its lines and leaves Bia's whole.
TEST_F(RaasVerificationTest, TableOfDrops) {
  for (const Drop& d : kDrops) {
    SCOPED_TRACE(d.name);
    std::vector<std::string> lines = d.lines();
    lines.push_back(Record(kHome, kBia, "00001"));
    lines.push_back(Action(kHomeLine, kBia, "0301050030"));
    Verify(lines);
    EXPECT_EQ(Findings(), d.findings);
    const std::vector<std::string> kept = Kept(kHome);
    const bool ana_kept = std::find(kept.begin(), kept.end(), "ANA") != kept.end();
    EXPECT_EQ(ana_kept, d.findings.empty() && lines.size() > 3);
    EXPECT_NE(std::find(kept.begin(), kept.end(), "BIA"), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), "0301050030"), kept.end());
    EXPECT_EQ(verification_->irregular(), d.findings.size());
  }
}

// A bad line whose record is not in the file is listed with its own
// establishment, patient and start date.
TEST_F(RaasVerificationTest, BadLineWithoutItsRecord) {
  const Patient other{"7654320", "700000000000021", "", "20261002", ""};
  Verify({with(Action(kPsiLine, other, "0301080011"), 50, 'Z')});
  ASSERT_EQ(findings_.size(), 1u);
  const RaasFinding& f = findings_[0];
  EXPECT_EQ(f.text, "ERRO DE ESTRUTURA INTERNA DO ARQUIVO! GERE NOVAMENTE.");
  EXPECT_EQ(f.instrument, "PSI");
  EXPECT_EQ(f.cnes, "7654320");
  EXPECT_EQ(f.cns, "700000000000021");
  EXPECT_EQ(f.start, "20261002");
  EXPECT_TRUE(f.drops);
}

// A record of a blank, unknown or deactivated establishment is listed and
// kept; its other faults are still found.
TEST_F(RaasVerificationTest, EstablishmentsAreListedOnly) {
  const Patient closed{"7654320", "700000000000021", "", "20261001", "CLARA"};
  const Patient unknown{"1111110", "700000000000039", "", "20261001", "DORA"};
  Verify({Record(kHome, closed, "00000"), Record(kHome, unknown, "00003")});
  EXPECT_EQ(Findings(), (std::vector<std::string>{"DORA: ESTABELECIMENTO INEXISTENTE",
                                                  "DORA: ACOES NAO ENCONTRADAS OU EM DUPLICIDADE!",
                                                  "CLARA: ESTABELECIMENTO DESATIVADO"}));
  EXPECT_FALSE(findings_[0].drops);
  EXPECT_TRUE(findings_[1].drops);
  EXPECT_EQ(Kept(kHome), (std::vector<std::string>{"CLARA"}));
}

// A line count that is not a number reads 0 and is not compared.
TEST_F(RaasVerificationTest, NonNumericCountIsNotCompared) {
  Verify({Record(kHome, kAna, "1X"), Action(kHomeLine, kAna, "0301050010")});
  EXPECT_TRUE(Findings().empty());
}

// Two patients known only by their CPF, of one establishment and start
// date, keep their own records and lines; a stored record of one of them
// refuses that one alone.
TEST_F(RaasVerificationTest, CpfOnlyPatientsStayApart) {
  const Patient carla{"1234560", "", "11144477735", "20261001", "CARLA"};
  const Patient dina{"1234560", "", "52998224725", "20261001", "DINA"};
  const std::vector<std::string> file = {Record(kPsi, carla, "00002"),
                                         Action(kPsiLine, carla, "0301080011"),
                                         Action(kPsiLine, carla, "0301080012"),
                                         Record(kPsi, dina, "00001"),
                                         Action(kPsiLine, dina, "0301080013")};
  Verify(file);
  EXPECT_TRUE(Findings().empty());
  std::vector<std::string> kept = Kept(kPsi);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept,
            (std::vector<std::string>{"0301080011", "0301080012", "0301080013", "CARLA", "DINA"}));

  Table("RAS", {{{"RA_INSRG", "PSI"},
                 {"RA_CMP", "202610"},
                 {"RA_UID", "1234560"},
                 {"RA_CNSPCT", ""},
                 {"RA_DTINIC", "20261001"},
                 {"RA_CPFPCT", "52998224725"},
                 {"RA_MVM", "202609"}}});
  Verify(file);
  EXPECT_EQ(Findings(), (std::vector<std::string>{"DINA: DOCUMENTO JA PROCESSADO"}));
  kept = Kept(kPsi);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"0301080011", "0301080012", "CARLA"}));
}

// A record already stored under its instrument and key is refused; the
// same key under the other instrument is not.
TEST_F(RaasVerificationTest, AlreadyProcessed) {
  Table("RAS", {{{"RA_INSRG", "AD "},
                 {"RA_CMP", "202610"},
                 {"RA_UID", "1234560"},
                 {"RA_CNSPCT", kAna.cns},
                 {"RA_DTINIC", kAna.start},
                 {"RA_MVM", "202609"}}});
  Verify({Record(kHome, kAna, "00000"), Record(kPsi, kAna, "00000")});
  EXPECT_EQ(Findings(), (std::vector<std::string>{"ANA: DOCUMENTO JA PROCESSADO"}));
  EXPECT_TRUE(Kept(kHome).empty());
  EXPECT_EQ(Kept(kPsi), (std::vector<std::string>{"ANA"}));
}

TEST_F(RaasVerificationTest, ForeignUnitAndAbandon) {
  Verify({Record(kHome, kAna, "00000"), Compose(kHomeLine, {{"RAPA_UF", "33"}})});
  EXPECT_EQ(stage_->foreign_unit(), "33");

  bool abandoned = false;
  ASSERT_TRUE(verification_
                  ->Run([](const RaasFinding&) { return true; },
                        [](int, uint64_t, uint64_t) { return false; }, &abandoned)
                  .ok());
  EXPECT_TRUE(abandoned);
}

TEST_F(RaasVerificationTest, EstablishmentCodes) {
  Table("UPS", {{{"UPS_ID", "2222220"}, {"UPS_IN_ATV", "I"}}});
  const std::pair<const char*, const char*> cases[] = {{"       ", "6"}, {"", "6"},
                                                       {"9999990", "5"}, {"7654320", "4"},
                                                       {"1234560", "0"}, {"2222220", "0"}};
  for (const auto& [cnes, code] : cases) EXPECT_EQ(F_EXUID(cnes), code) << cnes;
}

// What is kept lands: each record in RAS marked not yet consistent, a
// record without lines marked so, its lines in RAPA with every flag "0"
// and the record's no-CPF mark; a dropped key writes nothing.
TEST_F(RaasVerificationTest, KeptRecordsLandWithTheirLines) {
  Table("RAPA");
  const Patient carla{"1234560", "700000000000021", "", "20261001", "CARLA"};
  // The no-CPF mark is a field of the psychosocial records (from 202610).
  Verify({Record(kHome, kAna, "00000"), Record(kPsi, kBia, "00002", {{"RA_SEMCPF", "S"}}),
          Action(kPsiLine, kBia, "0301080011"), Action(kPsiLine, kBia, "0301080012"),
          Record(kHome, carla, "00001"), Action(kHomeLine, carla, "0301050010"),
          Action(kHomeLine, carla, "0301050010")});
  ImportedRows out;
  ASSERT_TRUE(store_->USAR("RAS"));
  ASSERT_TRUE(store_->USAR("RAPA"));
  const Status st = write_raas_rows(
      stage_.get(),
      [this](RaasLineType type, std::string_view key) { return verification_->dropped(type, key); },
      RaasHeader{}, "202610", store_->table("RAS"), store_->table("RAPA"), nullptr, &out);
  ASSERT_TRUE(st.ok()) << st.message();
  EXPECT_EQ(out.headers, 2u);  // Carla's key counts 1 line and holds 2: dropped
  EXPECT_EQ(out.rows, 2u);
  std::map<std::string, std::string> fler, inerpp;
  xbase::Table* ras = store_->table("RAS");
  for (Status s = ras->GoTop(); s.ok() && !ras->eof(); s = ras->Skip()) {
    fler[rtrim(field_value(*ras, "RA_NMPCN"))] = rtrim(field_value(*ras, "RA_FLER"));
    inerpp[rtrim(field_value(*ras, "RA_NMPCN"))] = rtrim(field_value(*ras, "RA_INERPP"));
  }
  EXPECT_EQ(fler, (std::map<std::string, std::string>{{"ANA", "WW"}, {"BIA", "WW"}}));
  EXPECT_EQ(inerpp["ANA"], "S");
  EXPECT_EQ(inerpp["BIA"], "N");
  xbase::Table* rapa = store_->table("RAPA");
  for (Status s = rapa->GoTop(); s.ok() && !rapa->eof(); s = rapa->Skip()) {
    EXPECT_EQ(field_value(*rapa, "RAPA_SEMCP"), "S");
    EXPECT_EQ(field_value(*rapa, "RAPA_FLPA") + field_value(*rapa, "RAPA_FLEMA"), "00");
  }
}

}  // namespace
}  // namespace kav
