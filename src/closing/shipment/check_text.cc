#include "closing/shipment/check_text.h"

#include <cstdio>
#include <sstream>
#include <string_view>

#include "base/text_cleaning.h"
#include "base/trim.h"
#include "base/val.h"
#include "closing/shipment/shipment_text.h"

namespace kav {

namespace {

constexpr bool kFixedCounter = true;  // "00000001" for the table's one row
constexpr bool kReduced = true;       // the whole text kept to letters and digits

struct CheckSpec {
  const char* table;
  bool fixed_counter;
  bool reduced;
  CheckDue due;
  // The columns after the counter, in order; a "*" before a name reduces
  // that field on its own.
  const char* fields;
};

// clang-format off
constexpr CheckSpec kChecks[] = {
  {"TB_TRMOTC", false, false, CheckDue::kAll, "*TRMOTC_A00 *TRMOTC_A01 *TRMOTC_A02 *TRMOTC_A03 *TRMOTC_A05"},
  {"TB_APA", false, false, CheckDue::kApac,
   "*APA_UID *APA_NUM *APA_MUNPCN *APA_DTNASC *APA_SEXPCN *APA_MOTCOB *APA_DTOBAL *APA_CMP "
   "*APA_MVM *APA_PRIPAL *APA_CIDCA *APA_CATEND"},
  {"TB_PRD", false, kReduced, CheckDue::kProduction,
   "PRD_UID PRD_CMP PRD_FLH PRD_SEQ PRD_PA PRD_CBO PRD_IDADE PRD_QT_P PRD_QT_A PRD_MVM "
   "PRD_APANUM PRD_RUB PRD_TPFIN PRD_RC PRD_CIDPRI PRD_CIDSEC PRD_CIDCAS PRD_VL_A"},
  {"TB_UPSHA", false, kReduced, CheckDue::kAll, "UPSHA_UPS UPSHA_HA UPSHA_INI UPSHA_FIM"},
  {"TB_CNS", kFixedCounter, false, CheckDue::kAll,
   "*CNS_CMP *CNS_GESTOR *CNS_CONDIC CNS_DEPARA CNS_BDKAV CNS_KAV CNS_BDVERKAV CNS_MINVERKAV "
   "CNS_VERKAV CNS_CHAVE"},
  {"TB_MNT", false, kReduced, CheckDue::kAll, "MNT_ID MNT_CGCFI MNT_CGCDV MNT_IR MNT_AB MNT_NU_CC MNT_BANCO"},
  {"TB_IPU", false, kReduced, CheckDue::kAll,
   "IPU_UID IPU_CMP IPU_TPFIN IPU_PA IPU_NAPU IPU_QT_O IPU_VU_O IPU_VL_O IPU_QT_P IPU_VL_P "
   "IPU_QT_A IPU_VL_A IPU_MVM"},
  {"TB_FORNEC", false, kReduced, CheckDue::kAll, "FOR_CNPJ FOR_BANCO FOR_AG FOR_CC FOR_IBGE"},
  {"TB_DPG", false, kReduced, CheckDue::kAll,
   "DPG_CMP DPG_FLH DPG_SEQ DPG_UID DPG_PA DPG_QT DPG_VL DPG_VL_EF DPG_MVM DPG_CL"},
  {"TB_CRD", false, kReduced, CheckDue::kAll,
   "CRD_IN_PF CRD_CGCCPF CRD_MVM CRD_BCO CRD_AB CRD_CC CRD_MN CRD_VL CRDPAB CRDMEDIA CRDESTRAT "
   "CRDALTA CRDBDP CRD_IR CRD_DESCIR"},
  {"TB_CFA", false, kReduced, CheckDue::kAll, "CFAINICIAL CFAFINAL CFAAMINI CFAAMFIN"},
  {"TB_UPS", false, kReduced, CheckDue::kAll,
   "UPS_ID UPS_UF UPS_CGCCPF UPS_IR UPS_QT_CM UPS_QT_EO UPS_QT_SG UPS_QT_SPC UPS_QT_SCA"},
  {"TB_BPI", false, kReduced, CheckDue::kIndividual,
   "BPI_UID BPI_CMP BPI_CNSMED BPI_CBO BPI_FLH BPI_SEQ BPI_PA BPI_DTNASC BPI_SEXO BPI_MVM"},
  {"TB_SS", kFixedCounter, kReduced, CheckDue::kAll,
   "SS_UFIBGE SS_UFSIGL SS_CGC SS_ABDV SS_CCDV SS_CONDIC SS_GESTAO"},
  {"TB_SRV", false, false, CheckDue::kAll, "*SRV_UID *SRV_CMP *SRV_SR *SRV_CSF"},
  {"TB_CBO", false, kReduced, CheckDue::kAll, "CBO_UID CBO_CMP CBO_CBO CBO_QT_PR CBO_QT_HR CBO_LOCNAC"},
  {"TB_VPA", false, kReduced, CheckDue::kAll, "VPA_PA VPA_CMP VPA_TOTAL VPA_SP VPA_SA"},
  {"TB_UPSPRF", false, kReduced, CheckDue::kAll,
   "PRF_CMP PRF_CNES PRF_MUN PRF_AREA PRF_SEQ PRF_CNS PRF_DTINI PRF_DTFIM PRF_CBO PRF_IDVINC "
   "PRF_TPNSUS PRF_EQPMIN"},
  {"TB_EQUIPE", false, kReduced, CheckDue::kAll,
   "EQP_CMP EQP_CNES EQP_AREA EQP_SEQ EQP_MUN EQP_MUN EQP_TP EQP_NOME EQP_DTINI EQP_DTFIM "
   "EQP_MOTFIM EQP_TPFIM"},
  {"TB_RAS", false, kReduced, CheckDue::kAll,
   "RA_UID RA_CMP RA_CNSPCT RA_DTINIC RA_DTFIM RA_NPRONT RA_DTNASC RA_SEXPCN RA_RACA RA_ETNIA "
   "RA_CIDPRI RA_MVM"},
  {"TB_VEPE", false, kReduced, CheckDue::kAll, "CHAVE GESTOR DESCRICAO VALOR DT_MVM"},
};
// clang-format on

const CheckSpec* find_check(const ShipmentTable& table) {
  for (const CheckSpec& spec : kChecks) {
    if (std::string_view(spec.table) == table.name) return &spec;
  }
  return nullptr;
}

// The columns each due rule reads.
const char* due_columns(CheckDue due) {
  switch (due) {
    case CheckDue::kApac:
      return "APA_INERPP APA_FLER";
    case CheckDue::kProduction:
      return "PRD_PA PRD_FLQT";
    case CheckDue::kIndividual:
      return "BPI_FLQT";
    case CheckDue::kAll:
      break;
  }
  return "";
}

std::vector<int> column_list(const ShipmentTable& table, const char* names) {
  std::vector<int> columns;
  std::istringstream in(names);
  std::string name;
  while (in >> name) columns.push_back(column_index(table, name));
  return columns;
}

// The budget outcome flags of a line the budget processed.
bool processed_by_budget(std::string_view flag) {
  return flag.size() == 1 && std::string_view("KLMNORST").find(flag[0]) != std::string_view::npos;
}

}  // namespace

CheckTextBuilder::CheckTextBuilder(const ShipmentTable& table) {
  const CheckSpec* spec = find_check(table);
  if (spec == nullptr) return;
  check_column_ = column_index(table, "CHECK_SUM");
  fixed_counter_ = spec->fixed_counter;
  reduced_ = spec->reduced;
  due_ = spec->due;
  due_columns_ = column_list(table, due_columns(due_));
  std::istringstream names(spec->fields);
  std::string name;
  while (names >> name) {
    const bool alone = name[0] == '*';
    const int column = column_index(table, alone ? name.substr(1) : name);
    fields_.push_back({column, column_kind(table.columns[size_t(column)]), alone});
  }
}

bool CheckTextBuilder::due(const ShipmentRow& row) const {
  switch (due_) {
    case CheckDue::kAll:
      return true;
    case CheckDue::kApac:
      return trim(due_value(row, 0)) == "N" && is_blank(due_value(row, 1));
    case CheckDue::kProduction:
      return trim(due_value(row, 0)).size() == 10 && processed_by_budget(trim(due_value(row, 1)));
    case CheckDue::kIndividual:
      return processed_by_budget(trim(due_value(row, 0)));
  }
  return true;
}

void CheckTextBuilder::AppendField(const Field& field, const ShipmentRow& row,
                                   std::string* text) const {
  const std::string_view value = row[size_t(field.column)];
  switch (field.kind) {
    case ColumnKind::kInteger:
      *text += std::to_string(val_int(value));
      return;
    case ColumnKind::kMoney:
      *text += compact_money(val_scaled(value, 2));
      return;
    case ColumnKind::kText:
      break;
  }
  const size_t begin = value.find_first_not_of(' ');
  if (begin == std::string_view::npos) return;
  const std::string_view trimmed = value.substr(begin, value.find_last_not_of(' ') + 1 - begin);
  if (field.reduced_alone) {
    append_letters_and_digits(trimmed, text);
  } else {
    text->append(trimmed);
  }
}

std::string CheckTextBuilder::Build(uint64_t row_number, const ShipmentRow& row) const {
  char counter[24];
  std::snprintf(counter, sizeof counter, "%08llu",
                static_cast<unsigned long long>(fixed_counter_ ? 1 : row_number));
  std::string text = counter;
  text.reserve(160);
  for (const Field& field : fields_) AppendField(field, row, &text);
  if (!reduced_) return text;
  std::string reduced;
  reduced.reserve(text.size());
  append_letters_and_digits(text, &reduced);
  return reduced;
}

}  // namespace kav
