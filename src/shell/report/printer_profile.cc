#include "shell/report/printer_profile.h"

#include <vector>

#include "base/trim.h"
#include "platform/keys.h"
#include "shell/toolkit/array_cursor.h"
#include "shell/toolkit/browse.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dialog_guard.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/window.h"
#include "store/fields.h"
#include "store/store_global.h"
#include "xbase/expression.h"

namespace kav {

namespace {

constexpr const char* kAlias = "CONFIMP";

struct Sequences {
  std::string condensed, normal, reset;
};

Sequences& loaded() {
  static Sequences s;
  return s;
}

struct Profile {
  uint32_t recno;
  std::string name;
  bool marked;
};

// Evaluates the three sequences of the current row; a row that does not
// parse leaves the printer without control sequences.
void load_row(const xbase::Table& t) {
  Sequences s;
  const std::pair<const char*, std::string*> fields[] = {
      {"TAM_4", &s.condensed}, {"TAM_1", &s.normal}, {"SEQ_RESET", &s.reset}};
  for (const auto& [field, target] : fields) {
    xbase::ConstantExpression e;
    const Status st = xbase::ConstantExpression::Parse(field_value(t, field), &e);
    if (!st.ok()) {
      MENSAGEM(ESPERE, "CONFIMP.DBF: " + std::string(field) + " de " +
                           trim(field_value(t, "NOME_IMP")) + " " + st.message());
      loaded() = Sequences();
      return;
    }
    *target = e.value();
  }
  loaded() = s;
}

bool marked(const xbase::Table& t) { return trim(field_value(t, "MAXLIN")) == "-1"; }

// Opens the profiles; false (nothing shown) when the file is missing,
// false with a message when it cannot be opened.
bool open_profiles(xbase::Table** t) {
  const Status st = store().use_work_table(kPrinterProfilesFile, kAlias);
  if (st.is_not_found()) return false;
  if (!st.ok()) {
    MENSAGEM(ESPERE, "CONFIMP.DBF: " + st.message());
    return false;
  }
  *t = store().table(kAlias);
  return true;
}

void close_profiles(const Status& written) {
  const Status closed = store().workspace().Close(kAlias);
  const Status& st = written.ok() ? closed : written;
  if (!st.ok()) MENSAGEM(ESPERE, "CONFIMP.DBF: " + st.message());
}

// Marks the record `recno` as the selected profile and clears the others.
Status mark_only(xbase::Table* t, uint32_t recno) {
  KAV_RETURN_IF_ERROR(t->GoTop());
  while (!t->eof()) {
    KAV_RETURN_IF_ERROR(put_value(*t, "MAXLIN", t->recno() == recno ? "-1" : "0"));
    KAV_RETURN_IF_ERROR(t->Skip());
  }
  KAV_RETURN_IF_ERROR(t->GoTo(recno));
  return t->Flush();
}

void load() {
  xbase::Table* t = nullptr;
  if (!open_profiles(&t)) {
    if (!store().exists(kPrinterProfilesFile))
      MENSAGEM(ESPERE, "CONFIMP.DBF nao encontrado. Assumiu impressora matricial.");
    loaded() = Sequences();
    return;
  }
  Status st = t->GoTop();
  while (st.ok() && !t->eof() && !marked(*t)) st = t->Skip();
  if (st.ok() && !t->eof()) {
    MENSAGEM(AVISE, "Instalada a impressora " + trim(field_value(*t, "NOME_IMP")));
    load_row(*t);
  } else if (st.ok() && (st = t->GoTop()).ok() && !t->eof()) {
    const uint32_t first = t->recno();
    MENSAGEM(ESPERE, "Auto selecionou a impressora " + trim(field_value(*t, "NOME_IMP")) + " ");
    st = mark_only(t, first);
    if (st.ok()) load_row(*t);
  } else if (st.ok()) {
    MENSAGEM(ESPERE, "CONFIMP.DBF sem impressoras. Assumiu impressora matricial.");
    loaded() = Sequences();
  }
  close_profiles(st);
}

std::vector<Profile> read_profiles(xbase::Table* t, Status* st) {
  std::vector<Profile> rows;
  *st = t->GoTop();
  while (st->ok() && !t->eof()) {
    rows.push_back({t->recno(), trim(field_value(*t, "NOME_IMP")), marked(*t)});
    *st = t->Skip();
  }
  return rows;
}

// Chooses a profile on the browse; Esc leaves.
Status choose_profile(xbase::Table* t, std::vector<Profile>& rows) {
  ArrayCursor cursor(rows.size());
  Browse b(&cursor, nullptr, nullptr, nullptr, nullptr);
  b.set_window(8, 25, 15, 55);
  b.set_colour(SETCOR(Colour::CABEC));
  const auto at = [&]() -> Profile& { return rows[cursor.row()]; };
  b.add_column("Impressora", 31, [&] { return (at().marked ? "-->" : "   ") + at().name; });
  for (;;) {
    MENSAGEM(AVISE, "<ENTER>=Selecionar    <ESC>=Sair");
    b.stabilize();
    const int code = keyboard().wait_key().code;
    if (code == key::kEsc) return Status::Ok();
    if (b.navigate(code) || code != key::kEnter || rows.empty()) continue;
    if (CONFIRMA("Confirma a impressora " + at().name) != "S") continue;
    KAV_RETURN_IF_ERROR(mark_only(t, at().recno));
    for (Profile& p : rows) p.marked = p.recno == at().recno;
    load_row(*t);
  }
}

void manage() {
  xbase::Table* t = nullptr;
  if (!open_profiles(&t)) {
    if (!store().exists(kPrinterProfilesFile))
      MENSAGEM(ESPERE, "Arquivo CONFIMP.DBF nao encontrado.");
    return;
  }
  Status st;
  std::vector<Profile> rows = read_profiles(t, &st);
  if (st.ok()) {
    DialogGuard guard;
    ColourGuard colour;
    set_colour(SETCOR(Colour::CABEC));
    const Region saved = screen().save(7, 24, 16, 56);
    const Region line = screen().save(23, 0, 23, 79);
    screen().fill(7, 24, 16, 56, ' ', current_scheme().normal);
    draw_frame(7, 24, 16, 56, 2, current_scheme().normal);
    st = choose_profile(t, rows);
    screen().restore(saved);
    screen().restore(line);
  }
  close_profiles(st);
}

}  // namespace

std::string IMPGER(PrinterRequest request) {
  if (request == CARREGAR) {
    load();
    return "";
  }
  if (request == GERENCIAR) {
    manage();
    return "";
  }
  if (request == COMPRIMIR) return loaded().condensed;
  if (request == DESCOMPRIMIR) return loaded().normal;
  return loaded().reset;
}

}  // namespace kav
