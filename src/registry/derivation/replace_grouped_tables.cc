// The registry tables written from staging rows taken in key order, one
// row per key: establishments, services, staff counts and professionals.
#include <map>

#include "base/trim.h"
#include "base/val.h"
#include "registry/derivation/derivation_progress.h"
#include "registry/derivation/link_professionals.h"
#include "registry/derivation/registry_rows.h"
#include "registry/derivation/replace_tables.h"

namespace kav {

namespace {

struct Target {
  std::unique_ptr<NewTable> table;
  RowStamp stamp;
};

// The staging table `staging` and the new table `alias`, which keeps the
// rows of the table in use of other competences than the run's (none
// without `competence_field`).
Status open_tables(const Derivation& d, const char* staging, const char* alias,
                   const char* competence_field, const std::string& keep_label,
                   xbase::Table** staged, Target* to) {
  KAV_RETURN_IF_ERROR(work_table(staging, staged));
  KAV_RETURN_IF_ERROR(NewTable::Create(d.replacement, alias, &to->table));
  KAV_RETURN_IF_ERROR(RowStamp::Bind(to->table->table(), alias, d.kit_type, &to->stamp));
  if (competence_field == nullptr) return Status::Ok();
  return to->table->Keep(keep_label, competence_field, d.competence);
}

// Appends a copy of a staging record (kept aside) to the target, stamped.
Status append_copy(Target& to, const SameNameCopy& copy, std::string_view record) {
  xbase::Table& t = to.table->table();
  KAV_RETURN_IF_ERROR(t.Append());
  KAV_RETURN_IF_ERROR(copy.Copy(record, t));
  return to.stamp.Apply(t);
}

}  // namespace

Status replace_establishments(Derivation& d) {
  xbase::Table* staged = nullptr;
  Target to;
  KAV_RETURN_IF_ERROR(open_tables(d, "XUPS", "UPS", nullptr, "", &staged, &to));
  const SameNameCopy copy(*staged, to.table->table());
  const int code = staged->field_index("UPS_ID");
  KAV_RETURN_IF_ERROR(use_order(*staged, "XUPS3"));
  // A later row of the same code rewrites an earlier one: the last of each
  // code (records of equal keys come in record order).
  std::string last, last_code;
  KAV_RETURN_IF_ERROR(for_each_row(*staged, "Atualizando CNES : ", [&] {
    if (!last.empty() && staged->raw(code) != last_code) {
      KAV_RETURN_IF_ERROR(append_copy(to, copy, last));
    }
    last = staged->raw_record();
    last_code = staged->raw(code);
    return Status::Ok();
  }));
  if (!last.empty()) KAV_RETURN_IF_ERROR(append_copy(to, copy, last));
  return to.table->Finish();
}

Status replace_services(Derivation& d) {
  xbase::Table* staged = nullptr;
  Target to;
  KAV_RETURN_IF_ERROR(
      open_tables(d, "XSRV", "SRV", "SRV_CMP", "Atualizando Servicos (1/2) : ", &staged, &to));
  const SameNameCopy copy(*staged, to.table->table());
  KAV_RETURN_IF_ERROR(use_order(*staged, "XSRV1"));
  // The first row of each establishment, service and classification.
  std::string key;
  KAV_RETURN_IF_ERROR(for_each_row(*staged, "Atualizando Servicos (2/2) : ", [&] {
    std::string current = staged->current_key();
    if (current == key) return Status::Ok();
    key = std::move(current);
    return append_copy(to, copy, staged->raw_record());
  }));
  return to.table->Finish();
}

Status replace_staff(Derivation& d) {
  xbase::Table* staged = nullptr;
  Target to;
  KAV_RETURN_IF_ERROR(
      open_tables(d, "XEMU", "EMU", "EMU_CMP", "Atualizando CBO (1/2) : ", &staged, &to));
  xbase::Table& t = to.table->table();
  int uid, ema, people, hours, t_uid, t_cmp, t_ema, t_people, t_hours;
  KAV_RETURN_IF_ERROR(bind_fields(*staged, {{&uid, "EMU_UID"}, {&ema, "EMU_EMA"},
                                            {&people, "EMU_QT_PR"}, {&hours, "EMU_QT_HR"}}));
  KAV_RETURN_IF_ERROR(bind_fields(t, {{&t_uid, "EMU_UID"}, {&t_cmp, "EMU_CMP"}, {&t_ema, "EMU_EMA"},
                                      {&t_people, "EMU_QT_PR"}, {&t_hours, "EMU_QT_HR"}}));
  // Own and bought staff of each establishment and occupation summed.
  std::string key_uid, key_ema;
  int64_t sum_people = 0, sum_hours = 0;
  const auto close = [&]() -> Status {
    if (key_uid.empty() || d.units.kept_code(trim(key_uid)) == nullptr) return Status::Ok();
    KAV_RETURN_IF_ERROR(t.Append());
    KAV_RETURN_IF_ERROR(t.put_raw(t_uid, key_uid));
    KAV_RETURN_IF_ERROR(t.put_raw(t_cmp, d.competence));
    KAV_RETURN_IF_ERROR(t.put_raw(t_ema, key_ema));
    KAV_RETURN_IF_ERROR(put_number(t, t_people, capped(sum_people, kLargestStaffCount)));
    KAV_RETURN_IF_ERROR(put_number(t, t_hours, capped(sum_hours, kLargestStaffCount)));
    return to.stamp.Apply(t);
  };
  KAV_RETURN_IF_ERROR(use_order(*staged, "XEMU2"));
  KAV_RETURN_IF_ERROR(for_each_row(*staged, "Atualizando CBO (2/2) : ", [&] {
    if (staged->raw(uid) != key_uid || staged->raw(ema) != key_ema) {
      KAV_RETURN_IF_ERROR(close());
      key_uid = staged->raw(uid);
      key_ema = staged->raw(ema);
      sum_people = sum_hours = 0;
    }
    sum_people += val_int(staged->raw(people));
    sum_hours += val_int(staged->raw(hours));
    return Status::Ok();
  }));
  KAV_RETURN_IF_ERROR(close());
  return to.table->Finish();
}

namespace {

// The professional rows staged for one establishment, occupation and
// card, each with the part of its key that tells it from the others.
struct Staged {
  std::string rest;
  uint32_t recno;
  std::string record;
};

// What else the key of a professional row holds, by competence: before
// 201504 the team; until 201507 the team and dates; then the national team
// identifier and the dates.
class ProfessionalKey {
 public:
  Status Bind(const xbase::Table& t, const std::string& competence) {
    KAV_RETURN_IF_ERROR(bind_fields(t, {{&seq_, "PRF_SEQ"}, {&area_, "PRF_AREA"}, {&ini_, "PRF_DTINI"},
                                        {&fim_, "PRF_DTFIM"}, {&ine_, "PRF_INE"}}));
    if (competence < "201504") fields_ = {seq_, area_};
    else if (competence < "201508") fields_ = {seq_, area_, ini_, fim_};
    else fields_ = {ine_, ini_, fim_};
    return Status::Ok();
  }
  std::string rest(const xbase::Table& t) const {
    std::string key;
    for (int f : fields_) key += t.raw(f);
    return key;
  }

 private:
  int seq_, area_, ini_, fim_, ine_;
  std::vector<int> fields_;
};

}  // namespace

Status replace_professionals(Derivation& d) {
  xbase::Table* staged = nullptr;
  Target to;
  KAV_RETURN_IF_ERROR(open_tables(d, "XUPSPRF", "UPSPRF", "PRF_CMP",
                                  "Atualizando Profissionais (1/2) : ", &staged, &to));
  // The national team identifier is kept from 201508.
  const SameNameCopy copy = d.competence >= "201508"
                                ? SameNameCopy(*staged, to.table->table())
                                : SameNameCopy(*staged, to.table->table(), {"PRF_INE"});
  int cnes, cbo, cns;
  KAV_RETURN_IF_ERROR(bind_fields(*staged, {{&cnes, "PRF_CNES"}, {&cbo, "PRF_CBO"}, {&cns, "PRF_CNS"}}));
  ProfessionalKey key;
  KAV_RETURN_IF_ERROR(key.Bind(*staged, d.competence));
  // Blocks of the same establishment, occupation and card come together in
  // XUPSPRF1; within one, the last staged row of each key is written.
  std::string block;
  std::vector<Staged> rows;
  // The rows are formatted whole and appended in batches.
  RowBatch batch(to.table->table());
  const size_t length = size_t(to.table->table().record_length());
  const auto close = [&]() -> Status {
    std::map<std::string, uint32_t> last;
    for (const Staged& r : rows) {
      uint32_t& n = last[r.rest];
      if (r.recno > n) n = r.recno;
    }
    for (const Staged& r : rows) {
      if (last[r.rest] != r.recno) continue;
      char* row = nullptr;
      KAV_RETURN_IF_ERROR(batch.Add(&row));
      copy.CopyInto(r.record, row);
      to.stamp.ApplyTo(row, length);
    }
    rows.clear();
    return Status::Ok();
  };
  KAV_RETURN_IF_ERROR(use_order(*staged, kStagedProfessionalsTag));
  KAV_RETURN_IF_ERROR(for_each_row(*staged, "Atualizando Profissionais (2/2) : ", [&] {
    if (trim(staged->raw(cns)).empty() || d.units.kept_code(trim(staged->raw(cnes))) == nullptr) {
      return Status::Ok();
    }
    std::string current = std::string(staged->raw(cnes)) + std::string(staged->raw(cbo)) +
                          std::string(staged->raw(cns));
    if (current != block) {
      KAV_RETURN_IF_ERROR(close());
      block = std::move(current);
    }
    rows.push_back({key.rest(*staged), staged->recno(), std::string(staged->raw_record())});
    return Status::Ok();
  }));
  KAV_RETURN_IF_ERROR(close());
  KAV_RETURN_IF_ERROR(batch.Flush());
  return to.table->Finish();
}

}  // namespace kav
