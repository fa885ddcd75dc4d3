#include "registry/reference/s0112_number_ranges.h"

#include <memory>

#include "base/trim.h"
#include "intake/validators/competence_dates.h"
#include "platform/keys.h"
#include "registry/reference/cfa_ranges.h"
#include "shell/toolkit/browse.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/entry_form.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr int kTop = 5, kBottom = 20;
constexpr int kFirstDataRow = kTop + 2;  // below the headings
constexpr const char* kKeys = "INS=insere  DEL=deleta  ENTER=altera  ESC=sai";

// Where each field is typed on a browse row.
constexpr int kFirstCol = 1, kLastCol = 19, kStartCol = 37, kEndCol = 55;

std::string shown_competence(const std::string& c) {
  return c.size() == 6 ? c.substr(0, 4) + "/" + c.substr(4, 2) : c;
}

std::string typed_competence(const std::string& typed) {
  std::string out;
  for (const char c : typed)
    if (c != '/' && c != ' ') out.push_back(c);
  return out;
}

// Shows the hint of the field about to be typed.
bool hint(const char* text) {
  MENSAGEM(AVISE, text);
  return true;
}

NumberRange row_range(const xbase::Table& t) {
  return {field_value(t, "CFAINICIAL"), field_value(t, "CFAFINAL"), field_value(t, "CFAAMINI"),
          field_value(t, "CFAAMFIN")};
}

class RangeScreen {
 public:
  explicit RangeScreen(xbase::Table& cfa) : cfa_(cfa), cursor_(&cfa) {
    browse_ = TBROWSEFW(cursor_, nullptr, nullptr, nullptr, nullptr);
    browse_->set_window(kTop, 1, kBottom, 78);
    const auto column = [this](const char* heading, const char* field, bool competence) {
      browse_->add_column(heading, 17, [this, field, competence] {
        const std::string v = field_value(cfa_, field);
        return competence ? shown_competence(v) : v;
      });
    };
    column("Numeracao Inicial", "CFAINICIAL", false);
    column("Numeracao Final", "CFAFINAL", false);
    column("Inicio Validade", "CFAAMINI", true);
    column("Fim Validade", "CFAAMFIN", true);
  }

  void run();

 private:
  // Types a range on `row`; true when it was written.
  bool edit(bool insertion, int row);
  bool insert();
  void remove();
  int insertion_row();

  xbase::Table& cfa_;
  DbfCursor cursor_;
  std::unique_ptr<Browse> browse_;
};

void RangeScreen::run() {
  for (;;) {
    MENSAGEM(AVISE, kKeys);
    browse_->stabilize();
    const int code = keyboard().wait_key().code;
    if (code == key::kEsc) return;
    const bool digit = code >= '0' && code <= '9';
    if (browse_->empty() && (code == key::kEnter || code == key::kDel || digit)) {
      MENSAGEM(ESPERE, "PROCEDA UMA INCLUSAO");
    } else if (browse_->navigate(code)) {
      continue;
    } else if (code == key::kDel) {
      remove();
    } else if (code == key::kEnter) {
      edit(false, browse_->current_screen_row());
    } else if (code == key::kIns) {
      while (insert()) {
      }
    }
  }
}

void RangeScreen::remove() {
  if (CONFIRMA("DESEJA APAGAR ESTE ITEM DE PRODUCAO") != "S") return;
  if (!check_deletion(row_range(cfa_))) return;
  end_on_failure(cfa_.Delete());
  end_on_failure(cfa_.Pack());
  end_on_failure(cfa_.GoTop());
  browse_->refresh_all();
}

// The row below the last range, the area scrolled up one row when the last
// range stands on its bottom row.
int RangeScreen::insertion_row() {
  if (browse_->empty()) return kFirstDataRow;
  browse_->navigate(key::kCtrlPgDn);
  browse_->stabilize();
  const int row = browse_->current_screen_row() + 1;
  if (row <= kBottom) return row;
  Region area = screen().save(kFirstDataRow + 1, 1, kBottom, 78);
  area.top -= 1;
  area.bottom -= 1;
  screen().restore(area);
  screen().fill(kBottom, 1, kBottom, 78, ' ', current_scheme().normal);
  return kBottom;
}

bool RangeScreen::insert() {
  const uint32_t here = cfa_.recno();
  if (edit(true, insertion_row())) return true;
  end_on_failure(cfa_.GoTo(here));
  browse_->refresh_all();
  return false;
}

bool RangeScreen::edit(bool insertion, int row) {
  RangeEdit e;
  e.insertion = insertion;
  const std::string movement = control_field("CTR", "CTR_MVM");
  if (insertion) {
    e.before = {"0", "0", movement, movement};
  } else {
    e.recno = cfa_.recno();
    e.before = row_range(cfa_);
  }
  std::string first = e.before.first, last = e.before.last;
  std::string start = shown_competence(e.before.first_competence);
  std::string end = shown_competence(e.before.last_competence);
  const auto take = [&] {
    e.now = {range_number(first), range_number(last), typed_competence(start),
             typed_competence(end)};
  };
  EntryForm form;
  form.text(row, kFirstCol, &first, "@K 999999999999")
      .when([&] { return insertion && hint("Número inicial da Faixa - SEM O DIGITO VERIFICADOR"); })
      .valid([&] { return take(), check_first_number(e); });
  form.text(row, kLastCol, &last, "@K 999999999999")
      .when([] { return hint("Número final da Faixa - SEM O DIGITO VERIFICADOR"); })
      .valid([&] { return take(), check_last_number(e); });
  form.text(row, kStartCol, &start, "9999/99")
      .when([] { return hint("<AAAA><MM> Ano mes competencia inicial da faixa"); })
      .valid([&] { return take(), check_first_competence(e); });
  form.text(row, kEndCol, &end, "9999/99")
      .when([] { return hint("<AAAA><MM> Ano mes competencia final da faixa"); })
      .valid([&] { return take(), check_last_competence(e); });
  // A form left early (PgDn) has not checked its later fields.
  do {
    if (!form.read()) return false;
    take();
  } while (!check_range(e));
  const NumberRange& r = e.now;
  if (!insertion && r.last == e.before.last && r.first_competence == e.before.first_competence &&
      r.last_competence == e.before.last_competence)
    return false;
  // The checks have searched the ranges: back to the row being changed.
  if (insertion) {
    end_on_failure(cfa_.Append());
    end_on_failure(put_value(cfa_, "CFAINICIAL", r.first));
  } else {
    end_on_failure(cfa_.GoTo(e.recno));
  }
  end_on_failure(put_value(cfa_, "CFAFINAL", r.last));
  end_on_failure(put_value(cfa_, "CFAAMINI", r.first_competence));
  end_on_failure(put_value(cfa_, "CFAAMFIN", r.last_competence));
  end_on_failure(cfa_.Flush());
  browse_->refresh_all();
  return true;
}

// A key already waiting when the screen opens is not taken for a change.
void drop_waiting_enter() {
  const KeyEvent k = keyboard().poll();
  if (k.code != key::kNone && k.code != key::kEnter) keyboard().push(k.code);
}

}  // namespace

bool S0112(bool /*unused*/) {
  refresh_current_competence();
  for (const char* alias : {"CTR", "APA", "SS", "CDN"}) USAR(alias);
  if (!USAR("CFA")) {
    MENSAGEM(ESPERE, "ARQUIVO DE NUMERACAO DE APAC NAO ENCONTRADO");
    return false;
  }
  CABEC("0112", "CONTROLE DE NUMERACAO DE APAC");
  drop_waiting_enter();
  RangeScreen(*store().table("CFA")).run();
  return true;
}

}  // namespace kav
