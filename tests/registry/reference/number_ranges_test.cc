// The maintenance of the granted APAC number ranges, driven by keys on the
// script console: each case types on the screen and leaves it, and the
// ranges that remain are compared.
#include <gtest/gtest.h>

#include "reference_fixture.h"
#include "registry/reference/s0112_number_ranges.h"
#include "store/creators.h"
#include "store/store_global.h"

namespace kav {
namespace {

// A [..5000, ..6000] holds an APAC at ..5500; B [..7000, ..8000] holds one
// at its last number; C [..9000, ..9500] holds none.
const std::vector<std::string> kRanges = {
    "352620005000|352620006000|202601|202612",
    "352620007000|352620008000|202601|202612",
    "352620009000|352620009500|202601|202612",
};

class NumberRangesTest : public ReferenceTest {
 protected:
  void SetUp() override {
    Control(kMovement);
    make_kit({{"56", "99", "992640000001 992649999999"}});
    Apac("3526200055001", kMovement, "20260105");
    Apac("3526200080001", kMovement, "20260301");
    ASSERT_TRUE(create_table(*store_, "S_CFA", false));
  }

  void Reset(const std::vector<std::string>& ranges) {
    ASSERT_TRUE(store_->USAR("CFA"));
    ASSERT_TRUE(store_->table("CFA")->Zap().ok());
    ASSERT_TRUE(store_->workspace().CloseAll().ok());
    for (const std::string& r : ranges) {
      append("S_CFA", {{"CFAINICIAL", r.substr(0, 12)}, {"CFAFINAL", r.substr(13, 12)},
                       {"CFAAMINI", r.substr(26, 6)}, {"CFAAMFIN", r.substr(33, 6)}});
    }
  }
  std::vector<std::string> Ranges() {
    return Rows("S_CFA.DBF", {"CFAINICIAL", "CFAFINAL", "CFAAMINI", "CFAAMFIN"});
  }
};

std::vector<std::string> with(std::vector<std::string> rows, const std::string& added) {
  rows.push_back(added);
  return rows;
}

std::vector<std::string> changed(std::vector<std::string> rows, size_t i, const std::string& row) {
  rows[i] = row;
  return rows;
}

TEST_F(NumberRangesTest, InsertionsChangesAndDeletions) {
  // Keys that leave: the message's key, Esc on the form, Esc on the screen.
  const std::string kRefusedInsertion = " <ESC><ESC>";
  const std::string kRefusedChange = " <ESC><ESC>";
  // After an insertion the next one opens at once: Esc ends it.
  const std::string kInserted = "<ESC><ESC>";
  const struct {
    const char* name;
    std::string keys;
    const char* shows;  // "" when nothing is refused
    std::vector<std::string> ranges;
  } cases[] = {
      {"insertion", "<INS>352620000001352620000500202601202612" + kInserted, "",
       with(kRanges, "352620000001|352620000500|202601|202612")},
      {"last number on the first of another range",
       "<INS>352620004000352620005000" + kRefusedInsertion,
       "A FAIXA PROPOSTA SOBREPOE UMA JA EXISTENTE", kRanges},
      {"first number inside a range", "<INS>352620005500" + kRefusedInsertion,
       "NUMERACAO PERTENCE A OUTRA FAIXA", kRanges},
      {"another state or year", "<INS>352620009600352720000001" + kRefusedInsertion,
       "A FAIXA PROPOSTA TEM QUE SER DA MESMA UF+ANO NO INICIO E FIM", kRanges},
      {"validity of 17 months", "<INS>352620000001352620000500202601202706" + kInserted, "",
       with(kRanges, "352620000001|352620000500|202601|202706")},
      {"validity of 18 months", "<INS>352620000001352620000500202601202707" + kRefusedInsertion,
       "FINAL NAO DEVE EXCEDER  18 MESES O INICIAL", kRanges},
      {"national range of any length", "<INS>992640000001992640000500202601203012" + kInserted,
       "", with(kRanges, "992640000001|992640000500|202601|203012")},
      {"month 13", "<INS>352620000001352620000500202613" + kRefusedInsertion,
       "COMPETENCIA INVALIDA", kRanges},
      {"last competence before the first", "<INS>352620000001352620000500202606202605" + kRefusedInsertion,
       "FINAL DEVE SER MAIOR OU IGUAL AO INICIAL", kRanges},
      // Another range starts within the new end, even one ending exactly there.
      {"change over the next range", "<ENTER>352620008000" + kRefusedChange,
       "A FAIXA PROPOSTA SOBREPOE UMA JA EXISTENTE", kRanges},
      {"change onto an APAC", "<ENTER>352620005500" + kRefusedChange,
       "EXISTE APAC PARA A NUMERACAO FINAL - ALTERACAO CANCELADA", kRanges},
      {"change above the APACs", "<ENTER>352620005600<ENTER><ENTER><ESC>", "",
       changed(kRanges, 0, "352620005000|352620005600|202601|202612")},
      {"change below an APAC on the last number", "<DOWN><ENTER>352620007500" + kRefusedChange,
       "JA EXISTE APAC PARA A NUMERACAO FINAL - ALTERACAO CANCELADA", kRanges},
      {"start after an APAC's start", "<ENTER><ENTER>202602" + kRefusedChange,
       "EXISTE APAC COM A DATA DE INICIO MENOR QUE A INFORMADA", kRanges},
      {"end before an APAC's start", "<DOWN><ENTER><ENTER><ENTER>202602" + kRefusedChange,
       "EXISTE APAC COM A DATA DE INICIO MAIOR QUE A INFORMADA", kRanges},
      {"validity of a change", "<DOWN><DOWN><ENTER><ENTER><ENTER>202706<ESC>", "",
       changed(kRanges, 2, "352620009000|352620009500|202601|202706")},
      {"deletion of a range with an APAC", "<DEL>S <ESC>",
       "JA EXISTE APAC PARA ESTA FAIXA - DELECAO CANCELADA", kRanges},
      {"deletion", "<DOWN><DOWN><DEL>S<ESC>", "",
       std::vector<std::string>(kRanges.begin(), kRanges.begin() + 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset(kRanges);
    run(c.keys);
    EXPECT_TRUE(S0112(false));
    if (*c.shows) {
      EXPECT_TRUE(shown(c.shows)) << Messages();
    }
    EXPECT_EQ(Ranges(), c.ranges);
  }
}

TEST_F(NumberRangesTest, EmptyTableAsksForAnInsertion) {
  Reset({});
  run("<ENTER> <DEL> 5 <ESC>");
  EXPECT_TRUE(S0112(false));
  EXPECT_TRUE(shown("PROCEDA UMA INCLUSAO"));
  EXPECT_EQ(waits(), 7u);  // three messages, each with its key, and the browse
}

TEST_F(NumberRangesTest, MissingTable) {
  ASSERT_TRUE(store_->workspace().CloseAll().ok());
  std::remove(dir.file("S_CFA.DBF").c_str());
  run(" ");
  EXPECT_FALSE(S0112(false));
  EXPECT_TRUE(shown("ARQUIVO DE NUMERACAO DE APAC NAO ENCONTRADO"));
}

}  // namespace
}  // namespace kav
