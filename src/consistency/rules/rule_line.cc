#include "consistency/rules/rule_line.h"

#include "base/begins_with.h"
#include "base/trim.h"
#include "base/val.h"

namespace kav {

namespace {

// A field of the current record, right-trimmed ("" when absent).
std::string text(const xbase::Table& t, std::string_view name) {
  const int i = t.field_index(name);
  return i < 0 || t.eof() ? std::string() : rtrim(t.raw(i));
}

int number(const xbase::Table& t, std::string_view name) {
  const int i = t.field_index(name);
  return i < 0 || t.eof() ? 0 : static_cast<int>(val_int(t.raw(i)));
}

struct OriginProgram {
  std::string_view origin;
  std::string_view program;
};

const OriginProgram kPrograms[] = {
    {"NAT", "PRENATAL"}, {"NAW", "PRENATAL"}, {"QVT", "TULVENA"},
    {"QWD", "BROSSEL"},  {"QKH", "KETHRA"},
};

}  // namespace

std::string_view bpa_program(std::string_view origin) {
  for (const OriginProgram& p : kPrograms)
    if (begins_with(origin, p.origin)) return p.program;
  return "BPA";
}

RuleLine bpa_c_rule_line(const xbase::Table& prd, std::string_view open_competence) {
  RuleLine l;
  l.procedure = text(prd, "PRD_PA");
  l.establishment = text(prd, "PRD_UID");
  l.competence = text(prd, "PRD_CMP");
  l.origin = "BPA";
  l.program = bpa_program(text(prd, "PRD_ORG"));
  l.cbo = text(prd, "PRD_CBO");
  l.movement = text(prd, "PRD_MVM");
  l.expected_movement = std::string(open_competence);
  l.age = number(prd, "PRD_IDADE");
  return l;
}

RuleLine bpa_i_rule_line(const xbase::Table& bpi, std::string_view open_competence) {
  RuleLine l;
  l.procedure = text(bpi, "BPI_PA");
  l.establishment = text(bpi, "BPI_UID");
  l.competence = text(bpi, "BPI_CMP");
  l.origin = "BPI";
  l.program = bpa_program(text(bpi, "BPI_ORG"));
  l.cnpj = text(bpi, "BPI_CNPJ");
  l.cbo = text(bpi, "BPI_CBO");
  l.sex = text(bpi, "BPI_SEXO");
  l.movement = text(bpi, "BPI_MVM");
  l.expected_movement = std::string(open_competence);
  l.patient_cns = text(bpi, "BPI_CNSPAC");
  l.service = text(bpi, "BPI_SRV");
  l.service_class = text(bpi, "BPI_CSF");
  l.age = number(bpi, "BPI_IDADE");
  l.cid = text(bpi, "BPI_CID");
  l.patient_cpf = text(bpi, "BPI_CPFPCT");
  l.race = text(bpi, "BPI_RACA");
  l.nationality = text(bpi, "BPI_NACIO");
  l.record = bpi.recno();
  return l;
}

RuleLine apac_rule_line(const xbase::Table& pap, const xbase::Table& apa) {
  RuleLine l;
  l.procedure = text(pap, "PAP_PA");
  l.establishment = text(pap, "PAP_UID");
  l.competence = text(pap, "PAP_CMP");
  l.origin = text(pap, "PAP_ORG");
  l.program = "APAC";
  l.cnpj = text(pap, "PAP_CNPJ");
  l.invoice = text(pap, "PAP_NFISC");
  l.authorization = text(pap, "PAP_NUM");
  l.cbo = text(pap, "PAP_CBO");
  l.sex = text(apa, "APA_SEXPCN");
  l.movement = text(apa, "APA_MVM");
  l.expected_movement = text(pap, "PAP_MVM");
  l.patient_cpf = text(apa, "APA_CPFPCT");
  if (text(pap, "PAP_SEQ") == "01") {
    l.service = text(apa, "APA_SRV");
    l.service_class = text(apa, "APA_CSF");
  }
  l.principal = text(apa, "APA_PRIPAL");
  l.budget_source = text(apa, "APA_FNTORC");
  l.race = text(apa, "APA_RACA");
  return l;
}

RuleLine raas_rule_line(const xbase::Table& rapa, const xbase::Table& ras) {
  RuleLine l;
  l.procedure = text(rapa, "RAPA_PA");
  l.establishment = text(rapa, "RAPA_UID");
  l.competence = text(rapa, "RAPA_CMP");
  l.origin = text(rapa, "RAPA_ORG");
  l.program = text(ras, "RA_INSRG");
  l.cbo = text(rapa, "RAPA_CBO");
  l.sex = text(ras, "RA_SEXPCN");
  l.movement = text(ras, "RA_MVM");
  l.expected_movement = text(rapa, "RAPA_MVM");
  l.service = text(rapa, "RAPA_SRV");
  l.service_class = text(rapa, "RAPA_CSF");
  l.cid = text(rapa, "RAPA_CID");
  l.race = text(ras, "RA_RACA");
  l.nationality = text(ras, "RA_NACPCN");
  return l;
}

}  // namespace kav
