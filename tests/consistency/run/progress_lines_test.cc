// The progress lines of the consistency run on the screen.
#include "consistency/run/progress_lines.h"

#include <gtest/gtest.h>

#include <memory>

#include "../../shell/toolkit_test_env.h"

namespace kav {
namespace {

class ProgressLinesTest : public ToolkitTest {};

TEST_F(ProgressLinesTest, TitlePercentageRecordAndNotice) {
  ProgressLines lines;
  lines.Step("FASE 1a/8 - VERIFICANDO CNES");
  EXPECT_EQ(row(19).substr(10, 28), "FASE 1a/8 - VERIFICANDO CNES");
  EXPECT_EQ(row(19).substr(45, 7), "  0.00%");
  EXPECT_NE(row(23).find("A G U A R D E  ...  VERIFICANDO CNES  ...  A G U A R D E"),
            std::string::npos);
  lines.Advance(1, 3, "CNES 1234567");
  EXPECT_EQ(row(19).substr(45, 7), " 33.33%");
  EXPECT_EQ(row(18).substr(5, 12), "CNES 1234567");
  lines.Advance(3, 3, "CNES 7654321");
  EXPECT_EQ(row(19).substr(45, 7), "100.00%");
  EXPECT_EQ(row(18).substr(5, 13), "CNES 7654321 ");
  // Nothing to count shows 0; a title past the percentage's column keeps
  // its words.
  lines.Step("FASE 7a/8 - VERIFICANDO QTD.MAXIMA POR USUARIO");
  lines.Advance(5, 0, "");
  EXPECT_EQ(row(19).substr(10, 54), "FASE 7a/8 - VERIFICANDO QTD.MAXIMA POR USUARIO   0.00%");
  lines.Complete();
  EXPECT_EQ(row(19).substr(57, 7), "100.00%");
  EXPECT_EQ(step_notice("FASE 2b/8- CONSISTENCIA APAC LMC"), "CONSISTENCIA APAC LMC");
}

}  // namespace
}  // namespace kav
