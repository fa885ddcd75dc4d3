// The detail of one procedure of the catalogue and the lists related to
// it: occupations, services, diagnoses, paired procedures, habilitations,
// increments, conditioned rules and complementary attributes.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/competence.h"
#include "base/latin1.h"
#include "base/money.h"
#include "base/trim.h"
#include "platform/keys.h"
#include "registry/reference/reference_texts.h"
#include "registry/reference/s010705_procedures.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/dialog_guard.h"
#include "shell/toolkit/line_list.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "shell/toolkit/window.h"
#include "store/fields.h"
#include "store/financing_type.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

// The procedure's fields, read once: the look-ups below move S_PA.
using Fields = std::map<std::string, std::string>;

const ReferenceIndex kPacbo("PACBO", "PACBO_CMP + PACBO_PA + PACBO_CBO");
const ReferenceIndex kPasrv("PASRV", "PASRV_CMP + PASRV_PA + PASRV_SRV + PASRV_CSF");
const ReferenceIndex kPacid("PACID", "PACID_CMP + PACID_PA + PACID_CID");
const ReferenceIndex kPapaByPrincipal("PAPA", "PAPA_CMP + PAPA_TRAT + PAPA_PRINC");
const ReferenceIndex kPapaBySecondary("PAPA", "PAPA_CMP + PAPA_TRAT + PAPA_SECUN");
const ReferenceIndex kPaha("PAHA", "PAHA_CMP + PAHA_PA + PAHA_GRP");
const ReferenceIndex kPain("PAIN", "PAIN_CMP+PAIN_PA+PAIN_HA");
const ReferenceIndex kParegr("PAREGR", "REG_CMP+REG_PA+REG_REGRA");
const ReferenceIndex kPadet("PADET", "DET_CMP+DET_PA+DET_COD");
const ReferenceIndex kCid("CID", "CD_COD");
const ReferenceIndex kRub("RUB", "RUB_ID");
const ReferenceIndex kVpa("VPA", "VPA_CMP + VPA_PA + VPA_MUN + VPA_TIPO");

Fields read_fields(const xbase::Table& pa) {
  Fields f;
  const std::vector<xbase::Field>& fields = pa.fields();
  for (size_t i = 0; i < fields.size(); ++i) f[fields[i].def.name] = std::string(pa.raw(int(i)));
  return f;
}

std::string at(const Fields& f, const char* name) {
  const auto it = f.find(name);
  return it == f.end() ? std::string() : it->second;
}

// Lines of the rows of `index` whose key begins with `prefix`.
std::vector<std::string> rows_of(const ReferenceIndex& index, const std::string& prefix,
                                 const std::function<std::string(const IndexScope&)>& line) {
  std::vector<std::string> out;
  IndexScope scope(index);
  for (scope.seek(prefix); scope.at_key(prefix); scope.skip()) out.push_back(line(scope));
  return out;
}

std::string described(std::string_view code, const std::string& description) {
  return std::string(code) + " " + description;
}

class Detail {
 public:
  explicit Detail(const xbase::Table& pa)
      : f_(read_fields(pa)), competence_(at(f_, "PA_CMP")), id_(at(f_, "PA_ID")) {}

  void show();

 private:
  std::string procedure_text(std::string_view code) const {
    return described(code, trim(catalogue_field(competence_, code, "PA_DC")));
  }
  std::string grouping(size_t digits) const {
    const std::string code = id_.substr(0, digits) + std::string(9 - digits, '0');
    return described(id_.substr(0, digits), trim(catalogue_field(competence_, code, "PA_DC")));
  }
  int64_t current_value() const;
  std::vector<std::string> lines() const;
  // Pairs of `treatment` in which the procedure is the principal (the
  // secondaries) or the secondary (the principals).
  std::vector<std::string> partners(const char* treatment, bool as_principal,
                                    const std::string& note = "") const;
  void related(int key) const;

  Fields f_;
  std::string competence_, id_;
};

int64_t Detail::current_value() const {
  const int64_t reference = hundredths(at(f_, "PA_TOTAL"));
  IndexScope vpa(kVpa);
  if (competence_ >= "201208") {
    SearchKey key;
    key.add(competence_).add(id_).add(current_field("SS", "SS_GESTAO"), 6).add("2");
    return reference + (vpa.seek_exact(key.view()) ? hundredths(vpa.field("VPA_SA")) : 0);
  }
  return vpa.seek(competence_ + id_) ? hundredths(vpa.field("VPA_TOTAL")) : reference;
}

std::vector<std::string> Detail::lines() const {
  const std::string ctf = trim(at(f_, "PA_CTF"));
  const std::string sub_type = ctf + at(f_, "PA_RUB");
  const std::string kind = TIPO_FINANC(ctf);
  const std::optional<Competence> c = Competence::parse(competence_);
  const std::string quantity = is_blank(at(f_, "PA_CCMANAL"))
                                   ? trim(at(f_, "PA_QTDMAX"))
                                   : "COD. " + trim(at(f_, "PA_CCMANAL"));
  const auto coded = [](const std::string& group, const std::string& code) {
    return described(trim(code), code_description(group, code));
  };
  return {
      "Procedimento   : " + id_ + "-" + at(f_, "PA_DV") + " " + trim(at(f_, "PA_DC")),
      "Grupo          : " + grouping(2),
      "Sub-Grupo      : " + grouping(4),
      "Forma Organiz. : " + grouping(6),
      "Sub-Tipo Financ: " + described(sub_type, indexed_field(kRub, sub_type, "RUB_DC")),
      "Competencia    : " + (c ? c->display() : competence_) +
          "   Vlr.Referencia: " + money_text(hundredths(at(f_, "PA_TOTAL"))) +
          "   Vlr.Vigente: " + money_text(current_value()),
      "Complexidade   : " + coded("45", at(f_, "PA_CPX")),
      "Financiamento  : " + coded("46", ctf),
      "Documento      : " + coded("51", at(f_, "PA_DOC")),
      "Laudo          : " + coded("52", at(f_, "PA_LAUDO")),
      "Idade Minima   : " + trim(at(f_, "PA_IDADEMN")) + "   Idade Maxima: " +
          trim(at(f_, "PA_IDADEMX")) + "   Sexo: " + at(f_, "PA_SEXO"),
      "Principal APAC : " + at(f_, "PA_PRINC") + "   Secundario APAC: " + at(f_, "PA_SECUN") +
          "   Continuidade: " + at(f_, "PA_APACONT"),
      "Qtd.Maxima     : " + quantity + "   CNRAC: " + at(f_, "PA_CNRAC") + "   ABA FPO : " +
          kind + " " + financing_name(kind),
      "BPA-C exige idade: " + at(f_, "PA_IDEBPA") + "   Exige CNS do paciente: " +
          at(f_, "PA_CNSPCN") + "   Eletivo: " + at(f_, "PA_ELETIVA"),
  };
}

std::vector<std::string> Detail::partners(const char* treatment, bool as_principal,
                                          const std::string& note) const {
  const std::string prefix = competence_ + treatment + id_;
  return rows_of(as_principal ? kPapaByPrincipal : kPapaBySecondary, prefix,
                 [&](const IndexScope& s) {
                   std::string line = procedure_text(s.field(as_principal ? "PAPA_SECUN" : "PAPA_PRINC"));
                   if (as_principal && std::string_view(treatment) == "01")
                     line += "  QTD.MAX: " + trim(s.field("PAPA_QTMAX"));
                   return line + note;
                 });
}

void show_list(const std::string& title, const std::vector<std::string>& rows) {
  browse_line_list({6, 4, 20, 76, 1, 7, 5, 18, 73}, title, 69, rows);
}

void Detail::related(int key) const {
  const std::string prefix = competence_ + id_;
  std::vector<std::string> rows;
  std::string title, empty;
  const auto add = [&](std::vector<std::string> more) { rows.insert(rows.end(), more.begin(), more.end()); };
  switch (latin1_upper(char(key))) {
    case 'A':
      title = "CBO", empty = "NENHUM CBO";
      rows = rows_of(kPacbo, prefix, [](const IndexScope& s) {
        return described(s.field("PACBO_CBO"), code_description("50", s.field("PACBO_CBO")));
      });
      break;
    case 'S':
      title = "SERVICO/CLASSIFICACAO", empty = "NENHUM SERVICO";
      rows = rows_of(kPasrv, prefix, [](const IndexScope& s) {
        return std::string(s.field("PASRV_SRV")) + "/" + std::string(s.field("PASRV_CSF")) + " " +
               code_description("05", s.field("PASRV_SRV"));
      });
      break;
    case 'C':
      title = "CID 10", empty = "NENHUM CID";
      rows = rows_of(kPacid, prefix, [](const IndexScope& s) {
        return described(s.field("PACID_CID"), indexed_field(kCid, s.field("PACID_CID"), "CD_DESCR"));
      });
      break;
    case 'U':
      title = "PROCEDIMENTOS SECUNDARIOS", empty = "NENHUM SECUNDARIO";
      add(partners("01", true));
      add(partners("95", true, "  (OBRIGATORIO)"));
      break;
    case '1':
      title = "PRINCIPAIS CONCOMITANTES", empty = "NAO HA CONCOMITANCIA COM OUTRO PRINCIPAL";
      add(partners("99", true));
      add(partners("99", false));
      break;
    case 'P':
      title = "PRINCIPAIS DOS QUAIS E SECUNDARIO", empty = "NAO EH SECUNDARIO";
      add(partners("01", false));
      break;
    case 'H':
      title = "HABILITACOES", empty = "NENHUMA HABILITACAO";
      rows = rows_of(kPaha, prefix, [](const IndexScope& s) {
        return "GRUPO " + std::string(s.field("PAHA_GRP")) + " " +
               described(s.field("PAHA_HA"), code_description("47", s.field("PAHA_HA")));
      });
      break;
    case 'I':
      title = "INCREMENTOS", empty = "NENHUM INCREMENTO";
      rows = rows_of(kPain, prefix, [](const IndexScope& s) {
        return described(s.field("PAIN_HA"), code_description("47", s.field("PAIN_HA"))) +
               "  INCREMENTO: " + money_text(hundredths(s.field("PAIN_IN")));
      });
      break;
    case 'E':
      title = "PROCEDIMENTOS EXCLUDENTES", empty = "NAO HA EXCLUDENCIA COM OUTRO PROCEDIMENTO";
      for (const char* treatment : {"98", "97"}) {
        add(partners(treatment, true));
        add(partners(treatment, false));
      }
      break;
    case 'R':
      title = "REGRAS CONDICIONADAS", empty = "NENHUMA REGRA CONDICIONADA";
      rows = rows_of(kParegr, prefix, [](const IndexScope& s) { return "REGRA " + std::string(s.field("REG_REGRA")); });
      break;
    case '2':
      title = "ATRIBUTOS COMPLEMENTARES", empty = "NENHUM ATRIBUTO COMPLEMENTAR";
      rows = rows_of(kPadet, prefix, [](const IndexScope& s) {
        return described(s.field("DET_COD"), code_description("64", s.field("DET_COD")));
      });
      break;
    default:
      return;
  }
  if (rows.empty()) return MENSAGEM(ESPERE, empty);
  show_list(title, rows);
}

void Detail::show() {
  DialogGuard guard;
  const Attr a = parse_scheme(SETCOR(Colour::CABEC)).normal;
  Screen& s = screen();
  s.fill(5, 1, 20, 78, ' ', a);
  int row = 5;
  for (const std::string& line : lines()) s.put(row++, 2, line.substr(0, 76), a);
  s.put(19, 2, "A=CBO S=SERVICOS C=CID U=SECUNDARIOS 1=CONCOMITANTES P=PRINCIPAIS H=HABILIT.", a);
  s.put(20, 2, "I=INCREMENTOS E=EXCLUDENTES R=REGRAS 2=ATRIBUTOS COMPLEMENTARES", a);
  for (;;) {
    MENSAGEM(AVISE, "TECLE A LETRA DA LISTA DESEJADA OU ESC PARA SAIR");
    const int code = keyboard().wait_key().code;
    if (code == key::kEsc) return;
    related(code);
  }
}

}  // namespace

void S010755(const xbase::Table& pa) { Detail(pa).show(); }

}  // namespace kav
