#include "shell/common/step_log.h"

#include <algorithm>
#include <cstdio>

#include "base/clock.h"
#include "base/file_system.h"
#include "shell/common/elapsed_time.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/selected_table_guard.h"
#include "store/store_global.h"

namespace kav {

namespace {

// The stages and the letter of their fields (ENC_ + letter + DTINI ...).
struct Stage {
  const char* name;
  char letter;
};
constexpr Stage kStages[] = {
    {"TOTAL", 'T'}, {"CONSISTENCIA", 'C'}, {"BACKUP", 'B'}, {"VALORACAO", 'V'}, {"REMESSA", 'R'},
};
constexpr const char* kStageFields[] = {"DTINI", "HRINI", "DTFIM", "HRFIM", "TOTH"};

char stage_letter(const std::string& stage) {
  for (const Stage& s : kStages)
    if (stage == s.name) return s.letter;
  analyst_abort("Sr(a). Analista: ETAPA " + stage + " DESCONHECIDA EM ATUALIZA_ENCERR");
}

std::string field(char letter, const char* suffix) { return std::string("ENC_") + letter + suffix; }

// Writes the fields of one stage (or of INICIAR) into the current row.
class RowWriter {
 public:
  explicit RowWriter(xbase::Table& t) : t_(t) {}
  void put(const std::string& name, const std::string& value) {
    if (st_.ok()) st_ = put_value(t_, name, value);
  }
  std::string get(const std::string& name) const { return field_value(t_, name); }
  Status finish() { return st_.ok() ? t_.Flush() : st_; }

 private:
  xbase::Table& t_;
  Status st_;
};

void start_run(RowWriter& row) {
  for (const Stage& s : kStages)
    for (const char* suffix : kStageFields) row.put(field(s.letter, suffix), "");
  row.put("ENC_BDKAV", shell().DEF_TAB_VER);
  row.put("ENC_KAVSUS", shell().DEF_KAV_VER);
}

// The elapsed time as hhmmss (more hours when the stage took days), cut to
// the field; blank when the stage has no valid start.
std::string elapsed_field(const std::string& start_date, const std::string& start_time,
                          const std::string& end_date, const std::string& end_time) {
  const auto e = HORAPERIODO(start_time, end_time, start_date, end_date, "STRING");
  if (!e) return "";
  std::string digits = e->total;
  digits.erase(std::remove(digits.begin(), digits.end(), ':'), digits.end());
  return digits.substr(0, 6);
}

void mark_stage(RowWriter& row, char letter, bool start) {
  const DateTime now = current_clock().now();
  char time[8];
  std::snprintf(time, sizeof time, "%02d%02d%02d", now.hour, now.minute, now.second);
  const std::string date = now.date.text();
  if (start) {
    row.put(field(letter, "DTINI"), date);
    row.put(field(letter, "HRINI"), time);
    return;
  }
  row.put(field(letter, "DTFIM"), date);
  row.put(field(letter, "HRFIM"), time);
  row.put(field(letter, "TOTH"), elapsed_field(row.get(field(letter, "DTINI")),
                                               row.get(field(letter, "HRINI")), date, time));
}

// Finds the movement's row, appending it when missing.
Status find_row(xbase::Table& t, const std::string& mvm) {
  KAV_RETURN_IF_ERROR(t.Seek(mvm));
  if (t.found()) return Status::Ok();
  KAV_RETURN_IF_ERROR(t.Append());
  return put_value(t, "ENC_MVM", mvm);
}

}  // namespace

bool ATUALIZA_ENCERR(const std::string& stage, const std::string& moment) {
  const bool starting_run = stage == "INICIAR";
  const char letter = starting_run ? 'T' : stage_letter(stage);
  SelectedTableGuard keep;
  const std::string mvm = control_field("CTR", "CTR_MVM");
  const bool was_open = store().table("ENCERR") != nullptr;
  if (!USAR("ENCERR")) {
    MENSAGEM(ESPERE, "NAO FOI POSSIVEL ABRIR O REGISTRO DE ETAPAS S_ENCERR.DBF");
    return false;
  }
  xbase::Table& t = *store().table("ENCERR");
  const std::string file = base_name(t.path());
  Status st = find_row(t, mvm);
  if (st.ok()) {
    RowWriter row(t);
    if (starting_run) {
      start_run(row);
    } else {
      mark_stage(row, letter, moment == "INICIO");
    }
    st = row.finish();
  }
  if (st.ok() && !was_open) st = store().workspace().Close("ENCERR");
  if (st.ok()) return true;
  store().ui().end_program("ERRO NO ARQUIVO " + file + ": " + st.message() +
                           " - RESTAURE A ULTIMA COPIA DE SEGURANCA");
  return false;
}

}  // namespace kav
