#include "registry/derivation/link_professionals.h"

#include <cstring>
#include <functional>

#include "base/money.h"
#include "base/trim.h"
#include "registry/derivation/derivation_fields.h"

namespace kav {

namespace {

constexpr size_t kNameWidth = 40;
// The national team identifier is kept from this competence on.
constexpr const char* kIneFrom = "201508";

}  // namespace

// --- ProfessionalNames -------------------------------------------------------

void ProfessionalNames::Clear() {
  entries_.clear();
  entries_.shrink_to_fit();
  slots_.clear();
  slots_.shrink_to_fit();
}

size_t ProfessionalNames::Slot(std::string_view id) const {
  const size_t mask = slots_.size() - 1;
  size_t at = std::hash<std::string_view>{}(id) & mask;
  for (;;) {
    const uint32_t e = slots_[at];
    if (e == 0 || std::memcmp(entries_.data() + size_t(e - 1) * entry_, id.data(), id_width_) == 0) {
      return at;
    }
    at = (at + 1) & mask;
  }
}

Status ProfessionalNames::Load(xbase::Table& people, int id_field, int name_field,
                               size_t name_width, size_t most, bool* held) {
  Clear();
  *held = false;
  if (people.record_count() > most) return Status::Ok();
  id_width_ = field_width(people, id_field);
  name_width_ = std::min(name_width, field_width(people, name_field));
  entry_ = id_width_ + name_width_;
  size_t size = 16;
  while (size < size_t(people.record_count()) * 2) size <<= 1;
  slots_.assign(size, 0);
  entries_.reserve(size_t(people.record_count()) * entry_);
  const int order = people.order();
  KAV_RETURN_IF_ERROR(people.SetOrder(0));
  KAV_RETURN_IF_ERROR(people.GoTop());
  uint32_t count = 0;
  // In record order the first record of an identifier comes first, as in
  // the order by identifier; deleted records are passed over by both.
  while (!people.eof()) {
    const std::string_view id = people.raw(id_field);
    const size_t at = Slot(id);
    if (slots_[at] == 0) {
      entries_.append(id);
      entries_.append(people.raw(name_field).substr(0, name_width_));
      slots_[at] = ++count;
    }
    KAV_RETURN_IF_ERROR(people.Skip());
  }
  KAV_RETURN_IF_ERROR(people.SetOrder(order));
  *held = true;
  return Status::Ok();
}

bool ProfessionalNames::Find(std::string_view id, std::string_view* name) const {
  if (slots_.empty() || id.size() != id_width_) return false;
  const uint32_t e = slots_[Slot(id)];
  if (e == 0) return false;
  *name = std::string_view(entries_.data() + size_t(e - 1) * entry_ + id_width_, name_width_);
  return true;
}

// --- LinkProfessionals -------------------------------------------------------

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
  KAV_RETURN_IF_ERROR(bind_fields(*people_, {{&p_id_, "PROF_ID"}, {&p_name_, "NOME_PROF"}}));
  int l_prof = 0;
  KAV_RETURN_IF_ERROR(bind_fields(*links, {{&l_prof, "PROF_ID"}}));
  KAV_RETURN_IF_ERROR(bind_fields(
      *rows_, {{&r_cmp_, "PRF_CMP"}, {&r_cnes_, "PRF_CNES"}, {&r_mun_, "PRF_MUN"},
               {&r_area_, "PRF_AREA"}, {&r_seq_, "PRF_SEQ"}, {&r_cns_, "PRF_CNS"},
               {&r_ini_, "PRF_DTINI"}, {&r_fim_, "PRF_DTFIM"}, {&r_cbo_, "PRF_CBO"},
               {&r_vinc_, "PRF_IDVINC"}, {&r_nsus_, "PRF_TPNSUS"}, {&r_min_, "PRF_EQPMIN"},
               {&r_micro_, "PRF_MICROA"}, {&r_hours_, "PRF_QT_HR"}, {&r_name_, "PRF_NOME"},
               {&r_ine_, "PRF_INE"}}));
  // The identifiers held are those a seek with the link's whole
  // identifier would find.
  names_held_ = false;
  if (field_width(*links, l_prof) == field_width(*people_, p_id_)) {
    KAV_RETURN_IF_ERROR(names_.Load(*people_, p_id_, p_name_, kNameWidth, kNamesHeld, &names_held_));
  }
  batch_.emplace(*rows_);
  order_path_ = d.run.folder + "/" + kStagedProfessionalsTag + ".NTX";
  return rows_->BeginBulkAppend({{order_path_, kStagedProfessionalsKey, false}});
}

Status LinkProfessionals::Finish() {
  names_.Clear();
  KAV_RETURN_IF_ERROR(batch_->Flush());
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

Status LinkProfessionals::FindName(std::string_view id, std::string_view* name, bool* known) {
  if (names_held_) {
    *known = names_.Find(id, name);
    return Status::Ok();
  }
  KAV_RETURN_IF_ERROR(seek(*people_, id, known));
  if (*known) *name = people_->raw(p_name_).substr(0, kNameWidth);
  return Status::Ok();
}

Status LinkProfessionals::Add(const StaffLink& link, std::string_view code) {
  bool known = false;
  std::string_view name;
  KAV_RETURN_IF_ERROR(FindName(link.professional, &name, &known));
  if (!known) return Status::Ok();
  Team own;
  own.start = kit_date(link.start);
  team_key_.assign(link.professional);
  team_key_.append(link.occupation);
  const auto it = unit_teams_.find(team_key_);
  // Both dates in the one form AAAAMMDD.
  const bool same_link = it != unit_teams_.end() && it->second.start == own.start &&
                         trim(it->second.end).empty();
  KAV_RETURN_IF_ERROR(Append(link, code, same_link ? it->second : own, name));
  if (it == unit_teams_.end() || same_link) return Status::Ok();
  return Append(link, code, it->second, name);
}

// Puts `value` into the row being formatted as put_raw would.
void LinkProfessionals::Put(int field, std::string_view value) {
  const xbase::Field& f = rows_->fields()[size_t(field)];
  put_bytes(row_ + f.offset, size_t(f.def.width), value);
}

Status LinkProfessionals::Append(const StaffLink& link, std::string_view code, const Team& team,
                                 std::string_view name) {
  // The hours as put_number writes them.
  const xbase::Field& hours = rows_->fields()[size_t(r_hours_)];
  int64_t scaled = link.hours;
  for (int i = 0; i < hours.def.decimals; ++i) scaled *= 10;
  std::string text;
  if (!format_number(scaled, hours.def.decimals, hours.def.width, hours.def.decimals, &text).ok()) {
    return Status::Invalid("valor nao cabe em " + hours.def.name + ": " + std::to_string(link.hours));
  }
  KAV_RETURN_IF_ERROR(batch_->Add(&row_));
  for (auto [field, value] :
       {std::pair{r_cmp_, std::string_view(d_->competence)}, {r_cnes_, code},
        {r_mun_, team.municipality}, {r_area_, team.area}, {r_seq_, team.sequence},
        {r_cns_, link.card}, {r_ini_, team.start}, {r_cbo_, link.occupation},
        {r_vinc_, team.bond}, {r_nsus_, team.not_sus}, {r_min_, team.minimum},
        {r_micro_, team.microarea}, {r_name_, name}}) {
    Put(field, value);
  }
  Put(r_fim_, end_date(team.end));
  if (d_->competence >= kIneFrom) Put(r_ine_, team.ine);
  Put(r_hours_, text);
  return Status::Ok();
}

}  // namespace kav
