// The registry of a state installation, written as the registry import
// leaves it: every row of a definitive kit ("2"), with its checksum.
#include <algorithm>
#include <functional>
#include <memory>

#include "state_table_writer.h"
#include "state_writer.h"

namespace kav::kavfix {

namespace {

constexpr const char* kKitType = "2";
constexpr const char* kStartDate = "20200201";
constexpr const char* kOpenEnd = "99991231";

using RowsOf = std::function<Status(StateTableWriter&)>;

// Writes the table of `alias` with the rows `rows` gives and reports it.
Status write(const std::string& folder, const char* alias, const char* columns, const RowsOf& rows,
             const StateProgress& progress) {
  std::unique_ptr<StateTableWriter> w;
  KAV_RETURN_IF_ERROR(StateTableWriter::Create(folder, alias, columns, &w));
  KAV_RETURN_IF_ERROR(rows(*w));
  KAV_RETURN_IF_ERROR(w->Finish());
  if (progress) progress(w->file(), w->rows());
  return Status::Ok();
}

Status establishments(const StateModel& m, StateTableWriter& t) {
  for (const StateEstablishment& u : m.establishments) {
    KAV_RETURN_IF_ERROR(t.Add({u.cnes,
                               m.options.uf,
                               u.name,
                               "UNIDADE " + u.cnes,
                               "A",
                               u.person,
                               u.taxpayer,
                               "N",
                               "RUA DAS FLORES",
                               u.cnes.substr(3, 4),
                               "CENTRO",
                               "11",
                               "3333444",
                               m.uf_code + "010000",
                               u.municipality,
                               "001",
                               u.agency,
                               u.account,
                               u.maintainer.empty() ? "U" : "M",
                               u.unit_type,
                               u.provider_type,
                               "3",
                               u.cnes,
                               u.cnes,
                               "03",
                               "S",
                               "001",
                               u.maintainer,
                               u.legal_nature,
                               u.unit_id,
                               kKitType}));
  }
  return Status::Ok();
}

Status maintainers(const StateModel& m, StateTableWriter& t) {
  for (const StateMaintainer& x : m.maintainers) {
    KAV_RETURN_IF_ERROR(
        t.Add({x.cnpj.substr(0, 8), x.cnpj.substr(8, 4), x.cnpj.substr(12, 2), "N",
               "AVENIDA CENTRAL", "1000", "CENTRO", m.uf_code + "010000", "11", "32325555", x.name,
               x.agency, x.account, x.municipality, "1", "001", kKitType}));
  }
  return Status::Ok();
}

Status habilitations(const StateModel& m, StateTableWriter& t) {
  for (const StateEstablishment& u : m.establishments)
    for (const HeldHabilitation& h : u.habilitations)
      KAV_RETURN_IF_ERROR(t.Add({u.cnes, h.habilitation, h.first, h.last, kKitType}));
  return Status::Ok();
}

// The rows of each competence: both, the one before first.
Status each_competence(const StateModel& m, const std::function<Status(const std::string&)>& rows) {
  KAV_RETURN_IF_ERROR(rows(m.previous));
  return rows(m.options.competence);
}

Status services(const StateModel& m, StateTableWriter& t) {
  return each_competence(m, [&](const std::string& c) {
    for (const StateEstablishment& u : m.establishments)
      for (const ServiceClass& s : u.services)
        KAV_RETURN_IF_ERROR(t.Add({u.cnes, c, s.service, s.cls, kKitType}));
    return Status::Ok();
  });
}

// One row per occupation of an establishment: its professionals and their
// hours.
Status occupations(const StateModel& m, StateTableWriter& t) {
  return each_competence(m, [&](const std::string& c) {
    for (const StateEstablishment& u : m.establishments) {
      std::vector<std::string> seen;
      for (const StateProfessional& p : u.professionals) {
        if (std::find(seen.begin(), seen.end(), p.occupation) != seen.end()) continue;
        seen.push_back(p.occupation);
        int count = 0, hours = 0;
        for (const StateProfessional& q : u.professionals) {
          if (q.occupation != p.occupation) continue;
          ++count;
          hours += q.hours;
        }
        KAV_RETURN_IF_ERROR(t.Add(
            {u.cnes, c, p.occupation, std::to_string(count), std::to_string(hours), c, kKitType}));
      }
    }
    return Status::Ok();
  });
}

Status professionals(const StateModel& m, StateTableWriter& t) {
  return each_competence(m, [&](const std::string& c) {
    for (const StateEstablishment& u : m.establishments) {
      for (const StateProfessional& p : u.professionals) {
        const StateTeam* team = p.team >= 0 ? &u.teams[size_t(p.team)] : nullptr;
        KAV_RETURN_IF_ERROR(
            t.Add({c, u.cnes, team ? u.municipality : "", team ? team->area : "",
                   team ? team->sequence : "", p.cns, kStartDate, kOpenEnd, p.occupation, "010101",
                   team ? "N" : "", team ? "S" : "", team ? "01" : "", std::to_string(p.hours),
                   p.name, kKitType, team ? team->ine : ""}));
      }
    }
    return Status::Ok();
  });
}

Status teams(const StateModel& m, StateTableWriter& t) {
  return each_competence(m, [&](const std::string& c) {
    for (const StateEstablishment& u : m.establishments)
      for (const StateTeam& e : u.teams)
        KAV_RETURN_IF_ERROR(t.Add({c, u.cnes, e.area, e.sequence, u.municipality, e.type, e.name,
                                   e.first, e.last, kKitType, e.ine}));
    return Status::Ok();
  });
}

Status irregular(const StateModel& m, StateTableWriter& t) {
  for (const IrregularProfessional& p : m.irregular)
    KAV_RETURN_IF_ERROR(t.Add({m.options.competence, p.cnes, p.cpf, p.cns, "S"}));
  return Status::Ok();
}

Status suppliers(const StateModel& m, StateTableWriter& t) {
  for (const StateSupplier& s : m.suppliers)
    KAV_RETURN_IF_ERROR(
        t.Add({s.cnpj, s.name, s.name, "001", "001234", "00000012345678", "RUA DO COMERCIO, 10",
               "CENTRO", m.uf_code + "020000", s.municipality}));
  return Status::Ok();
}

}  // namespace

Status write_state_registry(const std::string& folder, const StateModel& m,
                            const StateProgress& progress) {
  const auto of = [&m](Status (*rows)(const StateModel&, StateTableWriter&)) {
    return [&m, rows](StateTableWriter& t) { return rows(m, t); };
  };
  const struct {
    const char* alias;
    const char* columns;
    Status (*rows)(const StateModel&, StateTableWriter&);
  } kTables[] = {
      {"UPS",
       "UPS_ID, UPS_UF, UPS_RZSC, UPS_NMFN, UPS_IN_ATV, UPS_IN_FJ, UPS_CGCCPF, UPS_IR, UPS_LOGR, "
       "UPS_NUM, UPS_BAIRRO, UPS_DDD, UPS_TELE, UPS_CEP, UPS_MN, UPS_RS, UPS_AB, UPS_NU_CC, "
       "UPS_IN_MN, UPS_TUP, UPS_TP, UPS_QT_CM, UPS_CNES, UPS_IDANT, UPS_NH, UPSATUCNES, UPS_BANCO, "
       "UPS_MNT, UPS_NATJUR, UNIDADE_ID, UPS_LOCNAC",
       establishments},
      {"MNT",
       "MNT_ID, MNT_CGCFI, MNT_CGCDV, MNT_IR, MNT_LOGR, MNT_NUM, MNT_BAIRRO, MNT_CEP, MNT_DDD, "
       "MNT_TELE, MNT_RZSC, MNT_AB, MNT_NU_CC, MNT_MN, MNT_TPCC, MNT_BANCO, MNT_LOCNAC",
       maintainers},
      {"SRV", "SRV_UID, SRV_CMP, SRV_SR, SRV_CSF, SRV_LOCNAC", services},
      {"EMU", "EMU_UID, EMU_CMP, EMU_EMA, EMU_QT_PR, EMU_QT_HR, EMU_MVM, EMU_LOCNAC", occupations},
      {"UPSHA", "UPSHA_UPS, UPSHA_HA, UPSHA_INI, UPSHA_FIM, UHA_LOCNAC", habilitations},
      {"UPSPRF",
       "PRF_CMP, PRF_CNES, PRF_MUN, PRF_AREA, PRF_SEQ, PRF_CNS, PRF_DTINI, PRF_DTFIM, PRF_CBO, "
       "PRF_IDVINC, PRF_TPNSUS, PRF_EQPMIN, PRF_MICROA, PRF_QT_HR, PRF_NOME, PRF_LOCNAC, PRF_INE",
       professionals},
      {"EQUIPE",
       "EQP_CMP, EQP_CNES, EQP_AREA, EQP_SEQ, EQP_MUN, EQP_TP, EQP_NOME, EQP_DTINI, EQP_DTFIM, "
       "EQP_LOCNAC, EQP_INE",
       teams},
      {"PRFIRR", "PRF_MVM, PRF_CNES, PRF_CPF, PRF_CNS, PRF_FLG", irregular},
      {"FORNEC",
       "FOR_CNPJ, FOR_RZSOC, FOR_FANTA, FOR_BANCO, FOR_AG, FOR_CC, FOR_END, FOR_BAIRRO, FOR_CEP, "
       "FOR_IBGE",
       suppliers},
  };
  for (const auto& t : kTables)
    KAV_RETURN_IF_ERROR(write(folder, t.alias, t.columns, of(t.rows), progress));
  return Status::Ok();
}

}  // namespace kav::kavfix
