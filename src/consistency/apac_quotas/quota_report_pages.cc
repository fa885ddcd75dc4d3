#include "consistency/apac_quotas/quota_report_pages.h"

#include <string>

#include "base/trim.h"
#include "shell/report/printer_profile.h"
#include "shell/report/report_header.h"
#include "shell/report/report_output.h"
#include "shell/report/report_writer.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/reference_lookup.h"

namespace kav {

namespace {

const ReferenceIndex kEstablishments("UPS", "UPS_ID");

// A new competence or group stays on the page while fewer lines are used.
constexpr int kRoom = 50;

// "MM/YYYY" of a competence as stored.
std::string month_year(std::string_view yyyymm) {
  const std::string c = pad_right(yyyymm, 6);
  return c.substr(4, 2) + "/" + c.substr(0, 4);
}

std::string establishment_name(const std::string& uid) {
  IndexScope ups(kEstablishments);
  return ups.seek_exact(uid) ? trim(ups.field("UPS_NMFN")) : "";
}

// The pages of a report being written, and where its rows stand.
class QuotaPages {
 public:
  explicit QuotaPages(const RunReportLayout& layout) : layout_(layout) {}

  // Before the rows of an establishment and competence.
  void group(const QuotaRow& first) {
    if (first.uid != uid_) {
      uid_ = first.uid;
      name_ = establishment_name(uid_);
      page(first);
    } else if (report().line() >= kRoom) {
      page(first);
    } else {
      report().say_next(1, "");
      competence(first);
    }
    banner_ = nullptr;
  }

  void row(const QuotaRow& r) {
    const char* banner = layout_.banner ? layout_.banner(r) : nullptr;
    if (banner != banner_) {
      if (banner_ != nullptr && report().line() >= kRoom) page(r);
      banner_ = banner;
      say_banner();
    } else if (report_page_full()) {
      page(r);
      say_banner();
    }
    report().say_next(1, rtrim(line(r)));
  }

  void end() {
    report().say_next(1, "");
    for (const char* l : layout_.closing) report().say_next(1, l);
  }

 private:
  void page(const QuotaRow& r) {
    CABEC_R(layout_.page_code, layout_.title);
    report().say_next(1, rtrim("CNES : " + uid_ + " " + name_));
    competence(r);
  }

  void competence(const QuotaRow& r) {
    report().say_next(1, layout_.quantity + month_year(r.cmp) + " : " + std::to_string(r.total));
    report().say_next(1, report().pages() == 1 ? layout_.first_columns : layout_.columns);
  }

  void say_banner() {
    if (banner_ != nullptr) report().say_next(1, banner_);
  }

  std::string line(const QuotaRow& r) const {
    return month_year(r.cmp) + " " + month_year(r.mvm) + " " + pad_right(r.apac, 13) + "  " +
           r.procedim + "-" + r.digito + "  " + figure(r.qtd) + " " + figure(r.sub_tot) + " " +
           pad_left(trim(r.perc), 6) + layout_.line_end(r);
  }

  const RunReportLayout& layout_;
  std::string uid_, name_;
  const char* banner_ = nullptr;
};

}  // namespace

std::string figure(int64_t n) { return pad_left(std::to_string(n), 6); }

RunReport print_quota_report(const RunReportLayout& layout) {
  xbase::Table* t = nullptr;
  const Status opened = open_run_table(quota_table(layout.quota), &t);
  if (opened.is_not_found()) return RunReport::kNothing;
  end_on_failure(opened);
  end_on_failure(t->GoTop());
  if (t->eof()) return RunReport::kNothing;
  MENSAGEM(AVISE, layout.choose);
  if (!OPTA_SAIDA(ESCOLHER, layout.file)) {
    MENSAGEM(ESPERE, layout.refused);
    return RunReport::kRefused;
  }
  report().control(IMPGER(COMPRIMIR));
  QuotaPages pages(layout);
  bool cancelled = false;
  const Status walked = for_each_quota_group(
      layout.quota, *t,
      [&](std::vector<QuotaRow>& rows) {
        pages.group(rows.front());
        for (const QuotaRow& r : rows) {
          pages.row(r);
          if ((cancelled = FTECLA_ESC())) return Status::Invalid("relatorio cancelado");
        }
        return Status::Ok();
      },
      nullptr);
  if (cancelled) return RunReport::kCancelled;
  end_on_failure(walked);
  pages.end();
  report().control(IMPGER(DESCOMPRIMIR));
  return OPTA_SAIDA(FECHAR) ? RunReport::kPrinted : RunReport::kFailed;
}

}  // namespace kav
