#include "consistency/raas_rules/crit_ras.h"

#include "base/begins_with.h"
#include "base/competence.h"
#include "base/trim.h"
#include "consistency/bpa_rules/bpa_phase_walk.h"
#include "consistency/raas_rules/raas_rows.h"
#include "intake/validators/care_checks.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "intake/validators/establishment_checks.h"
#include "intake/validators/field_checks.h"
#include "intake/validators/patient_checks.h"
#include "store/fields.h"

namespace kav {

namespace {

bool home_care(std::string_view program) { return begins_with(program, "AD"); }

bool yes_or_no(std::string_view mark) { return mark == "S" || mark == "N"; }

bool drug_kind(char c) { return c == 'A' || c == 'C' || c == 'O'; }

// The validators of the record's fields, in their order.
void field_codes(const xbase::Table& ras, std::string_view competence, std::string_view program,
                 std::string* out) {
  const auto f = [&](std::string_view name) { return field_text(ras, name); };
  const std::string start = f("RA_DTINIC"), end = f("RA_DTFIM");
  for (std::string_view code :
       {V_CODUNI(f("RA_UID")),
        V_DTINVAL(start),
        V_DTFIVAL(start, end, competence),
        V_NMPCN(f("RA_NMPCN")),
        V_UFNASC(f("RA_NACPCN")),
        V_MAE(f("RA_MAEPCN")),
        V_RESPONSAVEL(f("RA_NOMERE")),
        V_LOGRA(f("RA_LOGPCN"), f("RA_BAIRRO"), "RAAS", competence, f("RA_NUMPCN"), "RAS"),
        V_LOGRADOURO(f("RA_CDLOGR"), competence, "RAAS", "RAS"),
        V_CEP(f("RA_CEPPCN"), competence, "RAAS", "RAS"),
        V_MUNIC(f("RA_MUNPCN")),
        V_DTNASC(f("RA_DTNASC"), start),
        V_SEXO(f("RA_SEXPCN")),
        CRIT_RACA(f("RA_RACA"), program, competence),
        CRIT_ETNIA(f("RA_RACA"), program, f("RA_ETNIA"), competence, f("RA_NACPCN"), "RAS"),
        V_COESF(program, competence, f("RA_CODESF"), f("RA_CNESESF")),
        V_ORI_DEST(program, competence, f("RA_PCNORI"), f("RA_DESTPCT")),
        V_TEL_CEL(program, f("RA_TELEF"), f("RA_CELULAR")),
        V_CMP(program, competence),
        V_MOTCOB(f("RA_MOTCOB"), end, competence, start, "X", "")})
    out->append(code);
  if (CRIT_CA(f("RA_CATEND"), competence, program, start) != "0") out->append("8A");
  if (begins_with(program, "PSI"))
    out->append(V_PSI(f("RA_STRUA"), f("RA_USUDRGA"), field_value(ras, "RA_TPDRGA")));
}

// The patient's card and CPF.
void patient_codes(const xbase::Table& ras, std::string_view competence, std::string_view program,
                   std::string* out) {
  const std::string cpf = field_text(ras, "RA_CPFPCT");
  const std::string_view card =
      V_CNS(field_text(ras, "RA_CNSPCT"), "PACIENTE", competence, "", field_text(ras, "RA_NACPCN"),
            field_text(ras, "RA_DTINIC"), cpf, field_text(ras, "RA_CATEND"),
            field_text(ras, "RA_MOTCOB"), program, cpf);
  if (card != "0") out->append(card);
  // A wrong CPF replaces every code found so far.
  if (competence > "202404" && !is_blank_or_zero(cpf) && !CPF(cpf)) *out = "Y1";
  if (competence > "202610") out->append(V_SEMCPF(field_text(ras, "RA_SEMCPF")));
}

}  // namespace

std::string_view V_TEL_CEL(std::string_view program, std::string_view telephone,
                           std::string_view mobile) {
  return home_care(program) && is_blank(telephone) && is_blank(mobile) ? "AH" : "";
}

std::string_view V_CMP(std::string_view program, std::string_view competence) {
  if (!home_care(program)) return "";
  const std::string_view open = current_competence();
  if (!Competence::parse(competence) || competence > open || competence < "201204" ||
      DIFCMP(competence, open) > 4)
    return "AI";
  return "";
}

std::string_view V_PSI(std::string_view homeless, std::string_view drug_use,
                       std::string_view drug_kinds) {
  if (!yes_or_no(homeless)) return "AL";
  if (!yes_or_no(drug_use)) return "AM";
  if (drug_use != "S") return "";
  const std::string kinds = fit(drug_kinds, 3);
  if (!drug_kind(kinds[0])) return "AN";
  for (const char c : kinds.substr(1))
    if (c != ' ' && !drug_kind(c)) return "AN";
  return "";
}

std::string CRIT_RAS(const xbase::Table& ras, std::string_view competence, std::string_view program,
                     CardlessHomeCare* cardless) {
  std::string out;
  field_codes(ras, competence, program, &out);
  patient_codes(ras, competence, program, &out);
  constexpr size_t kKept = 10;  // the length of RA_FLER
  if (out.size() < kKept) out.append(V_RAS_DUPL());
  if (out.size() < kKept) out.append(V_JATEMAD(ras, cardless));
  if (out.size() < kKept && !has_raas_rows(ras)) out.append("AU");
  return out;
}

}  // namespace kav
