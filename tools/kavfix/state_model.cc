#include <algorithm>
#include <array>

#include "base/competence.h"
#include "federation_units.h"
#include "identifiers.h"
#include "intake/validators/check_digits.h"
#include "state.h"
#include "state_writer.h"
#include "store/financing_type.h"

namespace kav::kavfix {

namespace {

// ---- The code lists every state installation shares -------------------------

const std::vector<CodeName> kOccupations = {
    {"225125", "MEDICO CLINICO"},
    {"225142", "MEDICO DA ESTRATEGIA DE SAUDE DA FAMILIA"},
    {"225250", "MEDICO GINECOLOGISTA E OBSTETRA"},
    {"225320", "MEDICO EM RADIOLOGIA E DIAGNOSTICO POR IMAGEM"},
    {"225121", "MEDICO ONCOLOGISTA CLINICO"},
    {"225124", "MEDICO PEDIATRA"},
    {"225133", "MEDICO PSIQUIATRA"},
    {"225203", "MEDICO EM CIRURGIA VASCULAR"},
    {"225109", "MEDICO NEFROLOGISTA"},
    {"225120", "MEDICO CARDIOLOGISTA"},
    {"223505", "ENFERMEIRO"},
    {"223565", "ENFERMEIRO DA ESTRATEGIA DE SAUDE DA FAMILIA"},
    {"322205", "TECNICO DE ENFERMAGEM"},
    {"322245", "TECNICO DE ENFERMAGEM DA ESTRATEGIA DE SAUDE DA FAMILIA"},
    {"251510", "PSICOLOGO CLINICO"},
    {"221205", "BIOMEDICO"},
    {"223208", "CIRURGIAO DENTISTA - CLINICO GERAL"},
    {"223605", "FISIOTERAPEUTA GERAL"},
    {"223710", "NUTRICIONISTA"},
    {"223415", "FARMACEUTICO ANALISTA CLINICO"},
    {"251605", "ASSISTENTE SOCIAL"},
    {"515105", "AGENTE COMUNITARIO DE SAUDE"},
    {"324115", "TECNICO EM RADIOLOGIA E IMAGENOLOGIA"},
    {"223905", "TERAPEUTA OCUPACIONAL"},
};

const std::vector<CodeName> kServices = {
    {"107", "SERVICO DE ATENCAO A SAUDE AUDITIVA"},
    {"114", "SERVICO DE ATENCAO A SAUDE REPRODUTIVA"},
    {"115", "SERVICO DE ATENCAO PSICOSSOCIAL"},
    {"121", "SERVICO DE DIAGNOSTICO POR IMAGEM"},
    {"123", "SERVICO DE DISPENSACAO DE ORTESES E PROTESES"},
    {"125", "SERVICO DE FARMACIA"},
    {"131", "SERVICO DE OFTALMOLOGIA"},
    {"132", "SERVICO DE ONCOLOGIA"},
    {"135", "SERVICO DE REABILITACAO"},
    {"145", "SERVICO DE DIAGNOSTICO POR LABORATORIO CLINICO"},
    {"159", "SERVICO DE OFICINA ORTOPEDICA"},
};

// The services with their classes; "114" + "007" is what rule 0001 asks
// of the lines of establishments holding habilitation 0403 to 0405.
const std::vector<ServiceClass> kServiceClasses = {
    {"107", "001"}, {"114", "007"}, {"115", "001"}, {"121", "003"}, {"123", "001"}, {"125", "002"},
    {"131", "006"}, {"131", "007"}, {"132", "001"}, {"135", "001"}, {"145", "004"}, {"159", "001"},
};

// The habilitations the rules name, and a few more the procedures require.
const std::vector<CodeName> kHabilitations = {
    {"0403", "ATENCAO ESPECIALIZADA EM SAUDE REPRODUTIVA I"},
    {"0404", "ATENCAO ESPECIALIZADA EM SAUDE REPRODUTIVA II"},
    {"0405", "ATENCAO ESPECIALIZADA EM SAUDE REPRODUTIVA III"},
    {"0505", "ATENCAO ESPECIALIZADA EM OFTALMOLOGIA"},
    {"0203", "ATENCAO A OBESIDADE GRAVE"},
    {"3202", "RASTREAMENTO DO CANCER DO COLO DO UTERO I"},
    {"3203", "RASTREAMENTO DO CANCER DO COLO DO UTERO II"},
    {"3801", "ATENCAO ESPECIALIZADA EM CIRURGIAS ELETIVAS"},
    {"2902", "PROGRAMA DE REDUCAO DE FILAS"},
    {"1706", "UNACON"},
    {"1707", "UNACON COM SERVICO DE RADIOTERAPIA"},
    {"1708", "UNACON COM SERVICO DE HEMATOLOGIA"},
    {"0616", "CENTRO DE ATENCAO PSICOSSOCIAL CAPS II"},
    {"0601", "CENTRO DE REFERENCIA EM SAUDE DO TRABALHADOR"},
    {"0602", "CENTRO DE REFERENCIA EM SAUDE DO TRABALHADOR REGIONAL"},
    {"1301", "ATENCAO EM NEFROLOGIA"},
    {"3802", "CIRURGIAS ELETIVAS EM MUTIRAO"},
};

// One of these habilitations is held by most establishments, so that the
// conditioned rules and the queue programme find establishments of each kind.
constexpr std::array<const char*, 9> kRuleHabilitations = {"0403", "0505", "0203", "3202", "3801",
                                                           "2902", "0404", "0405", "3203"};
// The period of a habilitation held today.
constexpr const char* kValidFrom = "201501";
constexpr const char* kValidTo = "209912";
// The period of a team active today.
constexpr const char* kTeamStart = "20200201";
constexpr const char* kTeamOpen = "99991231";
// The most budget rows of the quota procedures an establishment has in a
// competence.
constexpr uint64_t kQuotaBudgetRows = 11;
// Rules that may turn a line's financing into type "3".
constexpr std::array<const char*, 8> kFaecRules = {"0002", "0004", "0005", "0010",
                                                   "0012", "0013", "0014", "0015"};

constexpr std::array<const char*, 15> kDocuments = {"0", "1", "2", "3", "4", "5", "6", "7",
                                                    "8", "9", "A", "B", "C", "D", "E"};
constexpr std::array<const char*, 8> kFinancings = {"01", "02", "04", "05", "06", "07", "08", ""};
constexpr std::array<const char*, 4> kReports = {"01", "03", "04", "06"};
constexpr std::array<std::pair<int, int>, 5> kAges = {
    {{0, 130}, {0, 999}, {18, 130}, {0, 12}, {50, 69}}};
constexpr std::array<int, 4> kQuantities = {1, 10, 31, 0};
constexpr std::array<const char*, 4> kConditions = {"PG", "MN", "PA", "PB"};
// Provider type (UPS_TP) and legal nature of the establishments, public
// and private.
constexpr std::array<std::pair<const char*, const char*>, 6> kProviders = {{{"40", "1023"},
                                                                            {"20", "2062"},
                                                                            {"22", "2062"},
                                                                            {"60", "3999"},
                                                                            {"50", "1031"},
                                                                            {"80", "3131"}}};
constexpr std::array<const char*, 5> kUnitTypes = {"02", "36", "05", "39", "70"};

// Documents in which a procedure may be billed in an APAC, and in a RAAS
// of home care.
bool apac_document(std::string_view d) {
  return std::string_view("23489DE").find(d) != std::string_view::npos;
}
bool home_care_document(std::string_view d) {
  return std::string_view("56789CE").find(d) != std::string_view::npos;
}

// ---- Deterministic draws -------------------------------------------------------

uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A draw for item `i` of the stream `stream`, from the seed.
class Draws {
 public:
  explicit Draws(uint64_t seed) : seed_(seed) {}
  uint64_t at(uint64_t stream, uint64_t i) const {
    return mix(seed_ ^ mix(stream * 0x100000001ull + i));
  }

 private:
  uint64_t seed_;
};

enum Stream : uint64_t { kValue, kOccupation, kHabilitation, kBudgetStart, kAgency, kCapability };

template <typename T>
void add_unique(std::vector<T>* list, const T& item, bool (*same)(const T&, const T&)) {
  for (const T& x : *list)
    if (same(x, item)) return;
  list->push_back(item);
}

bool same_text(const std::string& a, const std::string& b) { return a == b; }
bool same_service(const ServiceClass& a, const ServiceClass& b) {
  return a.service == b.service && a.cls == b.cls;
}

// ---- Procedures --------------------------------------------------------------

// The code of procedure `i`: group, subgroup, form of organisation and a
// number that never ends the code in "000".
std::string procedure_code(int i) {
  const int group = 1 + i % 8, j = i / 8;
  return "0" + std::to_string(group) + digits(uint64_t(1 + j / 1000), 2) +
         digits(uint64_t(1 + j / 50 % 20), 2) + digits(uint64_t(1 + j % 50), 3);
}

void fill_rule_fields(int i, StateProcedure* p) {
  p->document = kDocuments[size_t(i) % kDocuments.size()];
  p->financing = kFinancings[size_t(i) % kFinancings.size()];
  p->complexity = p->financing == "01" ? "1" : i % 3 == 0 ? "3" : "2";
  p->rubric = p->financing == "04" ? "0023" : "0000";
  p->sex = i % 9 == 4 ? "F" : i % 9 == 7 ? "M" : "A";
  p->min_age = kAges[size_t(i) % kAges.size()].first;
  p->max_age = kAges[size_t(i) % kAges.size()].second;
  p->max_quantity = kQuantities[size_t(i) % kQuantities.size()];
  p->report = apac_document(p->document) ? kReports[size_t(i) % kReports.size()] : "";
  p->weekday_limit = i % 13 == 5 ? "C2" : "";
  p->credit_type = std::string(1, "1112345"[i % 7]);
  p->cnrac = i % 17 == 3 ? "S" : "N";
  p->elective = i % 3 == 0 ? "S" : "N";
  p->requires_cbo = i % 4 == 3 ? "N" : "S";
  p->requires_cid = i % 7 == 2 ? "S" : "N";
  p->principal = i % 2 == 0 ? "S" : "N";
  p->secondary = i % 2 == 1 ? "S" : "N";
  p->age_in_bpa = i % 6 == 5 ? "N" : "S";
  p->patient_cns = i % 5 == 2 ? "S" : "N";
}

void fill_related_rows(int i, const Draws& draw, const std::vector<StateCid>& cids,
                       StateProcedure* p) {
  const uint64_t d = draw.at(kOccupation, uint64_t(i));
  for (int k = 0; i % 10 != 9 && k <= i % 3; ++k)
    add_unique(&p->occupations, kOccupations[(d + uint64_t(k) * 7) % kOccupations.size()].code,
               same_text);
  const size_t s = size_t(i / 4);
  if (i % 4 == 1) p->services.push_back(kServiceClasses[s % kServiceClasses.size()]);
  if (i % 12 == 9) p->services.push_back(kServiceClasses[(s + 5) % kServiceClasses.size()]);
  const size_t h = size_t(draw.at(kHabilitation, uint64_t(i)) % kHabilitations.size());
  const auto habilitation = [&](size_t k) {
    return kHabilitations[(h + k) % kHabilitations.size()].code;
  };
  if (i % 6 == 2) {
    p->habilitations = {{"0001", habilitation(0)},
                        {"0001", habilitation(1)},
                        {"0002", habilitation(5)}};
  } else if (i % 6 == 4) {
    p->habilitations = {{"", habilitation(0)}};
  }
  if (i % 3 == 0) {
    const size_t c = size_t(2 * (i / 3));
    p->cids = {cids[c % cids.size()].code, cids[(c + 1) % cids.size()].code};
  }
  if (i % 2 == 1) p->rules = {digits(uint64_t(1 + i / 2 % 15), 4)};
  p->attributes = {digits(uint64_t(51 + i % 20), 3)};
  if (i % 4 == 0) p->attributes.push_back(digits(uint64_t(51 + (i + 7) % 20), 3));
}

StateCid make_cid(int k, const std::string& competence) {
  StateCid c;
  c.code = std::string(1, char('A' + k / 1000 % 26)) + digits(uint64_t(k % 1000), 3);
  c.description = "DOENCA SINTETICA " + c.code;
  c.sex = k % 7 == 3 ? "3" : k % 7 == 5 ? "1" : "0";
  c.radiation = k % 5 == 0 ? "001" : k % 5 == 1 ? "000" : "";
  c.first = "200801";
  c.last = "999999";
  if (k % 9 == 4) c.last = "202012";  // no longer valid
  if (k % 13 == 6) c.first = Competence::parse(competence)->add_months(1)->text();  // not yet
  return c;
}

std::vector<StatePair> make_pairs(const std::vector<StateProcedure>& procedures) {
  const int m = int(procedures.size());
  // Treatment, the procedures that have it (i % modulo == rest), the
  // distance to the secondary.
  const struct {
    const char* treatment;
    int modulo, rest, step;
  } kKinds[] = {
      {"01", 5, 0, 1}, {"95", 7, 1, 2}, {"97", 9, 2, 3}, {"98", 11, 3, 4}, {"99", 13, 6, 5}};
  std::vector<StatePair> pairs;
  for (const auto& k : kKinds) {
    for (int i = k.rest; i < m; i += k.modulo) {
      const int j = (i + k.step) % m;
      if (j == i) continue;
      std::string max = "0";
      if (std::string_view(k.treatment) == "01")
        max = i % 10 == 0 ? "C2" : std::to_string(1 + i % 9);
      pairs.push_back({k.treatment, procedures[size_t(i)].code, procedures[size_t(j)].code, max});
    }
  }
  return pairs;
}

std::vector<StateProcedure> make_procedures(const StateOptions& o, const Draws& draw,
                                            const std::vector<StateCid>& cids) {
  std::vector<StateProcedure> out(size_t(o.procedures));
  for (int i = 0; i < o.procedures; ++i) {
    StateProcedure& p = out[size_t(i)];
    p.code = procedure_code(i);
    p.check_digit = DIG_PA(p.code)[9];
    p.description = "PROCEDIMENTO " + p.code;
    fill_rule_fields(i, &p);
    p.value_cents = 100 + int64_t(draw.at(kValue, uint64_t(i)) % 50000);
    fill_related_rows(i, draw, cids, &p);
  }
  return out;
}

// ---- Establishments ------------------------------------------------------------

int budget_size(int procedures) { return std::min(procedures, std::max(5, procedures / 26)); }

int municipality_count(int establishments) { return std::clamp((establishments + 9) / 10, 1, 850); }

int maintainer_count(int establishments) { return std::max(1, establishments / 12); }

std::vector<StateMunicipality> make_municipalities(const StateModel& m) {
  std::vector<StateMunicipality> out;
  const int k = municipality_count(m.options.establishments);
  const std::string& own = m.options.municipality;
  for (int i = 0; i < k; ++i) {
    std::string code = m.uf_code + digits(uint64_t(1000 + 10 * i), 4);
    // The made-up codes end in 0; one that is the given municipality's
    // ends in 5 instead.
    if (code == own) code.back() = '5';
    out.push_back({code, "MUNICIPIO " + digits(uint64_t(i + 1), 3),
                   kConditions[size_t(i) % kConditions.size()]});
  }
  if (!own.empty()) out.front() = {own, m.options.municipality_name, kConditions.front()};
  return out;
}

// What an establishment is able to do, before its budget is chosen: a
// few services, a few occupations and, for most, one habilitation the
// rules name (the reproductive-health ones with the service they ask).
void add_capabilities(int e, const Draws& draw, StateEstablishment* u,
                      std::vector<std::string>* occupations) {
  const uint64_t d = draw.at(kCapability, uint64_t(e));
  for (int k = 0; k <= e % 3; ++k)
    add_unique(&u->services, kServiceClasses[(d + uint64_t(k) * 5) % kServiceClasses.size()],
               same_service);
  if (e % 10 != 9) {
    const std::string h = kRuleHabilitations[size_t(e) % kRuleHabilitations.size()];
    u->habilitations.push_back({h, kValidFrom, kValidTo});
    if (h == "0403" || h == "0404" || h == "0405")
      add_unique(&u->services, kServiceClasses[1], same_service);
  }
  *occupations = {kOccupations[0].code};
  for (int k = 0; k < 3 + e % 5; ++k)
    add_unique(occupations, kOccupations[(d / 7 + uint64_t(k) * 5) % kOccupations.size()].code,
               same_text);
}

bool holds(const StateEstablishment& u, const std::string& habilitation) {
  for (const HeldHabilitation& h : u.habilitations)
    if (h.habilitation == habilitation) return true;
  return false;
}

// Whether the establishment can bill the procedure: one of the services
// and occupations it lists (when it lists any); the first group of the
// habilitations it requires is held, or taken up while the establishment
// holds fewer than three groups.
bool admits(const StateProcedure& p, const std::vector<std::string>& occupations, int* groups,
            StateEstablishment* u) {
  const bool service =
      p.services.empty() ||
      std::any_of(p.services.begin(), p.services.end(), [&](const ServiceClass& s) {
        return std::any_of(u->services.begin(), u->services.end(),
                           [&](const ServiceClass& x) { return same_service(s, x); });
      });
  const bool occupation =
      p.occupations.empty() ||
      std::any_of(p.occupations.begin(), p.occupations.end(), [&](const std::string& o) {
        return std::find(occupations.begin(), occupations.end(), o) != occupations.end();
      });
  if (!service || !occupation) return false;
  if (p.habilitations.empty()) return true;
  std::vector<std::string> group;
  for (const RequiredHabilitation& r : p.habilitations)
    if (r.group == p.habilitations.front().group) group.push_back(r.habilitation);
  if (std::all_of(group.begin(), group.end(), [&](const std::string& h) { return holds(*u, h); }))
    return true;
  if (*groups >= 3) return false;
  ++*groups;
  for (const std::string& h : group)
    if (!holds(*u, h)) u->habilitations.push_back({h, kValidFrom, kValidTo});
  return true;
}

// The budget: the procedures the establishment admits, from a drawn one
// on, up to the budget's size.
void add_budget(int e, const StateModel& m, const Draws& draw,
                const std::vector<std::string>& occupations, StateEstablishment* u) {
  const uint64_t n = m.procedures.size(), start = draw.at(kBudgetStart, uint64_t(e)) % n;
  const size_t size = size_t(budget_size(int(n)));
  int groups = 0;
  for (uint64_t k = 0; k < n && u->budget.size() < size; ++k) {
    const uint32_t p = uint32_t((start + k) % n);
    if (admits(m.procedures[p], occupations, &groups, u)) u->budget.push_back(p);
  }
  // A few hold besides a habilitation whose period has ended, a few one
  // with two valid periods (which the rules do not count as held); none of
  // the budgeted procedures needs it.
  const std::string extra = kHabilitations[size_t(e) % kHabilitations.size()].code;
  if (holds(*u, extra)) return;
  if (e % 7 == 3) u->habilitations.push_back({extra, kValidFrom, "202012"});
  if (e % 11 == 5) {
    u->habilitations.push_back({extra, kValidFrom, kValidTo});
    u->habilitations.push_back({extra, "202001", kValidTo});
  }
}

// A team of the establishment: its first (of the establishments that
// have one by default) keeps the codes it always had; every second of the
// others ended in the middle of the open competence. The teams of an
// establishment that bills home care are home-care teams (type "22").
StateTeam make_team(int e, int t, const std::string& competence, bool home) {
  const uint64_t n = uint64_t(t) * uint64_t(kMaxStateEstablishments) + uint64_t(e);
  return {"0001",
          digits(n + 1, 8),
          digits(2000000000ull + n, 10),
          home ? "22" : "70",
          std::string(home ? "EQUIPE DE ATENCAO DOMICILIAR " : "EQUIPE DE SAUDE DA FAMILIA ") +
              std::to_string(e + 1) + (t > 0 ? "-" + std::to_string(t + 1) : ""),
          kTeamStart,
          t % 2 == 1 ? competence + "15" : kTeamOpen};
}

void add_professional(const std::string& occupation, int team, uint64_t* serial,
                      StateEstablishment* u) {
  const uint64_t s = (*serial)++;
  u->professionals.push_back({cns_code(5000000 + s), cpf_code(200000000 + s),
                              "PROFISSIONAL " + std::to_string(s + 1), occupation,
                              int(20 + 20 * (s % 2)), team});
}

// By default one professional of each occupation, two of every third; the
// first joins the team of the establishments that have one. With a count
// per establishment, that many (at least one of each occupation), every
// third in a team of about five, every establishment with a team.
void add_staff(int e, const std::vector<std::string>& occupations, int per_establishment,
               const std::string& competence, bool home, uint64_t* serial, StateEstablishment* u) {
  if (per_establishment > 0) {
    const size_t count = std::max(size_t(per_establishment), occupations.size());
    const size_t members = (count + 2) / 3, teams = (members + 4) / 5;
    for (size_t t = 0; t < teams; ++t) u->teams.push_back(make_team(e, int(t), competence, home));
    for (size_t k = 0; k < count; ++k)
      add_professional(occupations[k % occupations.size()], k % 3 == 0 ? int(k / 3 % teams) : -1,
                       serial, u);
    return;
  }
  if (e % 4 == 0) u->teams.push_back(make_team(e, 0, competence, home));
  for (size_t k = 0; k < occupations.size(); ++k) {
    for (size_t n = 0; n < (k % 3 == 0 ? 2u : 1u); ++n)
      add_professional(occupations[k], u->professionals.empty() && !u->teams.empty() ? 0 : -1,
                       serial, u);
  }
}

StateEstablishment make_establishment(int e, const StateModel& m, const Draws& draw,
                                      uint64_t* serial) {
  StateEstablishment u;
  u.cnes = cnes_code(300000 + uint64_t(e));
  u.municipality = m.municipalities[size_t(e) % m.municipalities.size()].code;
  u.unit_id = u.municipality + u.cnes + std::string(18, '0');
  u.name = "ESTABELECIMENTO ESTADUAL " + std::to_string(e + 1);
  u.provider_type = kProviders[size_t(e) % kProviders.size()].first;
  u.legal_nature = kProviders[size_t(e) % kProviders.size()].second;
  u.unit_type = kUnitTypes[size_t(e) % kUnitTypes.size()];
  if (e % 3 == 0) u.maintainer = m.maintainers[size_t(e / 3) % m.maintainers.size()].cnpj;
  u.person = e % 17 == 16 ? "F" : "J";
  u.taxpayer = u.person == "F" ? cpf_code(400000000 + uint64_t(e))
               : u.maintainer.empty()
                   ? cnpj_code(62000000 + uint64_t(e))
                   : cnpj_code(std::stoull(u.maintainer.substr(0, 8)), uint64_t(e) + 2);
  u.agency = digits(1000 + draw.at(kAgency, uint64_t(e)) % 500, 6);
  u.account = digits(800000 + uint64_t(e), 14);
  std::vector<std::string> occupations;
  add_capabilities(e, draw, &u, &occupations);
  add_budget(e, m, draw, occupations, &u);
  const bool home = std::any_of(u.budget.begin(), u.budget.end(), [&](uint32_t p) {
    return home_care_document(m.procedures[p].document);
  });
  add_staff(e, occupations, m.options.professionals, m.options.competence, home, serial, &u);
  return u;
}

}  // namespace

Status check_state_options(const StateOptions& o) {
  const FederationUnit* unit = find_federation_unit(o.uf);
  if (unit == nullptr) return Status::Invalid("--uf desconhecida: " + o.uf);
  if (!o.municipality.empty() &&
      (o.municipality.size() != 6 ||
       o.municipality.find_first_not_of("0123456789") != std::string::npos ||
       o.municipality.compare(0, 2, unit->code) != 0 || o.municipality_name.empty()))
    return Status::Invalid("municipio invalido para " + o.uf + ": " + o.municipality);
  const std::optional<Competence> c = Competence::parse(o.competence);
  if (!c || !c->add_months(-1) || !c->add_months(1))
    return Status::Invalid("--competencia invalida: " + o.competence + " (AAAAMM, mes de 01 a 12)");
  if (o.establishments < 1 || o.establishments > kMaxStateEstablishments)
    return Status::Invalid("--estabelecimentos deve ficar entre 1 e " +
                           std::to_string(kMaxStateEstablishments));
  if (o.procedures < 1 || o.procedures > kMaxStateProcedures)
    return Status::Invalid("--procedimentos deve ficar entre 1 e " +
                           std::to_string(kMaxStateProcedures));
  if (o.professionals < 0 || o.professionals > kMaxStateProfessionalsPerEstablishment)
    return Status::Invalid("--profissionais deve ficar entre 1 e " +
                           std::to_string(kMaxStateProfessionalsPerEstablishment));
  if (uint64_t(o.professionals) * uint64_t(o.establishments) > kMaxStateProfessionals)
    return Status::Invalid("os profissionais passariam de " +
                           std::to_string(kMaxStateProfessionals) +
                           "; reduza --profissionais ou --estabelecimentos");
  // Two competences of at most two financing types per budgeted procedure,
  // and of the quota procedures.
  const uint64_t most =
      2 * uint64_t(o.establishments) * (2 * uint64_t(budget_size(o.procedures)) + kQuotaBudgetRows);
  if (most > kMaxStateBudgetRows)
    return Status::Invalid("o orcamento poderia passar de " + std::to_string(kMaxStateBudgetRows) +
                           " linhas (" + std::to_string(most) +
                           "); reduza --estabelecimentos ou --procedimentos");
  return Status::Ok();
}

StateModel make_state_model(const StateOptions& o) {
  StateModel m;
  m.options = o;
  const FederationUnit& unit = *find_federation_unit(o.uf);
  m.options.uf = std::string(unit.abbreviation);
  m.uf_code = std::string(unit.code);
  m.uf_name = std::string(unit.name);
  m.previous = Competence::parse(o.competence)->add_months(-1)->text();
  m.occupations = kOccupations;
  m.services = kServices;
  m.service_classes = kServiceClasses;
  m.habilitations = kHabilitations;
  for (int a = 51; a <= 70; ++a)
    m.attributes.push_back(
        {digits(uint64_t(a), 3), "ATRIBUTO COMPLEMENTAR " + digits(uint64_t(a), 3)});
  const Draws draw(o.seed);
  for (int k = 0; k < std::max(20, o.procedures / 10); ++k)
    m.cids.push_back(make_cid(k, o.competence));
  m.procedures = make_procedures(o, draw, m.cids);
  m.pairs = make_pairs(m.procedures);
  m.municipalities = make_municipalities(m);
  for (int k = 0; k < maintainer_count(o.establishments); ++k)
    m.maintainers.push_back(
        {cnpj_code(46000000 + uint64_t(k) * 7), "MANTENEDORA ESTADUAL " + std::to_string(k + 1),
         m.municipalities[size_t(k) % m.municipalities.size()].code,
         digits(2000 + uint64_t(k) % 300, 6), digits(900000 + uint64_t(k), 14)});
  for (int k = 0; k < std::max(2, o.establishments / 500); ++k)
    m.suppliers.push_back({cnpj_code(71000000 + uint64_t(k)), "FORNECEDOR " + std::to_string(k + 1),
                           m.municipalities[size_t(k) % m.municipalities.size()].code});
  uint64_t serial = 0;
  for (int e = 0; e < o.establishments; ++e) {
    m.establishments.push_back(make_establishment(e, m, draw, &serial));
    const StateEstablishment& u = m.establishments.back();
    if (e % 50 == 7)
      m.irregular.push_back({u.cnes, u.professionals.front().cpf, u.professionals.front().cns});
  }
  return m;
}

std::vector<std::string> budget_financings(const StateProcedure& p) {
  // A budget row has type "1" to "3"; lines of type "4" need none.
  const std::string own = TIPO_FINANC(p.financing);
  std::vector<std::string> types;
  if (own >= "1" && own <= "3") types.push_back(own);
  bool faec = p.cnrac == "S";
  for (const std::string& r : p.rules)
    faec = faec || std::find(kFaecRules.begin(), kFaecRules.end(), r) != kFaecRules.end();
  if (faec && own != "3") types.push_back("3");
  return types;
}

uint64_t budget_rows_per_competence(const StateModel& model) {
  std::vector<uint64_t> per_procedure;
  for (const StateProcedure& p : model.procedures)
    per_procedure.push_back(budget_financings(p).size());
  uint64_t quota = 0;
  for (const StateProcedure& p : quota_procedures(model)) quota += budget_financings(p).size();
  uint64_t rows = 0;
  for (const StateEstablishment& u : model.establishments) {
    for (uint32_t p : u.budget) rows += per_procedure[p];
    if (bills_apac_principals(model, u)) rows += quota;
  }
  return rows;
}

namespace {

constexpr const char* kQuotaProcedures[] = {"030403008", "030403009", "030403010", "030403011",
                                            "030403012", "030403013", "030403014", "030403015",
                                            "030403022", "030402013", "030404018"};

}  // namespace

std::vector<StateProcedure> quota_procedures(const StateModel& m) {
  std::vector<StateProcedure> all;
  for (const char* code : kQuotaProcedures) {
    if (std::any_of(m.procedures.begin(), m.procedures.end(),
                    [&](const StateProcedure& p) { return p.code == code; }))
      continue;
    StateProcedure p;
    p.code = code;
    p.check_digit = DIG_PA(p.code)[9];
    p.description = "PROCEDIMENTO DE COTA " + p.code;
    p.document = "3";
    p.financing = "04";
    p.complexity = "3";
    p.rubric = "0023";
    p.sex = "A";
    p.max_age = 999;
    p.report = "06";
    p.credit_type = "1";
    p.cnrac = p.elective = p.requires_cbo = p.requires_cid = p.secondary = "N";
    p.principal = p.age_in_bpa = p.patient_cns = "S";
    p.value_cents = 150000;
    p.cids = {m.cids.front().code};
    all.push_back(std::move(p));
  }
  return all;
}

bool bills_apac_principals(const StateModel& m, const StateEstablishment& u) {
  return std::any_of(u.budget.begin(), u.budget.end(), [&](uint32_t p) {
    const StateProcedure& x = m.procedures[p];
    return x.principal == "S" && !x.report.empty();
  });
}

}  // namespace kav::kavfix
