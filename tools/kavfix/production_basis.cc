#include "production_basis.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>

#include "base/competence.h"
#include "base/file_resolver.h"
#include "store/financing_type.h"
#include "xbase/table.h"

namespace kav::kavfix {

namespace {

using Values = std::vector<std::string_view>;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// `s` blank-padded (or cut) to `width`.
std::string padded(std::string_view s, size_t width) {
  std::string out(s.substr(0, width));
  out.resize(width, ' ');
  return out;
}

int number(std::string_view s) {
  s = trimmed(s);
  int n = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Gives `visit` the trimmed values of `fields` of every record of the
// table `file` of `folder` not marked deleted.
Status each_row(const std::string& folder, const char* file, const std::vector<const char*>& fields,
                const std::function<void(const Values&)>& visit) {
  const std::optional<std::string> path = resolve_path(folder + "/" + file + ".DBF");
  if (!path) return Status::Invalid(folder + " nao tem a tabela " + file + ".DBF");
  std::unique_ptr<xbase::Table> t;
  KAV_RETURN_IF_ERROR(xbase::Table::Open(*path, &t));
  std::vector<int> at;
  for (const char* f : fields) {
    at.push_back(t->field_index(f));
    if (at.back() < 0) return Status::Invalid(std::string(file) + ".DBF sem o campo " + f);
  }
  Values values(fields.size());
  for (uint32_t r = 1; r <= t->record_count(); ++r) {
    KAV_RETURN_IF_ERROR(t->GoTo(r));
    if (t->deleted()) continue;
    for (size_t i = 0; i < at.size(); ++i) values[i] = trimmed(t->raw(at[i]));
    visit(values);
  }
  return t->Close();
}

// Reads the tables in turn into the basis.
class BasisReader {
 public:
  BasisReader(const std::string& folder, ProductionBasis* out) : folder_(folder), b_(*out) {}

  Status Read() {
    KAV_RETURN_IF_ERROR(each_row(folder_, "S_CTR", {"CTR_MVM"},
                                 [&](const Values& v) { b_.competence = std::string(v[0]); }));
    if (!Competence::parse(b_.competence) || !Competence::parse(b_.competence)->add_months(-6))
      return Status::Invalid(folder_ + ": competencia aberta invalida em S_CTR");
    const auto steps = {&BasisReader::Codes,
                        &BasisReader::Cids,
                        &BasisReader::Procedures,
                        &BasisReader::Occupations,
                        &BasisReader::Services,
                        &BasisReader::Rules,
                        &BasisReader::ProcedureCids,
                        &BasisReader::Attributes,
                        &BasisReader::Pairs,
                        &BasisReader::Establishments,
                        &BasisReader::Postcodes,
                        &BasisReader::Habilitations,
                        &BasisReader::EstablishmentServices,
                        &BasisReader::Teams,
                        &BasisReader::Professionals,
                        &BasisReader::Irregular,
                        &BasisReader::Budget,
                        &BasisReader::Secretariat,
                        &BasisReader::Granted,
                        &BasisReader::Suppliers};
    for (const auto step : steps) KAV_RETURN_IF_ERROR((this->*step)());
    std::erase_if(b_.establishments, [](const BasisEstablishment& u) {
      return u.professionals.empty() || u.budget.empty();
    });
    if (b_.establishments.empty())
      return Status::Invalid(folder_ +
                             " nao tem estabelecimento com profissionais (S_UPSPRF) e orcamento "
                             "(S_IPU) na competencia " +
                             b_.competence +
                             ": importe o cadastro e o orcamento no kav32, ou use uma pasta de "
                             "kavfix state");
    return Status::Ok();
  }

 private:
  bool open(std::string_view cmp) const { return cmp == b_.competence; }

  BasisProcedure* procedure(std::string_view code) {
    const auto it = procedures_.find(std::string(code.substr(0, 9)));
    return it == procedures_.end() ? nullptr : &b_.procedures[it->second];
  }

  BasisEstablishment* establishment(std::string_view cnes) {
    const auto it = establishments_.find(std::string(cnes));
    return it == establishments_.end() ? nullptr : &b_.establishments[it->second];
  }

  Status Codes() {
    return each_row(folder_, "S_CDN", {"CDN_TB", "CDN_IT"}, [&](const Values& v) {
      if (v[0] == "50") b_.occupations.emplace_back(v[1]);
      // A race any patient may have: "01" when listed (never the
      // indigenous "05", which asks for an ethnic group, nor "99").
      if (v[0] == "54" && v[1] != "05" && v[1] != "99" && b_.race != "01")
        b_.race = std::string(v[1]);
      if (v[0] == "61" && b_.street_type.empty()) b_.street_type = std::string(v[1]);
    });
  }

  Status Cids() {
    return each_row(folder_, "S_CID", {"CD_COD", "CMP_INI", "CMP_FIM"}, [&](const Values& v) {
      if (v[1] > b_.competence || b_.competence > v[2]) return;
      valid_cids_.emplace(v[0]);
      if (b_.any_cid.empty()) b_.any_cid = std::string(v[0]);
    });
  }

  Status Procedures() {
    return each_row(folder_, "S_PA",
                    {"PA_CMP", "PA_ID", "PA_DV", "PA_DOC", "PA_SEXO", "PA_IDADEMN", "PA_IDADEMX",
                     "PA_QTDMAX", "PA_CCMANAL", "PA_CTF", "PA_LAUDO", "PA_PRINC", "PA_SECUN",
                     "PA_APACONT", "PA_TPCC"},
                    [&](const Values& v) {
                      if (!open(v[0]) || v[1].size() != 9 || v[2].size() != 1) return;
                      BasisProcedure p;
                      p.code = std::string(v[1]) + std::string(v[2]);
                      p.document = v[3].empty() ? ' ' : v[3][0];
                      p.sex = v[4].empty() ? 'A' : v[4][0];
                      p.min_age = number(v[5]);
                      p.max_age = number(v[6]);
                      p.max_quantity = number(v[7]);
                      p.weekday_limit = v[8] == "C2";
                      p.financing = TIPO_FINANC(v[9]);
                      p.report = std::string(v[10]);
                      p.principal = v[11] == "S";
                      p.secondary = v[12] == "S";
                      p.continuation = v[13] == "S";
                      p.credit_type = v[14].empty() ? '1' : v[14][0];
                      procedures_[std::string(v[1])] = b_.procedures.size();
                      b_.procedures.push_back(std::move(p));
                    });
  }

  Status Occupations() {
    return each_row(folder_, "S_PACBO", {"PACBO_CMP", "PACBO_PA", "PACBO_CBO"},
                    [&](const Values& v) {
                      if (BasisProcedure* p = open(v[0]) ? procedure(v[1]) : nullptr)
                        p->occupations.emplace_back(v[2]);
                    });
  }

  Status Services() {
    return each_row(folder_, "S_PASRV", {"PASRV_CMP", "PASRV_PA", "PASRV_SRV", "PASRV_CSF"},
                    [&](const Values& v) {
                      if (BasisProcedure* p = open(v[0]) ? procedure(v[1]) : nullptr)
                        p->services.push_back(std::string(v[2]) + std::string(v[3]));
                    });
  }

  Status Rules() {
    return each_row(folder_, "S_PAREGR", {"REG_CMP", "REG_PA", "REG_REGRA"}, [&](const Values& v) {
      if (BasisProcedure* p = open(v[0]) && v[2] == "0001" ? procedure(v[1]) : nullptr)
        p->reproductive_rule = true;
    });
  }

  Status ProcedureCids() {
    return each_row(folder_, "S_PACID", {"PACID_CMP", "PACID_PA", "PACID_CID"},
                    [&](const Values& v) {
                      BasisProcedure* p = open(v[0]) ? procedure(v[1]) : nullptr;
                      if (p == nullptr) return;
                      p->lists_cids = true;
                      if (p->cid.empty() && valid_cids_.count(std::string(v[2])))
                        p->cid = std::string(v[2]);
                    });
  }

  // Tables a demo folder may lack, read when present.
  Status optional_rows(const char* file, const std::vector<const char*>& fields,
                       const std::function<void(const Values&)>& visit) {
    if (!resolve_path(folder_ + "/" + file + ".DBF")) return Status::Ok();
    return each_row(folder_, file, fields, visit);
  }

  Status Attributes() {
    return optional_rows("S_PADET", {"DET_CMP", "DET_PA", "DET_COD"}, [&](const Values& v) {
      if (BasisProcedure* p = open(v[0]) ? procedure(v[1]) : nullptr)
        p->attributes.emplace_back(v[2]);
    });
  }

  Status Pairs() {
    return optional_rows("S_PAPA", {"PAPA_CMP", "PAPA_TRAT", "PAPA_PRINC", "PAPA_SECUN"},
                         [&](const Values& v) {
                           if (!open(v[0]) || (v[1] != "01" && v[1] != "95")) return;
                           const auto secondary = procedures_.find(std::string(v[3].substr(0, 9)));
                           BasisProcedure* p = procedure(v[2]);
                           if (p != nullptr && secondary != procedures_.end())
                             p->paired.push_back(uint32_t(secondary->second));
                         });
  }

  Status Irregular() {
    return optional_rows("S_PRFIRR", {"PRF_MVM", "PRF_CNES", "PRF_CNS"}, [&](const Values& v) {
      if (BasisEstablishment* u = open(v[0]) ? establishment(v[1]) : nullptr)
        for (BasisProfessional& f : u->professionals) f.irregular = f.irregular || f.cns == v[2];
    });
  }

  Status Suppliers() {
    return optional_rows("S_FORNEC", {"FOR_CNPJ"}, [&](const Values& v) {
      if (b_.supplier.empty()) b_.supplier = std::string(v[0]);
    });
  }

  Status Establishments() {
    return each_row(folder_, "S_UPS", {"UPS_ID", "UPS_MN", "UPS_IN_ATV", "UPS_NATJUR"},
                    [&](const Values& v) {
                      if (v[2] == "D") b_.deactivated.emplace_back(v[0]);
                      if (v[2] != "A" || establishments_.count(std::string(v[0]))) return;
                      establishments_[std::string(v[0])] = b_.establishments.size();
                      BasisEstablishment u;
                      u.cnes = std::string(v[0]);
                      u.municipality = std::string(v[1]);
                      u.private_provider = !v[3].empty() && (v[3][0] == '2' || v[3][0] == '3');
                      b_.establishments.push_back(std::move(u));
                    });
  }

  Status Postcodes() {
    std::map<std::string, std::string> first;
    KAV_RETURN_IF_ERROR(each_row(folder_, "S_CEP", {"CEP", "MUNICIPIO"}, [&](const Values& v) {
      first.emplace(std::string(v[1]), std::string(v[0]));
    }));
    for (BasisEstablishment& u : b_.establishments)
      if (const auto it = first.find(u.municipality); it != first.end()) u.cep = it->second;
    return Status::Ok();
  }

  // The first row of each habilitation of an establishment decides.
  Status Habilitations() {
    std::set<std::string> seen;
    return each_row(folder_, "S_UPSHA", {"UPSHA_UPS", "UPSHA_HA", "UPSHA_INI", "UPSHA_FIM"},
                    [&](const Values& v) {
                      if (v[1] != "0403" && v[1] != "0404" && v[1] != "0405") return;
                      if (!seen.insert(std::string(v[0]) + std::string(v[1])).second) return;
                      const std::string_view cmp = b_.competence;
                      if (BasisEstablishment* u = establishment(v[0]))
                        u->reproductive = u->reproductive || (v[2] <= cmp && cmp <= v[3]);
                    });
  }

  Status EstablishmentServices() {
    return each_row(folder_, "S_SRV", {"SRV_UID", "SRV_CMP", "SRV_SR", "SRV_CSF"},
                    [&](const Values& v) {
                      if (BasisEstablishment* u = open(v[1]) ? establishment(v[0]) : nullptr)
                        u->services.push_back(std::string(v[2]) + std::string(v[3]));
                    });
  }

  // The period of each team in the open competence, by INE: its first row.
  Status Teams() {
    return each_row(folder_, "S_EQUIPE", {"EQP_CMP", "EQP_INE", "EQP_DTINI", "EQP_DTFIM", "EQP_TP"},
                    [&](const Values& v) {
                      if (!open(v[0]) || v[1].empty()) return;
                      teams_.emplace(std::string(v[1]),
                                     std::make_pair(std::string(v[2]), std::string(v[3])));
                      if (v[4] == "22" || v[4] == "23" || v[4] == "46" || v[4] == "47")
                        home_teams_.emplace(v[1]);
                    });
  }

  // The days of the open competence from day 1 to 28 that a period covers.
  void covered_days(const std::string& first, const std::string& last, BasisProfessional* p) const {
    p->first_day = 1;
    p->last_day = 28;
    for (int day = 1; day <= 28; ++day) {
      const std::string date = b_.competence + (day < 10 ? "0" : "") + std::to_string(day);
      if (date < first) p->first_day = day + 1;
      if (date > last && p->last_day == 28) p->last_day = day - 1;
    }
  }

  Status Professionals() {
    return each_row(folder_, "S_UPSPRF",
                    {"PRF_CMP", "PRF_CNES", "PRF_CNS", "PRF_CBO", "PRF_INE", "PRF_SEQ", "PRF_AREA"},
                    [&](const Values& v) {
                      BasisEstablishment* u = open(v[0]) ? establishment(v[1]) : nullptr;
                      if (u == nullptr || v[2].empty() || v[3].empty()) return;
                      BasisProfessional p{
                          std::string(v[2]), std::string(v[3]), std::string(v[4]), "", 1, 28};
                      if (!p.ine.empty()) {
                        p.team = padded(v[5], 8) + padded(v[6], 4);
                        p.home_team = home_teams_.count(p.ine) > 0;
                        const auto team = teams_.find(p.ine);
                        if (team == teams_.end()) p.first_day = 29, p.last_day = 0;
                        else covered_days(team->second.first, team->second.second, &p);
                      }
                      u->professionals.push_back(std::move(p));
                    });
  }

  Status Budget() {
    std::set<std::pair<size_t, size_t>> seen;
    return each_row(folder_, "S_IPU", {"IPU_UID", "IPU_CMP", "IPU_PA", "IPU_TPFIN"},
                    [&](const Values& v) {
                      if (!open(v[1])) return;
                      const auto u = establishments_.find(std::string(v[0]));
                      const auto p = procedures_.find(std::string(v[2].substr(0, 9)));
                      if (u == establishments_.end() || p == procedures_.end() ||
                          b_.procedures[p->second].financing != v[3] ||
                          !seen.insert({u->second, p->second}).second)
                        return;
                      b_.establishments[u->second].budget.push_back(uint32_t(p->second));
                    });
  }

  Status Secretariat() {
    return each_row(folder_, "S_SS", {"SS_UFIBGE"},
                    [&](const Values& v) { b_.unit = std::string(v[0]); });
  }

  // A folder without S_CFA has no granted range.
  Status Granted() {
    if (!resolve_path(folder_ + "/S_CFA.DBF")) return Status::Ok();
    return each_row(folder_, "S_CFA", {"CFAINICIAL", "CFAFINAL", "CFAAMINI", "CFAAMFIN"},
                    [&](const Values& v) {
                      b_.granted.push_back({std::string(v[0]), std::string(v[1]), std::string(v[2]),
                                            std::string(v[3])});
                    });
  }

  const std::string& folder_;
  ProductionBasis& b_;
  std::unordered_map<std::string, size_t> procedures_, establishments_;
  std::set<std::string> valid_cids_;
  std::map<std::string, std::pair<std::string, std::string>> teams_;  // INE: period
  std::set<std::string> home_teams_;                                  // INEs
};

}  // namespace

Status read_production_basis(const std::string& folder, ProductionBasis* out) {
  ProductionBasis basis;
  KAV_RETURN_IF_ERROR(BasisReader(folder, &basis).Read());
  *out = std::move(basis);
  return Status::Ok();
}

}  // namespace kav::kavfix
