// The reference kit of a state installation, from its model.
#include <algorithm>
#include <map>
#include <set>

#include "identifiers.h"
#include "intake/validators/check_digits.h"
#include "reference_kit.h"
#include "state_table_writer.h"
#include "state_writer.h"

namespace kav::kavfix {

namespace {

// The code-list groups of S_CDN that the model fills; the others keep the
// demo's rows.
const std::set<std::string> kModelGroups = {"05", "06", "30", "47", "50", "51", "52", "64"};

// The exit reasons (group "30"): discharges ("1"), stays ("2"), transfer
// ("3"), death ("4") and the administrative closing ("5").
const std::vector<CodeName> kExitReasons = {
    {"11", "ALTA CURADO"},
    {"12", "ALTA MELHORADO"},
    {"14", "ALTA A PEDIDO"},
    {"18", "ALTA POR OUTROS MOTIVOS"},
    {"21", "PERMANENCIA POR CARACTERISTICAS PROPRIAS DA DOENCA"},
    {"26", "PERMANENCIA POR MUDANCA DE PROCEDIMENTO"},
    {"31", "TRANSFERIDO PARA OUTRO ESTABELECIMENTO"},
    {"41", "OBITO COM DECLARACAO FORNECIDA PELO MEDICO ASSISTENTE"},
    {"51", "ENCERRAMENTO ADMINISTRATIVO"},
};

const std::vector<CodeName> kDocuments = {
    {"0", "BPA (CONSOLIDADO)"},
    {"1", "BPA (INDIVIDUALIZADO)"},
    {"2", "BPA (INDIVIDUALIZADO) E APAC"},
    {"3", "APAC (PROCEDIMENTO PRINCIPAL)"},
    {"4", "BPA (CONSOLIDADO) E APAC"},
    {"5", "RAAS ATENCAO DOMICILIAR"},
    {"6", "BPA (CONSOLIDADO) E RAAS ATENCAO DOMICILIAR"},
    {"7", "BPA (INDIVIDUALIZADO) E RAAS ATENCAO DOMICILIAR"},
    {"8", "APAC E RAAS ATENCAO DOMICILIAR"},
    {"9", "BPA (INDIVIDUALIZADO), APAC E RAAS ATENCAO DOMICILIAR"},
    {"A", "RAAS PSICOSSOCIAL"},
    {"B", "BPA (CONSOLIDADO E INDIVIDUALIZADO)"},
    {"C", "BPA-C, BPA-I E RAAS ATENCAO DOMICILIAR"},
    {"D", "BPA (CONSOLIDADO E INDIVIDUALIZADO) E APAC"},
    {"E", "BPA-C, BPA-I, APAC E RAAS ATENCAO DOMICILIAR"},
};

const std::vector<CodeName> kReports = {
    {"01", "LAUDO DE APAC DE MEDICAMENTOS"},
    {"03", "LAUDO DE APAC DE RADIOTERAPIA"},
    {"04", "LAUDO DE APAC DE NEFROLOGIA"},
    {"06", "LAUDO DE APAC DE QUIMIOTERAPIA"},
};

std::vector<StateProcedure> with_quota_procedures(const StateModel& m) {
  std::vector<StateProcedure> all = m.procedures;
  for (StateProcedure& p : quota_procedures(m)) all.push_back(std::move(p));
  return all;
}

// Whether an APAC of the procedure may be continued (PA_APACONT): the
// principals of every report type but the medicines' one.
std::string continued(const StateProcedure& p) {
  return p.principal == "S" && p.report != "01" ? "S" : "N";
}

// The values of a row of TableRows.
std::string join(std::initializer_list<std::string> values) {
  std::string out;
  for (const std::string& v : values) {
    if (&v != values.begin()) out += '|';
    out += v;
  }
  return out;
}

// S_PA: the procedures and, before each, the rows of the group, subgroup
// and form of organisation it belongs to, in code order.
TableRows procedures(const StateModel& m, const std::vector<StateProcedure>& list) {
  const std::string& c = m.options.competence;
  std::map<std::string, std::string> rows;
  const auto level = [&](const std::string& code, const char* what) {
    rows.emplace(code,
                 join({c, code, std::string(1, DIG_PA(code)[9]), std::string(what) + " " + code,
                       "0.00", "0000", "", "", "", "", "0", "0", "", "0"}) +
                     std::string(14, '|'));
  };
  for (const StateProcedure& p : list) {
    level(p.code.substr(0, 2) + "0000000", "GRUPO");
    level(p.code.substr(0, 4) + "00000", "SUBGRUPO");
    level(p.code.substr(0, 6) + "000", "FORMA DE ORGANIZACAO");
    rows[p.code] = join({c,
                         p.code,
                         std::string(1, p.check_digit),
                         p.description,
                         cents_text(p.value_cents),
                         p.rubric,
                         p.credit_type,
                         p.complexity,
                         p.financing,
                         p.document,
                         std::to_string(p.max_age),
                         std::to_string(p.min_age),
                         p.sex,
                         std::to_string(p.max_quantity),
                         p.report,
                         p.principal,
                         p.secondary,
                         p.age_in_bpa,
                         p.patient_cns,
                         p.cnrac,
                         p.weekday_limit,
                         p.elective,
                         p.requires_cbo,
                         "N",
                         "N",
                         p.requires_cid,
                         "N",
                         continued(p)});
  }
  TableRows t{
      "S_PA",
      "PA_CMP, PA_ID, PA_DV, PA_DC, PA_TOTAL, PA_RUB, PA_TPCC, PA_CPX, PA_CTF, PA_DOC, "
      "PA_IDADEMX, PA_IDADEMN, PA_SEXO, PA_QTDMAX, PA_LAUDO, PA_PRINC, PA_SECUN, PA_IDEBPA, "
      "PA_CNSPCN, PA_CNRAC, PA_CCMANAL, PA_ELETIVA, PA_EXIGCBO, PA_6MESES, PA_CPFPCN, "
      "PA_EXIGCAS, PA_SECOBRI, PA_APACONT",
      {}};
  for (auto& [code, row] : rows) t.rows.push_back(std::move(row));
  return t;
}

// The tables with one row per procedure and related code.
std::vector<TableRows> procedure_tables(const StateModel& m) {
  const std::string& c = m.options.competence;
  const std::vector<StateProcedure> list = with_quota_procedures(m);
  TableRows proced{
      "S_PROCED",
      "PA_CMP, PA_ID, PA_CTF, PA_SEXO, PA_SH, PA_SP, PA_SA, PA_IDADEMN, PA_IDADEMX, PA_QTDMAX",
      {}};
  TableRows cbo{"S_PACBO", "PACBO_CMP, PACBO_PA, PACBO_CBO", {}};
  TableRows cid{"S_PACID", "PACID_CMP, PACID_PA, PACID_CID", {}};
  TableRows srv{"S_PASRV", "PASRV_CMP, PASRV_PA, PASRV_SRV, PASRV_CSF", {}};
  TableRows ha{"S_PAHA", "PAHA_CMP, PAHA_PA, PAHA_GRP, PAHA_HA", {}};
  TableRows in{"S_PAIN", "PAIN_CMP, PAIN_PA, PAIN_HA, PAIN_IN", {}};
  TableRows rule{"S_PAREGR", "REG_CMP, REG_PA, REG_REGRA", {}};
  TableRows det{"S_PADET", "DET_CMP, DET_PA, DET_COD", {}};
  for (const StateProcedure& p : list) {
    // The value is the outpatient part.
    proced.rows.push_back(join({c, p.code, p.financing, p.sex, "0.00", "0.00",
                                cents_text(p.value_cents), std::to_string(p.min_age),
                                std::to_string(p.max_age), std::to_string(p.max_quantity)}));
    for (const std::string& o : p.occupations) cbo.rows.push_back(join({c, p.code, o}));
    for (const std::string& d : p.cids) cid.rows.push_back(join({c, p.code, d}));
    for (const ServiceClass& s : p.services)
      srv.rows.push_back(join({c, p.code, s.service, s.cls}));
    for (const RequiredHabilitation& h : p.habilitations)
      ha.rows.push_back(join({c, p.code, h.group, h.habilitation}));
    // An increment of 10% for the first habilitation a procedure requires.
    if (!p.habilitations.empty())
      in.rows.push_back(join({c, p.code, p.habilitations.front().habilitation, "10.00"}));
    for (const std::string& r : p.rules) rule.rows.push_back(join({c, p.code, r}));
    for (const std::string& a : p.attributes) det.rows.push_back(join({c, p.code, a}));
  }
  TableRows pairs{"S_PAPA", "PAPA_CMP, PAPA_TRAT, PAPA_PRINC, PAPA_SECUN, PAPA_QTMAX", {}};
  for (const StatePair& p : m.pairs)
    pairs.rows.push_back(join({c, p.treatment, p.principal, p.secondary, p.max_quantity}));
  return {procedures(m, list), proced, cbo, cid, srv, ha, pairs, in, rule, det};
}

// CID 10, the municipalities (CADMUN with the state's own row, S_MN) and
// a postal code for each.
std::vector<TableRows> place_tables(const StateModel& m) {
  TableRows cids{
      "S_CID",
      "CD_COD, SUBCAT, CD_DESCR, RESTRSEXO, CAMPOS_RAD, ESTADIO, REPETE_RAD, CMP_INI, CMP_FIM",
      {}};
  for (const StateCid& d : m.cids)
    cids.rows.push_back(
        join({d.code, "S", d.description, d.sex, d.radiation, "N", "N", d.first, d.last}));
  TableRows cadmun{"CADMUN",
                   "CODUF, CODMUNIC, NOME, CONDIC, CIB_ZAV, DTHABIL, TETOPAB, IBGE_UF",
                   {join(
                       {m.uf_code, "0000", m.uf_name, "EP", "", "200601", "0.00", m.options.uf})}};
  TableRows mn{"S_MN", "MN_IBGE, MN_NOME, MN_UF", {}};
  TableRows cep{"S_CEP", "CEP, MUNICIPIO", {}};
  for (size_t i = 0; i < m.municipalities.size(); ++i) {
    const StateMunicipality& x = m.municipalities[i];
    cadmun.rows.push_back(
        join({x.code.substr(0, 2), x.code.substr(2), x.name, x.condition, "S", "200601",
              cents_text(int64_t(100000 + 1000 * i) * 100), m.options.uf}));
    mn.rows.push_back(join({x.code, x.name, m.uf_code}));
    cep.rows.push_back(join({digits(std::stoull(m.uf_code) * 1000000 + i * 100, 8), x.code}));
  }
  return {cids, cadmun, mn, cep};
}

// S_CDN: the demo's code lists but those the model fills, then the model's.
TableRows code_lists(const StateModel& m, const TableRows& demo) {
  TableRows t{"S_CDN", demo.columns, {}};
  for (const std::string& row : demo.rows)
    if (!kModelGroups.count(row.substr(0, 2))) t.rows.push_back(row);
  const auto list = [&](const char* group, const std::vector<CodeName>& items) {
    for (const CodeName& i : items) t.rows.push_back(join({group, i.code, i.name}));
  };
  list("05", m.services);
  std::set<std::string> classes;
  for (const ServiceClass& s : m.service_classes) classes.insert(s.cls);
  for (const std::string& cls : classes)
    t.rows.push_back(join({"06", cls, "CLASSIFICACAO " + cls}));
  list("30", kExitReasons);
  list("47", m.habilitations);
  list("50", m.occupations);
  list("51", kDocuments);
  list("52", kReports);
  list("64", m.attributes);
  return t;
}

}  // namespace

std::vector<TableRows> state_kit_tables(const StateModel& m) {
  std::vector<TableRows> tables = procedure_tables(m);
  for (TableRows& t : place_tables(m)) tables.push_back(std::move(t));
  for (TableRows& demo : demo_kit_rows(m.options.competence)) {
    const bool made = std::any_of(tables.begin(), tables.end(),
                                  [&](const TableRows& t) { return t.file == demo.file; });
    if (demo.file == "S_CDN") {
      tables.push_back(code_lists(m, demo));
    } else if (!made) {
      tables.push_back(std::move(demo));
    }
  }
  return with_kit_control_rows(std::move(tables), m.options.competence);
}

}  // namespace kav::kavfix
