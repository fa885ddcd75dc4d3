// The establishments of the kit kept in the registry: the municipality and
// management filters of the run, an outpatient agreement with the public
// system, the provider type, installations, bank data and taxpayer number.
#include <array>

#include "base/latin1.h"
#include "base/trim.h"
#include "base/val.h"
#include "intake/validators/field_checks.h"
#include "registry/cnes_import/kit_line_checks.h"
#include "registry/derivation/derivation_fields.h"
#include "registry/derivation/derivation_findings.h"
#include "registry/derivation/derivation_steps.h"
#include "registry/derivation/provider_type.h"

namespace kav {

namespace {

using F = ColumnForm;

// The columns of LFCES004 the establishment row takes as they stand, in
// part or without accents.
constexpr ColumnMap kColumns[] = {
    {"UPS_ID", "CNES"},
    {"UPS_CNES", "CNES"},
    {"UNIDADE_ID", "UNIDADE_ID"},
    {"UPS_RZSC", "R_SOCIAL", F::kPlain},
    {"UPS_NMFN", "NOME_FANTA", F::kPlain},
    {"UPS_LOGR", "LOGRADOURO", F::kPlain},
    {"UPS_COMPL", "COMPLEMENT", F::kPlain},
    {"UPS_BAIRRO", "BAIRRO", F::kPlain},
    {"UPS_IDANT", "COD_KAVSUS"},
    {"UPS_NUM", "NUMERO"},
    {"UPS_DDD", "TELEFONE", F::kAsIs, 2, 2},
    {"UPS_TELE", "TELEFONE", F::kAsIs, 5, 7},
    {"UPS_CEP", "COD_CEP"},
    {"UPS_MN", "CODMUNGEST", F::kAsIs, 1, 6},
    {"UPS_DS", "DIST_SANIT", F::kAsIs, 1, 3},
    {"UPS_TUP", "TP_UNID_ID"},
    {"UPS_TA", "COD_TURNAT"},
    {"UPS_NATJUR", "nat_jur"},
    {"UPS_MNT", "CNPJ_MANT"},
};

// The fields every establishment row gets as they are.
constexpr std::pair<const char*, const char*> kFixed[] = {
    {"UPS_IN_ATV", "A"}, {"UPS_IR", "N"}, {"UPSATUCNES", "S"}, {"UPS_QT_EO", "0"}};

// Installations (COD_INSTAL) counted into the room counts, each capped at
// what its field holds.
struct RoomCount {
  std::array<std::string_view, 4> codes;
  const char* field;
  int64_t largest;
};
constexpr RoomCount kRooms[] = {
    {{"14", "15", "16", "17"}, "UPS_QT_CM", 999},
    {{"11", "28"}, "UPS_QT_SG", 99},
    {{"13", "24"}, "UPS_QT_SPC", 99},
    {{"30"}, "UPS_QT_SCA", 99},
};
constexpr size_t kRoomCounts = std::size(kRooms);

// Agreement kinds (CODATPREST) of an outpatient agreement with the public
// system (COD_CONVEN "01").
constexpr std::string_view kOutpatientKinds[] = {"02", "03", "04", "05", "06", "07"};

// An establishment whose code is not seven digits cannot be registered.
constexpr const char* kUnreadableCode = "000110";

// A kit value as the findings show it: control bytes as '?'.
std::string shown(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return out;
}

struct Bank {
  std::string bank, agency, account;
  bool operator==(const Bank&) const = default;
};

// The bank, agency and account of the current record, trimmed.
Bank bank_of(const xbase::Table& t, const int (&fields)[3]) {
  return {trim(t.raw(fields[0])), trim(t.raw(fields[1])), trim(t.raw(fields[2]))};
}

class EstablishmentStep {
 public:
  explicit EstablishmentStep(Derivation& d) : d_(d) {}
  Status Run();

 private:
  Status Bind();
  Status Visit();
  Status Unreadable();
  bool in_municipality() const;
  Status managed(bool* keep);
  Status outpatient(bool* yes);
  Status rooms(std::array<int64_t, kRoomCounts>* counts);
  Status Append();

  std::string_view unit() const { return l004_->raw(unit_); }
  std::string_view get(int field) const { return l004_->raw(field); }

  Derivation& d_;
  Findings findings_;
  xbase::Table *l004_, *l005_, *l006_, *l007_, *l015_, *l058_, *n073_, *xups_;
  int unit_, cnes_, mant_, pfpj_, cpf_, cnpj_, codmun_, esfadm_, reten_, natjur_, client_,
      reg_, nivhier_;
  int estmun_, conven_, atprest_, instal_, qtde_, ambulat_;
  int own_bank_[3], mant_bank_[3];
  int x_uf_, x_rs_, x_fc_, x_tp_, x_nh_, x_in_mn_, x_in_fj_, x_cgccpf_, x_banco_, x_ab_, x_cc_;
  int x_rooms_[kRoomCounts], x_fixed_[std::size(kFixed)];
  ColumnCopy columns_;
};

Status EstablishmentStep::Bind() {
  for (auto [name, table] : {std::pair{"LFCES004", &l004_}, {"LFCES005", &l005_},
                             {"LFCES006", &l006_}, {"LFCES007", &l007_}, {"LFCES015", &l015_},
                             {"LFCES058", &l058_}, {"NFCES073", &n073_}, {"XUPS", &xups_}}) {
    KAV_RETURN_IF_ERROR(work_table(name, table));
  }
  KAV_RETURN_IF_ERROR(bind_fields(
      *l004_, {{&unit_, "UNIDADE_ID"}, {&cnes_, "CNES"}, {&mant_, "CNPJ_MANT"}, {&pfpj_, "PFPJ_IND"},
               {&cpf_, "CPF"}, {&cnpj_, "CNPJ"}, {&codmun_, "CODMUNGEST"}, {&esfadm_, "COD_ESFADM"},
               {&reten_, "RETEN_TRIB"}, {&natjur_, "nat_jur"}, {&client_, "COD_CLIENT"},
               {&reg_, "REG_SAUDE"}, {&nivhier_, "CODNIVHIER"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*l005_, {{&mant_bank_[0], "COD_BANCO"},
                                           {&mant_bank_[1], "NUM_AGENC"}, {&mant_bank_[2], "CONTA_CC"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*l058_, {{&own_bank_[0], "COD_BANCO"}, {&own_bank_[1], "NUM_AGENC"},
                                           {&own_bank_[2], "CONTA_CC"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*l007_, {{&estmun_, "IND_ESTMUN"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*l006_, {{&conven_, "COD_CONVEN"}, {&atprest_, "CODATPREST"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*l015_, {{&instal_, "COD_INSTAL"}, {&qtde_, "QTDE_INST"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*n073_, {{&ambulat_, "AMBULATORI"}}));
  KAV_RETURN_IF_ERROR(bind_fields(
      *xups_, {{&x_uf_, "UPS_UF"}, {&x_rs_, "UPS_RS"}, {&x_fc_, "UPS_FC"}, {&x_tp_, "UPS_TP"},
               {&x_nh_, "UPS_NH"}, {&x_in_mn_, "UPS_IN_MN"}, {&x_in_fj_, "UPS_IN_FJ"},
               {&x_cgccpf_, "UPS_CGCCPF"}, {&x_banco_, "UPS_BANCO"}, {&x_ab_, "UPS_AB"},
               {&x_cc_, "UPS_NU_CC"}}));
  for (size_t i = 0; i < kRoomCounts; ++i) {
    KAV_RETURN_IF_ERROR(bind_fields(*xups_, {{&x_rooms_[i], kRooms[i].field}}));
  }
  for (size_t i = 0; i < std::size(kFixed); ++i) {
    KAV_RETURN_IF_ERROR(bind_fields(*xups_, {{&x_fixed_[i], kFixed[i].first}}));
  }
  KAV_RETURN_IF_ERROR(Findings::Open(&findings_));
  return ColumnCopy::Bind(*l004_, *xups_, kColumns, d_.competence, &columns_);
}

bool EstablishmentStep::in_municipality() const {
  const std::string& wanted = d_.run.filter.DE_CMUNIC;
  return trim(wanted).empty() || get(codmun_).substr(0, 6) == fit(wanted, 6);
}

// The management filter: kept when the run asks for all managements, or
// for the one the establishment's programmes show (municipal, state or
// both).
Status EstablishmentStep::managed(bool* keep) {
  const DeparaSettings& f = d_.run.filter;
  *keep = f.DE_TODOS != "N";
  if (*keep) return Status::Ok();
  bool municipal = false, state = false;
  KAV_RETURN_IF_ERROR(for_each_match(*l007_, unit(), [&] {
    municipal = municipal || l007_->raw(estmun_) == "2";
    state = state || l007_->raw(estmun_) == "1";
    return Status::Ok();
  }));
  *keep = (f.DE_EXC_MUN == "S" && municipal && !state) || (f.DE_EXC_EST == "S" && state && !municipal) ||
          (f.DE_EXC_DUPL == "S" && municipal && state);
  return Status::Ok();
}

Status EstablishmentStep::outpatient(bool* yes) {
  *yes = false;
  KAV_RETURN_IF_ERROR(for_each_match(*l006_, unit(), [&] {
    const std::string_view kind = l006_->raw(atprest_);
    *yes = *yes || (l006_->raw(conven_) == "01" && among(kOutpatientKinds, kind));
    return Status::Ok();
  }));
  if (*yes) return Status::Ok();
  bool found = false;
  KAV_RETURN_IF_ERROR(seek(*n073_, unit(), &found));
  *yes = found && n073_->raw(ambulat_) != "0";
  return Status::Ok();
}

Status EstablishmentStep::rooms(std::array<int64_t, kRoomCounts>* counts) {
  counts->fill(0);
  return for_each_match(*l015_, unit(), [&] {
    for (size_t i = 0; i < kRoomCounts; ++i) {
      if (among(kRooms[i].codes, l015_->raw(instal_))) {
        (*counts)[i] += val_int(l015_->raw(qtde_));
      }
    }
    return Status::Ok();
  });
}


Status EstablishmentStep::Append() {
  const std::string maintainer = trim(get(mant_));
  bool has_own = false, has_maintainer = false;
  Bank own, of_maintainer;
  KAV_RETURN_IF_ERROR(seek(*l058_, unit(), &has_own));
  if (has_own) own = bank_of(*l058_, own_bank_);
  if (!maintainer.empty()) {
    KAV_RETURN_IF_ERROR(seek(*l005_, get(mant_), &has_maintainer));
    if (has_maintainer) of_maintainer = bank_of(*l005_, mant_bank_);
  }
  const bool person = get(pfpj_) == "1";
  // A company with a maintainer and no agency or account of its own is
  // paid in the maintainer's account.
  Bank bank = own;
  if (!person && !maintainer.empty() && own.agency.empty() && own.account.empty() && has_maintainer) {
    bank = of_maintainer;
  }
  // The taxpayer: the maintainer's CNPJ when the establishment is paid in
  // the maintainer's account or has no CNPJ of its own.
  std::string taxpayer(get(cnpj_));
  if (person) {
    taxpayer = get(cpf_);
  } else if (!maintainer.empty() && get(cnpj_).substr(0, 8) != get(mant_).substr(0, 8) &&
             (trim(get(cnpj_)).empty() || (has_maintainer && bank == of_maintainer))) {
    taxpayer = get(mant_);
  }
  std::string agency = zero_padded(bank.agency, 6), account = zero_padded(bank.account, 14);
  if (agency == "000000" || account.find_first_not_of('0') == std::string::npos) {
    agency = "NAOINF";
    account = "NAO INF.";
  }
  std::array<int64_t, kRoomCounts> counts;
  KAV_RETURN_IF_ERROR(rooms(&counts));
  std::string fc(get(client_));
  if (fc == "01" || fc == "02") fc = fc == "01" ? "02" : "01";

  xbase::Table& x = *xups_;
  KAV_RETURN_IF_ERROR(x.Append());
  KAV_RETURN_IF_ERROR(columns_.Copy(*l004_, x));
  for (size_t i = 0; i < std::size(kFixed); ++i) KAV_RETURN_IF_ERROR(x.put(x_fixed_[i], kFixed[i].second));
  for (size_t i = 0; i < kRoomCounts; ++i) {
    KAV_RETURN_IF_ERROR(put_number(x, x_rooms_[i], capped(counts[i], kRooms[i].largest)));
  }
  for (auto [field, value] :
       {std::pair{x_uf_, std::string(IBGE_UF(get(codmun_).substr(0, 2)))},
        {x_rs_, code_digits(get(reg_), 3)},
        {x_nh_, zero_padded(std::to_string(val_int(get(nivhier_))), 2)},
        {x_fc_, fc},
        {x_tp_, VERIFICA_TIPO_PRESTADOR(get(esfadm_), get(reten_), get(natjur_), d_.competence)},
        {x_in_mn_, std::string(maintainer.empty() ? "U" : "M")},
        {x_in_fj_, std::string(person ? "F" : "J")},
        {x_cgccpf_, taxpayer},
        {x_banco_, bank.bank},
        {x_ab_, latin1_upper(agency)},
        {x_cc_, latin1_upper(account)}}) {
    KAV_RETURN_IF_ERROR(x.put_raw(field, value));
  }
  return Status::Ok();
}

// An establishment left out for its code is named in the findings by its
// line of the kit (the header is line 1).
Status EstablishmentStep::Unreadable() {
  const std::string code = shown(get(cnes_));
  return findings_.Add(kUnreadableCode, code, shown(get(codmun_).substr(0, 6)),
                       "LINHA " + std::to_string(l004_->recno() + 1) +
                           " DO LFCES004 COM CNES INVALIDO (" + code +
                           "), ESTABELECIMENTO NAO IMPORTADO");
}

Status EstablishmentStep::Visit() {
  if (!is_cnes_code(get(cnes_))) return Unreadable();
  bool keep = in_municipality();
  if (keep) KAV_RETURN_IF_ERROR(managed(&keep));
  if (keep) KAV_RETURN_IF_ERROR(outpatient(&keep));
  const std::string unit_id(unit()), code(get(cnes_));
  d_.units.add(unit_id, code);
  if (!keep) return Status::Ok();
  d_.units.keep(unit_id, {code, std::string(get(codmun_).substr(0, 6))});
  return Append();
}

Status EstablishmentStep::Run() {
  KAV_RETURN_IF_ERROR(Bind());
  KAV_RETURN_IF_ERROR(
      for_each_row(*l004_, "Processando Estabelecimentos : ", [this] { return Visit(); }));
  // A registry without establishments would stop every later process: the
  // one in use is kept instead.
  if (xups_->record_count() == 0) {
    return Status::Invalid("NENHUM ESTABELECIMENTO DO KIT FICARIA NO CADASTRO");
  }
  return Status::Ok();
}

}  // namespace

Status derive_establishments(Derivation& d) { return EstablishmentStep(d).Run(); }

}  // namespace kav
