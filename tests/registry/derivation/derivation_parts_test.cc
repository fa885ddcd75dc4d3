// Pieces of the registry derivation that need no kit: the accent removal,
// the provider type, the fixed-width forms of kit values, the professionals'
// names held in memory, and the replacement of the registry files all
// together or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/replacing_file.h"
#include "registry/derivation/derivation_fields.h"
#include "registry/derivation/link_professionals.h"
#include "registry/derivation/provider_type.h"
#include "registry/derivation/registry_replacement.h"
#include "registry/derivation/retira_acentos_accent_removal.h"
#include "temp_dir.h"
#include "xbase/table.h"

namespace kav {
namespace {

namespace fs = std::filesystem;

TEST(RetiraAcentos, PlainLettersAndBlanks) {
  // The ampersand becomes a blank like the blanks around it.
  EXPECT_EQ(RETIRA_ACENTOS("AÇÃO & CIA"), "ACAO   CIA");
  EXPECT_EQ(RETIRA_ACENTOS("éÉêÊôÔáÁâÂàÀóÓúÚõÕüÜçªº"), "eEeEoOaAaAaAoOuUoOuUcao");
  // Accented letters outside the usual list keep their letter.
  EXPECT_EQ(RETIRA_ACENTOS("CLÍNICA SÃO JOSÉ DA VITÓRIA"), "CLINICA SAO JOSE DA VITORIA");
  EXPECT_EQ(RETIRA_ACENTOS("íÍìÌîÎïÏèÈëËòÒöÖùÙûÛñÑäÄåÅýÝÿ"), "iIiIiIiIeEeEoOoOuUuUnNaAaAyYy");
  // § and everything outside the letters kept: ! " # $ % ' ~ and control
  // bytes become blanks; the rest stays.
  EXPECT_EQ(RETIRA_ACENTOS("§!\"#$%'~\x7f\x01"), std::string(10, ' '));
  EXPECT_EQ(RETIRA_ACENTOS("R. (1-2)/3,4.5;A_Z{}"), "R. (1-2)/3,4.5;A_Z{}");
}

TEST(ProviderType, BySphereAndRetentionOrByLegalNatureUpTo201303) {
  struct Case {
    const char *sphere, *retention, *nature, *competence, *type;
  } cases[] = {
      {"04", "14", "2062", "202611", "20"}, {"04", "16", "", "202611", "20"},
      {"04", "13", "", "202611", "22"},     {"01", "10", "", "202611", "30"},
      {"02", "10", "", "202611", "40"},     {"03", "10", "", "202611", "50"},
      {"04", "12", "", "202611", "60"},     {"04", "11", "", "202611", "61"},
      {"04", "15", "", "202611", "80"},     {"04", "10", "", "202611", "00"},
      // Up to 201303 a legal nature decides.
      {"04", "14", "1023", "201303", "40"}, {"04", "14", "1180", "201303", "50"},
      {"04", "14", "1244", "201303", "30"}, {"04", "13", "2062", "201303", "20"},
      {"04", "13", "3131", "201303", "80"}, {"04", "13", "3999", "201303", "60"},
      {"04", "13", "5001", "201303", "22"}, {"04", "13", "    ", "201303", "22"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VERIFICA_TIPO_PRESTADOR(c.sphere, c.retention, c.nature, c.competence), c.type)
        << c.sphere << " " << c.retention << " " << c.nature << " " << c.competence;
  }
}

TEST(KitValues, DatesCodesAndPadding) {
  EXPECT_EQ(kit_date("07/03/2024"), "20240307");
  EXPECT_EQ(kit_date("          "), "");
  EXPECT_EQ(end_date(""), "99991231");
  EXPECT_EQ(end_date("20240307"), "20240307");
  EXPECT_EQ(zero_padded(" 12 ", 4), "0012");
  // A health region of three digits; 0 and one that does not fit are blank.
  EXPECT_EQ(code_digits("0012", 3), "012");
  EXPECT_EQ(code_digits("0000", 3), "");
  EXPECT_EQ(code_digits("1000", 3), "");
  EXPECT_EQ(code_digits("    ", 3), "");
}

// The names held answer as a seek on the order by identifier does, the
// first record of an identifier winning; a table larger than the limit is
// not held, and the links then seek it.
TEST(ProfessionalNames, AnswerAsTheSeekOnTheOrderByIdentifier) {
  TempDir dir;
  const std::string people = dir / "LFCES018.DBF";
  ASSERT_TRUE(xbase::Table::Create(people, {{"PROF_ID", 'C', 16, 0}, {"NOME_PROF", 'C', 60, 0}}).ok());
  std::unique_ptr<xbase::Table> t;
  ASSERT_TRUE(xbase::Table::Open(people, &t).ok());
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"B000000000000002", "BIA"}, {"A000000000000001", "ANA"},
      {"B000000000000002", "OUTRA BIA"}, {"C000000000000003", std::string(60, 'C')}};
  for (const auto& [id, name] : rows) {
    ASSERT_TRUE(t->Append().ok());
    ASSERT_TRUE(t->put_raw(0, id).ok());
    ASSERT_TRUE(t->put_raw(1, name).ok());
  }
  ASSERT_TRUE(t->CreateIndex(dir / "LFCES018.NTX", "PROF_ID", false).ok());
  ASSERT_TRUE(t->AttachIndex(dir / "LFCES018.NTX").ok());
  ASSERT_TRUE(t->SetOrder(1).ok());

  ProfessionalNames names;
  bool held = false;
  ASSERT_TRUE(names.Load(*t, 0, 1, 40, 4, &held).ok());
  ASSERT_TRUE(held);
  EXPECT_EQ(t->order(), 1);  // the table's order is given back
  for (const char* id :
       {"A000000000000001", "B000000000000002", "C000000000000003", "D000000000000004"}) {
    std::string_view name;
    const bool found = names.Find(id, &name);
    ASSERT_TRUE(t->Seek(id).ok());
    EXPECT_EQ(found, t->found()) << id;
    if (found && t->found()) {
      EXPECT_EQ(name, t->raw(1).substr(0, 40)) << id;
    }
  }
  std::string_view name;
  ASSERT_TRUE(names.Find("B000000000000002", &name));
  EXPECT_EQ(name, "BIA" + std::string(37, ' '));

  ASSERT_TRUE(names.Load(*t, 0, 1, 40, 3, &held).ok());
  EXPECT_FALSE(held);
  EXPECT_FALSE(names.Find("A000000000000001", &name));
}

class ReplacementTest : public ::testing::Test {
 protected:
  void write(const std::string& path, const std::string& text) {
    ASSERT_TRUE(replace_file_contents(path, text).ok()) << path;
  }
  std::string read(const std::string& path) {
    std::string text;
    EXPECT_TRUE(read_file(path, &text).ok()) << path;
    return text;
  }
  std::string folder() const { return dir_ / kNewRegistryFolder; }
  TempDir dir_;
};

TEST_F(ReplacementTest, CommittedFilesReplaceTheOldOnesKeepingTheirSpelling) {
  write(dir_ / "s_ups.dbf", "old establishments");
  write(dir_ / "S_SRV.DBF", "old services");
  {
    RegistryReplacement r(dir_.path());
    ASSERT_TRUE(r.Begin().ok());
    write(folder() + "/S_UPS.DBF", "new establishments");
    write(folder() + "/S_UPS01.NTX", "new index");
    ASSERT_TRUE(r.Commit().ok());
  }
  EXPECT_EQ(read(dir_ / "s_ups.dbf"), "new establishments");
  EXPECT_FALSE(fs::exists(dir_ / "S_UPS.DBF"));
  EXPECT_EQ(read(dir_ / "S_UPS01.NTX"), "new index");
  EXPECT_EQ(read(dir_ / "S_SRV.DBF"), "old services");
  EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(ReplacementTest, UncommittedFilesAreDiscarded) {
  write(dir_ / "S_UPS.DBF", "old");
  {
    RegistryReplacement r(dir_.path());
    ASSERT_TRUE(r.Begin().ok());
    write(folder() + "/S_UPS.DBF", "half written");
  }  // a failed run
  EXPECT_EQ(read(dir_ / "S_UPS.DBF"), "old");
  EXPECT_FALSE(fs::exists(folder()));

  // A run killed before the mark leaves the folder; the next start removes it.
  fs::create_directory(folder());
  write(folder() + "/S_UPS.DBF", "half written");
  LeftReplacement left;
  ASSERT_TRUE(finish_registry_replacement(dir_.path(), &left).ok());
  EXPECT_EQ(left, LeftReplacement::kDiscarded);
  EXPECT_EQ(read(dir_ / "S_UPS.DBF"), "old");
  EXPECT_FALSE(fs::exists(folder()));
  ASSERT_TRUE(finish_registry_replacement(dir_.path(), &left).ok());
  EXPECT_EQ(left, LeftReplacement::kNone);
}

TEST_F(ReplacementTest, AMarkedReplacementCutShortIsCompletedAtTheNextStart) {
  write(dir_ / "S_UPS.DBF", "old establishments");
  write(dir_ / "S_EMU.DBF", "old staff");
  // Killed after the mark, with one file already moved.
  fs::create_directory(folder());
  write(dir_ / "S_UPS.DBF", "new establishments");
  write(folder() + "/S_EMU.DBF", "new staff");
  write(folder() + "/" + kNewRegistryComplete, "");
  LeftReplacement left;
  ASSERT_TRUE(finish_registry_replacement(dir_.path(), &left).ok());
  EXPECT_EQ(left, LeftReplacement::kCompleted);
  EXPECT_EQ(read(dir_ / "S_UPS.DBF"), "new establishments");
  EXPECT_EQ(read(dir_ / "S_EMU.DBF"), "new staff");
  EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(ReplacementTest, AMarkedReplacementIsNeverMovedUnderARunningImport) {
  // A move that failed after the mark: one file moved, one left.
  write(dir_ / "S_UPS.DBF", "new establishments");
  write(dir_ / "S_EMU.DBF", "old staff");
  fs::create_directory(folder());
  write(folder() + "/S_EMU.DBF", "new staff");
  write(folder() + "/" + kNewRegistryComplete, "");
  {
    RegistryReplacement r(dir_.path());
    const Status st = r.Begin();
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.message().find("PROXIMA ENTRADA"), std::string::npos) << st.message();
  }
  EXPECT_EQ(read(dir_ / "S_EMU.DBF"), "old staff");
  EXPECT_EQ(read(folder() + "/S_EMU.DBF"), "new staff");
  EXPECT_TRUE(fs::exists(folder() + "/" + kNewRegistryComplete));
}

}  // namespace
}  // namespace kav
