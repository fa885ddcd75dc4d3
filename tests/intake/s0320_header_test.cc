// The APAC file's header at the import: recognised or refused, shown with
// its control field confirmed, and its competence against the window.
#include "intake/apac_screen/s0320_header.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lookup_fixture.h"

namespace kav {
namespace {

TEST(ApacWindow, TheOpenCompetenceAndTheThreeBefore) {
  struct Case {
    const char* competence;
    size_t messages;  // 0: accepted
  } cases[] = {{"202611", 0}, {"202608", 0}, {"202607", 2}, {"202612", 2},
               {"202613", 2}, {"200712", 3}, {"ABCDEF", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.competence);
    const std::vector<std::string> refusal = apac_window_refusal(c.competence, "202611");
    ASSERT_EQ(refusal.size(), c.messages);
    if (c.messages > 0) {
      EXPECT_EQ(refusal[0],
                std::string("PROCESSANDO 202611 : COMPETENCIA DO ARQUIVO ") + c.competence);
      EXPECT_EQ(refusal[1], "DATA FORA DO LIMITE DA PRODUCAO - IMPORTACAO CANCELADA");
    }
  }
  EXPECT_EQ(apac_window_refusal("200801", "200802").size(), 0u);
  EXPECT_EQ(apac_window_refusal("200712", "200801").back(), "COMPETENCIA DEVE SER 2008 OU MAIOR!");
}

class ApacHeaderScreen : public LookupTest {
 protected:
  std::string HeaderFile(const std::string& competence, const std::string& control) {
    ApacFileHeader h;
    h.put(kApacMarker, "#APAC");
    h.put(kApacCompetence, competence);
    h.put(kApacControl, control);
    h.put(kApacBodyName, "SECRETARIA MUNICIPAL");
    const std::string path = file("APX.NOV");
    std::ofstream(path, std::ios::binary) << "01" << h.content << "\r\n";
    return path;
  }
  bool Shown(const std::string& text) const {
    for (const Screen& s : console_->screens())
      for (int r = 0; r < 25; ++r)
        if (s.latin1_text(r, 0, 80).find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ApacHeaderScreen, RecognisedShownAndConfirmed) {
  const std::string path = HeaderFile("202611", "0042");
  ApacFileHeader h;
  Keys("");
  ASSERT_EQ(FHASHEAD(path, "APX.NOV", &h), "NOVO");
  // A wrong value, Ctrl+F10 at the notice shows the header's, then the
  // right one.
  Keys("<BACKSPACE><BACKSPACE>7<ENTER><CTRL+F10> 42<ENTER>");
  EXPECT_TRUE(FSHOWHEAD(h, "APX.NOV", ApacMode::kNormal, "202611"));
  EXPECT_TRUE(Shown("CONTROLE NAO CONFERE."));
  EXPECT_TRUE(Shown("CAMPO DE CONTROLE DO HEADER : 42"));
  EXPECT_TRUE(Shown("ARQUIVO     : APX.NOV"));
  // A replacement only of the open competence.
  Keys(" ");
  EXPECT_FALSE(FSHOWHEAD(h, "APX.NOV", ApacMode::kSubstitution, "202612"));
  EXPECT_TRUE(Shown("Substituicao permitida somente para o movimento atual"));
}

TEST_F(ApacHeaderScreen, AFileWithoutTheHeaderIsRefused) {
  std::ofstream(file("APY.NOV"), std::ios::binary) << "01#APAC202611";
  ApacFileHeader h;
  Keys(" ");
  EXPECT_EQ(FHASHEAD(file("APY.NOV"), "APY.NOV", &h), "ERRO");
  EXPECT_TRUE(Shown("APY.NOV - INEXISTE O HEADER PADRAO DO SISTEMA"));
}

}  // namespace
}  // namespace kav
