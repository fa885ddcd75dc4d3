#include "registry/link_professionals.h"

#include "base/trim.h"
#include "base/val.h"
#include "registry/derivation_fields.h"

namespace kav {

namespace {

constexpr size_t kNameWidth = 40;
// The national team identifier is kept from this competence on.
constexpr const char* kIneFrom = "201508";

}  // namespace

Status LinkProfessionals::Bind(const Derivation& d) {
  d_ = &d;
  xbase::Table* links = nullptr;
  KAV_RETURN_IF_ERROR(work_table("LFCES021", &links));
  KAV_RETURN_IF_ERROR(work_table("LFCES038", &teams_));
  KAV_RETURN_IF_ERROR(work_table("LFCES018", &people_));
  KAV_RETURN_IF_ERROR(work_table("XUPSPRF", &rows_));
  KAV_RETURN_IF_ERROR(bind_fields(
      *teams_, {{&t_prof_, "prof_id"}, {&t_cbo_, "cod_cbo"}, {&t_mun_, "cod_mun"},
                {&t_area_, "cod_area"}, {&t_seq_, "seq_equipe"}, {&t_vinc_, "ind_vinc"},
                {&t_nsus_, "tp_nao_sus"}, {&t_min_, "fl_eqpemin"}, {&t_micro_, "microarea"},
                {&t_ini_, "dt_ini"}, {&t_fim_, "dt_fim"}, {&t_ine_, "COD_INE"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*people_, {{&p_name_, "NOME_PROF"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*links, {{&l_prof_, "PROF_ID"}, {&l_cbo_, "COD_CBO"},
                                           {&l_cns_, "COD_CNS"}, {&l_ini_, "DT_INIATIV"},
                                           {&l_hours_, "CG_HORAAMB"}}));
  KAV_RETURN_IF_ERROR(bind_fields(
      *rows_, {{&r_cmp_, "PRF_CMP"}, {&r_cnes_, "PRF_CNES"}, {&r_mun_, "PRF_MUN"},
               {&r_area_, "PRF_AREA"}, {&r_seq_, "PRF_SEQ"}, {&r_cns_, "PRF_CNS"},
               {&r_ini_, "PRF_DTINI"}, {&r_fim_, "PRF_DTFIM"}, {&r_cbo_, "PRF_CBO"},
               {&r_vinc_, "PRF_IDVINC"}, {&r_nsus_, "PRF_TPNSUS"}, {&r_min_, "PRF_EQPMIN"},
               {&r_micro_, "PRF_MICROA"}, {&r_hours_, "PRF_QT_HR"}, {&r_name_, "PRF_NOME"},
               {&r_ine_, "PRF_INE"}}));
  order_path_ = d.run.folder + "/" + kStagedProfessionalsTag + ".NTX";
  return rows_->BeginBulkAppend({{order_path_, kStagedProfessionalsKey, false}});
}

Status LinkProfessionals::Finish() {
  KAV_RETURN_IF_ERROR(rows_->EndBulkAppend());
  return rows_->AttachIndex(order_path_);
}

Status LinkProfessionals::LoadTeams(std::string_view unit) {
  unit_teams_.clear();
  xbase::Table& t = *teams_;
  return for_each_match(t, unit, [&] {
    std::string key = std::string(t.raw(t_prof_)) + std::string(t.raw(t_cbo_));
    unit_teams_.try_emplace(std::move(key),
                            Team{zero_padded(t.raw(t_mun_), 6), zero_padded(t.raw(t_area_), 4),
                                 zero_padded(t.raw(t_seq_), 8), std::string(t.raw(t_vinc_)),
                                 std::string(t.raw(t_nsus_)), std::string(t.raw(t_min_)),
                                 std::string(t.raw(t_micro_)), kit_date(t.raw(t_ini_)),
                                 kit_date(t.raw(t_fim_)), std::string(t.raw(t_ine_))});
    return Status::Ok();
  });
}

Status LinkProfessionals::Add(const xbase::Table& link, std::string_view code) {
  bool known = false;
  KAV_RETURN_IF_ERROR(seek(*people_, link.raw(l_prof_), &known));
  if (!known) return Status::Ok();
  const std::string_view name = people_->raw(p_name_).substr(0, kNameWidth);
  Team own;
  own.start = kit_date(link.raw(l_ini_));
  const auto it = unit_teams_.find(std::string(link.raw(l_prof_)) + std::string(link.raw(l_cbo_)));
  // Both dates in the one form AAAAMMDD.
  const bool same_link = it != unit_teams_.end() && it->second.start == own.start &&
                         trim(it->second.end).empty();
  KAV_RETURN_IF_ERROR(Append(link, code, same_link ? it->second : own, name));
  if (it == unit_teams_.end() || same_link) return Status::Ok();
  return Append(link, code, it->second, name);
}

Status LinkProfessionals::Append(const xbase::Table& link, std::string_view code, const Team& team,
                                 std::string_view name) {
  xbase::Table& r = *rows_;
  KAV_RETURN_IF_ERROR(r.Append());
  for (auto [field, value] :
       {std::pair{r_cmp_, std::string_view(d_->competence)}, {r_cnes_, code},
        {r_mun_, team.municipality}, {r_area_, team.area}, {r_seq_, team.sequence},
        {r_cns_, link.raw(l_cns_)}, {r_ini_, team.start}, {r_cbo_, link.raw(l_cbo_)},
        {r_vinc_, team.bond}, {r_nsus_, team.not_sus}, {r_min_, team.minimum},
        {r_micro_, team.microarea}, {r_name_, name}}) {
    KAV_RETURN_IF_ERROR(r.put_raw(field, value));
  }
  KAV_RETURN_IF_ERROR(r.put_raw(r_fim_, end_date(team.end)));
  if (d_->competence >= kIneFrom) KAV_RETURN_IF_ERROR(r.put_raw(r_ine_, team.ine));
  return put_number(r, r_hours_, val_int(link.raw(l_hours_)));
}

}  // namespace kav
