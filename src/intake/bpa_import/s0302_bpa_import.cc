#include "intake/bpa_import/s0302_bpa_import.h"

#include <memory>
#include <string>
#include <vector>

#include "base/latin1.h"
#include "base/val.h"
#include "consistency/rules/rule_session.h"
#include "intake/bpa_file/control_sums.h"
#include "intake/bpa_import/bpa_header_screen.h"
#include "intake/bpa_import/bpa_stage.h"
#include "intake/bpa_import/bpa_verification.h"
#include "intake/bpa_import/bpa_writing.h"
#include "intake/bpa_import/control_terms.h"
#include "intake/import_screen/batch_writing.h"
#include "intake/import_screen/import_file_prompt.h"
#include "intake/import_screen/import_notices.h"
#include "intake/import_screen/import_occurrences.h"
#include "intake/situation/s05070a_unit_situation.h"
#include "intake/validators/competence_dates.h"
#include "shell/common/folder_prompts.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/gauge.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr const char* kPrefix = "PA";
constexpr const char* kSituationTitle = "SITUACAO DA PRODUCAO DOS ESTABEL.CONTIDOS NA IMPORTACAO";

class BpaImport {
 public:
  explicit BpaImport(std::string open) : open_(std::move(open)) {}

  bool Run() {
    if (!ChooseFile() || !Header()) return false;
    set_current_competence(open_);
    RuleSession rules;  // the facts of the rules, gathered once for the whole import
    BpaStage stage(header_, open_, store().path("S_PRDL"));
    if (!Load(&stage) || !SumsAgree(stage)) return false;
    ImportOccurrences occurrences(OccurrenceForm());
    BpaVerification verified(&stage, header_, open_, &occurrences);
    bool abandoned = false;
    end_on_failure(verified.Run(&abandoned));
    if (abandoned) {
      MENSAGEM(ESPERE, "IMPORTACAO CANCELADA PELO OPERADOR");
      return false;
    }
    if (!occurrences.Close()) return false;
    if (!confirm_import(occurrences.irregular(), Notice(stage.lines(), occurrences.irregular()),
                        "SEM REJEICOES. DISQUETE VERIFICADO PRONTO PARA IMPORTAR ! "))
      return false;
    WrittenLines written;
    if (!Write(&stage, verified, &written)) return false;
    (void)F_IMPTOT({"R0302", "TOTALIZACAO DA IMPORTACAO DO BPA", "BPA(s):", stage.lines(),
                    stage.lines(), written.with_error, written.clean, verified.rejected_count()});
    offer_situation_reports(kSituationTitle, "R0507IPT", written.establishments,
                            [](bool only_errors, const std::string& unit) {
                              return !S05070A(only_errors, unit, kSituationTitle);
                            });
    import_concluded({"AS LINHAS IMPORTADAS DEVEM PASSAR PELA ROTINA DE CONSISTENCIA,",
                      "QUE APLICA MUITO MAIS CRITICAS DO QUE A IMPORTACAO."});
    return true;
  }

 private:
  // The folder and the file in it; false on Esc.
  bool ChooseFile() {
    for (;;) {
      MENSAGEM(AVISE, "DRIVE DE ORIGEM DA IMPORTACAO");
      std::string folder;
      if (!VERIF_DRV(&folder)) return false;
      ImportFileName typed;
      if (!ask_import_file(12, std::string("ARQUIVO A IMPORTAR (COM EXTENSAO) : ") + kPrefix, "",
                           open_, &typed))
        return false;
      name_ = kPrefix + typed.name + (typed.extension.empty() ? "" : "." + typed.extension);
      path_ = find_import_file(folder, kPrefix, typed);
      if (!path_.empty()) return true;
      MENSAGEM(ESPERE, "ARQUIVO NAO ENCONTRADO");
    }
  }

  bool Header() {
    if (FHASHEAD(path_, name_, &header_) == "ERRO") return false;
    CABEC("0302", "IMPORTACAO DE PRODUCAO AMBULATORIAL");
    if (!FSHOWHEAD(header_)) return false;
    if (header_.competence() == open_) return true;
    MENSAGEM(ESPERE, "PROCESSANDO " + open_ + " : MOVIMENTO DO DISQUETE " +
                         std::string(header_.competence()));
    MENSAGEM(ESPERE, "DATA DE MOVIMENTO DIFERE DA ATUAL - IMPORTACAO CANCELADA");
    return false;
  }

  bool Load(BpaStage* stage) {
    MENSAGEM(AVISE, "A G U A R D E  ...  CARREGANDO ARQUIVO  ...  A G U A R D E");
    FileInfo info;
    (void)file_system().Stat(path_, &info);
    std::unique_ptr<ControlTerms> terms;
    Status loaded = ControlTerms::Create(header_, &terms);
    FESCALA(SALVA, "CARREGANDO " + name_);
    if (loaded.ok())
      loaded = stage->Load(
          path_, [&](uint64_t bytes) { FESCALA(gauge_percent(bytes, info.size)); },
          [&](const WorkLine& l, const BpaControlSums& sums) { return terms->Add(l, sums); });
    if (loaded.ok()) loaded = terms->Finish(stage->sums());
    FESCALA(RESTAURA);
    if (!loaded.ok()) {
      MENSAGEM2(
          {"ARQUIVO " + name_ + " NAO PODE SER LIDO:", loaded.message(), "IMPORTACAO CANCELADA"});
      return false;
    }
    if (stage->lines() > 0) return true;
    MENSAGEM(ESPERE, "ARQUIVO NÃO POSSUI PRODUÇÃO BPA! - IMPORTAÇÃO CANCELADA");
    return false;
  }

  bool SumsAgree(const BpaStage& stage) {
    MENSAGEM(AVISE, "ARQUIVO CARREGADO. VERIFICANDO SOMA DE CONTROLE  ...  A G U A R D E");
    const BpaControlSums& sums = stage.sums();
    const int control = static_cast<int>(val_int(header_.control()));
    if (sums.general() != control)
      return Refuse(sums, {"VALOR DO CAMPO DE CONTROLE DIFERE DO CALCULADO.",
                           "ESTA IMPORTACAO SERA CANCELADA. - TECLE BARRA"});
    const std::string origin = sums.origin_refusal();
    if (origin.empty()) return true;
    return Refuse(sums, {origin, "ESTA IMPORTACAO SERA CANCELADA.",
                         "VERIFIQUE O CAMPO DE CONTROLE OU VEJA SE EXISTE NOVA VERSAO"});
  }

  // The sums differ: the messages; Ctrl+F10 (Alt+0) at the key shows the
  // values computed and expected.
  bool Refuse(const BpaControlSums& sums, const std::vector<std::string>& lines) {
    refuse_sums(lines, " calc.:" + std::to_string(sums.general()) + " param.:" +
                           printable(header_.control()) + " A:" + std::to_string(sums.a()) +
                           " B:" + std::to_string(sums.b()) + " C:" + std::to_string(sums.c()) +
                           " N:" + std::to_string(header_.origin_number()));
    return false;
  }

  OccurrenceReportForm OccurrenceForm() const {
    return {"RIMPORTA", "0302", "RELATORIO DE OCORRENCIAS NA IMPORTACAO DO BPA-C/BPA-I",
            "IMPORTACAO DO ARQUIVO " + name_,
            "ESTAB.  COMPET. FL SEQ. PROCEDIMENTO   CBO IDADE    QTDE  ORIGEM CNS PROF.      "
            "OCORRENCIA"};
  }

  static std::vector<std::string> Notice(uint64_t lines, uint64_t irregular) {
    return {"L E I A   C O M   A T E N C A O",
            " Foram lidas " + thousands(lines) + " linhas de BPA. ",
            " Foram encontradas " + thousands(irregular) + " linhas com ",
            " irregularidades (competencia, cadastro, orcamento ou duplicidade) ",
            " conforme Relatorio de Ocorrencias. ",
            " Caso voce opte por <<EFETUAR A IMPORTACAO>>, somente estas ",
            " irregularidades serao rejeitadas. "};
  }

  // Appends the lines to PRD and BPI as one batch: on any failure the
  // batch is taken out again and the tables are as before.
  bool Write(BpaStage* stage, const BpaVerification& verified, WrittenLines* written) {
    return write_import_batch({"PRD", "BPI"}, {}, [&] {
      const uint64_t total = stage->lines() - verified.rejected_count();
      return write_bpa_lines(
          stage, verified, header_, open_, store().table("PRD"), store().table("BPI"),
          [&](uint64_t done) { FESCALA(gauge_percent(done, total)); }, written);
    });
  }

  std::string open_;
  std::string name_, path_;
  BpaHeader header_;
};

}  // namespace

bool S0302() {
  CABEC("0302", "IMPORTACAO DE PRODUCAO AMBULATORIAL");
  if (!USAR("CTR")) return false;
  if (control_field("CTR", "CTR_PRD") != "A" || control_field("CTR", "CTR_CRD") != "A") {
    MENSAGEM2({"O VALOR BRUTO JA FOI PROCESSADO.",
               "SE NECESSARIO, RESTAURE COPIA DE SEGURANCA ANTERIOR DO VALOR BRUTO"});
    return false;
  }
  return BpaImport(control_field("CTR", "CTR_MVM")).Run();
}

}  // namespace kav
