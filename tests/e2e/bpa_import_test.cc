// The BPA import driven through the real kav32 on the demo installation
// (its registry and budget imported once): what becomes of each line, the
// refusals that leave the production as it was, a file imported twice, the
// former layout, the reports, and the writing killed at its steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/latin1.h"
#include "base/text_lines.h"
#include "base/trim.h"
#include "demo_keys.h"
#include "imported_demo.h"
#include "index_check.h"
#include "intake/bpa_file/bpa_header.h"
#include "intake/bpa_file/bpa_layouts.h"
#include "intake/bpa_file/control_sums.h"
#include "kav32_run.h"
#include "store/fields.h"
#include "temp_dir.h"
#include "xbase/table.h"

namespace kav {
namespace {

using namespace demo_keys;

// From the start to the import's file prompt, in the folder IMPORTA.
const std::string kToPrompt = " <RIGHT><RIGHT><ENTER><DOWN><DOWN><ENTER><ENTER>";

// The keys of an import of IMPORTA/PA<name>.NOV through to its end: the
// occurrence report, the confirmation, the totals and, when asked, the
// situation reports (all of them, to files).
std::string import_keys(const std::string& name, bool occurrences, bool situation = false) {
  std::string keys = kToPrompt + name + "<ENTER><ENTER><ENTER>";
  keys += occurrences ? " R<ENTER> S" : " S";
  keys += "R<ENTER>";
  keys += situation ? "SNR<ENTER>" : "N";
  return keys + "  " + kLeave;
}

// A BPA file in the test's hands: its header and lines, fields changed by
// name; written with the control field (and origin number) that agree.
class BpaFile {
 public:
  explicit BpaFile(const std::string& path) {
    std::vector<std::string> all = text_lines(read_all(path));
    EXPECT_TRUE(recognise_bpa_header(all.front() + "\r\n", &header_));
    lines_.assign(all.begin() + 1, all.end());
  }

  size_t size() const { return lines_.size(); }
  std::vector<std::string>& lines() { return lines_; }
  BpaHeader& header() { return header_; }
  const BpaHeader& header() const { return header_; }
  // The indexes of the lines of a type ("02" or "03").
  std::vector<size_t> of(std::string_view type) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i].compare(0, 2, type) == 0) out.push_back(i);
    return out;
  }
  void set(size_t line, std::string_view field, std::string_view value) {
    const LineField f = find(line, field);
    std::string& l = lines_[line];
    if (l.size() < size_t(f.position - 1 + f.width))
      l.resize(size_t(f.position - 1 + f.width), ' ');
    l.replace(size_t(f.position - 1), size_t(f.width), pad_right(value, size_t(f.width)));
  }
  std::string get(size_t line, std::string_view field) const {
    const LineField f = find(line, field);
    return pad_right(std::string_view(lines_[line]).substr(size_t(f.position - 1)), 0)
        .substr(0, size_t(f.width));
  }

  // The file with its sums made right; `control_offset` makes the control
  // field wrong by that much.
  std::string text(int control_offset = 0) {
    BpaControlSums sums(header_);
    for (size_t i = 0; i < lines_.size(); ++i)
      if (kind(i) != 0) sums.Add(get(i, "PRDL_QT_P"), get(i, "PRDL_PA"));
    char control[8];
    std::snprintf(control, sizeof control, "%04d", sums.general() + control_offset);
    header_.put(kHeaderControl, control);
    if (header_.label != "BPA") {
      char origin[8];
      std::snprintf(origin, sizeof origin, "%03d", sums.matching_origin_number());
      header_.put(kHeaderOriginNumber, origin);
    }
    std::string out =
        (header_.layout == BpaLayout::kCurrent ? "01" : "") + header_.content + "\r\n";
    for (const std::string& l : lines_) out += l + "\r\n";
    return out;
  }

 private:
  char kind(size_t line) const {
    if (header_.layout == BpaLayout::kFormer)
      return lines_[line].size() >= 160 ? lines_[line][159] : 0;
    return lines_[line].compare(0, 2, "02") == 0   ? 'C'
           : lines_[line].compare(0, 2, "03") == 0 ? 'I'
                                                   : 0;
  }
  LineField find(size_t line, std::string_view field) const {
    const std::span<const LineField> fields = header_.layout == BpaLayout::kFormer ? former_fields()
                                              : kind(line) == 'C'                  ? bpa_c_fields()
                                                                                   : bpa_i_fields();
    for (const LineField& f : fields)
      if (f.name == field) return f;
    ADD_FAILURE() << "no field " << field;
    return {};
  }

  BpaHeader header_;
  std::vector<std::string> lines_;
};

// The rows of a table, by record, as dbftool dumps them.
std::vector<std::map<std::string, std::string>> rows(const std::string& path) {
  std::vector<std::map<std::string, std::string>> out;
  std::unique_ptr<xbase::Table> t;
  if (!xbase::Table::Open(path, &t).ok()) return out;
  for (Status st = t->GoTop(); st.ok() && !t->eof(); st = t->Skip()) {
    std::map<std::string, std::string> row;
    for (const xbase::Field& f : t->fields()) row[f.def.name] = rtrim(field_value(*t, f.def.name));
    out.push_back(row);
  }
  return out;
}

class BpaImport : public ImportedDemoTest {
 protected:
  BpaFile Demo() const { return BpaFile(path("IMPORTA/PADEMO.NOV")); }
  void Write(const std::string& name, const std::string& bytes) {
    write_all(path("IMPORTA/PA" + name + ".NOV"), bytes);
  }
  // The production tables and their indexes, byte for byte.
  std::string Production() const { return Bytes(kProduction); }
  // Every index of the production tables agrees with its table.
  void ExpectIndexesWhole(const std::string& where) { ExpectIndexesAgree(kProduction, where); }

  static inline const std::vector<TableFiles> kProduction = {
      {"S_PRD.DBF", "S_PRD01.NTX S_PRD02.NTX S_PRD03.NTX S_PRD04.NTX"},
      {"S_BPI.DBF", "BPI01.NTX BPI02.NTX BPI03.NTX BPI04.NTX"}};
};

// One file with a line of each fault: its occurrence text, whether it is
// rejected (left out) or listed (written), and the rows the tables get.
TEST_F(BpaImport, EachLineToItsOccurrenceAndItsRow) {
  BpaFile file = Demo();
  const std::vector<size_t> c = file.of("02"), i = file.of("03");
  ASSERT_GE(c.size(), 6u);
  ASSERT_GE(i.size(), 10u);
  struct Case {
    size_t line;
    std::vector<std::pair<std::string, std::string>> changes;
    std::string text;
    bool rejected;
  };
  const std::vector<Case> cases = {
      {i[1], {{"PRDL_CMP", "202613"}}, "COMPETENCIA INVALIDA", true},
      {i[2], {{"PRDL_CMP", "2026AB"}}, "COMPETENCIA : TEM QUE SER NUMERICO", true},
      {i[3], {{"PRDL_FLH", "0A1"}}, "NUM.FOLHA : TEM QUE SER NUMERICO", true},
      {i[4], {{"PRDL_SEQ", "X1"}}, "SEQUENCIA : TEM QUE SER NUMERICO", true},
      {i[5], {{"PRDL_CNSME", "123456789012345"}}, "CNS do profissional invalido", true},
      {i[6], {{"PRDL_SEXO", "X"}}, "SEXO DO USUARIO INVALIDO", false},
      {i[7], {{"PRDL_IBGE", "999999"}}, "MUNICIPIO DO USUARIO INVALIDO", false},
      {i[8], {{"PRDL_NMPAC", ""}}, "NOME DO USUARIO NAO INFORMADO", false},
      {c[1], {{"PRDL_CMP", "200712"}}, "COMP.MENOR QUE JAN/2008", true},
      {c[2], {{"PRDL_ORG", "QZF"}}, "CAMPO 'Origem das informações' INVALIDO!", true},
      {c[3], {{"PRDL_UPS", "9999999"}}, "ESTABELECIMENTO INVALIDO", false},
  };
  for (const Case& k : cases)
    for (const auto& [field, value] : k.changes) file.set(k.line, field, value);
  // A repeated BPA-I line, and a BPA-C line of quantity 0 (a flag, no
  // occurrence).
  file.lines().push_back(file.lines()[i[0]]);
  size_t zero_line = c[4];
  for (size_t k = 4; k < c.size() && file.get(zero_line, "PRDL_CMP") != "202611"; ++k)
    zero_line = c[k];
  file.set(zero_line, "PRDL_QT_P", "000000");
  const std::string zero_place = file.get(zero_line, "PRDL_UPS") + file.get(zero_line, "PRDL_FLH") +
                                 file.get(zero_line, "PRDL_SEQ");
  Write("LINHAS", file.text());
  kav_.run(import_keys("LINHAS", true), {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA")) << kav_.last_screen();

  const std::string report = latin1_to_utf8(read_all(path("RIMPORTA.NOV")));
  size_t rejected = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    const std::string cnes = file.get(k.line, "PRDL_UPS");
    EXPECT_TRUE(std::regex_search(
        report, std::regex(cnes + " .* " +
                           std::regex_replace(k.text, std::regex(R"([.()'!])"), R"(\$&)"))));
    rejected += k.rejected;
  }
  // The demo's own irregular lines, the repetition.
  EXPECT_NE(report.find("COMPETENCIA INVALIDA"), std::string::npos);
  EXPECT_NE(report.find("SEQUENCIA REPETIDA BPA-I"), std::string::npos);
  rejected += 2;  // the demo's line of 202605 and the repeated line

  const auto prd = rows(path("S_PRD.DBF")), bpi = rows(path("S_BPI.DBF"));
  EXPECT_EQ(prd.size() + bpi.size() + rejected, file.size());
  const std::string totals = read_all(path("R0302.NOV"));
  EXPECT_TRUE(std::regex_search(totals, std::regex("Rejeitados: +" + std::to_string(rejected))));
  EXPECT_TRUE(std::regex_search(totals, std::regex("Total: +" + std::to_string(file.size()))));
  // Listed lines are written as read; the zero quantity is flagged.
  bool listed_sex = false, zero = false;
  for (const auto& r : bpi) listed_sex = listed_sex || r.at("BPI_SEXO") == "X";
  for (const auto& r : prd) {
    if (r.at("PRD_UID") + r.at("PRD_FLH") + r.at("PRD_SEQ") != zero_place) continue;
    zero = true;
    EXPECT_EQ(r.at("PRD_FLQT"), "1");
    EXPECT_EQ(r.at("PRD_MVM"), "202611");
    EXPECT_EQ(r.at("PRD_RMS"), std::string(file.header().control()));
    EXPECT_EQ(r.at("PRD_FLER"), "0");
  }
  EXPECT_TRUE(listed_sex);
  EXPECT_TRUE(zero);
  ExpectIndexesWhole("linhas");
}

// Every refusal ends the import with its message and leaves the production
// tables and their indexes as they were.
TEST_F(BpaImport, RefusalsLeaveTheProductionAsItWas) {
  BpaFile demo = Demo();
  const std::string good = demo.text();
  BpaFile other = Demo();
  other.header().put(kHeaderCompetence, "202610");
  BpaFile header_only = Demo();
  header_only.lines().clear();
  BpaFile clean = Demo();
  std::vector<std::string> kept;
  for (size_t l = 0; l < clean.size(); ++l)
    if (clean.get(l, "PRDL_CMP") == "202611" &&
        (clean.lines()[l].compare(0, 2, "02") == 0 || !is_blank(clean.get(l, "PRDL_NMPAC"))))
      kept.push_back(clean.lines()[l]);
  clean.lines() = kept;
  const std::string control = kToPrompt + "CASO<ENTER><ENTER><ENTER>";
  struct Case {
    std::string name;
    std::string bytes;
    std::string keys;  // after the file prompt
    std::string shown;
    bool closed = false;  // CTR_PRD "F"
  };
  const std::vector<Case> cases = {
      {"fechado", good, kToPrompt, "O VALOR BRUTO JA FOI PROCESSADO.", true},
      {"sem cabecalho", "02" + good.substr(2), control, "INEXISTE O HEADER PADRAO DO BPA"},
      {"curto", good.substr(0, 100), control, "lidos 100 cabec 01#BPA#2"},
      {"controle", good, kToPrompt + "CASO<ENTER><ENTER>1<ENTER> <ESC>", "CONTROLE NAO CONFERE."},
      {"outro mes", other.text(), control + " ", "DATA DE MOVIMENTO DIFERE DA ATUAL"},
      {"sem linhas", header_only.text(), control, "ARQUIVO NÃO POSSUI PRODUÇÃO BPA!"},
      {"somas", demo.text(1), control + " ", "VALOR DO CAMPO DE CONTROLE DIFERE DO CALCULADO."},
      {"abandono", good, control + "<ESC>S", "IMPORTACAO CANCELADA PELO OPERADOR"},
      {"saida recusada", good, control + " <ESC>", "IMPORTACAO CANCELADA PELO OPERADOR"},
      {"nao importar", clean.text(), control + " N", "DESEJA EFETUAR A IMPORTACAO"},
  };
  const std::string before = Production();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Write("CASO", k.bytes);
    if (k.closed) SetControl("CTR_PRD", "F");
    kav_.run(k.keys + " " + kLeave, {"A", "K"});
    if (k.closed) SetControl("CTR_PRD", "A");
    EXPECT_TRUE(kav_.shown(k.shown)) << kav_.last_screen();
    EXPECT_FALSE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA"));
    EXPECT_EQ(Production(), before);
  }
}

// A file imports once: the second time every line is already in another
// batch, and the tables keep their rows.
TEST_F(BpaImport, ASecondImportFindsEveryLineInAnotherBatch) {
  kav_.run(import_keys("DEMO", true), {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA"));
  const size_t prd = rows(path("S_PRD.DBF")).size(), bpi = rows(path("S_BPI.DBF")).size();
  ASSERT_GT(prd + bpi, 0u);
  kav_.run(import_keys("DEMO", true), {"A", "K"});
  const std::string report = read_all(path("RIMPORTA.NOV"));
  const std::string batch = std::string(Demo().header().control());
  size_t c = 0, i = 0;
  for (const std::string& line : text_lines(report)) {
    c += line.find("SEQUENCIA JA EXISTE EM OUTRA REMESSA BPA : " + batch) != std::string::npos;
    i += line.find("SEQUENCIA JA EXISTE EM OUTRA REMESSA BPI : " + batch) != std::string::npos;
  }
  EXPECT_EQ(c, prd);
  EXPECT_EQ(i, bpi);
  EXPECT_EQ(rows(path("S_PRD.DBF")).size(), prd);
  EXPECT_EQ(rows(path("S_BPI.DBF")).size(), bpi);
}

// A former-layout file of the prenatal system: its lines land as those of
// the current layout, and its header is no line.
TEST_F(BpaImport, FormerLayoutLandsAsTheCurrentOne) {
  const BpaFile source = Demo();
  const std::string header = "#N000" + source.header().content.substr(5);
  const std::string blank(350, ' ');
  write_all(path("IMPORTA/PAANTIGO.NOV"), header + "\r\n" + blank + "\r\n" + blank + "\r\n");
  BpaFile file(path("IMPORTA/PAANTIGO.NOV"));
  ASSERT_EQ(file.header().layout, BpaLayout::kFormer);
  ASSERT_EQ(file.header().label, "PRENATAL");
  // One line of each kind, in the former record layout.
  const auto clean = [&](std::string_view type) {
    for (size_t l : source.of(type))
      if (source.get(l, "PRDL_CMP") == "202611" &&
          (type == "02" || !is_blank(source.get(l, "PRDL_NMPAC"))))
        return l;
    return size_t(0);
  };
  const size_t c = clean("02"), i = clean("03");
  for (const LineField& f : bpa_c_fields())
    if (f.position > 2) file.set(0, f.name, source.get(c, f.name));
  for (const LineField& f : bpa_i_fields())
    if (f.position > 2) file.set(1, f.name, source.get(i, f.name));
  file.set(0, "PRDL_TIPO", "C");
  file.set(1, "PRDL_TIPO", "I");
  Write("ANTIGO", file.text());
  kav_.run(import_keys("ANTIGO", false), {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA")) << kav_.last_screen();
  const auto prd = rows(path("S_PRD.DBF")), bpi = rows(path("S_BPI.DBF"));
  ASSERT_EQ(prd.size(), 1u);
  ASSERT_EQ(bpi.size(), 1u);
  for (const auto& [table, key] : {std::pair{&prd, "PRD_"}, std::pair{&bpi, "BPI_"}}) {
    const size_t line = table == &prd ? c : i;
    EXPECT_EQ((*table)[0].at(std::string(key) + "UID"), source.get(line, "PRDL_UPS"));
    EXPECT_EQ((*table)[0].at(std::string(key) + "PA"), source.get(line, "PRDL_PA"));
    EXPECT_EQ((*table)[0].at(std::string(key) + "CBO"), source.get(line, "PRDL_CBO"));
  }
  EXPECT_EQ(bpi[0].at("BPI_NMPAC"), rtrim(source.get(i, "PRDL_NMPAC")));
}

// A LORIAN file: its origin sum checked with its adjustment, its terms
// kept in S_PRDLT, and its BPA-C lines may come from "QZF".
TEST_F(BpaImport, LorianFileKeepsItsTermsAndMayCarryQzf) {
  BpaFile file = Demo();
  file.header().put(kHeaderMarker, "#A000");
  file.header().label = "LORIAN";
  const size_t c = file.of("02")[0];
  file.set(c, "PRDL_ORG", "QZF");
  const std::string bytes = file.text();
  Write("LORIAN", bytes);
  kav_.run(import_keys("LORIAN", true), {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA")) << kav_.last_screen();
  EXPECT_EQ(read_all(path("RIMPORTA.NOV")).find("INVALIDO!"), std::string::npos);
  const auto terms = rows(path("S_PRDLT.DBF"));
  ASSERT_EQ(terms.size(), file.size() + 2);
  EXPECT_EQ(terms[0].at("ID"), "1");
  EXPECT_EQ(terms[0].at("PRDL_PA"), file.get(0, "PRDL_PA"));
  EXPECT_EQ(terms[file.size() + 1].at("ID"), "3");
  EXPECT_EQ(std::stoi(terms[file.size() + 1].at("S1")), file.header().origin_number());
  // The same file with another origin number is refused.
  std::string wrong = bytes;
  wrong.replace(4, 3, "999");
  Write("LORIAN", wrong);
  kav_.run(kToPrompt + "LORIAN<ENTER><ENTER><ENTER>  " + kLeave, {"A", "K"});
  EXPECT_TRUE(kav_.shown("VALOR DO CAMPO E-LORIAN, DIFERE DO CALCULADO."));
}

// The patient's CPF gives "j" only when informed: a zeroed one is none.
TEST_F(BpaImport, AZeroedCpfIsNoCpf) {
  BpaFile file = Demo();
  const std::vector<size_t> i = file.of("03");
  file.set(i[0], "PRDL_CPFPC", "12345678901");
  file.set(i[1], "PRDL_CPFPC", "00000000000");
  const std::string bad = file.get(i[0], "PRDL_FLH") + file.get(i[0], "PRDL_SEQ"),
                    zero = file.get(i[1], "PRDL_FLH") + file.get(i[1], "PRDL_SEQ");
  Write("CPF", file.text());
  kav_.run(import_keys("CPF", true), {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA"));
  int seen = 0;
  for (const auto& r : rows(path("S_BPI.DBF"))) {
    const std::string place = r.at("BPI_FLH") + r.at("BPI_SEQ");
    if (r.at("BPI_UID") != file.get(i[0], "PRDL_UPS")) continue;
    if (place == bad) {
      EXPECT_EQ(r.at("BPI_FLER"), "j");
      ++seen;
    }
    if (place == zero) {
      EXPECT_NE(r.at("BPI_FLER"), "j");
      ++seen;
    }
  }
  EXPECT_EQ(seen, 2);
}

// A typed name never leaves the folder of the import.
TEST_F(BpaImport, ATypedNameStaysInTheFolder) {
  write_all(path("PAFORA.NOV"), Demo().text());
  kav_.run(kToPrompt + "/../FORA<ENTER><ENTER> <ESC>" + kLeave, {"A", "K"});
  EXPECT_TRUE(kav_.shown("NOME DE ARQUIVO INVALIDO"));
  kav_.run(kToPrompt + "demo<ENTER>nov<ENTER><ESC>" + kLeave, {"A", "K"});
  EXPECT_TRUE(kav_.shown("CAMPO DE CONTROLE")) << "names are found ignoring case";
}

// The totals and the situation reports of the demo's file, against their
// golden copies (the date and time of the page headers left out).
TEST_F(BpaImport, ReportsOfTheDemoFile) {
  kav_.run(import_keys("DEMO", true, true), {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA")) << kav_.last_screen();
  const std::regex stamp(R"(\d\d/\d\d/\d\d\d\d|\d\d:\d\d:\d\d)");
  for (const auto& [report, golden] :
       {std::pair{"R0302.NOV", "r0302_demo.txt"}, std::pair{"R0507IPT.NOV", "r0507ipt_demo.txt"},
        std::pair{"RIMPORTA.NOV", "rimporta_demo.txt"}}) {
    SCOPED_TRACE(report);
    const std::string got = std::regex_replace(read_all(path(report)), stamp, "##");
    const std::string golden_path = std::string(KAV_SOURCE_DIR) + "/tests/e2e/golden/" + golden;
    if (std::getenv("KAV_UPDATE_GOLDEN") != nullptr) write_all(golden_path, got);
    EXPECT_EQ(got, read_all(golden_path));
  }
}

// The import killed, or out of space, at each step of a kind in turn
// until it gets through: after the next start the production holds its
// old lines or the whole file, with whole indexes and no marker left.
TEST_F(BpaImport, KilledOrOutOfSpaceLeavesTheOldLinesOrTheWholeFile) {
  BpaFile earlier = Demo();
  for (size_t l = 0; l < earlier.size(); ++l)
    earlier.set(l, "PRDL_FLH", "9" + earlier.get(l, "PRDL_FLH").substr(1));
  Write("ANTES", earlier.text());
  kav_.run(import_keys("ANTES", true), {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA"));
  const size_t old_prd = rows(path("S_PRD.DBF")).size(), old_bpi = rows(path("S_BPI.DBF")).size();
  const std::string snapshot = dir_ / "antes";
  ASSERT_EQ(std::system(("cp -a '" + folder_ + "' '" + snapshot + "'").c_str()), 0);
  int undone = 0;  // restarts that took a half-written batch out
  for (const std::string fault : {"write:kill", "sync:kill", "rename:kill", "truncate:kill",
                                  "create:kill", "write:nospace", "sync:fail"}) {
    const size_t colon = fault.find(':');
    for (int n = 1;; ++n) {
      const std::string where =
          fault.substr(0, colon) + ":" + std::to_string(n) + fault.substr(colon);
      SCOPED_TRACE(where);
      kav_.set_env("KAV_FAULTS", where);
      kav_.run(import_keys("DEMO", true), {"A", "K"});
      const bool finished = kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA");
      kav_.set_env("KAV_FAULTS", "");
      kav_.run(kRestart, {"A", "K"});
      undone += kav_.shown("IMPORTACAO INTERROMPIDA");
      const size_t prd = rows(path("S_PRD.DBF")).size(), bpi = rows(path("S_BPI.DBF")).size();
      if (prd == old_prd) {
        EXPECT_EQ(bpi, old_bpi);
      } else {
        EXPECT_GT(prd, old_prd);
        EXPECT_GT(bpi, old_bpi);
      }
      ExpectIndexesWhole(where);
      EXPECT_FALSE(path_exists(path("S_LOTE.MRC")));
      if (HasFailure()) return;
      if (finished || prd != old_prd) break;
    }
    ASSERT_EQ(std::system(("rm -rf '" + folder_ + "' && cp -a '" + snapshot + "' '" + folder_ + "'")
                              .c_str()),
              0);
  }
  EXPECT_GT(undone, 0);
}

}  // namespace
}  // namespace kav
