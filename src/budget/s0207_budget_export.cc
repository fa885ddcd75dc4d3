#include "budget/s0207_budget_export.h"

#include <optional>
#include <set>
#include <string>

#include "base/competence.h"
#include "base/file_resolver.h"
#include "base/trim.h"
#include "base/val.h"
#include "budget/budget_export.h"
#include "budget/budget_work_tables.h"
#include "platform/keys.h"
#include "shell/common/folder_prompts.h"
#include "shell/report/report_output.h"
#include "shell/toolkit/browse.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/dialog_guard.h"
#include "shell/toolkit/entry_form.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr int kMonthsKept = 5;  // the open competence and the five before it

// S_UPSL: every establishment of UPS, unmarked, by code.
void list_establishments() {
  xbase::Table* upsl = nullptr;
  end_on_failure(create_work_table(upsl_table(), &upsl));
  if (!USAR("UPS")) return;
  xbase::Table* ups = store().table("UPS");
  const std::pair<const char*, const char*> kCopied[] = {
      {"UPSL_ID", "UPS_ID"}, {"UPSL_RZSC", "UPS_RZSC"}, {"UPSL_NMFN", "UPS_NMFN"}};
  for (end_on_failure(ups->GoTop()); !ups->eof(); end_on_failure(ups->Skip())) {
    end_on_failure(upsl->Append());
    for (const auto& [to, from] : kCopied) {
      end_on_failure(put_value(*upsl, to, field_value(*ups, from)));
    }
  }
  end_on_failure(upsl->Flush());
}

// Where the file goes and for which competence.
struct Destination {
  std::string path, name, competence;
};

class ExportScreen {
 public:
  ExportScreen(std::string open, bool valued) : open_(std::move(open)), valued_(valued) {}

  void Run() {
    list_establishments();
    Destination d;
    if (!AskDestination(&d)) return;
    const std::set<std::string> chosen = ChooseEstablishments();
    if (chosen.empty()) return MENSAGEM(ESPERE, "NENHUMA UNIDADE FOI SELECIONADA!");
    Write(d, chosen);
  }

 private:
  const char* extension() const { return valued_ ? "IMP" : "FPO"; }

  // Asks for the folder, the file name and the competence until a file that
  // may be written is named; false on Esc.
  bool AskDestination(Destination* d) {
    for (;;) {
      MENSAGEM(AVISE, "DRIVE DE ORIGEM DA EXPORTACAO");
      std::string folder;
      if (!VERIF_DRV(&folder) || !AskName(&d->name)) return false;
      d->competence = open_;
      if (valued_ && !AskCompetence(&d->competence)) return false;
      d->path = folder + d->name + "." + extension();
      if (resolve_path(d->path)) {
        d->path = *resolve_path(d->path);
        if (CONFIRMA("Arquivo ja existe, grava por cima?") != "S") continue;
      }
      return true;
    }
  }

  bool AskName(std::string* name) {
    DialogGuard guard(CursorShape::kNormal);
    const Attr a = current_scheme().normal;
    const std::string label = "NOME DO ARQUIVO A EXPORTAR              : ";
    screen().put(12, 8, label, a);
    screen().put(12, 8 + int(label.size()) + 8, std::string(".") + extension(), a);
    std::string typed(8, ' ');
    EntryForm form;
    form.text(12, 8 + int(label.size()), &typed, "@! XXXXXXXX").valid([&] {
      const bool ok = !trim(typed).empty() && FILEVALID(trim(typed) + "." + extension());
      if (!ok) MENSAGEM(ESPERE, "NOME DE ARQUIVO INVALIDO");
      return ok;
    });
    if (!form.read()) return false;
    *name = trim(typed);
    return true;
  }

  // The competence typed YYYY/MM: the open one or one of the five before.
  bool AskCompetence(std::string* competence) {
    DialogGuard guard(CursorShape::kNormal);
    const Attr a = current_scheme().normal;
    const std::string label = "Informe a Competencia para a exportacao: ";
    screen().put(14, 8, label, a);
    screen().put(16, 8, "OBS : Caso deseje montar a sua serie historica no ZEMBRA.", a);
    screen().put(17, 8, "      Exporte as competencias anteriores, o KAV guarda 6 meses", a);
    MENSAGEM(AVISE, "FORMATO AAAA/MM, PODE SER A ATUAL OU ATE 5 MESES ANTERIORES");
    const std::optional<Competence> open = Competence::parse(open_);
    std::string typed = open_.substr(0, 4) + "/" + open_.substr(4, 2);
    std::optional<Competence> chosen;
    EntryForm form;
    form.text(14, 8 + int(label.size()), &typed, "9999/99").valid([&] {
      chosen = Competence::from_year_month(int(val_int(typed.substr(0, 4))),
                                           int(val_int(typed.substr(5, 2))));
      const int back = open && chosen ? months_between(*chosen, *open) : -1;
      if (back >= 0 && back <= kMonthsKept) return true;
      MENSAGEM(ESPERE, "COMPETENCIA INVALIDA: INFORME A ATUAL OU ATE 5 MESES ANTERIORES");
      MENSAGEM(AVISE, "FORMATO AAAA/MM, PODE SER A ATUAL OU ATE 5 MESES ANTERIORES");
      return false;
    });
    const bool read = form.read();
    MENSAGEM(AVISE, "");
    if (!read || !chosen) return false;
    *competence = chosen->text();
    return true;
  }

  // The establishments the operator marks in the browse of S_UPSL.
  std::set<std::string> ChooseEstablishments() {
    xbase::Table* t = store().table(upsl_table().alias);
    const int mark = t->field_index("UPSL_MARCA"), id = t->field_index("UPSL_ID");
    const int name = t->field_index("UPSL_RZSC"), trade = t->field_index("UPSL_NMFN");
    end_on_failure(t->GoTop());
    DbfCursor cursor(t);
    Browse b(&cursor, nullptr, nullptr, nullptr, nullptr);
    b.set_window(5, 1, 20, 78);
    b.set_colour(FSETCOR(FixedColour::BROWSE));
    b.add_column("*", 1, [&] { return std::string(t->raw(mark)); });
    b.add_column("CNES", 7, [&] { return std::string(t->raw(id)); });
    b.add_column("RAZAO SOCIAL", 34, [&] { return std::string(t->raw(name)); });
    b.add_column("NOME FANTASIA", 33, [&] { return std::string(t->raw(trade)); });
    b.refresh_all();
    for (;;) {
      MENSAGEM(AVISE, "<enter> marca - <F5> processa - <F10> - Marca todos <ESC> sai");
      b.stabilize();
      const int code = keyboard().wait_key().code;
      if (code == key::kEsc || code == key::f(5)) break;
      if (b.navigate(code) || b.empty()) continue;
      if (code == key::kEnter) {
        end_on_failure(t->put_raw(mark, t->raw(mark) == ">" ? " " : ">"));
      } else if (code == key::f(10)) {
        const uint32_t here = t->recno();
        for (end_on_failure(t->GoTop()); !t->eof(); end_on_failure(t->Skip())) {
          end_on_failure(t->put_raw(mark, ">"));
        }
        end_on_failure(t->GoTo(here));
      }
    }
    MENSAGEM(AVISE, "");
    std::set<std::string> chosen;
    for (end_on_failure(t->GoTop()); !t->eof(); end_on_failure(t->Skip()))
      if (t->raw(mark) == ">") chosen.insert(std::string(t->raw(id)));
    return chosen;
  }

  // Writes the export of the chosen establishments and says how it went.
  void Write(const Destination& d, const std::set<std::string>& chosen) {
    MENSAGEM(AVISE, "A G U A R D E  ...  GRAVANDO ARQUIVO  ...  A G U A R D E");
    BudgetExport e;
    e.path = d.path;
    e.competence = d.competence;
    e.with_production = valued_;
    e.open_competence = open_;
    e.program_version = shell().DEF_KAV_VER;
    e.chosen = [&](std::string_view uid) { return chosen.count(std::string(uid)) > 0; };
    uint64_t records = 0;
    bool created = false;
    const Status st = write_budget_export(e, &records, &created);
    const std::string file = d.name + "." + extension();
    if (!created) return MENSAGEM(ESPERE, "FALHA NA CRIACAO DO ARQUIVO! (" + file + ")");
    if (st.ok()) return MENSAGEM(ESPERE, "FIM DE EXPORTACAO");
    MENSAGEM2({"ERRO NA GRAVACAO DO ARQUIVO " + file + " - EXPORTACAO NAO REALIZADA",
               st.message()});
  }

  std::string open_;
  bool valued_;
};

// Refuses the export while the gross value is being computed or after it
// failed: only an open ("A") or a valued ("F") competence is exported.
bool exportable(const std::string& state) {
  if (state == "A" || state == "F") return true;
  MENSAGEM2({"O VALOR BRUTO ESTA EM PROCESSAMENTO OU FOI INTERROMPIDO (SITUACAO " + state + ").",
             "EXPORTACAO NAO PERMITIDA. SE NECESSARIO, RETORNE BACKUP DE ANTES DO VALOR BRUTO"});
  return false;
}

}  // namespace

void S0207() {
  CABEC("0207", "EXPORTACAO DE ORCAMENTO AMBULATORIAL");
  if (!USAR("CTR")) return;
  const std::string state = control_field("CTR", "CTR_CRD");
  if (!exportable(state)) return;
  ExportScreen(control_field("CTR", "CTR_MVM"), state == "F").Run();
  drop_work_table(upsl_table());
}

}  // namespace kav
