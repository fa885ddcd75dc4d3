// The loading of a BPA file into the import's stage: which lines are taken
// in each layout, the corrections of the loading, and the two orders.
#include "intake/bpa_import/bpa_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/replacing_file.h"
#include "base/trim.h"
#include "intake/bpa_file/bpa_layouts.h"
#include "temp_dir.h"

namespace kav {
namespace {

// A line of `fields` (name, value) placed as the layout places them.
std::string line(std::span<const LineField> layout, std::string prefix,
                 const std::vector<std::pair<std::string, std::string>>& values) {
  std::string l = prefix;
  for (const auto& [name, value] : values)
    for (const LineField& f : layout) {
      if (f.name != name) continue;
      if (l.size() < size_t(f.position - 1 + f.width))
        l.resize(size_t(f.position - 1 + f.width), ' ');
      l.replace(size_t(f.position - 1), size_t(f.width), pad_right(value, size_t(f.width)));
    }
  return l;
}

class BpaStageTest : public testing::Test {
 protected:
  // Loads `text` as a file whose first bytes are its header.
  BpaStage& Load(const std::string& text, const std::string& open = "202611") {
    const std::string path = dir_ / "PAX.NOV";
    EXPECT_TRUE(replace_file_contents(path, text).ok());
    EXPECT_TRUE(recognise_bpa_header(text.substr(0, kBpaHeaderBytes), &header_));
    stage_ = std::make_unique<BpaStage>(header_, open, dir_ / "S_PRDL");
    loaded_ = stage_->Load(path, nullptr);
    return *stage_;
  }
  // The lines of an order: each the value of `field`.
  std::vector<std::string> Walk(StageOrder order, Slot WorkSlots::*field) {
    std::vector<std::string> out;
    EXPECT_TRUE(stage_->Rewind(order).ok());
    for (;;) {
      WorkLine l(nullptr);
      bool more = false;
      EXPECT_TRUE(stage_->Next(order, &l, &more).ok());
      if (!more) break;
      out.push_back(rtrim(l[WorkSlots::get().*field]));
    }
    return out;
  }

  TempDir dir_;
  BpaHeader header_;
  std::unique_ptr<BpaStage> stage_;
  Status loaded_;
};

std::string header(const std::string& marker, const std::string& competence) {
  return pad_right(marker + competence, 120);
}

TEST_F(BpaStageTest, CurrentLayoutTakesItsTwoKindsInTheirOrders) {
  const std::string h = "01" + header("#BPA#", "202611") + "\r\n";
  const auto c = [](std::string ups, std::string flh, std::string seq) {
    return line(bpa_c_fields(), "02",
                {{"PRDL_UPS", ups},
                 {"PRDL_CMP", "202611"},
                 {"PRDL_FLH", flh},
                 {"PRDL_SEQ", seq},
                 {"PRDL_PA", "0301010072"},
                 {"PRDL_QT_P", "000001"}});
  };
  const auto i = [](std::string ups, std::string cns, std::string seq) {
    return line(bpa_i_fields(), "03",
                {{"PRDL_UPS", ups},
                 {"PRDL_CMP", "202611"},
                 {"PRDL_CNSME", cns},
                 {"PRDL_FLH", "001"},
                 {"PRDL_SEQ", seq},
                 {"PRDL_PA", "0301010072"},
                 {"PRDL_QT_P", "000001"}});
  };
  // Another line type, an empty line and a lone end-of-file mark are no lines.
  Load(h + i("2000016", "200", "01") + "\r\n" + c("2000016", "001", "02") + "\r\n" +
       "04SOMETHING\r\n" + i("2000008", "100", "02") + "\r\n" + c("2000008", "002", "01") + "\r\n" +
       i("2000016", "100", "01") + "\r\n\r\n\x1a");
  ASSERT_TRUE(loaded_.ok()) << loaded_.message();
  EXPECT_EQ(stage_->lines(), 5u);
  EXPECT_EQ(stage_->individual(), 3u);
  EXPECT_EQ(Walk(StageOrder::kBySheet, &WorkSlots::tipo),
            (std::vector<std::string>{"C", "C", "I", "I", "I"}));
  EXPECT_EQ(Walk(StageOrder::kBySheet, &WorkSlots::ups),
            (std::vector<std::string>{"2000008", "2000016", "2000008", "2000016", "2000016"}));
  EXPECT_EQ(Walk(StageOrder::kByProfessional, &WorkSlots::cnsme),
            (std::vector<std::string>{"100", "100", "200"}));
  EXPECT_EQ(stage_->sums().general(), int((5 * (1 + 301010072LL)) % 1111 + 1111));
}

// The former screening files of 201108 and 201109 carry former occupation
// codes; their header is no line and a line of another kind is not taken.
TEST_F(BpaStageTest, FormerPrenatalOfTheChangeTranslatesOccupations) {
  const auto l = [](std::string kind, std::string competence, std::string cbo) {
    return line(former_fields(), "",
                {{"PRDL_UPS", "2000008"},
                 {"PRDL_CMP", competence},
                 {"PRDL_CBO", cbo},
                 {"PRDL_FLH", "001"},
                 {"PRDL_SEQ", "01"},
                 {"PRDL_TIPO", kind}}) +
           "\r\n";
  };
  Load(header("#N123", "201108") + "\r\n" + l("I", "201108", "223101") +
           l("C", "201109", "2231F6") + l("X", "201108", "223101") + l("I", "201107", "223101"),
       "201108");
  ASSERT_TRUE(loaded_.ok());
  EXPECT_EQ(stage_->lines(), 3u);
  EXPECT_EQ(Walk(StageOrder::kBySheet, &WorkSlots::cbo),
            (std::vector<std::string>{"225121", "223101", "225105"}));
  EXPECT_EQ(Walk(StageOrder::kBySheet, &WorkSlots::cbo_ant),
            (std::vector<std::string>{"2231F6", "", "223101"}));
}

// The homeless and no-CPF marks by the open and the line's competence, and
// the origin QVT's occupation from 201307.
TEST_F(BpaStageTest, LoadingCorrectsTheMarksAndTheQvtOccupation) {
  struct Case {
    std::string open, competence, strua, semcpf, origin, cbo;
    std::string want_strua, want_semcpf, want_cbo;
  } cases[] = {
      {"202611", "202611", " ", "N", "BPA", "223410", "A", "N", "223410"},
      {"202612", "202607", "A", " ", "QVT", "223410", "A", "A", "223415"},
      {"202612", "202607", "N", "N", "QVT", "223411", "N", "N", "223411"},
      {"202411", "202411", "S", "S", "BPA", "223410", "I", "I", "223410"},
      {"201307", "201306", " ", " ", "QVT", "223410", "I", "I", "223410"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.open + " " + k.competence);
    Load("01" + header("#BPA#", k.open) + "\r\n" +
             line(bpa_i_fields(), "03",
                  {{"PRDL_CMP", k.competence},
                   {"BPI_STRUA", k.strua},
                   {"BPI_SEMCPF", k.semcpf},
                   {"PRDL_ORG", k.origin},
                   {"PRDL_CBO", k.cbo}}),
         k.open);
    ASSERT_TRUE(loaded_.ok());
    EXPECT_EQ(Walk(StageOrder::kBySheet, &WorkSlots::strua)[0], k.want_strua);
    EXPECT_EQ(Walk(StageOrder::kBySheet, &WorkSlots::semcpf)[0], k.want_semcpf);
    EXPECT_EQ(Walk(StageOrder::kBySheet, &WorkSlots::cbo)[0], k.want_cbo);
  }
}

TEST_F(BpaStageTest, ALineWithoutEndIsRefused) {
  Load("01" + header("#BPA#", "202611") + "\r\n02" + std::string(100000, '9'));
  EXPECT_FALSE(loaded_.ok());
}

}  // namespace
}  // namespace kav
