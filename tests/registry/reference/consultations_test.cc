// The national tables menu and its consultations on the kavfix kit: the
// code lists and their code search, the procedure detail and its lists,
// the word search, the value table, the processed ranges, the kit check
// from the menu and the minimum versions.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/replacing_file.h"
#include "base/trim.h"
#include "platform/ftp_loopback.h"
#include "reference_fixture.h"
#include "reference_kit.h"
#include "registry/reference/s010702_current_values.h"
#include "registry/reference/s01071x_reference_lists.h"
#include "registry/reference/s0107_reference_tables.h"
#include "registry/reference/s0107apac_processed_ranges.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"
#include "temp_dir.h"

namespace kav {
namespace {

class ConsultationTest : public ReferenceTest {
 protected:
  void SetUp() override { Kit(); }

  // The field of the current record of an open table.
  std::string Current(const std::string& alias, const std::string& field) {
    xbase::Table* t = store_->table(alias);
    return t == nullptr ? "(closed)" : field_value(*t, field);
  }
  // Whether, at the wait `back` waits before the last one, the row holding
  // `text` in the work area is the highlighted one.
  bool Highlighted(const std::string& text, size_t back) {
    const Screen& s = at_wait(waits() - 1 - back);
    for (int r = 5; r <= 20; ++r) {
      const std::string row = s.latin1_text(r, 0, 80);
      const size_t at = row.find(text);
      if (at != std::string::npos) return s.at(r, int(at)).attr != s.at(20, 40).attr;
    }
    return false;
  }
};

TEST_F(ConsultationTest, CodeListSearchesByCode) {
  // Entry 1, type "70", leave the list and the menu.
  run("<ENTER>70<ESC><ESC>");
  S0107();
  EXPECT_TRUE(shown("TABELAS NACIONAIS - TIPO DE UNIDADE"));
  EXPECT_TRUE(shown("CENTRO DE ATENCAO PSICOSSOCIAL"));
  EXPECT_EQ(rtrim(Current("CDN", "CDN_IT")), "70");

  // A code between two items stands on the next one.
  run("<ENTER>40<ESC><ESC>");
  S0107();
  EXPECT_EQ(rtrim(Current("CDN", "CDN_IT")), "70");
}

TEST_F(ConsultationTest, ElectiveRangesHaveTheirOwnHeadings) {
  run("<ENTER><ESC><ESC>");
  S0107APAC();
  EXPECT_TRUE(shown("APAC INICIAL  APAC FINAL"));
  EXPECT_TRUE(shown("ESC=sai (OBS : NUMERACAO SEM O DIGITO)"));
  EXPECT_TRUE(shown("352660000001 352669999999"));
}

TEST_F(ConsultationTest, ProcessedRangesFindTheRangeOfANumber) {
  // A number inside the first range, then one above every range; the
  // browse is seen at its wait before the two Esc.
  run("<DOWN><ENTER>352625000000<ESC><ESC>");
  S0107APAC();
  EXPECT_TRUE(shown("TABELAS NAC.- FAIXA NUM.APAC JA PROCESSADAS"));
  EXPECT_TRUE(Highlighted("352620000001", 1));
  run("<DOWN><ENTER><DOWN>352620000002<ESC><ESC>");
  S0107APAC();
  EXPECT_TRUE(Highlighted("352620000001", 1));
  EXPECT_FALSE(Highlighted("352630000001", 1));
  run("<DOWN><DOWN><ENTER>999999999999<ESC><ESC>");
  S0107APAC();
  EXPECT_TRUE(shown("ESC=sai, OBS : NUMERO DE RAAS SEM O DIGITO"));
  EXPECT_TRUE(Highlighted("352640000001", 1));
}

TEST_F(ConsultationTest, ProcedureDetailAndItsLists) {
  // Entry 3, its third entry; the competence as offered; the code; Enter;
  // the occupations; the diagnoses (none); back out.
  run("<DOWN><DOWN><ENTER><DOWN><DOWN><ENTER><ENTER>030101007<ENTER>A<ESC>C <ESC><ESC><ESC><ESC>");
  S0107();
  EXPECT_TRUE(shown("PROCEDIMENTO AMBULATORIAL"));
  EXPECT_TRUE(shown("030101007-2 CONSULTA MEDICA EM ATENCAO ESPECIALIZADA"));
  EXPECT_TRUE(shown("Grupo          : 03 PROCEDIMENTOS CLINICOS"));
  EXPECT_TRUE(shown("Sub-Grupo      : 0301 CONSULTAS / ATENDIMENTOS / ACOMPANHAMENTOS"));
  EXPECT_TRUE(shown("Sub-Tipo Financ: 060000 MEDIA E ALTA COMPLEXIDADE (MAC)"));
  EXPECT_TRUE(shown("Vlr.Referencia: 10,00   Vlr.Vigente: 10,00"));
  EXPECT_TRUE(shown("ABA FPO : 2 MAC"));
  EXPECT_TRUE(shown("225250 MEDICO GINECOLOGISTA E OBSTETRA"));
  EXPECT_TRUE(shown("NENHUM CID"));
}

TEST_F(ConsultationTest, WordSearchOfTheDiagnoses) {
  run("<F6>neoplasia<ENTER><F7><F7><F7> <ESC>");
  S010710();
  EXPECT_EQ(rtrim(Current("CID", "CD_COD")), "C61");  // the third holding the word
  EXPECT_TRUE(shown("PALAVRA NAO ENCONTRADA NOVAMENTE"));
  run("<F6>XYZ<ENTER> <ESC>");
  S010710();
  EXPECT_TRUE(shown("PALAVRA NAO ENCONTRADA"));
  EXPECT_TRUE(shown("Cod.-Sub.Cat"));
  EXPECT_TRUE(shown("MAS"));  // the prostate's restriction
}

TEST_F(ConsultationTest, ValueTableOfACompetence) {
  append("S_VPA", {{"VPA_CMP", kMovement}, {"VPA_PA", "030101007"}, {"VPA_MUN", kManager},
                   {"VPA_TIPO", "2"}, {"VPA_TOTAL", "12.00"}, {"VPA_SA", "2.00"},
                   {"VPA_CTF", "06"}, {"VPA_RUB", "060000"}});
  append("S_VPA", {{"VPA_CMP", kMovement}, {"VPA_PA", "099999999"}, {"VPA_MUN", kManager},
                   {"VPA_TIPO", "1"}, {"VPA_TOTAL", "1.00"}});
  run("<ENTER><ENTER> <DOWN><ENTER> <ESC>");
  S010702();
  EXPECT_TRUE(shown("Valor NOMIQA"));
  EXPECT_TRUE(shown("030101007?355030?LOC ?       10,00?       2,00?MEDIA E ALTA C?060000"));
  EXPECT_TRUE(shown("Estas alteracoes devem ser feitas no"));
  EXPECT_TRUE(shown("ERRO GRAVE : proced. da tab.VPA nao consta na tab.PA"));

  // A competence without values.
  run("102025 ");
  S010702();
  EXPECT_TRUE(shown("Nao existem procedimentos nesta competencia"));
}

TEST_F(ConsultationTest, KitCheckFromTheMenu) {
  run("<END><UP><UP><ENTER> <ESC>");
  S0107();
  EXPECT_TRUE(shown("SEM ERROS ENCONTRADOS NO BDKAV!"));

  ASSERT_TRUE(store_->workspace().CloseAll().ok());
  ASSERT_TRUE(kavfix::corrupt_kit_table(dir.path(), "S_CID.DBF").ok());
  run("<END><UP><UP><ENTER>  <ESC>");
  S0107();
  EXPECT_TRUE(shown("ERRO DE CONSISTENCIA NA TABELA S_CID.DBF"));
  EXPECT_TRUE(shown("Veja a mensagem na janela acima e tecle <ENTER>"));
  EXPECT_TRUE(shown("Erro encontrado! baixe o BDKAV novamente e atualize TODOS os"));
}

TEST_F(ConsultationTest, ValueReconciliationOnlyBeforeTheCredit) {
  set("CTR", {{"CTR_CRD", "F"}});
  run("<DOWN><DOWN><ENTER><ENTER> <ESC><ESC>");
  S0107();
  EXPECT_TRUE(shown("Deve consistir Tabelas ANTES DO CREDITO"));
}

TEST_F(ConsultationTest, MinimumVersionsFromTheSiteOrTheKit) {
  TempDir server;
  std::filesystem::create_directories(server / "kavsus/KAV");
  ASSERT_TRUE(replace_file_contents(server / "kavsus/KAV/versaominima.txt",
                                    "202610 01.20 202610A 06.00\r\n"
                                    "202611 01.24 202611A 06.10\r\n").ok());
  LoopbackFtp ftp(server.path());
  ScopedFtp scoped(&ftp);
  set("SS", {{"SS_DPCNES", "01.24"}});
  run("<END><UP><ENTER> <ESC>");
  S0107();
  EXPECT_TRUE(shown("SUCESSO EM OBTER VERSÕES MÍNIMAS DO SITE!"));
  EXPECT_TRUE(shown("  DE-PARA     01.24     01.24     OK"));
  EXPECT_TRUE(shown("  KAV         06.05     06.10     ERRO"));
  EXPECT_TRUE(shown("  BDKAV       202611A   202611A   OK"));
  EXPECT_TRUE(shown(" PODERÁ HAVER PROBLEMAS NA REMESA NO SITE "));

  // Offline: the kit's own rows.
  ftp.set_mode(LoopbackFtp::Mode::kUnreachable);
  run("<END><UP><ENTER>  <ESC>");
  S0107();
  EXPECT_TRUE(shown("NÃO FOI POSSIVÉL ACESSAR O SITE DO KAV!"));
  EXPECT_TRUE(shown("  KAV         06.05     06.05     OK"));
  EXPECT_TRUE(shown("      UTILIZANDO AS VERSÕES EXIGIDAS!     "));

  set("CTR", {{"CTR_MVM", "201602"}});
  run("<END><UP><ENTER> <ESC>");
  S0107();
  EXPECT_TRUE(shown("OPÇÃO A PARTIR DA COMPETENCIA MARÇO/2016"));
}

}  // namespace
}  // namespace kav
