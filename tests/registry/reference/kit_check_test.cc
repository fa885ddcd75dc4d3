// The kit check: the row checksums of the kit tables, the processed number
// ranges and the record counts, on the kit kavfix generates and on copies
// with one thing changed.
#include <gtest/gtest.h>

#include "base/char_sums.h"
#include "base/trim.h"
#include "reference_fixture.h"
#include "reference_kit.h"
#include "registry/reference/consiste_bdkav_kit_integrity.h"
#include "registry/reference/kit_checksum.h"
#include "registry/reference/ver_chek_arq_processed_numbers.h"
#include "shell/common/embaralha_substitution.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {
namespace {

class KitCheckTest : public ReferenceTest {
 protected:
  void SetUp() override {
    Kit();
    Apac("3526200000105");  // in the movement: the ranges are tested
  }
};

TEST_F(KitCheckTest, GeneratedKitPasses) {
  run(" ");
  EXPECT_TRUE(CONSISTE_BDKAV());
  EXPECT_TRUE(shown("SEM ERROS ENCONTRADOS NO BDKAV!"));
  EXPECT_FALSE(shown("ERRO DE CONSISTENCIA"));
}

// One field of one row changed: the check stops at that table and names it.
TEST_F(KitCheckTest, OneChangedFieldFailsItsTable) {
  const struct {
    const char* file;
    const char* key_field;
    const char* key;
    const char* field;
    const char* value;
  } cases[] = {
      {"S_PA.DBF", "PA_ID", "030101007", "PA_TOTAL", "10.01"},
      {"S_PA.DBF", "PA_ID", "030101007", "PA_SEXO", "M"},
      {"S_PACBO.DBF", "PACBO_CBO", "225250", "PACBO_CBO", "225251"},
      {"S_PAPA.DBF", "PAPA_TRAT", "01", "PAPA_QTMAX", "2"},
      {"S_PAIN.DBF", "PAIN_HA", "1706", "PAIN_IN", "10.01"},
      {"S_PROCED.DBF", "PA_ID", "030110001", "PA_SA", "0.64"},
      {"S_CID.DBF", "CD_COD", "C61", "RESTRSEXO", "3"},
      {"S_CDN.DBF", "CDN_IT", "225125", "CDN_DSCR", "MEDICO CLINICO GERAL"},
  };
  for (const auto& c : cases) {
    const std::string original = Get(c.file, c.key_field, c.key, c.field);
    Set(c.file, c.key_field, c.key, c.field, c.value);
    run(" ");
    EXPECT_FALSE(CONSISTE_BDKAV()) << c.file << " " << c.field;
    EXPECT_TRUE(shown(std::string("ERRO DE CONSISTENCIA NA TABELA ") + c.file)) << c.field;
    Set(c.file, c.key_field, std::string(c.field) == c.key_field ? c.value : c.key, c.field, original);
  }
  run(" ");
  EXPECT_TRUE(CONSISTE_BDKAV());
}

// The checksum is the sum of the codes without blanks of the stamp and the
// texts, the numbers in exact hundredths (4.35 is 435), the record number
// and the record count, modulo 111111, plus 111111, scrambled.
TEST_F(KitCheckTest, ChecksumCountsExactHundredths) {
  Edit("S_PAIN.DBF", [](xbase::Table& t) {
    ASSERT_TRUE(t.GoTo(1).ok());
    ASSERT_TRUE(put_value(t, "PAIN_IN", "4.35").ok());
  });
  ASSERT_TRUE(USAR("PAIN"));
  xbase::Table& t = *store().table("PAIN");
  ASSERT_TRUE(t.SetOrder(0).ok());
  ASSERT_TRUE(t.GoTo(1).ok());
  KitChecksum sum;
  ASSERT_TRUE(KitChecksum::Bind(t, kit_checksum_tables()[5], &sum).ok());
  const int64_t n = TRAZ_SOMA_ASCII("STAMP" "202611" "030402015" "1706") + 435 + 1 + 1;
  EXPECT_EQ(DESEMBARALHA(sum.compute(t, "STAMP")), std::to_string(n % 111111 + 111111));
  EXPECT_EQ(DESEMBARALHA(kit_checksum_text(0)), "111111");
  EXPECT_EQ(DESEMBARALHA(kit_checksum_text(-5)), "111111");
}

TEST_F(KitCheckTest, ProcessedRangesAndCounts) {
  EXPECT_TRUE(VER_CHEK_ARQ());
  EXPECT_EQ(waits(), 0u);

  const std::string tampered = scramble_range_sum("000000000000001");
  const struct {
    const char* file;
    const char* key_field;
    const char* key;
    const char* field;
    std::string value;
    std::vector<const char*> shows;
  } cases[] = {
      {"S_FXAPAC.DBF", "FX_INI", "352620000001", "FX_SKSUM", tampered,
       {"ARQUIVO DE APACS UTILIZADAS invalido,ATUALIZE O BDKAV !"}},
      {"S_FXAPAC.DBF", "FX_INI", "352630000001", "FX_FIM", "352630000101",
       {"ARQUIVO DE APACS UTILIZADAS invalido,ATUALIZE O BDKAV !"}},
      {"S_FXRAAS.DBF", "FX_INI", "352640000001", "FX_SKSUM", tampered,
       {"000000000000001 - ", "ARQUIVO DE RAAS UTILIZADOS invalido,ATUALIZE O BDKAV !"}},
      {"S_CDN.DBF", "CDN_IT", "FXAPAC", "CDN_IT", "FXAPAX",
       {"ARQUIVO DE APACS UTILIZADAS INCONSISTENTE,ATUALIZE O BDKAV !"}},
      {"S_CDN.DBF", "CDN_IT", "FXRAAS", "CDN_IT", "FXRAAX",
       {"ARQUIVO DE FAIXA RAAS INCONSISTENTE,ATUALIZE O BDKAV !"}},
      {"S_CDN.DBF", "CDN_IT", "PA", "CDN_DSCR", "10",
       {"ARQUIVO DE PROCEDIMENTOS INCONSISTENTE, ATUALIZE O BDKAV !"}},
      {"S_CDN.DBF", "CDN_IT", "PAIN", "CDN_DSCR", "2",
       {"ARQUIVO DE PROCED.X INCREMENTO INCONSISTENTE,"}},  // in a message box
      // Without its "57CID" row the count is 0: a longer item of that
      // beginning is not taken for it.
      {"S_CDN.DBF", "CDN_IT", "CID", "CDN_IT", "CIDX",
       {"ARQUIVO DE CID INCONSISTENTE, ATUALIZE O BDKAV !"}},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.file) + " " + c.key + " " + c.field;
    const std::string original = Get(c.file, c.key_field, c.key, c.field);
    Set(c.file, c.key_field, c.key, c.field, c.value);
    run("  ");
    EXPECT_FALSE(VER_CHEK_ARQ()) << what;
    for (const char* text : c.shows) EXPECT_TRUE(shown(text)) << what << ": " << text << Messages();
    Set(c.file, c.key_field, rtrim(c.field == std::string(c.key_field) ? c.value : c.key), c.field,
        original);
    run("");
    EXPECT_TRUE(VER_CHEK_ARQ()) << what << " undone";
  }
}

TEST_F(KitCheckTest, RangesAreTestedOnlyWithApacsOfTheMovement) {
  ASSERT_TRUE(kavfix::corrupt_kit_table(dir.path(), "S_FXAPAC.DBF").ok());
  run(" ");
  EXPECT_FALSE(VER_CHEK_ARQ());
  Set("S_APA.DBF", "APA_NUM", "3526200000105", "APA_MVM", "202610");
  run("");
  EXPECT_TRUE(VER_CHEK_ARQ());  // only the counts
  set("CTR", {{"CTR_MVM", "200903"}});
  Set("S_CDN.DBF", "CDN_IT", "PA", "CDN_DSCR", "10");
  EXPECT_TRUE(VER_CHEK_ARQ());  // nothing is tested before 200904
}

TEST_F(KitCheckTest, KitCheckIsForMovementsFrom2016) {
  set("CTR", {{"CTR_MVM", "201512"}});
  run(" ");
  EXPECT_TRUE(CONSISTE_BDKAV());
  EXPECT_TRUE(shown("DISPONIVEL A PARTIR DA COMPT. JAN/2016"));
}

}  // namespace
}  // namespace kav
