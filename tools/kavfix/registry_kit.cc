#include "registry_kit.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <unistd.h>

#include "base/competence.h"
#include "base/latin1.h"
#include "base/replacing_file.h"
#include "cnes_kit.h"
#include "platform/zip_archive.h"
#include "reference_kit.h"
#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry/cnes_import/terceiros_archive.h"
#include "xbase/table.h"

namespace kav::kavfix {

const KitField* find_kit_field(const KitLayout& layout, std::string_view name) {
  const std::string wanted = latin1_upper(name);
  const KitField* found = nullptr;
  for (const KitField& f : layout.fields)
    if (latin1_upper(f.name) == wanted) found = &f;
  return found;
}

namespace {

namespace fs = std::filesystem;

// ---- The kit's people and places ------------------------------------------

const char* const kOccupations[] = {"225125", "225142", "251510", "322205", "225250", "221205"};
constexpr size_t kOccupationCount = std::size(kOccupations);
constexpr int kNationalProviders = 2;
constexpr const char* kStartDate = "01/02/2020";

// The kit as numbers: who is where, derived from the options.
struct Kit {
  const RegistryKitSpec& spec;
  int establishments;
  int maintainers;
  uint64_t links;
  uint64_t professionals;
  std::string today;  // the update date of every row

  explicit Kit(const RegistryKitSpec& s)
      : spec(s),
        establishments(s.establishments),
        maintainers(std::max(1, s.establishments / 4)),
        links(s.links != 0 ? s.links : uint64_t(4 * s.establishments)),
        professionals(std::max<uint64_t>(1, links / 3)),
        today(s.extracted.date.display()) {}

  std::string cnes(int i) const { return cnes_code(200000 + uint64_t(i)); }
  std::string unit(int i) const { return spec.municipality + cnes(i) + std::string(18, '0'); }
  // Every other establishment has a maintainer.
  std::string maintainer_of(int i) const { return i % 2 == 0 ? maintainer(i / 2 % maintainers) : ""; }
  std::string maintainer(int m) const { return cnpj_code(46000000 + uint64_t(m) * 7); }
  std::string professional(uint64_t p) const { return "F" + digits(p + 1, 15); }
  std::string professional_cns(uint64_t p) const { return cns_code(p + 1); }
  std::string occupation(uint64_t link) const {
    return kOccupations[(link / uint64_t(establishments)) % kOccupationCount];
  }
  // The last establishment has no outpatient agreement: the derivation
  // leaves it out.
  bool outpatient(int i) const { return i + 1 < establishments || establishments == 1; }
  std::string municipality_code7() const { return spec.municipality + "0"; }
};

// A body line built from named values over the layout of its file.
class LineMaker {
 public:
  LineMaker(const KitLayout& layout, std::string_view columns) : span_(size_t(layout.span())) {
    size_t start = 0;
    while (start < columns.size()) {
      size_t comma = columns.find(',', start);
      if (comma == std::string_view::npos) comma = columns.size();
      std::string name(columns.substr(start, comma - start));
      name.erase(0, name.find_first_not_of(' '));
      name.erase(name.find_last_not_of(' ') + 1);
      const KitField* found = find_kit_field(layout, name);
      // A column the layout of this competence lacks stays out of the line.
      slots_.push_back(found ? Slot{size_t(found->first - 1), size_t(found->width())} : Slot{});
      start = comma + 1;
    }
  }
  std::string Line(const std::vector<std::string>& values) const {
    std::string line(span_, ' ');
    for (size_t i = 0; i < slots_.size() && i < values.size(); ++i) {
      const Slot& s = slots_[i];
      if (s.width == 0) continue;
      line.replace(s.start, std::min(s.width, values[i].size()), values[i], 0, s.width);
    }
    return line;
  }

 private:
  struct Slot {
    size_t start = 0, width = 0;
  };
  size_t span_;
  std::vector<Slot> slots_;
};

// One kit file: the fields its rows fill, how many rows and each row.
struct FileRows {
  std::string_view file;
  std::string_view columns;
  uint64_t (*count)(const Kit&);
  std::vector<std::string> (*row)(const Kit&, uint64_t i);
};

uint64_t per_establishment(const Kit& k) { return uint64_t(k.establishments); }
uint64_t with_outpatient(const Kit& k) {
  return uint64_t(k.establishments - (k.outpatient(k.establishments - 1) ? 0 : 1));
}
int as_int(uint64_t i) { return int(i); }

const FileRows kFiles[] = {
    {"LFCES004",
     "UNIDADE_ID, CNES, CNPJ_MANT, PFPJ_IND, COD_KAVSUS, R_SOCIAL, NOME_FANTA, LOGRADOURO, "
     "NUMERO, BAIRRO, COD_CEP, REG_SAUDE, TELEFONE, CPF, CNPJ, COD_ESFADM, TP_UNID_ID, "
     "SIGESTGEST, CODMUNGEST, STATUS, STATUSMOV, DATA_ATU, USUARIO, nat_jur",
     per_establishment,
     [](const Kit& k, uint64_t i) -> std::vector<std::string> {
       const int e = as_int(i);
       const bool person = e % 5 == 4;  // a natural person
       const std::string mant = k.maintainer_of(e);
       const std::string own = mant.empty() ? cnpj_code(61000000 + i)
                                            : cnpj_code(std::stoull(mant.substr(0, 8)), i + 2);
       return {k.unit(e), k.cnes(e), k.maintainer_of(e), person ? "1" : "3", k.cnes(e),
               "ESTABELECIMENTO " + std::to_string(i + 1) + " LTDA",
               "UNIDADE " + std::to_string(i + 1), "RUA DAS FLORES", std::to_string(100 + i),
               "CENTRO", "01001000", "0001", "1133334444", person ? cpf_code(300000000 + i) : "",
               person ? "" : own, "04", e % 3 == 0 ? "02" : "36", "SP", k.municipality_code7(),
               "1", "2", k.today, "KAVFIX", person ? "4000" : "2062"};
     }},
    {"NFCES005", "IBGE, DESCR, UF, CADASTRO, PACTO, PLENO_ORIG, ENVIA, CIB_ZAV, ENVIA_CNES, tp_mac",
     [](const Kit&) -> uint64_t { return 1; },
     [](const Kit& k, uint64_t) -> std::vector<std::string> {
       return {k.spec.municipality, k.spec.municipality_name, k.spec.municipality.substr(0, 2),
               "S", "S", "N", "S", "S", "S", "S"};
     }},
    {"LFCES005",
     "CNPJ_MANT, COD_BANCO, NUM_AGENC, R_SOCIAL, IR, LOGRADOURO, NUMERO, BAIRRO, COD_CEP, REG, "
     "TELEFONE, CONTA_CC, DT_PREENCH, STATUS, STATUS_MOV, DATA_ATU, USUARIO, COD_MUN, nat_jur",
     [](const Kit& k) -> uint64_t { return uint64_t(k.maintainers); },
     [](const Kit& k, uint64_t m) -> std::vector<std::string> {
       return {k.maintainer(int(m)), "001", "00001", "MANTENEDORA " + std::to_string(m + 1),
               "10", "AVENIDA PAULISTA", std::to_string(1000 + m), "BELA VISTA", "01310100",
               "0001", "1132325555", digits(500000 + m, 13) + "X", k.today, "1", "2", k.today,
               "KAVFIX", k.spec.municipality, "2062"};
     }},
    {"LFCES006", "UNIDADE_ID, CODATPREST, COD_CONVEN, STATUS, STATUSMOV, USUARIO, DATA_ATU",
     with_outpatient,
     [](const Kit& k, uint64_t i) -> std::vector<std::string> {
       return {k.unit(as_int(i)), "04", "01", "1", "2", "KAVFIX", k.today};
     }},
    {"LFCES007", "UNIDADE_ID, COD_PROG, IND_ESTMUN, STATUS, STATUSMOV, USUARIO, DATA_ATU",
     per_establishment,
     [](const Kit& k, uint64_t i) -> std::vector<std::string> {
       return {k.unit(as_int(i)), "01", i % 4 == 3 ? "1" : "2", "1", "2", "KAVFIX", k.today};
     }},
    {"LFCES015",
     "UNIDADE_ID, COD_INSTAL, QTDE_INST, NUM_LEITOS, STATUS, STATUSMOV, DATA_ATU, USUARIO",
     per_establishment,
     [](const Kit& k, uint64_t i) -> std::vector<std::string> {
       return {k.unit(as_int(i)), "14", digits(3 + i % 4, 20), digits(0, 20), "1", "2", k.today,
               "KAVFIX"};
     }},
    {"LFCES018",
     "PROF_ID, CPF_PROF, PISPASEP, NOME_PROF, NOME_MAE, DATA_NASC, COD_MUN, SEXO, COD_CNS, "
     "STATUS, STATUSMOV, DATA_ATU, USUARIO",
     [](const Kit& k) -> uint64_t { return k.professionals; },
     [](const Kit& k, uint64_t p) -> std::vector<std::string> {
       return {k.professional(p), cpf_code(100000000 + p), digits(12000000000 + p, 11),
               "PROFISSIONAL " + std::to_string(p + 1), "MAE DO PROFISSIONAL " + std::to_string(p + 1),
               "15/06/1980", k.municipality_code7(), p % 2 ? "F" : "M", k.professional_cns(p), "1",
               "2", k.today, "KAVFIX"};
     }},
    {"LFCES021",
     "UNIDADE_ID, PROF_ID, COD_CBO, D_TERCSIH, IND_VINC, CGHORAOUTR, CG_HORAAMB, DT_INIATIV, "
     "STATUS, STATUSMOV, USUARIO, DATA_ATU, COD_CNS, TP_PRECP, TP_RESID, CGHORAHOSP",
     [](const Kit& k) -> uint64_t { return k.links; },
     [](const Kit& k, uint64_t j) -> std::vector<std::string> {
       const uint64_t p = j % k.professionals;
       return {k.unit(as_int(j % uint64_t(k.establishments))), k.professional(p), k.occupation(j),
               "S", "010101", "000", digits(10 + j % 31, 3), kStartDate, "1", "2", "KAVFIX",
               k.today, k.professional_cns(p), "N", "N", "000"};
     }},
    {"LFCES024", "NUM_AGEN, NOME_AGENC, UF_AGENC, COD_BANCO",
     [](const Kit&) -> uint64_t { return 1; },
     [](const Kit&, uint64_t) -> std::vector<std::string> {
       return {"00001", "AGENCIA CENTRO", "SP", "001"};
     }},
    {"LFCES032",
     "UNIDADE_ID, CODSERVICO, COD_CARACT, STATUS, STATUSMOV, D_AMB, D_AMBSUS, D_HOSP, D_HOSPSUS, "
     "DATA_ATU, USUARIO, COD_CLASS, CNPJCPF",
     per_establishment,
     // Every third establishment buys its service from the next one, every
     // third from a national provider.
     [](const Kit& k, uint64_t i) -> std::vector<std::string> {
       const int e = as_int(i);
       std::string provider;
       if (e % 3 == 1) provider = k.cnes((e + 1) % k.establishments);
       if (e % 3 == 2) provider = national_providers()[size_t(e / 3) % kNationalProviders];
       const char* service = e % 3 == 0 ? "115" : e % 3 == 1 ? "121" : "132";
       return {k.unit(e), service, "1", "1", "2", "1", "1", "0", "0", k.today, "KAVFIX",
               e % 3 == 1 ? "003" : "001", provider};
     }},
    {"LFCES037",
     "COD_MUN, COD_AREA, COD_EQUIPE, UNIDADE_ID, TP_EQUIPE, NM_REFEREN, DT_INI, DT_FIM, "
     "STATUSMOV, DT_ATU, USUARIO, COD_INE",
     [](const Kit& k) -> uint64_t { return uint64_t(std::min(k.establishments, 3)); },
     [](const Kit& k, uint64_t i) -> std::vector<std::string> {
       return {k.spec.municipality, "0001", digits(i + 1, 8), k.unit(as_int(i)), "01",
               "EQUIPE " + std::to_string(i + 1), kStartDate, "", "2", k.today, "KAVFIX",
               digits(1000 + i, 10)};
     }},
    {"LFCES038",
     "cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, tp_nao_sus, "
     "fl_eqpemin, microarea, dt_ini, dt_fim, data_atu, usuario, COD_INE",
     // The links of the establishments that have a team.
     [](const Kit& k) -> uint64_t {
       return std::min<uint64_t>(k.links, uint64_t(std::min(k.establishments, 3)));
     },
     [](const Kit& k, uint64_t j) -> std::vector<std::string> {
       return {k.spec.municipality, "0001", digits(j + 1, 8), k.professional(j % k.professionals),
               k.unit(as_int(j)), k.occupation(j), "010101", "N", "S", "01", kStartDate, "",
               k.today, "KAVFIX", digits(1000 + j, 10)};
     }},
    // The occupations each service allows: one, a family of four digits,
    // one.
    {"NFCES041", "CD_SERV, CD_CLASS, SEQUENCIAL, CD_ATIV",
     [](const Kit&) -> uint64_t { return 3; },
     [](const Kit&, uint64_t i) -> std::vector<std::string> {
       const char* const services[] = {"115", "121", "132"};
       const char* const allowed[] = {"225125", "2251", "322205"};
       return {services[i], i == 1 ? "003" : "001", digits(i + 1, 6), allowed[i]};
     }},
    {"LFCES045", "UNIDADE_ID, COD_HA, CMP_INI, CMP_FIM",
     [](const Kit& k) -> uint64_t { return uint64_t((k.establishments + 1) / 2); },
     [](const Kit& k, uint64_t i) -> std::vector<std::string> {
       return {k.unit(as_int(2 * i)), i % 2 ? "1707" : "1706", "201501", "209912"};
     }},
    {"LFCES046", "UNIDADE_ID, COD_RC, CMP_INI, CMP_FIM",
     [](const Kit& k) -> uint64_t { return uint64_t((k.establishments + 2) / 3); },
     [](const Kit& k, uint64_t i) -> std::vector<std::string> {
       return {k.unit(as_int(3 * i)), "7101", "201501", "209912"};
     }},
    {"LFCES058", "UNIDADE_ID, COD_BANCO, NUM_AGENC, CONTA_CC, DATA_ATU, USUARIO",
     per_establishment,
     [](const Kit& k, uint64_t i) -> std::vector<std::string> {
       return {k.unit(as_int(i)), "001", "00001", digits(700000 + i, 13) + "1", k.today, "KAVFIX"};
     }},
    {"NFCES071", "CNES, CPF_PROF, COD_CNS, FLG_PT134",
     [](const Kit& k) -> uint64_t { return std::min<uint64_t>(k.professionals, 2); },
     [](const Kit& k, uint64_t p) -> std::vector<std::string> {
       return {k.cnes(0), cpf_code(100000000 + p), k.professional_cns(p), "S"};
     }},
    {"NFCES073", "UNIDADE_ID, INTERNACAO, AMBULATORI", per_establishment,
     [](const Kit& k, uint64_t i) -> std::vector<std::string> {
       return {k.unit(as_int(i)), "0", k.outpatient(as_int(i)) ? "1" : "0"};
     }},
};

const FileRows* rows_of(std::string_view file) {
  for (const FileRows& f : kFiles)
    if (f.file == latin1_upper(file)) return &f;
  return nullptr;
}

std::string header_for(const RegistryKitSpec& spec, const DateTime& when) {
  char time[8];
  std::snprintf(time, sizeof time, "%02d%02d%02d", when.hour, when.minute, when.second);
  return spec.competence + when.date.text() + time + "CNES" + spec.type;
}

// The extraction an hour before the kit's own, for a file of another kit.
DateTime earlier(const DateTime& t) {
  DateTime e = t;
  if (e.hour > 0) {
    --e.hour;
  } else {
    e.hour = 23;
    e.date = e.date.add_days(-1).value_or(e.date);
  }
  return e;
}

bool names(const std::string& wanted, std::string_view file) {
  return !wanted.empty() && latin1_upper(wanted) == latin1_upper(file);
}

// Sets the edited fields of data line `line` of `file` in `body`.
Status apply_edits(const RegistryKitSpec& spec, std::string_view file, const KitLayout& layout,
                   uint64_t line, std::string* body) {
  for (const KitFieldEdit& e : spec.edits) {
    if (!names(e.file, file) || e.line != line) continue;
    const KitField* field = find_kit_field(layout, e.field);
    if (field == nullptr) return Status::Invalid("campo " + e.field + " fora de " + e.file);
    if (body->size() < size_t(field->last)) body->resize(size_t(field->last), ' ');
    std::string value = e.value;
    value.resize(size_t(field->width()), ' ');
    body->replace(size_t(field->first - 1), value.size(), value);
  }
  return Status::Ok();
}

Status write_file(const std::string& folder, const std::string& name, const Kit& kit) {
  const std::string base = latin1_upper(name.substr(0, name.size() - 4));
  const RegistryKitSpec& spec = kit.spec;
  const std::string header =
      header_for(spec, names(spec.other_header, base) ? earlier(spec.extracted) : spec.extracted);
  const FileRows* rows = base == "CFCES000" ? nullptr : rows_of(base);
  if (base != "CFCES000" && rows == nullptr) return Status::Invalid("kit sem gerador: " + base);
  KitLayout layout;
  KAV_RETURN_IF_ERROR(kit_layout(base, spec.competence, &layout));
  std::unique_ptr<LineMaker> maker;
  if (rows != nullptr) maker = std::make_unique<LineMaker>(layout, rows->columns);
  const uint64_t data = rows == nullptr || names(spec.header_only, base) ? 0 : rows->count(kit);
  // The generated lines, then the copies, by the line each copies.
  std::vector<uint64_t> sources(data);
  for (uint64_t i = 0; i < data; ++i) sources[i] = i;
  for (const KitLineCopy& c : spec.copies) {
    if (!names(c.file, base)) continue;
    if (c.line < 1 || c.line > data) return Status::Invalid("linha fora de " + c.file);
    sources.push_back(c.line - 1);
  }
  for (const KitFieldEdit& e : spec.edits) {
    if (names(e.file, base) && (e.line < 1 || e.line > sources.size()))
      return Status::Invalid("linha fora de " + e.file);
  }
  const uint64_t lines = sources.size() + 1;
  CnesKitOptions options;
  options.reproducible = spec.reproducible;
  if (names(spec.bad_trailer, base)) options.bad_trailer.insert(lines);
  ReplacingFile out(folder + "/" + name);
  KAV_RETURN_IF_ERROR(out.Open());
  CnesKitWriter writer(lines, options, [&](std::string_view s) { return out.Append(s); });
  KAV_RETURN_IF_ERROR(writer.Add(header));
  for (uint64_t n = 0; n < sources.size(); ++n) {
    std::string body = maker->Line(rows->row(kit, sources[n]));
    KAV_RETURN_IF_ERROR(apply_edits(spec, base, layout, n + 1, &body));
    KAV_RETURN_IF_ERROR(writer.Add(body));
  }
  KAV_RETURN_IF_ERROR(writer.Finish());
  return out.Commit();
}

// ---- The contracted providers' archive --------------------------------------

// profterc.txt: a header line, then each national provider's professionals,
// one who left before the competence among them.
std::string profterc_text(const TerceirosSpec& spec) {
  KitLayout layout;
  (void)kit_layout("profterc", spec.competence, &layout);
  const LineMaker maker(layout,
                        "COD_CNES, COD_CNS, COD_CBO, ORIGEM, CGHORAOUTR, CG_HORAAMB, DT_INIATIV, "
                        "DT_FIMATIV");
  std::string text = "PROFTERC" + spec.competence + "\r\n";
  uint64_t serial = 800000;
  for (const std::string& provider : national_providers()) {
    for (size_t o = 0; o < kOccupationCount; ++o) {
      const bool left = o == 0;
      const char* end = left ? "20200131" : spec.open_ended ? "" : "20991231";
      text += maker.Line({provider, cns_code(serial++), kOccupations[o], "1", "000", "020", "20200101",
                          end}) +
              "\r\n";
    }
  }
  return text;
}

Status write_lfceskav1(const std::string& path, const TerceirosSpec& spec) {
  KAV_RETURN_IF_ERROR(xbase::Table::Create(path, lfceskav1_fields()));
  std::unique_ptr<xbase::Table> t;
  KAV_RETURN_IF_ERROR(xbase::Table::Open(path, &t));
  for (size_t o = 0; o < kOccupationCount; ++o) {
    KAV_RETURN_IF_ERROR(t->Append());
    const std::string values[] = {spec.state, spec.state + "50300", kOccupations[o],
                                  cnpj_code(90000000 + o), "PRESTADOR NACIONAL " + std::to_string(o + 1),
                                  "2", "40", spec.competence + "01"};
    for (size_t f = 0; f < std::size(values); ++f) KAV_RETURN_IF_ERROR(t->put(int(f), values[f]));
  }
  return t->Close();
}

}  // namespace

std::vector<std::string> national_providers() {
  std::vector<std::string> out;
  for (int i = 0; i < kNationalProviders; ++i) out.push_back(cnes_code(900000 + uint64_t(i)));
  return out;
}

Status check_registry_kit_spec(const RegistryKitSpec& spec) {
  if (!Competence::parse(spec.competence))
    return Status::Invalid("competencia invalida: " + spec.competence + " (AAAAMM)");
  if (spec.municipality.size() != 6 ||
      spec.municipality.find_first_not_of("0123456789") != std::string::npos)
    return Status::Invalid("municipio deve ter 6 digitos do IBGE: " + spec.municipality);
  if (spec.type < '0' || spec.type > '9') return Status::Invalid("tipo de kit invalido");
  if (spec.establishments < 1 || spec.establishments > 99999)
    return Status::Invalid("numero de estabelecimentos fora de 1 a 99999");
  std::vector<const std::string*> files = {&spec.bad_trailer, &spec.other_header, &spec.header_only};
  for (const KitLineCopy& c : spec.copies) files.push_back(&c.file);
  for (const KitFieldEdit& e : spec.edits) files.push_back(&e.file);
  for (const std::string* file : files) {
    KitLayout layout;
    if (!file->empty() && !kit_layout(*file, spec.competence, &layout).ok())
      return Status::Invalid("arquivo fora do kit de " + spec.competence + ": " + *file);
  }
  return Status::Ok();
}

Status write_registry_kit(const std::string& folder, const RegistryKitSpec& spec) {
  KAV_RETURN_IF_ERROR(check_registry_kit_spec(spec));
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Status::IoError("pasta " + folder + " nao foi criada: " + ec.message());
  const Kit kit(spec);
  for (const std::string& name : kit_check_files(spec.competence))
    KAV_RETURN_IF_ERROR(write_file(folder, name, kit));
  return Status::Ok();
}

std::string terceiros_archive_name(const TerceirosSpec& spec) {
  return terceiros_names(spec.competence, spec.state).at(size_t(spec.name_form));
}

Status write_terceiros_archive(const std::string& folder, const TerceirosSpec& spec) {
  if (!Competence::parse(spec.competence))
    return Status::Invalid("competencia invalida: " + spec.competence + " (AAAAMM)");
  if (spec.state.size() != 2 || spec.name_form < 0 || spec.name_form > 2)
    return Status::Invalid("codigo de UF ou forma do nome invalidos");
  // The members are made in a scratch folder beside the archive.
  const fs::path scratch = fs::path(folder) / (".terceiros" + std::to_string(::getpid()));
  std::error_code ec;
  fs::create_directories(scratch, ec);
  if (ec) return Status::IoError("pasta " + scratch.string() + " nao foi criada: " + ec.message());
  std::vector<std::string> members;
  Status st;
  if (spec.profterc) {
    members.push_back((scratch / kProftercFile).string());
    st = replace_file_contents(members.back(), profterc_text(spec));
  }
  if (st.ok() && spec.lfceskav1) {
    members.push_back((scratch / (std::string(kLfceskav1File) + ".DBF")).string());
    st = write_lfceskav1(members.back(), spec);
  }
  if (st.ok() && members.empty()) {
    // An archive that holds neither: a note, so that it is still an archive.
    members.push_back((scratch / "LEIAME.TXT").string());
    st = replace_file_contents(members.back(), "SEM PROFISSIONAIS\r\n");
  }
  if (st.ok()) st = zip_pack(folder + "/" + terceiros_archive_name(spec), members, 6, "", nullptr);
  fs::remove_all(scratch, ec);
  return st;
}

Status write_demo_registry_kit(const std::string& folder, const std::string& competence) {
  RegistryKitSpec kit;
  kit.competence = competence;
  kit.municipality = kDemoMunicipality;
  kit.municipality_name = kDemoMunicipalityName;
  kit.extracted = current_clock().now();
  // For the rules the demo's production reaches: the first establishment
  // holds both habilitations of the group its oncology procedure asks; the
  // third holds the reproductive-health habilitation and its service.
  kit.copies = {{"lfces045", 1}, {"lfces045", 2}, {"lfces032", 3}};
  const uint64_t habilitations = uint64_t(kit.establishments + 1) / 2;
  const uint64_t services = uint64_t(kit.establishments);
  kit.edits = {{"lfces045", habilitations + 1, "COD_HA", "1707"},
               {"lfces045", habilitations + 2, "COD_HA", "0403"},
               {"lfces032", services + 1, "CODSERVICO", "114"},
               {"lfces032", services + 1, "COD_CLASS", "007"},
               {"lfces032", services + 1, "CNPJCPF", ""}};
  KAV_RETURN_IF_ERROR(write_registry_kit(folder, kit));
  TerceirosSpec archive;
  archive.competence = competence;
  archive.state = std::string(kDemoMunicipality).substr(0, 2);
  return write_terceiros_archive(folder, archive);
}

}  // namespace kav::kavfix
