// kavfix state: a state installation at scale, checked with the program's
// own checks: kav32 starts on it without rebuilding an index and its kit
// check passes, the registry and budget rows carry valid checksums, and the
// kit holds every value the procedure rules tell apart.
#include "state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "base/fault_file_system.h"
#include "base/file_system.h"
#include "base/replacing_file.h"
#include "command.h"
#include "installation_fixture.h"
#include "intake/validators/check_digits.h"
#include "kav32_run.h"
#include "state_writer.h"
#include "store/catalog.h"
#include "store/record_checksum.h"
#include "temp_dir.h"
#include "xbase/table.h"

namespace kav::kavfix::testing {
namespace {

namespace fs = std::filesystem;

StateOptions small() {
  StateOptions o;
  o.establishments = 20;
  o.procedures = 30;
  return o;
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// The trimmed values of `fields` of every record of `file`, joined by "|".
std::vector<std::string> values(const std::string& folder, const std::string& file,
                                const std::vector<std::string>& fields) {
  std::vector<std::string> out;
  std::unique_ptr<xbase::Table> t;
  const Status st = xbase::Table::Open(folder + "/" + file, &t);
  EXPECT_TRUE(st.ok()) << file << ": " << st.message();
  for (uint32_t r = 1; t && r <= t->record_count(); ++r) {
    EXPECT_TRUE(t->GoTo(r).ok());
    std::string row;
    for (size_t i = 0; i < fields.size(); ++i)
      row += (i ? "|" : "") + trimmed(t->raw(t->field_index(fields[i])));
    out.push_back(row);
  }
  return out;
}

std::set<std::string> distinct(const std::vector<std::string>& rows) {
  return {rows.begin(), rows.end()};
}

// One small installation, made once, for the checks that only read it;
// tests that make their own use the fixture's folder.
class StateTest : public InstallationTest {
 protected:
  static void SetUpTestSuite() {
    suite_ = new TempDir;
    model_ = new StateModel(make_state_model(small()));
    reported_ = new std::map<std::string, uint64_t>;
    const Status st =
        make_state(folder(), *model_, false,
                   [](const std::string& file, uint64_t rows) { (*reported_)[file] = rows; });
    ASSERT_TRUE(st.ok()) << st.message();
  }
  static void TearDownTestSuite() {
    delete reported_;
    delete model_;
    delete suite_;
  }
  static std::string folder() { return *suite_ / "estado"; }

  static TempDir* suite_;
  static StateModel* model_;
  static std::map<std::string, uint64_t>* reported_;
};

TempDir* StateTest::suite_ = nullptr;
StateModel* StateTest::model_ = nullptr;
std::map<std::string, uint64_t>* StateTest::reported_ = nullptr;

TEST_F(StateTest, StateSecretariatWithEveryTableReportedAsWritten) {
  std::map<std::string, std::string> ss = LastRecord(folder(), "S_SS");
  EXPECT_EQ(ss["SS_IN"], "E");
  EXPECT_EQ(ss["SS_GESTAO"], "350000");
  EXPECT_EQ(LastRecord(folder(), "S_CTR")["CTR_MVM"], "202611");
  for (const char* file :
       {"S_PA.DBF", "S_PAPA.DBF", "S_CDN.DBF", "S_UPS.DBF", "S_SRV.DBF", "S_EMU.DBF", "S_UPSHA.DBF",
        "S_UPSPRF.DBF", "S_EQUIPE.DBF", "S_MNT.DBF", "S_PRFIRR.DBF", "S_FORNEC.DBF", "S_IPU.DBF"}) {
    ASSERT_TRUE(reported_->count(file)) << file;
    EXPECT_GT(reported_->at(file), 0u) << file;
    const std::string base = std::string(file).substr(0, std::string(file).size() - 4);
    EXPECT_EQ(RecordCount(folder(), base), reported_->at(file)) << file;
  }
  EXPECT_EQ(reported_->at("S_UPS.DBF"), 20u);
  EXPECT_EQ(reported_->at("S_IPU.DBF"), 2 * budget_rows_per_competence(*model_));
  // The budget of both competences, of the three types a budget has.
  EXPECT_EQ(distinct(values(folder(), "S_IPU.DBF", {"IPU_CMP"})),
            (std::set<std::string>{"202610", "202611"}));
  EXPECT_EQ(distinct(values(folder(), "S_IPU.DBF", {"IPU_TPFIN"})),
            (std::set<std::string>{"1", "2", "3"}));
}

TEST_F(StateTest, RegistryAndBudgetRowsCarryValidChecksums) {
  expect_valid_checksums(folder());
}

TEST_F(StateTest, KitHoldsEveryValueTheRulesTellApart) {
  const struct {
    const char* file;
    std::vector<std::string> fields;
    std::set<std::string> wanted;  // each present among the values
  } cases[] = {
      {"S_PA.DBF",
       {"PA_DOC"},
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E"}},
      {"S_PA.DBF", {"PA_CTF"}, {"01", "02", "04", "05", "06", "07", "08", ""}},
      {"S_PA.DBF", {"PA_SEXO"}, {"A", "F", "M"}},
      {"S_PA.DBF", {"PA_LAUDO"}, {"01", "03", "04", "06"}},
      {"S_PA.DBF", {"PA_IDADEMX"}, {"999"}},
      {"S_PA.DBF", {"PA_CCMANAL"}, {"C2"}},
      {"S_PA.DBF", {"PA_EXIGCBO"}, {"S", "N"}},
      {"S_PA.DBF", {"PA_EXIGCAS"}, {"S", "N"}},
      {"S_PA.DBF", {"PA_CNRAC"}, {"S", "N"}},
      {"S_PA.DBF", {"PA_ELETIVA"}, {"S", "N"}},
      {"S_PAPA.DBF", {"PAPA_TRAT"}, {"01", "95", "97", "98", "99"}},
      {"S_PAPA.DBF", {"PAPA_TRAT", "PAPA_QTMAX"}, {"01|C2"}},
      {"S_PAREGR.DBF",
       {"REG_REGRA"},
       {"0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008", "0009", "0010", "0011",
        "0012", "0013", "0014", "0015"}},
      {"S_PAHA.DBF", {"PAHA_GRP"}, {"0001", "0002", ""}},
      {"S_CID.DBF", {"RESTRSEXO"}, {"0", "1", "3"}},
      {"S_CID.DBF", {"CMP_FIM"}, {"999999", "202012"}},
  };
  for (const auto& c : cases) {
    const std::set<std::string> found = distinct(values(folder(), c.file, c.fields));
    for (const std::string& w : c.wanted)
      EXPECT_TRUE(found.count(w)) << c.file << " " << c.fields.back() << " " << w;
  }
  // A numeric maximum of a secondary as well as "C2"; every attribute.
  const std::vector<std::string> pairs =
      values(folder(), "S_PAPA.DBF", {"PAPA_TRAT", "PAPA_QTMAX"});
  EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(), [](const std::string& p) {
    return p.size() > 3 && p.compare(0, 3, "01|") == 0 &&
           std::isdigit(static_cast<unsigned char>(p[3])) && p != "01|0";
  }));
  const std::set<std::string> attributes = distinct(values(folder(), "S_PADET.DBF", {"DET_COD"}));
  for (int a = 51; a <= 70; ++a) EXPECT_TRUE(attributes.count("0" + std::to_string(a))) << a;
  // Every procedure's check digit is right; every occupation a procedure
  // allows is in the code list of occupations.
  for (const std::string& row : values(folder(), "S_PA.DBF", {"PA_ID", "PA_DV"}))
    EXPECT_EQ(row.substr(10), DIG_PA(row.substr(0, 9)).substr(9)) << row;
  const std::set<std::string> codes = distinct(values(folder(), "S_CDN.DBF", {"CDN_TB", "CDN_IT"}));
  for (const std::string& cbo : values(folder(), "S_PACBO.DBF", {"PACBO_CBO"}))
    EXPECT_TRUE(codes.count("50|" + cbo)) << cbo;
}

TEST_F(StateTest, Kav32StartsWithoutRebuildingAndItsKitCheckPasses) {
  // An installation of its own, so that the run leaves the suite's as it was.
  ASSERT_TRUE(make_state(dir(), *model_, false, nullptr).ok());
  std::map<std::string, fs::file_time_type> indexes;
  for (const auto& e : fs::directory_iterator(dir()))
    if (e.path().extension() == ".NTX") indexes[e.path().filename().string()] = e.last_write_time();
  // The notice of the start, Cadastro, its entry 5, the list's entry 25;
  // out of the list, the submenu, and by "Saída".
  Kav32Run kav(dir());
  EXPECT_EQ(
      kav.run(" <ENTER><DOWN><DOWN><DOWN><DOWN><ENTER><END><UP><UP><ENTER> <ESC><ESC><LEFT><ENTER>",
              {"A", "K"}),
      0)
      << kav.err();
  EXPECT_TRUE(kav.shown("SEM ERROS ENCONTRADOS NO BDKAV!")) << kav.last_screen();
  EXPECT_FALSE(kav.shown("CRIANDO INDICE"));
  EXPECT_FALSE(kav.shown("ESTRUTURA DIFERENTE"));
  // The start empties the one work table of each month, whose index goes
  // with it; every other index is the one kavfix wrote.
  indexes.erase("MUTIRAOSAUDEMULHER01.NTX");
  for (const auto& [name, time] : indexes)
    EXPECT_EQ(fs::last_write_time(dir() + "/" + name), time) << name;
}

TEST_F(StateTest, SameOptionsSameFilesAnotherSeedAnotherModel) {
  TempDir& tmp = tmp_;
  for (const char* d : {"a", "b"})
    ASSERT_TRUE(make_state(tmp / d, make_state_model(small()), false, nullptr).ok());
  for (const char* file :
       {"S_PA.DBF", "S_PAPA.DBF", "S_UPSHA.DBF", "S_UPSPRF.DBF", "S_IPU.DBF", "S_IPU01.NTX"}) {
    std::string a, b;
    ASSERT_TRUE(read_file(tmp / "a/" + file, &a).ok()) << file;
    ASSERT_TRUE(read_file(tmp / "b/" + file, &b).ok()) << file;
    EXPECT_TRUE(a == b) << file;
  }
  StateOptions other = small();
  other.seed += 1;
  const StateModel x = make_state_model(small()), y = make_state_model(other);
  bool differs = false;
  for (size_t e = 0; e < x.establishments.size(); ++e)
    differs = differs || x.establishments[e].budget != y.establishments[e].budget;
  EXPECT_TRUE(differs);
}

// The budget of an establishment is what it can do: every budgeted
// procedure lists no service or one it has, no occupation or one of its
// professionals', and each habilitation of its first group is held with
// exactly one valid period.
TEST_F(StateTest, BudgetedProceduresAreOnesTheEstablishmentCanBill) {
  const StateModel& m = *model_;
  size_t budgeted = 0;
  for (const StateEstablishment& u : m.establishments) {
    for (uint32_t i : u.budget) {
      const StateProcedure& p = m.procedures[i];
      ++budgeted;
      bool service = p.services.empty(), occupation = p.occupations.empty();
      for (const ServiceClass& s : p.services)
        for (const ServiceClass& h : u.services)
          service = service || (s.service == h.service && s.cls == h.cls);
      for (const std::string& o : p.occupations)
        for (const StateProfessional& f : u.professionals)
          occupation = occupation || f.occupation == o;
      EXPECT_TRUE(service && occupation) << u.cnes << " " << p.code;
      for (const RequiredHabilitation& r : p.habilitations) {
        if (r.group != p.habilitations.front().group) continue;
        int valid = 0;  // periods that hold the open competence
        for (const HeldHabilitation& h : u.habilitations)
          valid += h.habilitation == r.habilitation && h.first <= m.options.competence &&
                   m.options.competence <= h.last;
        EXPECT_EQ(valid, 1) << u.cnes << " " << p.code << " " << r.habilitation;
      }
    }
  }
  EXPECT_GT(budgeted, 50u);
}

TEST_F(StateTest, BadOptionsAreRefusedBeforeAnythingIsWritten) {
  const TempDir& tmp = tmp_;
  const std::string dir = tmp / "estado";
  const std::vector<std::vector<std::string>> refused = {
      {dir, "--estabelecimentos", "0"},
      {dir, "--estabelecimentos", "100001"},
      {dir, "--estabelecimentos", "9999999"},
      {dir, "--procedimentos", "-5"},
      {dir, "--procedimentos", "20001"},
      {dir, "--procedimentos", "mil"},
      {dir, "--estabelecimentos", "100000", "--procedimentos", "20000"},  // the budget's size
      {dir, "--uf", "XX"},
      {dir, "--competencia", "202613"},
      {dir, "--estabelecimentos"},
      {dir, "--sem-opcao"},
      {"--estabelecimentos", "10"},
  };
  for (const std::vector<std::string>& args : refused) {
    EXPECT_EQ(kStateCommand.run(args), 2) << ::testing::PrintToString(args);
    EXPECT_TRUE(tmp.names().empty()) << ::testing::PrintToString(args);
  }
  EXPECT_EQ(kStateCommand.run(
                {dir, "--estabelecimentos", "3", "--procedimentos", "12", "--uf", "rj"}),
            0);
  EXPECT_EQ(LastRecord(dir, "S_SS")["SS_GESTAO"], "330000");
  EXPECT_EQ(kStateCommand.run({dir, "--estabelecimentos", "3"}), 2);  // already there
  EXPECT_EQ(kStateCommand.run({dir, "--estabelecimentos", "3", "--force"}), 0);
}

// A write, creation or rename failing anywhere in the run leaves nothing
// behind: the installation is built beside its folder and moved at the end.
TEST_F(StateTest, FailureAnywhereLeavesNothing) {
  const TempDir& tmp = tmp_;
  const StateModel& model = *model_;
  FaultFileSystem counting;
  {
    const ScopedFileSystem scoped(&counting);
    ASSERT_TRUE(make_state(tmp / "contagem", model, false, nullptr).ok());
  }
  fs::remove_all(tmp / "contagem");
  for (const FaultFileSystem::Op op :
       {FaultFileSystem::Op::kWrite, FaultFileSystem::Op::kCreate, FaultFileSystem::Op::kRename}) {
    const int total = counting.count(op);
    ASSERT_GT(total, 0);
    for (const int nth : std::set<int>{1, (total + 1) / 2, total}) {
      FaultFileSystem faults;
      faults.FailAt(op, nth);
      Status st;
      {
        const ScopedFileSystem scoped(&faults);
        st = make_state(tmp / "estado", model, false, nullptr);
      }
      EXPECT_FALSE(st.ok()) << int(op) << " " << nth;
      EXPECT_TRUE(faults.fired());
      EXPECT_TRUE(tmp.names().empty()) << int(op) << " " << nth;
    }
  }
}

}  // namespace
}  // namespace kav::kavfix::testing
