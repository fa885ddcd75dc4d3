// The APAC and RAAS import driven through the real kav32 on the demo
// installation (its registry and budget imported once), with files written
// by kavfix: what lands, the refusals that leave the production as it was,
// a file imported twice, a replacement, and the writing killed at its steps.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "imported_demo.h"
#include "store/fields.h"
#include "xbase/table.h"

namespace kav {
namespace {

using namespace demo_keys;

// From the start to the import's file prompt, in the folder IMPORTA.
const std::string kToPrompt = " <RIGHT><RIGHT><ENTER><DOWN><DOWN><DOWN><ENTER><ENTER>";

// The keys of an import of `name` after the prefix in `mode` (the fields
// of a replacement typed), through the occurrence report to a file, the
// confirmation, the totals, no situation report, and the closing notices.
std::string import_keys(const std::string& name, bool occurrences, const std::string& mode = "1") {
  std::string keys = kToPrompt + name + "<ENTER><ENTER>" + mode + "<ENTER><ENTER>";
  keys += occurrences ? " R<ENTER> S" : " S";
  if (mode.rfind("3", 0) == 0) keys += "S ";  // the replacement confirmed, and its count
  return keys + "R<ENTER>N  " + kLeave;
}

uint32_t rows(const std::string& path) {
  std::unique_ptr<xbase::Table> t;
  if (!xbase::Table::Open(path, &t).ok()) return 0;
  uint32_t n = 0;
  for (Status st = t->GoTop(); st.ok() && !t->eof(); st = t->Skip()) ++n;
  return n;
}

class ApacImport : public ImportedDemoTest {
 protected:
  // Writes IMPORTA/AP<name>.NOV (kavfix apac with `options`).
  void Apac(const std::string& name, const std::string& options) {
    const std::string cmd = "'" + kBin + "/kavfix' apac '" + folder_ + "' --nome " + name + " " +
                            options + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  void Raas(const std::string& name, const std::string& options) {
    const std::string cmd = "'" + kBin + "/kavfix' raas '" + folder_ + "' --nome " + name + " " +
                            options + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  uint32_t Rows(const char* table) const { return rows(path(table)); }
  // The header's control field of a file of IMPORTA.
  std::string Control(const std::string& file) const {
    return read_all(path("IMPORTA/" + file)).substr(2 + 17, 4);
  }

  static inline const std::vector<TableFiles> kApac = {
      {"S_APA.DBF", "S_APA01.NTX S_APA03.NTX S_APA05.NTX S_APA06.NTX"},
      {"S_PAP.DBF", "S_PAP01.NTX S_PAP02.NTX S_PAP04.NTX S_PAP05.NTX"}};
  static inline const std::vector<TableFiles> kRaas = {{"S_RAS.DBF",
                                                        "S_RAS01.NTX S_RAS02.NTX S_RAS03.NTX"},
                                                       {"S_RAPA.DBF", "S_RAPA01.NTX"}};
};

TEST_F(ApacImport, AnApacFileLandsAndASecondImportFindsItProcessed) {
  Apac("A", "--apacs 20 --linhas 12");
  kav_.run(import_keys("A", false), {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA")) << kav_.last_screen();
  EXPECT_EQ(Rows("S_APA.DBF"), 20u);
  EXPECT_GT(Rows("S_PAP.DBF"), 20u);
  const std::string totals = read_all(path("R0320.NOV"));
  EXPECT_TRUE(std::regex_search(totals, std::regex("APAC\\(s\\): +20")));
  ExpectIndexesAgree(kApac, "first");
  const uint32_t lines = Rows("S_PAP.DBF");
  kav_.run(import_keys("A", true), {"A", "K"});
  EXPECT_NE(read_all(path("RIMPORTA.NOV")).find("APAC JA FOI PROCESSADA"), std::string::npos);
  EXPECT_EQ(Rows("S_APA.DBF"), 20u);
  EXPECT_EQ(Rows("S_PAP.DBF"), lines);
}

TEST_F(ApacImport, RefusalsLeaveTheProductionAsItWas) {
  Apac("OK", "--apacs 5");
  Apac("OCORR", "--apacs 5 --faltas repetida:20");
  Apac("QJR", "--apacs 5 --origem QJR --controle-errado");
  // A file of a competence out of the window: the header's changed.
  std::string old_file = read_all(path("IMPORTA/APOK.NOV"));
  old_file.replace(2 + 5, 6, "202601");
  write_all(path("IMPORTA/APVELHO.NOV"), old_file);
  Apac("SOMA", "--apacs 5 --controle-errado");
  Apac("UF", "--apacs 4 --faltas uf:25");
  write_all(path("IMPORTA/APCURTO.NOV"), "01#APAC202611");
  struct Case {
    std::string name, keys, shown;
    bool closed = false;
  };
  const std::vector<Case> cases = {
      {"fechado", kToPrompt, "O VALOR BRUTO JA FOI PROCESSADO.", true},
      {"soma", kToPrompt + "SOMA<ENTER><ENTER><ENTER><ENTER> ",
       "VALOR DO CAMPO DE CONTROLE DIFERE DO CALCULADO."},
      {"uf", kToPrompt + "UF<ENTER><ENTER><ENTER><ENTER> ", "DIFERE DO SEU ESTADO"},
      {"soma qjr", kToPrompt + "QJR<ENTER><ENTER><ENTER><ENTER> ",
       "VALOR DO CAMPO DE CONTROLE DIFERE DO CALCULADO."},
      {"janela", kToPrompt + "VELHO<ENTER><ENTER><ENTER><ENTER> ",
       "DATA FORA DO LIMITE DA PRODUCAO - IMPORTACAO CANCELADA"},
      {"substituicao recusada",
       kToPrompt + "OK<ENTER><ENTER>3<ENTER>1<ENTER>01122026<ENTER><ENTER> SN ",
       "Deseja realmente substituir a remessa informada"},
      {"curto", kToPrompt + "CURTO<ENTER><ENTER><ENTER> ", "INEXISTE O HEADER PADRAO DO SISTEMA"},
      {"controle", kToPrompt + "OK<ENTER><ENTER><ENTER>1<ENTER> <ESC>", "CONTROLE NAO CONFERE."},
      {"saida recusada", kToPrompt + "OCORR<ENTER><ENTER><ENTER><ENTER> <ESC>",
       "IMPORTACAO CANCELADA PELO OPERADOR"},
      {"nao importar", kToPrompt + "OK<ENTER><ENTER><ENTER><ENTER> N",
       "DESEJA EFETUAR A IMPORTACAO"},
      {"substituicao de outra remessa",
       kToPrompt + "OK<ENTER><ENTER>3<ENTER>1<ENTER>01122026<ENTER><ENTER> SS ",
       "Remessa nao foi encontrada - Importacao Cancelada"},
  };
  const std::string before = Bytes(kApac);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    if (k.closed) SetControl("CTR_PRD", "F");
    kav_.run(k.keys + " " + kLeave, {"A", "K"});
    if (k.closed) SetControl("CTR_PRD", "A");
    EXPECT_TRUE(kav_.shown(k.shown)) << kav_.last_screen();
    EXPECT_FALSE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA"));
    EXPECT_EQ(Bytes(kApac), before);
  }
}

// A replacement deletes the batch it names (control field and generation
// date) and writes the file's APACs in its place.
TEST_F(ApacImport, AReplacementTakesThePlaceOfItsBatch) {
  Apac("R", "--apacs 6 --linhas 3");
  kav_.run(import_keys("R", false), {"A", "K"});
  ASSERT_EQ(Rows("S_APA.DBF"), 6u);
  const std::string file = read_all(path("IMPORTA/APR.NOV"));
  const std::string batch = file.substr(2 + 17, 4), date = file.substr(2 + 112, 8);
  const std::string typed = date.substr(6, 2) + date.substr(4, 2) + date.substr(0, 4);
  kav_.run(import_keys("R", false, "3<ENTER>" + batch + "<ENTER>" + typed), {"A", "K"});
  EXPECT_TRUE(kav_.shown("Foram apagados")) << kav_.last_screen();
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA")) << kav_.last_screen();
  EXPECT_EQ(Rows("S_APA.DBF"), 6u);
  ExpectIndexesAgree(kApac, "replaced");
}

TEST_F(ApacImport, ARaasFileLandsOnceAndOnlyInTheNormalMode) {
  Raas("R", "--registros 12 --linhas 3");
  kav_.run(import_keys("R", false), {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA")) << kav_.last_screen();
  EXPECT_TRUE(std::regex_search(read_all(path("R0320.NOV")), std::regex("FOLHA\\(s\\): +12")));
  const uint32_t records = Rows("S_RAS.DBF");
  EXPECT_EQ(records, 12u);
  EXPECT_GT(Rows("S_RAPA.DBF"), 12u);
  ExpectIndexesAgree(kRaas, "raas");
  kav_.run(import_keys("R", true), {"A", "K"});
  EXPECT_NE(read_all(path("RIMPORTA.NOV")).find("DOCUMENTO JA PROCESSADO"), std::string::npos);
  EXPECT_EQ(Rows("S_RAS.DBF"), records);
  kav_.run(kToPrompt + "R<ENTER><ENTER>2<ENTER> <ESC>" + kLeave, {"A", "K"});
  EXPECT_TRUE(kav_.shown("Producao RAAS, apenas processamento NORMAL"));
}

// The demo's own files land whole: its APACs (a continuation among them)
// and its RAAS records of both instruments.
TEST_F(ApacImport, TheDemoFilesLand) {
  kav_.run(import_keys("DEMO", false), {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA")) << kav_.last_screen();
  EXPECT_EQ(Rows("S_APA.DBF"), 12u);
  EXPECT_GT(Rows("S_PAP.DBF"), 12u);
  // "AP" + the name comes before "AA" + the name: the RAAS file under a
  // name of its own.
  write_all(path("IMPORTA/AARAAS.NOV"), read_all(path("IMPORTA/AADEMO.NOV")));
  kav_.run(import_keys("RAAS", false), {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA")) << kav_.last_screen();
  EXPECT_EQ(Rows("S_RAS.DBF"), 8u);
  EXPECT_GT(Rows("S_RAPA.DBF"), 0u);
}

// The loader's repeats are kept in S_IMPERR and listed, their APACs left
// out; the reports against their golden copies (dates and times masked).
TEST_F(ApacImport, LoaderRepeatsAndTheReports) {
  Apac("G", "--apacs 12 --linhas 4 --seed 7 --faltas repetida:10,principal:10");
  std::string keys = import_keys("G", true);
  keys.replace(keys.find("R<ENTER>N"), 9, "R<ENTER>SNR<ENTER>");  // the situation of each APAC
  kav_.run(keys, {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA")) << kav_.last_screen();
  std::unique_ptr<xbase::Table> imperr;
  ASSERT_TRUE(xbase::Table::Open(path("S_IMPERR.DBF"), &imperr).ok());
  std::vector<std::string> codes;
  for (Status st = imperr->GoTop(); st.ok() && !imperr->eof(); st = imperr->Skip())
    codes.push_back(field_value(*imperr, "IMP_COD"));
  EXPECT_FALSE(codes.empty());
  for (const std::string& c : codes) EXPECT_TRUE(c == "000001" || c == "000002") << c;
  Raas("H", "--registros 8 --linhas 2 --seed 7 --faltas verificador:25");
  const std::string apac_report = read_all(path("RIMPORTA.NOV"));
  kav_.run(import_keys("H", true), {"A", "K"});
  ASSERT_TRUE(kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA")) << kav_.last_screen();
  const std::regex stamp(R"(\d\d/\d\d/\d\d\d\d|\d\d:\d\d:\d\d)");
  for (const auto& [got, golden] :
       {std::pair{apac_report, "rimporta_apac.txt"},
        std::pair{read_all(path("R0570IPT.NOV")), "r0570ipt_apac.txt"},
        std::pair{read_all(path("RIMPORTA.NOV")), "rimporta_raas.txt"}}) {
    SCOPED_TRACE(golden);
    const std::string masked = std::regex_replace(got, stamp, "##");
    const std::string golden_path = std::string(KAV_SOURCE_DIR) + "/tests/e2e/golden/" + golden;
    if (std::getenv("KAV_UPDATE_GOLDEN") != nullptr) write_all(golden_path, masked);
    EXPECT_EQ(masked, read_all(golden_path));
  }
}

// The writing killed at each step until it gets through: after the next
// start the APAC tables hold the old rows or the whole file.
TEST_F(ApacImport, KilledWhileWritingLeavesTheOldRowsOrTheWholeFile) {
  Apac("K", "--apacs 8 --linhas 4");
  int undone = 0;
  for (int n = 1;; ++n) {
    const std::string where = "write:" + std::to_string(n) + ":kill";
    SCOPED_TRACE(where);
    kav_.set_env("KAV_FAULTS", where);
    kav_.run(import_keys("K", false), {"A", "K"});
    const bool finished = kav_.shown("OPERACAO DE IMPORTACAO CONCLUIDA");
    kav_.set_env("KAV_FAULTS", "");
    kav_.run(kRestart, {"A", "K"});
    undone += kav_.shown("IMPORTACAO INTERROMPIDA");
    const uint32_t apa = Rows("S_APA.DBF");
    EXPECT_TRUE(apa == 0 || apa == 8) << apa;
    if (apa == 0) {
      EXPECT_EQ(Rows("S_PAP.DBF"), 0u);
    }
    ExpectIndexesAgree(kApac, where);
    EXPECT_FALSE(path_exists(path("S_LOTE.MRC")));
    if (HasFailure() || finished || apa == 8) break;
  }
  EXPECT_GT(undone, 0);
}

}  // namespace
}  // namespace kav
