// kavfix bpa: synthetic BPA files for a small state installation, read back
// with the import's own header recognition, layout tables and control
// sums: each layout and origin agrees, the counts are right, the off-by-one
// options are caught, each line fault takes its share, bad options are
// refused and a run cut short leaves the old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/replacing_file.h"
#include "bpa_file_writer.h"
#include "command.h"
#include "every_fault.h"
#include "intake/bpa_file/bpa_header.h"
#include "intake/bpa_file/bpa_layouts.h"
#include "intake/bpa_file/control_sums.h"
#include "production_fixture.h"
#include "state.h"
#include "state_writer.h"
#include "temp_dir.h"

namespace kav::kavfix::testing {
namespace {

namespace fs = std::filesystem;

// A file read back: its header and its lines without their line ends.
struct ReadBack {
  bool recognised = false;
  bool crlf = true;  // every line ended with CR LF
  BpaHeader header;
  std::vector<std::string> lines;
};

ReadBack read_back(const std::string& path) {
  ReadBack r;
  std::string text;
  EXPECT_TRUE(read_file(path, &text).ok()) << path;
  r.recognised = recognise_bpa_header(std::string_view(text).substr(0, kBpaHeaderBytes), &r.header);
  size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    const size_t lf = text.find('\n', start);
    const size_t end = lf == std::string::npos ? text.size() : lf;
    if (end == start || text[end - 1] != '\r') r.crlf = false;
    if (!first) r.lines.push_back(text.substr(start, end - start - 1));
    first = false;
    start = end + 1;
  }
  return r;
}

// The field `name` of a line of `fields`.
std::string_view field(std::string_view line, std::span<const LineField> fields,
                       std::string_view name) {
  for (const LineField& f : fields)
    if (f.name == name) return line.substr(size_t(f.position - 1), size_t(f.width));
  ADD_FAILURE() << "no field " << name;
  return "";
}

// The table of the fields of `line` in the file's layout.
std::span<const LineField> fields_of(const ReadBack& r, std::string_view line) {
  if (r.header.layout == BpaLayout::kFormer) return former_fields();
  return line.substr(0, 2) == "02" ? bpa_c_fields() : bpa_i_fields();
}

// Whether the line is a BPA-I line.
bool individual(const ReadBack& r, std::string_view line) {
  if (r.header.layout == BpaLayout::kFormer)
    return field(line, former_fields(), "PRDL_TIPO") == "I";
  return line.substr(0, 2) == "03";
}

// The sums the import computes over the lines.
BpaControlSums sums_of(const ReadBack& r) {
  BpaControlSums sums(r.header);
  for (const std::string& l : r.lines) {
    const auto fields = fields_of(r, l);
    sums.Add(field(l, fields, "PRDL_QT_P"), field(l, fields, "PRDL_PA"));
  }
  return sums;
}

// A small state installation, made once; each test runs on a copy.
struct BpaFileTestState {
  static StateOptions options() {
    StateOptions o;
    o.establishments = 12;
    o.procedures = 30;
    o.professionals = 20;
    return o;
  }
};

class BpaFileTest : public StateFolderTest<BpaFileTestState> {};

TEST_F(BpaFileTest, EveryLayoutAndOriginIsRecognisedAndItsSumsAgree) {
  const std::string dir = Copy();
  struct Case {
    BpaLayout layout;
    const char* origin;
    const char* label;
    char letter;
  };
  const BpaLayout cur = BpaLayout::kCurrent, old = BpaLayout::kFormer;
  const Case cases[] = {
      {cur, "BPA", "BPA", 'B'},           {cur, "TULVENA", "TULVENA", 'S'},
      {cur, "PRENATAL", "PRENATAL", 'N'}, {cur, "PRENATALWEB", "PRENATAL", 'W'},
      {cur, "BROSSEL", "BROSSEL", 'M'},   {cur, "KETHRA", "KETHRA", 'C'},
      {cur, "LORIAN", "LORIAN", 'A'},     {old, "BPA", "BPA", 'B'},
      {old, "TULVENA", "TULVENA", 'S'},   {old, "PRENATALWEB", "PRENATAL", 'W'},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.origin) + (c.layout == old ? " antigo" : " atual");
    BpaFileOptions o;
    o.layout = c.layout;
    o.origin = c.origin;
    o.bpac = 70;
    o.bpai = 90;
    BpaFileReport report;
    ASSERT_TRUE(write_bpa_file(dir, o, nullptr, &report).ok()) << what;
    EXPECT_EQ(report.path, dir + "/IMPORTA/PAKAVFIX.NOV");
    const ReadBack r = read_back(report.path);
    ASSERT_TRUE(r.recognised) << what;
    EXPECT_TRUE(r.crlf) << what;
    EXPECT_EQ(r.header.layout, c.layout) << what;
    EXPECT_EQ(r.header.label, c.label) << what;
    EXPECT_EQ(r.header.system(), c.letter) << what;
    EXPECT_EQ(r.header.competence(), "202611") << what;
    EXPECT_EQ(r.header.records(), "000160") << what;
    EXPECT_EQ(r.header.destination_kind(), 'E') << what;
    ASSERT_EQ(r.lines.size(), 160u) << what;
    int individual_lines = 0;
    for (const std::string& l : r.lines) {
      individual_lines += individual(r, l);
      EXPECT_EQ(l.size(), c.layout == old ? 350u : individual(r, l) ? 351u : 48u) << what;
    }
    EXPECT_EQ(individual_lines, 90) << what;
    const BpaControlSums sums = sums_of(r);
    EXPECT_EQ(std::to_string(sums.general()), r.header.control()) << what;
    EXPECT_EQ(sums.origin_refusal(), "") << what;
  }
}

// The lines are those of kavfix production for the same options: the
// same establishments, keys and procedures, whoever writes them.
TEST_F(BpaFileTest, SameOptionsSameBytes) {
  const std::string dir = Copy();
  BpaFileOptions o;
  o.bpac = 40;
  o.bpai = 40;
  o.output = tmp_ / "UM.TXT";
  ASSERT_TRUE(write_bpa_file(dir, o, nullptr, nullptr).ok());
  o.output = tmp_ / "DOIS.TXT";
  ASSERT_TRUE(write_bpa_file(dir, o, nullptr, nullptr).ok());
  o.output = tmp_ / "TRES.TXT";
  o.seed = 7;
  ASSERT_TRUE(write_bpa_file(dir, o, nullptr, nullptr).ok());
  std::string one, two, three;
  ASSERT_TRUE(read_file(tmp_ / "UM.TXT", &one).ok());
  ASSERT_TRUE(read_file(tmp_ / "DOIS.TXT", &two).ok());
  ASSERT_TRUE(read_file(tmp_ / "TRES.TXT", &three).ok());
  EXPECT_EQ(one, two);
  EXPECT_NE(one, three);
}

TEST_F(BpaFileTest, OffByOneOptionsAreCaughtByTheSums) {
  const std::string dir = Copy();
  struct Case {
    const char* origin;
    bool wrong_control, wrong_origin;
    const char* refusal;
  };
  const Case cases[] = {
      {"BPA", true, false, ""},
      {"TULVENA", false, true, "VALOR DO CAMPO TULVENA DIFERE DO CALCULADO."},
      {"PRENATALWEB", false, true, "VALOR DO CAMPO MOVANTE-WEB DIFERE DO CALCULADO."},
      {"LORIAN", true, true, "VALOR DO CAMPO E-LORIAN, DIFERE DO CALCULADO."},
  };
  for (const Case& c : cases) {
    BpaFileOptions o;
    o.origin = c.origin;
    o.bpac = o.bpai = 30;
    o.wrong_control = c.wrong_control;
    o.wrong_origin = c.wrong_origin;
    BpaFileReport report;
    ASSERT_TRUE(write_bpa_file(dir, o, nullptr, &report).ok()) << c.origin;
    const ReadBack r = read_back(report.path);
    ASSERT_TRUE(r.recognised) << c.origin;
    const BpaControlSums sums = sums_of(r);
    EXPECT_EQ(std::to_string(sums.general()) == r.header.control(), !c.wrong_control) << c.origin;
    EXPECT_GE(std::stoi(std::string(r.header.control())), 1111) << c.origin;
    EXPECT_LE(std::stoi(std::string(r.header.control())), 2221) << c.origin;
    EXPECT_EQ(sums.origin_refusal(), c.refusal) << c.origin;
  }
}

// Each fault, found by what it leaves in a line, in its share of each
// hundred lines of the kinds it applies to; the lines it does not touch
// stay as the clean file has them.
TEST_F(BpaFileTest, EachFaultTakesItsShare) {
  const std::string dir = Copy();
  BpaFileOptions o;
  o.bpac = o.bpai = 200;
  o.output = tmp_ / "LIMPO.TXT";
  ASSERT_TRUE(write_bpa_file(dir, o, nullptr, nullptr).ok());
  ASSERT_TRUE(parse_bpa_file_faults("competencia:1,folha:1,sequencia:1,janela:1,mes13:1,"
                                    "repetida:2,qzf:1,estabelecimento:1,cnsprof:2,cbo:1,nome:1,"
                                    "municipio:1,sexo:1,quantidade:1",
                                    &o.faults)
                  .ok());
  o.output = tmp_ / "FALTAS.TXT";
  ASSERT_TRUE(write_bpa_file(dir, o, nullptr, nullptr).ok());
  const ReadBack clean = read_back(tmp_ / "LIMPO.TXT"), r = read_back(tmp_ / "FALTAS.TXT");
  ASSERT_EQ(r.lines.size(), clean.lines.size());

  std::map<std::string, int> found;
  int untouched = 0;
  for (size_t i = 0; i < r.lines.size(); ++i) {
    const std::string& l = r.lines[i];
    const auto fields = fields_of(r, l);
    const auto f = [&](const char* name) { return field(l, fields, name); };
    const bool bpai = individual(r, l);
    const std::string kind = bpai ? "I " : "C ";
    if (l == clean.lines[i]) ++untouched;
    if (f("PRDL_CMP").ends_with("X")) ++found[kind + "competencia"];
    if (f("PRDL_FLH").ends_with("X")) ++found[kind + "folha"];
    if (f("PRDL_SEQ").ends_with("X")) ++found[kind + "sequencia"];
    if (f("PRDL_CMP") == "202605") ++found[kind + "janela"];
    if (f("PRDL_CMP") == "202613") ++found[kind + "mes13"];
    const auto same = [&](std::string_view other, std::vector<const char*> names) {
      for (const char* n : names)
        if (f(n) != field(other, fields, n)) return false;
      return true;
    };
    const std::vector<const char*> key = {"PRDL_UPS", "PRDL_CMP", "PRDL_FLH", "PRDL_SEQ"};
    if (i > 0 && l != clean.lines[i] && same(r.lines[i - 1], key)) ++found[kind + "repetida"];
    if (f("PRDL_ORG") == "QZF") ++found[kind + "qzf"];
    if (f("PRDL_UPS") == "0000000") ++found[kind + "estabelecimento"];
    if (f("PRDL_CBO") == "999999") ++found[kind + "cbo"];
    if (f("PRDL_QT_P") == "000000") ++found[kind + "quantidade"];
    if (!bpai) continue;
    if (!same(clean.lines[i], {"PRDL_CNSME"}) && same(clean.lines[i], key)) ++found["I cnsprof"];
    if (f("PRDL_NMPAC") == std::string(30, ' ')) ++found["I nome"];
    if (f("PRDL_IBGE") == "000000") ++found["I municipio"];
    if (f("PRDL_SEXO") == "X") ++found["I sexo"];
  }
  const std::map<std::string, int> expected = {
      {"C competencia", 2},
      {"C folha", 2},
      {"C sequencia", 2},
      {"C janela", 2},
      {"C mes13", 2},
      {"C repetida", 4},
      {"C qzf", 2},
      {"C estabelecimento", 2},
      {"C cbo", 2},
      {"C quantidade", 2},
      {"I competencia", 2},
      {"I folha", 2},
      {"I sequencia", 2},
      {"I janela", 2},
      {"I mes13", 2},
      {"I repetida", 4},
      {"I estabelecimento", 2},
      {"I cnsprof", 4},
      {"I cbo", 2},
      {"I nome", 2},
      {"I municipio", 2},
      {"I sexo", 2},
      {"I quantidade", 2},
  };
  EXPECT_EQ(found, expected);
  EXPECT_EQ(untouched, 400 - 22 - 30);
  // The sums still agree: the import refuses the lines, not the file.
  EXPECT_EQ(std::to_string(sums_of(r).general()), r.header.control());
}

TEST_F(BpaFileTest, BadOptionsAreRefusedBeforeAnythingIsWritten) {
  const std::string dir = Copy();
  const std::vector<std::vector<std::string>> refused = {
      {"--origem", "XYZ"},
      {"--origem", "KETHRA", "--layout", "antigo"},
      {"--layout", "novo"},
      {"--origem-errada"},
      {"--origem", "LORIAN", "--faltas", "qzf:1"},
      {"--faltas", "desativado:1"},  // the state has no deactivated establishment
      {"--faltas", "nome:30,sexo:30"},
      {"--faltas", "nada:1"},
      {"--nome", "a/b"},
      {"--bpac", "x"},
      {"--bpai"},
  };
  for (std::vector<std::string> args : refused) {
    const std::string what = ::testing::PrintToString(args);
    args.insert(args.begin(), dir);
    EXPECT_EQ(kBpaCommand.run(args), 2) << what;
    EXPECT_FALSE(fs::exists(dir + "/IMPORTA/PAKAVFIX.NOV")) << what;
  }
  EXPECT_EQ(kBpaCommand.run({tmp_ / "nada"}), 2);
  EXPECT_EQ(kBpaCommand.run({dir, "--bpac", "20", "--bpai", "20", "--nome", "X1"}), 0);
  EXPECT_TRUE(fs::exists(dir + "/IMPORTA/PAX1.NOV"));
}

TEST_F(BpaFileTest, AFailureAnywhereLeavesTheOldFile) {
  const std::string dir = Copy();
  BpaFileOptions o;
  o.bpac = o.bpai = 50;
  ASSERT_TRUE(write_bpa_file(dir, o, nullptr, nullptr).ok());
  const std::string path = dir + "/IMPORTA/PAKAVFIX.NOV";
  std::string new_file;
  ASSERT_TRUE(read_file(path, &new_file).ok());
  const std::string old_file = "old file\r\n";
  ASSERT_TRUE(replace_file_contents(path, old_file).ok());
  under_every_fault([&] { return write_bpa_file(dir, o, nullptr, nullptr); },
                    [&](const std::string& where, bool fired, const Status& st) {
                      std::string now;
                      ASSERT_TRUE(read_file(path, &now).ok()) << where;
                      EXPECT_EQ(now, fired ? old_file : new_file) << where;
                      EXPECT_EQ(st.ok(), !fired) << where;
                      for (const auto& e : fs::directory_iterator(dir + "/IMPORTA"))
                        EXPECT_FALSE(is_temporary_name(e.path().filename().string())) << where;
                      ASSERT_TRUE(replace_file_contents(path, old_file).ok());
                    });
}

}  // namespace
}  // namespace kav::kavfix::testing
