// The maintainers of the kept establishments, from LFCES005: one row per
// maintainer, however often the kit lists it.
#include "base/clock.h"
#include "base/trim.h"
#include "registry/derivation/derivation_fields.h"
#include "registry/derivation/derivation_steps.h"

namespace kav {

namespace {

constexpr ColumnMap kColumns[] = {
    {"MNT_ID", "CNPJ_MANT", ColumnForm::kAsIs, 1, 8},
    {"MNT_CGCFI", "CNPJ_MANT", ColumnForm::kAsIs, 9, 4},
    {"MNT_CGCDV", "CNPJ_MANT", ColumnForm::kAsIs, 13, 2},
    {"MNT_LOGR", "LOGRADOURO"},
    {"MNT_NUM", "NUMERO"},
    {"MNT_BAIRRO", "BAIRRO"},
    {"MNT_CEP", "COD_CEP"},
    {"MNT_RZSC", "R_SOCIAL"},
    {"MNT_BANCO", "COD_BANCO"},
    {"MNT_MN", "COD_MUN"},
    {"MNT_DDD", "TELEFONE", ColumnForm::kAsIs, 1, 2},
    {"MNT_TELE", "TELEFONE", ColumnForm::kAsIs, 5, 7},
    {"MNT_AB", "NUM_AGENC", ColumnForm::kZeros},
    {"MNT_NU_CC", "CONTA_CC", ColumnForm::kZeros},
};

// Income-tax classes (IR) of maintainers exempt from the retention.
constexpr std::string_view kExempt[] = {"10", "11", "13"};

}  // namespace

Status derive_maintainers(Derivation& d) {
  xbase::Table *kit = nullptr, *kept = nullptr, *staged = nullptr;
  KAV_RETURN_IF_ERROR(work_table("LFCES005", &kit));
  KAV_RETURN_IF_ERROR(work_table("XUPS", &kept));
  KAV_RETURN_IF_ERROR(work_table("XMNT", &staged));
  int mant, reg, ir, in, rs, tpcc, mnt_ir;
  KAV_RETURN_IF_ERROR(bind_fields(*kit, {{&mant, "CNPJ_MANT"}, {&reg, "REG"}, {&ir, "IR"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*staged, {{&in, "MNT_DT_IN"}, {&rs, "MNT_RS"},
                                            {&tpcc, "MNT_TPCC"}, {&mnt_ir, "MNT_IR"}}));
  ColumnCopy columns;
  KAV_RETURN_IF_ERROR(ColumnCopy::Bind(*kit, *staged, kColumns, d.competence, &columns));
  const std::string today = current_clock().now().date.text();
  KAV_RETURN_IF_ERROR(use_order(*kept, "XUPS2"));
  return for_each_row(*kit, "Processando Mantenedoras : ", [&] {
    const std::string_view key = kit->raw(mant);
    bool maintains = false, already = false;
    if (trim(key).empty()) return Status::Ok();
    KAV_RETURN_IF_ERROR(seek(*kept, key, &maintains));
    if (maintains) KAV_RETURN_IF_ERROR(seek(*staged, key, &already));
    if (!maintains || already) return Status::Ok();
    KAV_RETURN_IF_ERROR(staged->Append());
    KAV_RETURN_IF_ERROR(columns.Copy(*kit, *staged));
    const bool exempt = among(kExempt, kit->raw(ir));
    for (auto [field, value] : {std::pair{in, today}, {rs, code_digits(kit->raw(reg), 3)},
                                {tpcc, std::string("1")}, {mnt_ir, std::string(exempt ? "N" : "S")}}) {
      KAV_RETURN_IF_ERROR(staged->put_raw(field, value));
    }
    return Status::Ok();
  });
}

}  // namespace kav
