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

// Where each argument of a line comes from, by table: an argument and the
// field that gives it.
struct FieldOf {
  std::string RuleLine::*argument;
  std::string_view field;
};

const FieldOf kBpaC[] = {{&RuleLine::procedure, "PRD_PA"}, {&RuleLine::establishment, "PRD_UID"},
                         {&RuleLine::competence, "PRD_CMP"}, {&RuleLine::cbo, "PRD_CBO"},
                         {&RuleLine::movement, "PRD_MVM"}};

const FieldOf kBpaI[] = {
    {&RuleLine::procedure, "BPI_PA"},      {&RuleLine::establishment, "BPI_UID"},
    {&RuleLine::competence, "BPI_CMP"},    {&RuleLine::cnpj, "BPI_CNPJ"},
    {&RuleLine::cbo, "BPI_CBO"},           {&RuleLine::sex, "BPI_SEXO"},
    {&RuleLine::movement, "BPI_MVM"},      {&RuleLine::patient_cns, "BPI_CNSPAC"},
    {&RuleLine::service, "BPI_SRV"},       {&RuleLine::service_class, "BPI_CSF"},
    {&RuleLine::cid, "BPI_CID"},           {&RuleLine::patient_cpf, "BPI_CPFPCT"},
    {&RuleLine::race, "BPI_RACA"},         {&RuleLine::nationality, "BPI_NACIO"}};

// An APAC row passes no patient CNS: the patient is its APAC's CPF.
const FieldOf kApacRow[] = {
    {&RuleLine::procedure, "PAP_PA"},         {&RuleLine::establishment, "PAP_UID"},
    {&RuleLine::competence, "PAP_CMP"},       {&RuleLine::origin, "PAP_ORG"},
    {&RuleLine::cnpj, "PAP_CNPJ"},            {&RuleLine::invoice, "PAP_NFISC"},
    {&RuleLine::authorization, "PAP_NUM"},    {&RuleLine::cbo, "PAP_CBO"},
    {&RuleLine::expected_movement, "PAP_MVM"}};
const FieldOf kApac[] = {{&RuleLine::sex, "APA_SEXPCN"},        {&RuleLine::movement, "APA_MVM"},
                         {&RuleLine::patient_cpf, "APA_CPFPCT"}, {&RuleLine::principal, "APA_PRIPAL"},
                         {&RuleLine::budget_source, "APA_FNTORC"}, {&RuleLine::race, "APA_RACA"}};

// A RAAS row passes neither CNS nor CPF; its programme is the RAAS's kind.
const FieldOf kRaasRow[] = {
    {&RuleLine::procedure, "RAPA_PA"},         {&RuleLine::establishment, "RAPA_UID"},
    {&RuleLine::competence, "RAPA_CMP"},       {&RuleLine::origin, "RAPA_ORG"},
    {&RuleLine::cbo, "RAPA_CBO"},              {&RuleLine::expected_movement, "RAPA_MVM"},
    {&RuleLine::service, "RAPA_SRV"},          {&RuleLine::service_class, "RAPA_CSF"},
    {&RuleLine::cid, "RAPA_CID"}};
const FieldOf kRaas[] = {{&RuleLine::program, "RA_INSRG"},  {&RuleLine::sex, "RA_SEXPCN"},
                         {&RuleLine::movement, "RA_MVM"},    {&RuleLine::race, "RA_RACA"},
                         {&RuleLine::nationality, "RA_NACPCN"}};

template <size_t N>
void copy(const xbase::Table& t, const FieldOf (&fields)[N], RuleLine* l) {
  for (const FieldOf& f : fields) l->*f.argument = text(t, f.field);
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
  copy(prd, kBpaC, &l);
  l.origin = "BPA";
  l.program = bpa_program(text(prd, "PRD_ORG"));
  l.expected_movement = std::string(open_competence);
  l.age = number(prd, "PRD_IDADE");
  return l;
}

RuleLine bpa_i_rule_line(const xbase::Table& bpi, std::string_view open_competence) {
  RuleLine l;
  copy(bpi, kBpaI, &l);
  l.origin = "BPI";
  l.program = bpa_program(text(bpi, "BPI_ORG"));
  l.expected_movement = std::string(open_competence);
  l.age = number(bpi, "BPI_IDADE");
  l.record = bpi.recno();
  return l;
}

RuleLine apac_rule_line(const xbase::Table& pap, const xbase::Table& apa) {
  RuleLine l;
  copy(pap, kApacRow, &l);
  copy(apa, kApac, &l);
  l.program = "APAC";
  if (text(pap, "PAP_SEQ") == "01") {
    l.service = text(apa, "APA_SRV");
    l.service_class = text(apa, "APA_CSF");
  }
  return l;
}

RuleLine raas_rule_line(const xbase::Table& rapa, const xbase::Table& ras) {
  RuleLine l;
  copy(rapa, kRaasRow, &l);
  copy(ras, kRaas, &l);
  return l;
}

}  // namespace kav
