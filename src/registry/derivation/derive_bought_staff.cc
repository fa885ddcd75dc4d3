// The staff of the services an establishment buys from a provider: the
// occupations the service allows, counted from the provider's own staff
// when it is an establishment of the kit, from the contracted
// professionals' file when it is a national provider, or (up to 201407)
// from LFCESKAV1; a provider found nowhere is a finding.
#include <cctype>
#include <map>
#include <unordered_map>

#include "base/trim.h"
#include "base/val.h"
#include "registry/derivation/derivation_fields.h"
#include "registry/derivation/derivation_findings.h"
#include "registry/derivation/derivation_steps.h"
#include "registry/derivation/provider_professionals.h"
#include "store/store_global.h"

namespace kav {

namespace {

// LFCESKAV1 counts the national providers' staff up to this competence.
constexpr const char* kLastLfceskav1 = "201407";

// Staff counts of one occupation.
struct Counts {
  int64_t people = 0, hours = 0;
};

class BoughtStaffStep {
 public:
  explicit BoughtStaffStep(Derivation& d) : d_(d) {}
  Status Run();

 private:
  Status Bind();
  Status Visit();
  Status LoadAllowed();
  bool allowed(std::string_view occupation) const;
  // Whether the establishment already has staff of the occupation from this provider.
  Status staged(std::string_view occupation, bool* yes);
  Status Contracted(bool* handled);
  Status National();
  Status Local();
  Status NotFound();
  Status AppendStaff(std::string_view occupation, Counts c);
  // Fills the current staff row of the service with `c`, capped.
  Status PutStaff(std::string_view occupation, Counts c);
  Status is_provider(xbase::Table& t, int field, size_t width, bool* yes);

  Derivation& d_;
  Findings findings_;
  ProviderProfessionals professionals_;
  xbase::Table *services_, *occupations_, *kit_, *contracted_, *national_, *staff_;
  int v_uid_, v_sr_, v_terc_, v_undid_;
  int o_ativ_, k_cnes_;
  int c_cnes_, c_cns_, c_cbo_, c_origem_, c_hours_, c_ini_, c_fim_;
  int n_cnpj_, n_cbo_, n_prof_, n_hours_;
  int s_uid_, s_cmp_, s_ema_, s_pr_, s_hr_, s_undid_, s_terc_;
  // The service row being handled and its provider.
  std::string uid_, service_, terc_, undid_, provider_;
  // The occupations each service allows (trimmed CD_ATIV; four characters
  // stand for a family).
  std::unordered_map<std::string, std::vector<std::string>> allowed_;
  const std::vector<std::string>* current_allowed_ = nullptr;
};

Status BoughtStaffStep::Bind() {
  for (auto [name, table] : {std::pair{"XSRV", &services_}, {"NFCES041", &occupations_},
                             {"LFCES004", &kit_}, {"PROFTERC", &contracted_},
                             {"LFCESKAV1", &national_}, {"XEMU", &staff_}}) {
    KAV_RETURN_IF_ERROR(work_table(name, table));
  }
  KAV_RETURN_IF_ERROR(bind_fields(*services_, {{&v_uid_, "SRV_UID"}, {&v_sr_, "SRV_SR"},
                                               {&v_terc_, "SRV_TERC"}, {&v_undid_, "SRV_UNDID"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*occupations_, {{&o_ativ_, "CD_ATIV"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*kit_, {{&k_cnes_, "CNES"}}));
  KAV_RETURN_IF_ERROR(bind_fields(
      *contracted_, {{&c_cnes_, "COD_CNES"}, {&c_cns_, "COD_CNS"}, {&c_cbo_, "COD_CBO"},
                     {&c_origem_, "ORIGEM"}, {&c_hours_, "CG_HORAAMB"}, {&c_ini_, "DT_INIATIV"},
                     {&c_fim_, "DT_FIMATIV"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*national_, {{&n_cnpj_, "CNPJ_PREST"}, {&n_cbo_, "COD_CBO"},
                                               {&n_prof_, "QTD_PROF"}, {&n_hours_, "QTD_HORAS"}}));
  KAV_RETURN_IF_ERROR(bind_fields(
      *staff_, {{&s_uid_, "EMU_UID"}, {&s_cmp_, "EMU_CMP"}, {&s_ema_, "EMU_EMA"},
                {&s_pr_, "EMU_QT_PR"}, {&s_hr_, "EMU_QT_HR"}, {&s_undid_, "EMU_UNDID"},
                {&s_terc_, "EMU_TERC"}}));
  KAV_RETURN_IF_ERROR(use_order(*kit_, "LFCES04C"));
  KAV_RETURN_IF_ERROR(Findings::Open(&findings_));
  return professionals_.Bind(d_);
}

Status BoughtStaffStep::LoadAllowed() {
  const auto [it, added] = allowed_.try_emplace(service_);
  std::vector<std::string>* codes = &it->second;
  current_allowed_ = codes;
  if (!added) return Status::Ok();
  return for_each_match(*occupations_, service_, [&] {
    const std::string code = trim(occupations_->raw(o_ativ_));
    if (!code.empty()) codes->push_back(code);
    return Status::Ok();
  });
}

bool BoughtStaffStep::allowed(std::string_view occupation) const {
  for (const std::string& code : *current_allowed_) {
    if (occupation == code) return true;
    // A family: its code followed by "01" to "99".
    if (code.size() == 4 && occupation.size() == 6 && occupation.substr(0, 4) == code &&
        std::isdigit(static_cast<unsigned char>(occupation[4])) &&
        std::isdigit(static_cast<unsigned char>(occupation[5])) && occupation.substr(4) != "00") {
      return true;
    }
  }
  return false;
}

Status BoughtStaffStep::staged(std::string_view occupation, bool* yes) {
  KAV_RETURN_IF_ERROR(use_order(*staff_, "XEMU1"));
  return seek(*staff_, uid_ + terc_ + std::string(occupation), yes);
}

Status BoughtStaffStep::AppendStaff(std::string_view occupation, Counts c) {
  if (c.people <= 0 || c.hours <= 0) return Status::Ok();
  KAV_RETURN_IF_ERROR(staff_->Append());
  return PutStaff(occupation, c);
}

Status BoughtStaffStep::PutStaff(std::string_view occupation, Counts c) {
  xbase::Table& s = *staff_;
  for (auto [field, value] : {std::pair{s_uid_, std::string_view(uid_)},
                              {s_cmp_, d_.competence}, {s_ema_, occupation},
                              {s_undid_, undid_}, {s_terc_, terc_}}) {
    KAV_RETURN_IF_ERROR(s.put_raw(field, value));
  }
  KAV_RETURN_IF_ERROR(put_number(s, s_pr_, capped(c.people, kLargestStaffCount)));
  return put_number(s, s_hr_, capped(c.hours, kLargestStaffCount));
}

// Whether the provider is the value of `field` (the key of the table's
// current order, `width` wide).
Status BoughtStaffStep::is_provider(xbase::Table& t, int field, size_t width, bool* yes) {
  *yes = false;
  if (provider_.size() > width) return Status::Ok();
  KAV_RETURN_IF_ERROR(seek(t, fit(provider_, width), yes));
  *yes = *yes && trim(t.raw(field)) == provider_;
  return Status::Ok();
}

// The national provider's professionals of each allowed occupation.
Status BoughtStaffStep::Contracted(bool* handled) {
  std::vector<ContractedProfessional> rows;
  xbase::Table& c = *contracted_;
  KAV_RETURN_IF_ERROR(for_each_match(c, fit(provider_, 7), [&] {
    rows.push_back({std::string(c.raw(c_cnes_)), std::string(c.raw(c_cns_)),
                    std::string(c.raw(c_cbo_)), std::string(c.raw(c_origem_)),
                    val_int(c.raw(c_hours_)), std::string(c.raw(c_ini_)),
                    std::string(c.raw(c_fim_))});
    return Status::Ok();
  }));
  for (size_t i = 0; i < rows.size();) {
    size_t end = i;
    while (end < rows.size() && rows[end].occupation == rows[i].occupation) ++end;
    const std::vector<ContractedProfessional> group(rows.begin() + long(i), rows.begin() + long(end));
    const std::string occupation = group.front().occupation;
    i = end;
    bool skip = !allowed(occupation);
    if (!skip) KAV_RETURN_IF_ERROR(staged(occupation, &skip));
    if (skip) continue;
    *handled = true;
    Counts counts;
    for (const ContractedProfessional& p : group) {
      if (!serving(p, d_.competence)) continue;
      ++counts.people;
      counts.hours += p.hours;
    }
    KAV_RETURN_IF_ERROR(
        professionals_.ImportContracted(provider_, uid_, occupation, service_, group));
    KAV_RETURN_IF_ERROR(AppendStaff(occupation, counts));
  }
  return Status::Ok();
}

// The counts of LFCESKAV1 for each allowed occupation.
Status BoughtStaffStep::National() {
  std::map<std::string, Counts> by_occupation;
  xbase::Table& n = *national_;
  KAV_RETURN_IF_ERROR(for_each_match(n, fit(provider_, 14), [&] {
    Counts& c = by_occupation[std::string(n.raw(n_cbo_))];
    c.people += val_int(n.raw(n_prof_));
    c.hours += val_int(n.raw(n_hours_));
    return Status::Ok();
  }));
  for (const auto& [occupation, counts] : by_occupation) {
    bool skip = !allowed(occupation);
    if (!skip) KAV_RETURN_IF_ERROR(staged(occupation, &skip));
    if (!skip) KAV_RETURN_IF_ERROR(AppendStaff(occupation, counts));
  }
  return Status::Ok();
}

// The local provider's staff of each allowed occupation, own and bought,
// added to what the establishment has of it, with copies of its rows.
Status BoughtStaffStep::Local() {
  xbase::Table& s = *staff_;
  std::map<std::string, Counts> by_occupation;
  KAV_RETURN_IF_ERROR(use_order(s, "XEMU2"));
  KAV_RETURN_IF_ERROR(for_each_match(s, fit(provider_, 7), [&] {
    Counts& c = by_occupation[std::string(s.raw(s_ema_))];
    c.people += val_int(s.raw(s_pr_));
    c.hours += val_int(s.raw(s_hr_));
    return Status::Ok();
  }));
  for (auto [occupation, counts] : by_occupation) {
    bool skip = !allowed(occupation);
    if (!skip) KAV_RETURN_IF_ERROR(staged(occupation, &skip));
    if (skip || counts.people <= 0 || counts.hours <= 0) continue;
    bool has = false;
    KAV_RETURN_IF_ERROR(use_order(s, "XEMU2"));
    KAV_RETURN_IF_ERROR(seek(s, uid_ + occupation, &has));
    if (has) {
      counts.people += val_int(s.raw(s_pr_));
      counts.hours += val_int(s.raw(s_hr_));
    } else {
      KAV_RETURN_IF_ERROR(s.Append());
    }
    KAV_RETURN_IF_ERROR(professionals_.CopyLocal(provider_, uid_, occupation, service_));
    KAV_RETURN_IF_ERROR(PutStaff(occupation, counts));
  }
  return Status::Ok();
}

Status BoughtStaffStep::NotFound() {
  std::string description;
  if (USAR("CDN")) {
    xbase::Table& cdn = *store().table("CDN");
    bool found = false;
    const int item = cdn.field_index("CDN_IT"), text = cdn.field_index("CDN_DSCR");
    if (item >= 0 && text >= 0) {
      KAV_RETURN_IF_ERROR(seek(cdn, "05" + fit(service_, field_width(cdn, item)), &found));
      if (found) description = trim(cdn.raw(text));
    }
  }
  const KeptEstablishment* kept = d_.units.kept_code(trim(uid_));
  return findings_.Add("000131", uid_, kept ? kept->municipality : "",
                       "Estab. utiliza o Servico " + service_ + "(" + description + ")" +
                           " do terceiro " + provider_ + ", nao encontrado");
}

Status BoughtStaffStep::Visit() {
  xbase::Table& v = *services_;
  provider_ = trim(v.raw(v_terc_));
  uid_ = v.raw(v_uid_);
  // A service the establishment provides itself brings no staff of its own
  // a second time.
  if (provider_.empty() || provider_ == trim(uid_)) return Status::Ok();
  service_ = v.raw(v_sr_);
  terc_ = v.raw(v_terc_);
  undid_ = v.raw(v_undid_);
  KAV_RETURN_IF_ERROR(LoadAllowed());
  if (current_allowed_->empty()) return Status::Ok();
  bool local = false, contracted = false, national = false;
  KAV_RETURN_IF_ERROR(is_provider(*kit_, k_cnes_, 7, &local));
  if (local) return Local();
  KAV_RETURN_IF_ERROR(is_provider(*contracted_, c_cnes_, 7, &contracted));
  bool handled = false;
  if (contracted) KAV_RETURN_IF_ERROR(Contracted(&handled));
  if (handled) return Status::Ok();
  if (d_.competence <= kLastLfceskav1) {
    KAV_RETURN_IF_ERROR(is_provider(*national_, n_cnpj_, 14, &national));
  }
  if (national) return National();
  return contracted ? Status::Ok() : NotFound();
}

Status BoughtStaffStep::Run() {
  KAV_RETURN_IF_ERROR(Bind());
  KAV_RETURN_IF_ERROR(use_order(*services_, "XSRV2"));
  return for_each_row(*services_, "Processando Serv/Class. Terceirizado : ",
                      [this] { return Visit(); });
}

}  // namespace

Status derive_bought_staff(Derivation& d) { return BoughtStaffStep(d).Run(); }

}  // namespace kav
