#include "shell/toolkit/message.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "shell/toolkit/colour.h"
#include "toolkit_test_env.h"

namespace kav {
namespace {

// Pads `s` (UTF-8 without multi-byte characters) with blanks to 80.
std::string line(int col, const std::string& s) {
  std::string out(col, ' ');
  out += s;
  out.resize(80, ' ');
  return out;
}

using ColourTest = ToolkitTest;

TEST_F(ColourTest, TableIsCreatedOnceAndCached) {
  EXPECT_EQ(SETCOR(Colour::MENSAGEM), "GR+/B, W+/BG, B/B,, N/W");
  EXPECT_EQ(colours.creations, 1);
  ASSERT_EQ(colours.records.size(), 1u);
  EXPECT_EQ(colours.records[0].PAD_NOME, "<= QUE_LINHA APONTA REGISTRO PADRAO COR");
  colours.records[0].schemes[4] = "N/N";
  EXPECT_EQ(SETCOR(Colour::MENU), "W+/GR, W+/R,  B/B,, N/W");  // loaded once, never again
  EXPECT_TRUE(TEMCOR());
}

TEST_F(ColourTest, ActiveRecordIsTheOneTheFirstPointsTo) {
  ColourRecord first = default_colour_record(), second = first;
  first.QUE_LINHA = 2;
  second.schemes[0] = "N/W";
  colours.records = {first, second};
  EXPECT_EQ(SETCOR(Colour::CABEC), "N/W");
  EXPECT_EQ(colours.creations, 0);
}

TEST_F(ColourTest, MissingActiveRecordEndsTheProgram) {
  ColourRecord first = default_colour_record();
  first.QUE_LINHA = 3;
  colours.records = {first};
  console->set_exhausted_handler([this] {  // shows what the message says, then ends
    std::fprintf(stderr, "[%s]", console->screen().row_text(23).c_str());
    std::exit(9);
  });
  EXPECT_EXIT(SETCOR(Colour::CABEC), testing::ExitedWithCode(9),
              "PADRAO DE COR  3 NAO ENCONTRADO : ADEUS\\. - tecle <BARRA>");
  start(" ");
  colours.records = {first};
  EXPECT_EXIT(SETCOR(Colour::CABEC), testing::ExitedWithCode(1), "");
}

TEST(ColourParseTest, PairsAndSchemes) {
  struct Case {
    const char* pair;
    int fg, bg;
  } cases[] = {{"W+/B", 15, 1}, {"GR+/B", 14, 1}, {"N/BG", 0, 3}, {"W+*/R", 15, 12},
               {"rb+/b", 13, 1}, {"B/B", 1, 1},   {"N", 0, 0},     {" W + / GR ", 15, 6}};
  for (const Case& c : cases) {
    const Attr a = parse_pair(c.pair, 0x99);
    EXPECT_EQ(attr_fg(a), c.fg) << c.pair;
    EXPECT_EQ(attr_bg(a), c.bg) << c.pair;
  }
  const Scheme s = parse_scheme("W+/B,  W+/BG, B/B,, N/BG");
  EXPECT_EQ(s.normal, make_attr(15, 1));
  EXPECT_EQ(s.selected, make_attr(15, 3));
  EXPECT_EQ(s.border, make_attr(1, 1));
  EXPECT_EQ(s.background, make_attr(0, 0));  // empty position keeps the default
  EXPECT_EQ(s.unselected, make_attr(0, 3));
  EXPECT_EQ(parse_scheme("W+*/R").selected, make_attr(0, 7));
}

TEST(ColourParseTest, FixedSchemes) {
  for (FixedColour c : {FixedColour::NORMAL, FixedColour::BROWSE, FixedColour::MENU,
                        FixedColour::REGUA, FixedColour::FUNDO}) {
    EXPECT_EQ(FSETCOR(c), "W+/N,N/W,B/N,,N/N");
  }
  EXPECT_EQ(FSETCOR(FixedColour::MENSAGEM), "GR+/B,W+/BG,B/B,,N/W");
  EXPECT_EQ(FSETCOR(FixedColour::BOX), "W+/N");
  EXPECT_EQ(FSETCOR(FixedColour::FINAL), "W/N,N/W,N/W,,N/N");
}

using MessageTest = ToolkitTest;

TEST_F(MessageTest, SixtyThreeCharactersStayOnTheLine) {
  start("x");
  screen().put(23, 0, std::string(80, '#'), 0x07);
  const std::string text(63, 'A');
  MENSAGEM(ESPERE, text);
  ASSERT_EQ(waits(), 1u);
  // Moved to column 1, the prompt cut at column 78: the frame keeps its
  // columns 0 and 79.
  EXPECT_EQ(row_at_wait(0, 23), "#" + text + " - tecle <BARRA#");
  const Screen& s = at_wait(0);
  EXPECT_EQ(s.at(23, 2).attr, make_attr(14, 1));  // MENSAGEM colours
  EXPECT_EQ(s.cursor_shape(), CursorShape::kHidden);
  EXPECT_EQ(row(23), std::string(80, '#'));  // put back
  EXPECT_EQ(console->tones(), 1);
}

TEST_F(MessageTest, SixtyFourCharactersGoToTheMessageBox) {
  start("<ENTER>");
  const std::string text(64, 'B');
  MENSAGEM(ESPERE, text);
  ASSERT_EQ(waits(), 1u);
  EXPECT_EQ(row_at_wait(0, 23), line(9, "Veja a mensagem na janela acima e tecle <ENTER>"));
  bool title = false, body = false, ok = false;
  for (int r = 0; r < 25; ++r) {
    const std::string t = row_at_wait(0, r);
    title |= t.find("KAV/SUS - Atenção") != std::string::npos;
    body |= t.find("BBBBBBBB") != std::string::npos;
    ok |= t.find("[ OK ]") != std::string::npos;
  }
  EXPECT_TRUE(title && body && ok);
  EXPECT_EQ(row(23), std::string(80, ' '));
}

TEST_F(MessageTest, SpaceBarOnlyEndsTheBarWait) {
  start("a<ENTER> ");
  MENSAGEM(ESPEREBARRA, "TECLE A BARRA");
  EXPECT_EQ(waits(), 3u);
  EXPECT_EQ(console->keys_left(), 0u);
}

// Keys typed ahead of a message (an Esc during a long run) do not dismiss
// it unread, on the message line, in a box or in the message box.
TEST_F(MessageTest, KeysTypedAheadDoNotDismissAMessage) {
  start("<INTERRUPT><INTERRUPT>x<INTERRUPT>y<INTERRUPT><ENTER>");
  MENSAGEM(ESPERE, "FIM DE IMPORTACAO");
  MENSAGEM2({"ERRO", "NA IMPORTACAO"});
  MENSAGEM(ESPERE, std::string(70, 'C'));
  EXPECT_EQ(waits(), 3u);
  EXPECT_NE(row_at_wait(0, 23).find("FIM DE IMPORTACAO"), std::string::npos);
  EXPECT_EQ(console->keys_left(), 0u);
}

TEST_F(MessageTest, NoticesAndSavedLines) {
  screen().put(23, 0, std::string(80, '='), 0x07);
  MENSAGEM(AVISESALVA, "PRIMEIRO");
  EXPECT_EQ(row(23), "=" + line(36, "PRIMEIRO").substr(1, 78) + "=");
  MENSAGEM(AVISE, "  ");
  EXPECT_EQ(row(23), "=" + std::string(78, ' ') + "=");
  MENSAGEM(AVISERECUPERA);
  EXPECT_EQ(row(23), std::string(80, '='));
  // With the caller's buffer, restored at the row given.
  Region mine;
  screen().put(10, 0, "linha dez", 0x07);
  MENSAGEM(AVISESALVA, "X", 10, &mine);
  MENSAGEM(AVISERECUPERA, "", 12, &mine);
  EXPECT_EQ(row(12), line(0, "linha dez"));
}

TEST_F(MessageTest, UnattendedModeLogsAndAnswersYes) {
  shell().LCREDAUTO = true;  // the script is empty: nothing may wait
  MENSAGEM(ESPERE, "BASE VALORADA");
  MENSAGEM(ESPEREBARRA, std::string(70, 'L'));
  EXPECT_TRUE(MENSAGEM2({"NADA"}));
  EXPECT_EQ(CONFIRMA("CONTINUA"), "S");
  ASSERT_EQ(shell().AMENSAGENS.size(), 2u);
  EXPECT_EQ(shell().AMENSAGENS[0], "09:05 BASE VALORADA");
  EXPECT_EQ(shell().AMENSAGENS[1], "09:05 " + std::string(70, 'L'));
  for (int r = 0; r < 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(waits(), 0u);
}

TEST_F(MessageTest, BoxGeometryWaitingAndPassing) {
  start("x");
  MENSAGEM2({"LINHA UM", "SEGUNDA LINHA MAIS LONGA"});
  // w = 29 (the prompt), h = 4, text rows 10-13 from column 25, frame 9-14 x 23-55.
  const Screen& s = at_wait(0);
  EXPECT_EQ(s.at(9, 23).glyph, 0x250C);
  EXPECT_EQ(s.at(14, 55).glyph, 0x2518);
  EXPECT_EQ(s.latin1_text(10, 25, 29), "LINHA UM                     ");
  EXPECT_EQ(s.latin1_text(11, 25, 29), "SEGUNDA LINHA MAIS LONGA     ");
  EXPECT_EQ(s.latin1_text(12, 25, 29), std::string(29, ' '));
  EXPECT_EQ(s.latin1_text(13, 25, 29), "PRESSIONE ALGO PARA CONTINUAR");
  EXPECT_EQ(s.at(10, 25).attr, make_attr(14, 1));  // lines in MENSAGEM
  EXPECT_EQ(s.at(10, 24).attr, make_attr(15, 4));  // inside in CAMPOSAY
  EXPECT_EQ(s.at(10, 22).glyph, ' ');
  for (int r = 0; r < 25; ++r) EXPECT_EQ(row(r), std::string(80, ' '));

  // AVISE leaves the box and does not wait.
  MENSAGEM2({"ABC"}, AVISE);
  EXPECT_EQ(waits(), 1u);
  EXPECT_EQ(screen().latin1_text(11, 38, 3), "ABC");
  EXPECT_EQ(screen().at(10, 36).glyph, 0x250C);
  EXPECT_EQ(screen().at(12, 42).glyph, 0x2518);
}

TEST_F(MessageTest, BarPromptIsCentredInTheBox) {
  start(" ");
  MENSAGEM2({std::string(40, 'W')}, ESPEREBARRA);
  // w = 40, the prompt (32) starts 4 columns in; h = 3, r = 10, c = 20.
  EXPECT_EQ(at_wait(0).latin1_text(12, 20, 40),
            "    PRESSIONE <BARRA> PARA CONTINUAR    ");
}

// Words of `n` characters in all, the last ones "FIM".
std::string words(size_t n) {
  std::string text;
  for (int i = 0; text.size() < n; ++i) text += (text.empty() ? "" : " ") + std::to_string(i % 10) + "ABCDE";
  text.resize(n - 3);
  return text + "FIM";
}

// The box found on `s` (its corners by the single frame): its rows'
// texts inside the frame, trimmed at their end; false when there is none or
// its frame is broken.
bool box_rows(const Screen& s, std::vector<std::string>* rows) {
  for (int top = 0; top < Screen::kRows; ++top) {
    for (int left = 0; left < Screen::kCols; ++left) {
      if (s.at(top, left).glyph != 0x250C) continue;
      int right = left + 1, bottom = top + 1;
      while (right < Screen::kCols && s.at(top, right).glyph == 0x2500) ++right;
      while (bottom < Screen::kRows && s.at(bottom, left).glyph == 0x2502) ++bottom;
      if (right == Screen::kCols || bottom == Screen::kRows) return false;
      if (s.at(top, right).glyph != 0x2510 || s.at(bottom, left).glyph != 0x2514) return false;
      if (s.at(bottom, right).glyph != 0x2518) return false;
      for (int c = left + 1; c < right; ++c) {
        if (s.at(bottom, c).glyph != 0x2500) return false;
      }
      rows->clear();
      for (int r = top + 1; r < bottom; ++r) {
        if (s.at(r, right).glyph != 0x2502) return false;
        std::string text = s.latin1_text(r, left + 1, right - left - 1);
        text.erase(text.find_last_not_of(' ') + 1);
        rows->push_back(text.empty() ? text : text.substr(1));
      }
      return true;
    }
  }
  return false;
}

std::string joined(const std::vector<std::string>& lines, size_t from, size_t to,
                   const char* between) {
  std::string out;
  for (size_t i = from; i < to; ++i) out += (i > from ? between : "") + lines[i];
  return out;
}

TEST_F(MessageTest, LongBoxLinesWrapAndTheBoxGrows) {
  struct Case {
    std::string line;
    size_t rows;         // text rows, the prompt's two apart
    const char* joiner;  // between the rows shown, to give the line back
  } cases[] = {{words(60), 1, " "},        {words(78), 2, " "},
               {words(79), 2, " "},        {words(110), 2, " "},
               {std::string(110, 'X'), 2, ""}};  // no blank: cut at the box's width
  for (const Case& c : cases) {
    start("x");
    MENSAGEM2({"ERRO:", c.line});
    std::vector<std::string> rows;
    ASSERT_TRUE(box_rows(at_wait(0), &rows)) << c.line.size();
    ASSERT_EQ(rows.size(), 1 + c.rows + 2) << c.line.size();
    EXPECT_EQ(rows[0], "ERRO:");
    EXPECT_EQ(joined(rows, 1, 1 + c.rows, c.joiner), c.line);
    EXPECT_EQ(rows.back(), std::string(rows.back().size() - 29, ' ') + "PRESSIONE ALGO PARA CONTINUAR");
  }
}

TEST_F(MessageTest, BoxTallerThanTheScreen) {
  std::vector<std::string> text;
  for (int i = 1; i <= 30; ++i) text.push_back("LINHA " + std::to_string(i));
  // Waiting, a boxful of twenty lines at a time, each waiting for its key.
  start("xy");
  MENSAGEM2(text);
  ASSERT_EQ(waits(), 2u);
  std::vector<std::string> first, second;
  ASSERT_TRUE(box_rows(at_wait(0), &first));
  ASSERT_TRUE(box_rows(at_wait(1), &second));
  ASSERT_EQ(first.size(), 22u);
  ASSERT_EQ(second.size(), 12u);
  EXPECT_EQ(first[0], "LINHA 1");
  EXPECT_EQ(first[19], "LINHA 20");
  EXPECT_EQ(second[0], "LINHA 21");
  EXPECT_EQ(second[9], "LINHA 30");
  for (int r = 0; r < 25; ++r) EXPECT_EQ(row(r), std::string(80, ' '));

  // Left on the screen: as many lines as the screen holds, the cut marked.
  MENSAGEM2(text, AVISE);
  std::vector<std::string> left;
  ASSERT_TRUE(box_rows(screen(), &left));
  ASSERT_EQ(left.size(), 22u);
  EXPECT_EQ(left[21], "LINHA 22...");
}

TEST_F(MessageTest, MessageLineLengths) {
  struct Case {
    size_t size;
    bool in_box;  // the waiting message went to the message box
  } cases[] = {{60, false}, {62, false}, {78, true}, {79, true}, {110, true}};
  for (const Case& c : cases) {
    const std::string text = words(c.size);
    start(" ");
    screen().put(23, 0, "#" + std::string(78, '-') + "#", 0x07);
    MENSAGEM(ESPERE, text);
    ASSERT_EQ(waits(), 1u);
    const std::string line = row_at_wait(0, 23);
    EXPECT_EQ(line.front(), '#') << c.size;
    EXPECT_EQ(line.back(), '#') << c.size;
    EXPECT_EQ(line.find(text) != std::string::npos, !c.in_box) << c.size;
    if (c.in_box) {
      std::string shown;
      for (int r = 0; r < 25; ++r) shown += row_at_wait(0, r);
      EXPECT_NE(shown.find("FIM"), std::string::npos) << c.size;
    }
    // A notice: whole and centred when it fits, else cut with a mark, and
    // within the frame either way.
    MENSAGEM(AVISE, text);
    const std::string notice = row(23);
    EXPECT_EQ(notice.front(), '#') << c.size;
    EXPECT_EQ(notice.back(), '#') << c.size;
    if (c.size <= 78) {
      EXPECT_EQ(notice.substr(40 - c.size / 2, c.size), text) << c.size;
    } else {
      EXPECT_EQ(notice.substr(1, 78), text.substr(0, 75) + "...") << c.size;
    }
  }
}

TEST_F(MessageTest, MessageTallerThanItsBoxIsShownInTurns) {
  // About 40 lines of the message box's 60 columns: three boxes.
  const std::string text = words(2300);
  start("<ENTER><ENTER><ENTER>");
  MENSAGEM(ESPERE, text);
  ASSERT_EQ(waits(), 3u);
  std::string shown;
  for (size_t w = 0; w < waits(); ++w) {
    std::string box;
    for (int r = 0; r < 25; ++r) box += row_at_wait(w, r);
    EXPECT_NE(box.find("KAV/SUS"), std::string::npos) << w;  // the title is on the screen
    shown += box;
  }
  EXPECT_NE(shown.find("FIM"), std::string::npos);
  EXPECT_NE(shown.find("0ABCDE"), std::string::npos);
}

TEST_F(MessageTest, QuestionDefaultsAndEsc) {
  struct Case {
    const char* default_answer;
    const char* keys;
    const char* answer;
  } cases[] = {{"", "<ESC>", "N"},   {"N", "<ESC>", "S"},          {"", "<ENTER>", "S"},
               {"N", "<ENTER>", "N"}, {"", "<RIGHT><ENTER>", "N"}, {"N", "<LEFT><ENTER>", "S"},
               {"", "n", "N"},       {"N", "s", "S"},              {"", "x<ESC>", "N"},
               {"", "<CLICK:23,50>", "N"}, {"", "<CLICK:23,30><CLICK:23,45>", "S"}};
  for (const Case& c : cases) {
    start(c.keys);
    screen().put(23, 0, std::string(80, '-'), 0x07);
    EXPECT_EQ(CONFIRMA("CONFIRMA A DELECAO", c.default_answer), c.answer)
        << c.default_answer << " " << c.keys;
    EXPECT_EQ(row(23), std::string(80, '-'));
  }
}

TEST_F(MessageTest, QuestionLayout) {
  start("<ESC>");
  CONFIRMA("CONFIRMA A DELECAO", "N");
  // Column 35 - 18/2 = 26; the choices one column apart, then "?".
  EXPECT_EQ(row_at_wait(0, 23), " " + line(26, "CONFIRMA A DELECAO NAO SIM?").substr(1, 78) + " ");
  const Screen& s = at_wait(0);
  EXPECT_EQ(s.at(23, 45).attr, make_attr(15, 3));  // first choice highlighted
  EXPECT_EQ(s.at(23, 49).attr, make_attr(14, 1));
}

}  // namespace
}  // namespace kav
