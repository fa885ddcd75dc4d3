// The kit's establishments and maintainers against the registry in use:
// what will be included, excluded or changed, written to ERROS before the
// registry is replaced.
#include "base/trim.h"
#include "registry/derivation/derivation_fields.h"
#include "registry/derivation/derivation_findings.h"
#include "registry/derivation/derivation_progress.h"
#include "registry/derivation/derivation_steps.h"
#include "store/store_global.h"

namespace kav {

namespace {

// The municipality a maintainer's findings carry.
constexpr const char* kMaintainerPlace = "MANTEN";

class Comparison {
 public:
  explicit Comparison(Derivation& d) : d_(d) {}
  Status Run();

 private:
  Status Bind();
  Status KitEstablishment();
  Status CurrentEstablishment();
  Status KitMaintainer();
  Status CurrentMaintainer();
  bool known_municipality(std::string_view code);

  Derivation& d_;
  Findings findings_;
  xbase::Table *xups_, *ups_, *xmnt_, *mnt_, *cadmun_;
  int x_id_, x_cgccpf_, x_tp_, x_natjur_, x_mnt_, x_mn_;
  int u_id_, u_cgccpf_, u_tp_, u_mnt_, u_mn_;
  int xm_id_, xm_fi_, xm_dv_, xm_mn_;
  int m_id_, m_fi_, m_dv_, m_tpcc_;
};

Status Comparison::Bind() {
  KAV_RETURN_IF_ERROR(work_table("XUPS", &xups_));
  KAV_RETURN_IF_ERROR(work_table("XMNT", &xmnt_));
  for (const char* alias : {"UPS", "MNT", "CADMUN"}) {
    if (!USAR(alias)) return Status::NotFound(std::string("tabela ") + alias + " nao pode ser aberta");
  }
  ups_ = store().table("UPS");
  mnt_ = store().table("MNT");
  cadmun_ = store().table("CADMUN");
  for (xbase::Table* t : {ups_, mnt_, cadmun_}) KAV_RETURN_IF_ERROR(t->SetOrder(1));
  KAV_RETURN_IF_ERROR(bind_fields(*xups_, {{&x_id_, "UPS_ID"}, {&x_cgccpf_, "UPS_CGCCPF"},
                                           {&x_tp_, "UPS_TP"}, {&x_natjur_, "UPS_NATJUR"},
                                           {&x_mnt_, "UPS_MNT"}, {&x_mn_, "UPS_MN"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*ups_, {{&u_id_, "UPS_ID"}, {&u_cgccpf_, "UPS_CGCCPF"},
                                          {&u_tp_, "UPS_TP"}, {&u_mnt_, "UPS_MNT"},
                                          {&u_mn_, "UPS_MN"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*xmnt_, {{&xm_id_, "MNT_ID"}, {&xm_fi_, "MNT_CGCFI"},
                                           {&xm_dv_, "MNT_CGCDV"}, {&xm_mn_, "MNT_MN"}}));
  KAV_RETURN_IF_ERROR(bind_fields(*mnt_, {{&m_id_, "MNT_ID"}, {&m_fi_, "MNT_CGCFI"},
                                          {&m_dv_, "MNT_CGCDV"}, {&m_tpcc_, "MNT_TPCC"}}));
  return Findings::Open(&findings_);
}

Status Comparison::KitEstablishment() {
  const std::string_view code = xups_->raw(x_id_), place = xups_->raw(x_mn_);
  bool found = false;
  KAV_RETURN_IF_ERROR(seek(*ups_, code, &found));
  if (!found) return findings_.Add("000120", code, place, "este Estab. sera Incluido no KAV");
  if (xups_->raw(x_cgccpf_) != ups_->raw(u_cgccpf_)) {
    KAV_RETURN_IF_ERROR(findings_.Add(
        "000125", code, place,
        "este Estab. esta com cpf/cnpj (" + trim(xups_->raw(x_cgccpf_)) + "), divergente do KAV (" +
            trim(ups_->raw(u_cgccpf_)) + ")"));
  }
  if (xups_->raw(x_tp_) == ups_->raw(u_tp_)) return Status::Ok();
  return findings_.Add("000127", code, place,
                       "este Estab. da FCES esta com o tipo de prestador (" +
                           std::string(xups_->raw(x_tp_)) + "), diferente do KAV (" +
                           std::string(ups_->raw(u_tp_)) + ") " + std::string(xups_->raw(x_natjur_)));
}

Status Comparison::CurrentEstablishment() {
  const std::string_view code = ups_->raw(u_id_), place = ups_->raw(u_mn_);
  bool found = false;
  KAV_RETURN_IF_ERROR(seek(*xups_, code, &found));
  if (!found) {
    return findings_.Add("000140", code, place,
                         "este Estab. do KAV nao foi encontrado na FCES, sera excluida do KAV");
  }
  const std::string now = trim(ups_->raw(u_mnt_)), kit = trim(xups_->raw(x_mnt_));
  if (!now.empty() && kit.empty()) {
    return findings_.Add("000150", code, place,
                         "o Estab. e Mantido no KAV e Individual na FCES (" + now + ")");
  }
  if (now.empty() && !kit.empty()) {
    return findings_.Add("000151", code, place,
                         "o Estab. e Individual no Kav e Mantido na FCES (" + kit + ")");
  }
  return Status::Ok();
}

bool Comparison::known_municipality(std::string_view code) {
  if (d_.municipalities.count(std::string(code))) return true;
  bool found = false;
  return seek(*cadmun_, code, &found).ok() && found;
}

Status Comparison::KitMaintainer() {
  const std::string key = std::string(xmnt_->raw(xm_id_)) + std::string(xmnt_->raw(xm_fi_)) +
                          std::string(xmnt_->raw(xm_dv_));
  const std::string_view ups = std::string_view(key).substr(0, 7);
  bool found = false;
  KAV_RETURN_IF_ERROR(seek(*mnt_, key, &found));
  if (!found) {
    KAV_RETURN_IF_ERROR(
        findings_.Add("000220", ups, kMaintainerPlace, "sera Incluida a MNT " + key + " no KAV"));
  }
  // A municipality blank or unknown is as good as none.
  const std::string place = trim(xmnt_->raw(xm_mn_));
  if (!place.empty() && known_municipality(place)) return Status::Ok();
  return findings_.Add("000243", ups, kMaintainerPlace,
                       "*Municipio informado da Mantenedora " + key + " ,não encontrado ");
}

Status Comparison::CurrentMaintainer() {
  if (mnt_->raw(m_tpcc_) != "1") return Status::Ok();
  const std::string key = std::string(mnt_->raw(m_id_)) + std::string(mnt_->raw(m_fi_)) +
                          std::string(mnt_->raw(m_dv_));
  bool found = false;
  KAV_RETURN_IF_ERROR(seek(*xmnt_, key, &found));
  if (found) return Status::Ok();
  return findings_.Add("000240", std::string_view(key).substr(0, 7), kMaintainerPlace,
                       "a MNT " + key + " do KAV nao foi encontrada na FCES, será excluida do KAV");
}

Status Comparison::Run() {
  KAV_RETURN_IF_ERROR(Bind());
  StepProgress progress("Comparando com o KAV : ", uint64_t(xups_->record_count()) +
                                                       ups_->record_count() +
                                                       xmnt_->record_count() + mnt_->record_count());
  KAV_RETURN_IF_ERROR(use_order(*xups_, "XUPS3"));
  KAV_RETURN_IF_ERROR(for_each_row(*xups_, progress, [this] { return KitEstablishment(); }));
  KAV_RETURN_IF_ERROR(for_each_row(*ups_, progress, [this] { return CurrentEstablishment(); }));
  KAV_RETURN_IF_ERROR(for_each_row(*xmnt_, progress, [this] { return KitMaintainer(); }));
  return for_each_row(*mnt_, progress, [this] { return CurrentMaintainer(); });
}

}  // namespace

Status COMPARA_COM_KAV(Derivation& d) { return Comparison(d).Run(); }

}  // namespace kav
