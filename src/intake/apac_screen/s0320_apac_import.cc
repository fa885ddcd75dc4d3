#include "intake/apac_screen/s0320_apac_import.h"

#include <memory>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/latin1.h"
#include "base/val.h"
#include "consistency/rules/rule_session.h"
#include "intake/apac_batches/replaced_apacs.h"
#include "intake/apac_import/apac_stage.h"
#include "intake/apac_import/imperr_table.h"
#include "intake/apac_screen/raas_occurrence.h"
#include "intake/apac_screen/s0320_file_choice.h"
#include "intake/apac_screen/s0320_header.h"
#include "intake/apac_verify/apac_unit_check.h"
#include "intake/apac_verify/apac_verification.h"
#include "intake/apac_write/apac_writing.h"
#include "intake/apac_write/raas_writing.h"
#include "intake/import_screen/batch_writing.h"
#include "intake/import_screen/import_notices.h"
#include "intake/import_screen/import_occurrences.h"
#include "intake/raas_import/raas_stage.h"
#include "intake/raas_import/raas_verification.h"
#include "intake/situation/s057000_unit_apacs.h"
#include "intake/validators/competence_dates.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/gauge.h"
#include "shell/toolkit/header.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

constexpr const char* kCode = "0320";
constexpr const char* kTitle = "IMPORTACAO DE PRODUCAO AMBULATORIAL";

// The notice of a verification that found irregular lines.
std::vector<std::string> irregular_notice(const std::string& read, uint64_t irregular) {
  return {"L E I A   C O M   A T E N C A O",
          " Foram lidas " + read,
          " Foram encontradas " + thousands(irregular) + " com ",
          " irregularidades (cadastro, orcamento ou duplicidade) ",
          " conforme Relatorio de Ocorrencias. ",
          " Caso voce opte por <<EFETUAR A IMPORTACAO>>, somente estas ",
          " irregularidades serao rejeitadas. "};
}

constexpr const char* kClean = "SEM REJEICOES. ARQUIVO VERIFICADO PRONTO PARA IMPORTAR ! ";

// Esc during a verification: true to go on.
bool keep_verifying() { return !(keyboard().escape_pressed() && abandon_wanted()); }

// Loads a file under the loading gauge; false after its message.
template <typename Load>
bool load_file(const std::string& path, const std::string& name, const Load& load) {
  MENSAGEM(AVISE, "A G U A R D E  ...  CARREGANDO ARQUIVO  ...  A G U A R D E");
  FileInfo info;
  (void)file_system().Stat(path, &info);
  FESCALA(SALVA, "CARREGANDO " + printable(name));
  const Status loaded = load([&](uint64_t bytes) { FESCALA(gauge_percent(bytes, info.size)); });
  FESCALA(RESTAURA);
  if (loaded.ok()) return true;
  MENSAGEM2({"ARQUIVO " + printable(name) + " NAO PODE SER LIDO:", loaded.message(),
             "IMPORTACAO CANCELADA"});
  return false;
}

// Runs a verification, `run` taking the report's F_LISTREL and the abandon
// flag, with the occurrence report of `title`; false when the operator
// abandoned (told) or the report could not be written.
template <typename Run>
bool verify_with_report(const std::string& title, std::string_view columns, const std::string& name,
                        const Run& run) {
  ImportOccurrences occurrences(
      {"RIMPORTA", kCode, title, "IMPORTACAO DO ARQUIVO " + printable(name), std::string(columns)});
  bool abandoned = false;
  end_on_failure(
      run([&](const std::string& line) { return occurrences.F_LISTREL(line); }, &abandoned));
  if (abandoned) {
    MENSAGEM(ESPERE, "IMPORTACAO CANCELADA PELO OPERADOR");
    return false;
  }
  return occurrences.Close();
}

void concluded() {
  import_concluded({"AS LINHAS IMPORTADAS FICAM MARCADAS COMO INCONSISTIDAS (INCONSISTIDO)",
                    "ATE QUE PASSEM PELA ROTINA DE CONSISTENCIA."});
}

class ApacPath {
 public:
  ApacPath(std::string open, const ApacImportChoice& choice, const ApacFileHeader& header)
      : open_(std::move(open)),
        choice_(choice),
        header_(header),
        competence_(header.competence()),
        unit_(control_field("SS", "SS_UFIBGE")) {}

  bool Run() {
    const std::vector<std::string> window = apac_window_refusal(competence_, open_);
    if (!window.empty()) {
      MENSAGEM2(window);
      return false;
    }
    set_current_competence(open_);
    RuleSession rules;
    ApacStage stage(header_, open_, unit_, store().path("S_APAL"));
    if (!load_file(choice_.path, choice_.name,
                   [&](const auto& progress) { return stage.Load(choice_.path, progress); }))
      return false;
    end_on_failure(write_imperr(stage.findings()));
    if (!SumAgrees(stage) || !SameUnit(stage)) return false;
    ApacVerification verified(&stage, competence_, open_, choice_.mode);
    if (!Verify(&verified) ||
        !confirm_import(verified.irregular(),
                        irregular_notice(thousands(verified.read()) + "  APAC(s). ",
                                         verified.irregular()),
                        kClean))
      return false;
    BatchDeletions deletions;
    std::vector<ApacSelection> apacs;
    if (!Replaced(&stage, verified, &deletions, &apacs)) return false;
    ImportedRows rows;
    if (!write_import_batch({"APA", "PAP"}, deletions, [&] {
          return write_apac_rows(
              &stage, [&](const ApacRecord& r) { return verified.rejected(r); }, header_, open_,
              store().table("APA"), store().table("PAP"), [](uint64_t) {}, &rows);
        }))
      return false;
    (void)F_IMPTOT({"R0320", "TOTALIZACAO DA IMPORTACAO DO APAC", "APAC(s):", stage.records(),
                    verified.read(), rows.with_error, rows.clean, verified.irregular()});
    offer_situation_reports("SITUACAO DA PRODUCAO DOS ESTAB. CONTIDOS NA IMPORTACAO", "R0570IPT",
                            Items(apacs), [&](bool only_errors, const std::string& item) {
                              return !S057000(only_errors, apacs[std::stoul(item)]);
                            });
    concluded();
    return true;
  }

 private:
  bool SumAgrees(const ApacStage& stage) {
    MENSAGEM(AVISE, "ARQUIVO CARREGADO. VERIFICANDO SOMA DE CONTROLE  ...  A G U A R D E");
    const int expected = stage.sums().expected(header_.origin);
    if (expected == static_cast<int>(val_int(header_.control()))) return true;
    refuse_sums({"VALOR DO CAMPO DE CONTROLE DIFERE DO CALCULADO.",
                 "ESTA IMPORTACAO SERA CANCELADA - TECLE BARRA"},
                " calc.:" + std::to_string(expected) + " param.:" + printable(header_.control()));
    return false;
  }

  bool SameUnit(const ApacStage& stage) {
    const ApacUnitCheck check = apac_unit_check(stage.units(), unit_);
    if (!check.foreign) return true;
    MENSAGEM(ESPERE, check.message);
    return false;
  }

  bool Verify(ApacVerification* verified) {
    MENSAGEM(AVISE, "VERIFICANDO REJEICOES ... A G U A R D E ...");
    FESCALA(SALVA, "VERIFICANDO REJEICOES");
    const bool verified_whole =
        verify_with_report("RELATORIO DE OCORRENCIAS NA IMPORTACAO DO APAC", kApacOccurrenceColumns,
                           choice_.name, [&](const auto& list, bool* abandoned) {
                             return verified->Run(
                                 [&](const ApacOccurrence& o) {
                                   return list(apac_occurrence_line(o, competence_));
                                 },
                                 [](uint64_t done, uint64_t total) {
                                   FESCALA(gauge_percent(done, total));
                                   return keep_verifying();
                                 },
                                 abandoned);
                           });
    FESCALA(RESTAURA);
    return verified_whole;
  }

  // The stored rows the import replaces (the batch of a replacement, and
  // the APACs of the file's numbers), and the APACs it writes.
  bool Replaced(ApacStage* stage, const ApacVerification& verified, BatchDeletions* deletions,
                std::vector<ApacSelection>* apacs) {
    ReplacedBatch batch;
    if (choice_.mode == ApacMode::kSubstitution) {
      if (CONFIRMA("Deseja realmente substituir a remessa informada") != "S") return false;
      MENSAGEM(AVISE, ". . . A  G  U  A  R  D  E . . .");
      end_on_failure(
          APAGAREMES(open_, competence_, choice_.replaced_batch, choice_.replaced_date, &batch));
      if (batch.apacs.empty()) {
        MENSAGEM(ESPERE, "Remessa nao foi encontrada - Importacao Cancelada");
        return false;
      }
      MENSAGEM(ESPERE, "Foram apagados " + thousands(batch.apacs.size() + batch.lines.size()) +
                           " registros");
    }
    std::vector<std::string> numbers;
    end_on_failure(stage->Rewind());
    for (;;) {
      ApacRecord r;
      bool more = false;
      end_on_failure(stage->Next(&r, &more));
      if (!more) break;
      if (r.continuation() != '1' || verified.rejected(r)) continue;
      const ApacSlots& s = ApacSlots::get();
      numbers.emplace_back(r[s.num]);
      apacs->push_back({std::string(r[s.uid]), competence_, std::string(r[s.num]), open_});
    }
    ReplacedBatch stored;
    end_on_failure(stored_apacs_replaced(numbers, competence_, &stored));
    stored.apacs.insert(stored.apacs.end(), batch.apacs.begin(), batch.apacs.end());
    stored.lines.insert(stored.lines.end(), batch.lines.begin(), batch.lines.end());
    *deletions = {{"APA", stored.apacs}, {"PAP", stored.lines}};
    return true;
  }

  static std::vector<std::string> Items(const std::vector<ApacSelection>& apacs) {
    std::vector<std::string> items;
    for (size_t i = 0; i < apacs.size(); ++i) items.push_back(std::to_string(i));
    return items;
  }

  std::string open_;
  const ApacImportChoice& choice_;
  ApacFileHeader header_;
  std::string competence_, unit_;
};

class RaasPath {
 public:
  RaasPath(std::string open, const ApacImportChoice& choice, const RaasHeader& header)
      : open_(std::move(open)),
        choice_(choice),
        header_(header),
        competence_(header.competence()),
        unit_(control_field("SS", "SS_UFIBGE")) {}

  bool Run() {
    RaasStage stage(header_, store().path("S_RASL"));
    if (!load_file(choice_.path, choice_.name,
                   [&](const auto& progress) { return stage.Load(choice_.path, unit_, progress); }))
      return false;
    if (!stage.foreign_unit().empty()) {
      MENSAGEM(ESPERE, apac_unit_check({stage.foreign_unit()}, unit_).message);
      return false;
    }
    RaasVerification verified(&stage, header_);
    if (!Verify(&verified) ||
        !confirm_import(verified.irregular(),
                        irregular_notice(thousands(verified.read()) + "  Linhas(s). ",
                                         verified.irregular()),
                        kClean))
      return false;
    ImportedRows rows;
    if (!write_import_batch({"RAS", "RAPA"}, {}, [&] {
          return write_raas_rows(
              &stage,
              [&](RaasLineType type, std::string_view key) { return verified.dropped(type, key); },
              header_, open_, store().table("RAS"), store().table("RAPA"), nullptr, &rows);
        }))
      return false;
    const uint64_t records =
        stage.count(RaasLineType::kHomeRecord) + stage.count(RaasLineType::kPsiRecord);
    (void)F_IMPTOT({"R0320", "TOTALIZACAO DA IMPORTACAO DO RAAS", "FOLHA(s):", records, records,
                    rows.with_error, rows.clean, verified.irregular()});
    concluded();
    return true;
  }

 private:
  bool Verify(RaasVerification* verified) {
    int shown = 0;  // the part whose gauge is up
    const bool verified_whole = verify_with_report(
        "RELATORIO DE OCORRENCIAS NA IMPORTACAO DO RAAS", kRaasOccurrenceColumns, choice_.name,
        [&](const auto& list, bool* abandoned) {
          return verified->Run(
              [&](const RaasFinding& f) { return list(raas_occurrence_line(f, competence_)); },
              [&](int part, uint64_t done, uint64_t total) {
                if (part != shown) {
                  if (shown != 0) FESCALA(RESTAURA);
                  FESCALA(SALVA, "VERIFICANDO REJEICOES " + std::to_string(part) + "/4");
                  shown = part;
                }
                FESCALA(gauge_percent(done, total));
                return keep_verifying();
              },
              abandoned);
        });
    if (shown != 0) FESCALA(RESTAURA);
    return verified_whole;
  }

  std::string open_;
  const ApacImportChoice& choice_;
  RaasHeader header_;
  std::string competence_, unit_;
};

}  // namespace

bool S0320() {
  CABEC(kCode, kTitle);
  if (!USAR("CTR")) return false;
  if (control_field("CTR", "CTR_PRD") != "A" || control_field("CTR", "CTR_CRD") != "A") {
    MENSAGEM2({"O VALOR BRUTO JA FOI PROCESSADO.",
               "SE NECESSARIO, RESTAURE COPIA DE SEGURANCA ANTERIOR DO VALOR BRUTO"});
    return false;
  }
  const std::string open = control_field("CTR", "CTR_MVM");
  ApacImportChoice choice;
  if (!choose_apac_file(open, &choice)) return false;
  ApacFileHeader header;
  if (FHASHEAD(choice.path, choice.name, &header) == "ERRO") return false;
  CABEC(kCode, kTitle);
  if (!FSHOWHEAD(header, choice.name, choice.mode, open)) return false;
  if (header.origin != ApacOrigin::kRaas) return ApacPath(open, choice, header).Run();
  if (choice.mode != ApacMode::kNormal) {
    MENSAGEM(ESPERE, "Producao RAAS, apenas processamento NORMAL");
    return false;
  }
  RaasHeader raas;
  RaasHeader::recognise("01" + header.content, &raas);
  return RaasPath(open, choice, raas).Run();
}

}  // namespace kav
