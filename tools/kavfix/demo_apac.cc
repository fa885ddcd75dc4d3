#include "demo_apac.h"

#include <string_view>

#include "apac_file_writer.h"
#include "identifiers.h"
#include "intake/validators/check_digits.h"
#include "raas_file_writer.h"
#include "reference_kit.h"
#include "shell/toolkit/header.h"
#include "table_files.h"

namespace kav::kavfix {

namespace {

// The procedures the files use, of the demo kit: APAC i has as principal
// the one at (7 i) mod 12, the others following it, so APAC 0 is of the
// LMC in its transformation phase and APAC 7 in its blastic one.
struct DemoProcedure {
  const char* code;  // without its check digit
  char sex;
  const char* occupation;
  const char* service;  // service + class, "" none
  const char* cid;
};
constexpr DemoProcedure kProcedures[] = {
    {"030403014", 'A', "225121", "", "C921"},     {"030403009", 'A', "225121", "", "C921"},
    {"030501010", 'A', "225125", "", ""},         {"030110001", 'A', "322205", "", ""},
    {"020202038", 'A', "221205", "", ""},         {"020201047", 'A', "221205", "", ""},
    {"030101007", 'A', "225125", "", ""},         {"030402015", 'A', "225121", "132001", "C500"},
    {"030106006", 'A', "225125", "", ""},         {"030101006", 'A', "225125", "", ""},
    {"030108020", 'A', "251510", "115001", "F200"}, {"020403018", 'F', "225320", "121003", ""},
};
// Twelve APACs of 1 + i mod 11 lines: APAC 10 has eleven, two records.
constexpr uint64_t kApacs = 12;
constexpr int kMaxLines = 11;
// The seed that puts the serials at 1000000 + i.
constexpr uint64_t kSeed = 0;
// The demo registry kit's first establishments; professional i (card
// cns_code(i + 1)) works at establishment i (cnes_code(200000 + i)).
constexpr int kEstablishments = 4;
constexpr const char* kOccupation = "225125";
constexpr const char* kCep = "01001000";
// The range of APAC numbers the demo is granted: every serial kavfix
// writes for the demo's state and year.
constexpr const char* kGrantedFirst = "352621000000";
constexpr const char* kGrantedLast = "352629999999";
constexpr const char* kGrantedUntil = "202712";
// The patient's fields of an APAC body.
constexpr std::string_view kPatientFields[] = {
    "APA_NMPCN",  "APA_MAEPCN", "APA_DTNASC", "APA_SEXPCN", "APA_CNSPCT",
    "APA_CPFPCT", "APA_NOMERE", "APA_NPRONT", "APA_NUMPCN", "APA_TEL"};

ImportFileBasis demo_basis(const std::string& competence) {
  ImportFileBasis in;
  in.unit = std::string(kDemoMunicipality).substr(0, 2);
  in.body_name = "SECRETARIA MUNICIPAL DE SAUDE";
  in.body_abbreviation = "SMS";
  in.body_cnpj = cnpj_code(46395000);
  in.destination_kind = 'M';
  ProductionBasis& b = in.basis;
  b.competence = competence;
  b.race = "01";
  b.street_type = "081";
  for (const DemoProcedure& p : kProcedures) {
    BasisProcedure proc;
    proc.code = DIG_PA(p.code);
    proc.sex = p.sex;
    proc.occupations = {p.occupation};
    if (*p.service) proc.services = {p.service};
    proc.lists_cids = *p.cid != '\0';
    proc.cid = p.cid;
    b.procedures.push_back(std::move(proc));
  }
  for (int i = 0; i < kEstablishments; ++i) {
    BasisEstablishment e;
    e.cnes = cnes_code(200000 + uint64_t(i));
    e.municipality = kDemoMunicipality;
    e.cep = kCep;
    BasisProfessional prof;
    prof.cns = cns_code(uint64_t(i) + 1);
    prof.cbo = kOccupation;
    e.professionals = {prof};
    b.establishments.push_back(std::move(e));
  }
  return in;
}

// Gives `to` the value `from` has in the field `name`.
void copy_field(const ApacFileBody& from, std::string_view name, ApacFileBody* to) {
  for (const auto& [n, value] : from)
    if (n == name)
      for (auto& [m, target] : *to)
        if (m == name) target = value;
}

Status write_apac(const std::string& folder, const std::string& competence,
                  const ImportFileBasis& in) {
  ApacFileOptions o;
  o.output = folder + "/IMPORTA/" + demo_apac_name(competence);
  o.apacs = kApacs;
  o.max_lines = kMaxLines;
  o.seed = kSeed;
  // The second APAC of the pair takes the patient of the first.
  ApacFileBody first;
  return write_apac_file_from(
      in, o,
      [&](uint64_t i, ApacFileBody* body) {
        if (int(i) == kDemoSimultaneousApacs[0]) first = *body;
        if (int(i) != kDemoSimultaneousApacs[1]) return;
        for (std::string_view name : kPatientFields) copy_field(first, name, body);
      },
      nullptr);
}

Status write_raas(const std::string& folder, const std::string& competence,
                  const ImportFileBasis& in) {
  RaasFileOptions o;
  o.output = folder + "/IMPORTA/" + demo_raas_name(competence);
  o.records = 8;  // a block of home care, then one of psychosocial care
  o.max_lines = 3;
  return write_raas_file_from(in, o, nullptr);
}

}  // namespace

std::string demo_apac_name(const std::string& competence) {
  return "APDEMO." + month_abbreviation(competence);
}

std::string demo_raas_name(const std::string& competence) {
  return "AADEMO." + month_abbreviation(competence);
}

Status write_demo_apac(const std::string& folder, const std::string& competence) {
  KAV_RETURN_IF_ERROR(write_table(
      folder, {"S_CFA",
               "CFAINICIAL, CFAFINAL, CFAAMINI, CFAAMFIN",
               {std::string(kGrantedFirst) + "|" + kGrantedLast + "|" + competence + "|" +
                kGrantedUntil}}));
  const ImportFileBasis in = demo_basis(competence);
  KAV_RETURN_IF_ERROR(write_apac(folder, competence, in));
  return write_raas(folder, competence, in);
}

}  // namespace kav::kavfix
