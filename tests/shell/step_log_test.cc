#include "shell/common/step_log.h"

#include <gtest/gtest.h>

#include <string>

#include "../store/store_fixture.h"
#include "base/clock.h"
#include "base/trim.h"
#include "shell/report/heading_texts.h"
#include "shell/toolkit/shell_state.h"
#include "store/creators.h"
#include "store/fields.h"
#include "store/store_global.h"
#include "toolkit_test_env.h"

namespace kav {
namespace {

DateTime at(int day, int hour, int minute, int second) {
  return DateTime{*Date::from_ymd(2024, 3, day), hour, minute, second};
}

// A program folder with the control record of movement 202403 and the
// step log, on a fixed clock.
class StepLogTest : public kav::testing::StoreFixture {
 protected:
  StepLogTest() : clock_(at(7, 9, 5, 0)), scoped_clock_(&clock_) {
    install_store(store_.get());
    start_toolkit("", &colours_, &console_);
    shell().DEF_TAB_VER = "2024.03";
    EXPECT_TRUE(create_table(*store_, "S_CTR", false));
    EXPECT_TRUE(create_table(*store_, "S_ENCERR", false));
    EXPECT_TRUE(set_control_field("CTR", "CTR_MVM", "202403"));
  }
  ~StepLogTest() override { shell() = ShellState(); }

  // The fields of the movement's row of the log.
  std::string Log(const std::string& mvm, const std::string& field) {
    EXPECT_TRUE(USAR("ENCERR"));
    xbase::Table* t = store_->table("ENCERR");
    EXPECT_TRUE(t->Seek(mvm).ok());
    EXPECT_TRUE(t->found()) << mvm;
    return trim(field_value(*t, field));
  }
  uint32_t LogRows() {
    EXPECT_TRUE(USAR("ENCERR"));
    return store_->table("ENCERR")->record_count();
  }

  FixedClock clock_;
  ScopedClock scoped_clock_;
  MemoryColourTable colours_;
  std::unique_ptr<ScriptConsole> console_;
};

TEST_F(StepLogTest, StagesRecordStartEndAndElapsedTime) {
  ASSERT_TRUE(ATUALIZA_ENCERR("INICIAR", "INICIO"));
  EXPECT_EQ(Log("202403", "ENC_BDKAV"), "2024.03");
  EXPECT_EQ(Log("202403", "ENC_KAVSUS"), "06.05");

  ASSERT_TRUE(ATUALIZA_ENCERR("TOTAL", "INICIO"));
  clock_.set(at(7, 9, 40, 30));
  ASSERT_TRUE(ATUALIZA_ENCERR("CONSISTENCIA", "INICIO"));
  clock_.set(at(7, 10, 2, 3));
  ASSERT_TRUE(ATUALIZA_ENCERR("CONSISTENCIA", "FIM"));
  clock_.set(at(8, 10, 6, 7));  // the next day
  ASSERT_TRUE(ATUALIZA_ENCERR("TOTAL", "FIM"));

  EXPECT_EQ(Log("202403", "ENC_TDTINI"), "20240307");
  EXPECT_EQ(Log("202403", "ENC_THRINI"), "090500");
  EXPECT_EQ(Log("202403", "ENC_TDTFIM"), "20240308");
  EXPECT_EQ(Log("202403", "ENC_THRFIM"), "100607");
  EXPECT_EQ(Log("202403", "ENC_TTOTH"), "250107");
  EXPECT_EQ(Log("202403", "ENC_CHRINI"), "094030");
  EXPECT_EQ(Log("202403", "ENC_CHRFIM"), "100203");
  EXPECT_EQ(Log("202403", "ENC_CTOTH"), "002133");
  EXPECT_EQ(LogRows(), 1u);

  // Starting again blanks the stages of the row.
  ASSERT_TRUE(ATUALIZA_ENCERR("INICIAR", "INICIO"));
  for (const char* f : {"ENC_TDTINI", "ENC_THRFIM", "ENC_TTOTH", "ENC_CTOTH", "ENC_CDTINI"})
    EXPECT_EQ(Log("202403", f), "") << f;
  EXPECT_EQ(Log("202403", "ENC_KAVSUS"), "06.05");
  EXPECT_EQ(LogRows(), 1u);
}

TEST_F(StepLogTest, EndWithoutStartLeavesTheElapsedTimeBlank) {
  ASSERT_TRUE(ATUALIZA_ENCERR("INICIAR", "INICIO"));
  ASSERT_TRUE(ATUALIZA_ENCERR("BACKUP", "FIM"));
  EXPECT_EQ(Log("202403", "ENC_BDTFIM"), "20240307");
  EXPECT_EQ(Log("202403", "ENC_BHRFIM"), "090500");
  EXPECT_EQ(Log("202403", "ENC_BTOTH"), "");
}

TEST_F(StepLogTest, EachMovementHasItsRowAndTheCallersTableStaysSelected) {
  ASSERT_TRUE(ATUALIZA_ENCERR("REMESSA", "INICIO"));  // the row made on first use
  ASSERT_TRUE(set_control_field("CTR", "CTR_MVM", "202404"));
  ASSERT_TRUE(USAR("CTR"));
  clock_.set(at(9, 8, 0, 0));
  ASSERT_TRUE(ATUALIZA_ENCERR("VALORACAO", "INICIO"));
  EXPECT_EQ(store_->workspace().selected()->alias, "CTR");
  EXPECT_EQ(store_->table("ENCERR"), nullptr);  // the log is closed again
  EXPECT_EQ(FMESCTREXT(), "ABR");
  EXPECT_EQ(store_->workspace().selected()->alias, "CTR");
  EXPECT_EQ(FVERSAO(), "06.05");

  EXPECT_EQ(Log("202403", "ENC_RHRINI"), "090500");
  EXPECT_EQ(Log("202403", "ENC_VHRINI"), "");
  EXPECT_EQ(Log("202404", "ENC_VDTINI"), "20240309");
  EXPECT_EQ(Log("202404", "ENC_RHRINI"), "");
  EXPECT_EQ(LogRows(), 2u);
}

TEST_F(StepLogTest, MonthTextOfAnInvalidCompetence) {
  ASSERT_TRUE(set_control_field("CTR", "CTR_MVM", "202413"));
  EXPECT_EQ(FMESCTREXT(), "???");
}

}  // namespace
}  // namespace kav
