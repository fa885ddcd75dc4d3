// The destinations of the CUPS server (CUPS_SERVER, client.conf or the
// local one) through libcups. A raw job reaches the device byte for byte; a
// laid-out job is plain Latin-1 text already cut into pages (form feeds)
// by the program, sent with the character pitch, line spacing and margins
// its page length was computed with, so that a text filter keeps its pages.
#include <cups/cups.h>

#include <algorithm>
#include <memory>

#include "platform/printer.h"

namespace kav {

namespace {

// Characters per inch and lines per inch of each size: 85 columns at 11
// cpi and 150 at 20 cpi fit an A4 line inside our side margins.
struct Pitch {
  int cpi, lpi;
};
Pitch pitch_of(PrintSize size) { return size == PrintSize::kNormal ? Pitch{11, 6} : Pitch{20, 12}; }

// Page geometry in hundredths of a millimetre (the unit of cups_size_t).
constexpr int kHmmPerInch = 2540;
constexpr int kA4Length = 29700;
constexpr int kMinTopBottom = 1270;  // half an inch
constexpr int kSideMargin = 635;     // a quarter of an inch

struct PageGeometry {
  int length = kA4Length;
  int top = kMinTopBottom, bottom = kMinTopBottom;
};

struct DestDeleter {
  void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

std::string server_error() {
  return std::string("servico de impressao indisponivel (") + cupsLastErrorString() + ")";
}

bool server_unreachable() { return cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE; }

// The destination named `name` ("PRN": the default one).
Status find_dest(const std::string& name, DestPtr* out) {
  const bool by_default = name == kDefaultPrinter;
  out->reset(cupsGetNamedDest(CUPS_HTTP_DEFAULT, by_default ? nullptr : name.c_str(), nullptr));
  if (*out) return Status::Ok();
  if (server_unreachable()) return Status::IoError(server_error());
  return Status::NotFound(by_default ? std::string("nenhuma impressora padrao definida")
                                     : "impressora " + name + " nao encontrada");
}

const char* dest_option(const cups_dest_t& d, const char* name) {
  return cupsGetOption(name, d.num_options, d.options);
}

// The default media of the destination, or A4; margins of at least half an
// inch at the top and bottom.
PageGeometry geometry_of(cups_dest_t* dest) {
  PageGeometry g;
  if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
    cups_size_t size;
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) && size.length > 0) {
      g.length = size.length;
      g.top = std::max(g.top, size.top);
      g.bottom = std::max(g.bottom, size.bottom);
    }
    cupsFreeDestInfo(info);
  }
  return g;
}

int lines_on(const PageGeometry& g, PrintSize size) {
  const int printable = g.length - g.top - g.bottom;
  return std::max(1, printable * pitch_of(size).lpi / kHmmPerInch);
}

// Hundredths of a millimetre as points.
std::string points(int hmm) { return std::to_string(hmm * 72 / kHmmPerInch); }

class Options {
 public:
  ~Options() { cupsFreeOptions(n_, list_); }
  void add(const char* name, const std::string& value) {
    n_ = cupsAddOption(name, value.c_str(), n_, &list_);
  }
  int count() const { return n_; }
  cups_option_t* list() const { return list_; }

 private:
  int n_ = 0;
  cups_option_t* list_ = nullptr;
};

// Sends `data` as the one document of job `id` on `printer`.
Status send_document(const std::string& printer, int id, const PrintJob& job, const char* format) {
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), id, job.title.c_str(), format, 1) !=
      HTTP_STATUS_CONTINUE) {
    return Status::IoError(std::string("documento nao iniciado: ") + cupsLastErrorString());
  }
  constexpr size_t kChunk = 64 * 1024;
  bool written = true;
  for (size_t at = 0; written && at < job.data.size(); at += kChunk) {
    const size_t n = std::min(kChunk, job.data.size() - at);
    written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.data.data() + at, n) ==
              HTTP_STATUS_CONTINUE;
  }
  const std::string write_error = written ? "" : cupsLastErrorString();
  const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str());
  if (!written) return Status::IoError("falha ao enviar o documento: " + write_error);
  if (finished > IPP_STATUS_OK_CONFLICTING) {
    return Status::IoError(std::string("documento recusado: ") + cupsLastErrorString());
  }
  return Status::Ok();
}

class CupsPrinter : public Printer {
 public:
  Status Destinations(std::vector<std::string>* names) override {
    names->clear();
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i) {
      const cups_dest_t& d = dests[i];
      if (d.instance != nullptr) continue;
      if (d.is_default) {
        names->insert(names->begin(), d.name);
      } else {
        names->push_back(d.name);
      }
    }
    cupsFreeDests(n, dests);
    if (n == 0 && server_unreachable()) return Status::IoError(server_error());
    return Status::Ok();
  }

  Status Ready(const std::string& destination, bool* ready, std::string* reason) override {
    DestPtr dest;
    KAV_RETURN_IF_ERROR(find_dest(destination, &dest));
    const char* state = dest_option(*dest, "printer-state");
    const char* accepting = dest_option(*dest, "printer-is-accepting-jobs");
    const char* reasons = dest_option(*dest, "printer-state-reasons");
    const bool stopped = state != nullptr && std::string(state) == "5";
    const bool refuses = accepting != nullptr && std::string(accepting) == "false";
    *ready = !stopped && !refuses;
    reason->clear();
    if (refuses) reason->assign("nao aceita trabalhos");
    if (stopped) reason->assign(reason->empty() ? "parada" : *reason + ", parada");
    if (!*ready && reasons != nullptr && std::string(reasons) != "none") {
      reason->append(std::string(" (") + reasons + ")");
    }
    return Status::Ok();
  }

  int PageLines(const std::string& destination, PrintSize size) override {
    DestPtr dest;
    return lines_on(find_dest(destination, &dest).ok() ? geometry_of(dest.get()) : PageGeometry(),
                    size);
  }

  Status Print(const PrintJob& job) override {
    DestPtr dest;
    KAV_RETURN_IF_ERROR(find_dest(job.destination, &dest));
    const std::string name = dest->name;
    Options options;
    const char* format = CUPS_FORMAT_RAW;
    if (!job.raw) {
      format = "text/plain; charset=iso-8859-1";
      const PageGeometry g = geometry_of(dest.get());
      const Pitch p = pitch_of(job.size);
      options.add("cpi", std::to_string(p.cpi));
      options.add("lpi", std::to_string(p.lpi));
      options.add("page-top", points(g.top));
      options.add("page-bottom", points(g.bottom));
      options.add("page-left", points(kSideMargin));
      options.add("page-right", points(kSideMargin));
    }
    const int id =
        cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), job.title.c_str(), options.count(),
                      options.list());
    if (id == 0) {
      return Status::IoError("trabalho nao iniciado em " + name + ": " + cupsLastErrorString());
    }
    const Status sent = send_document(name, id, job, format);
    if (!sent.ok()) cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), id, 0);
    return sent;
  }
};

}  // namespace

Printer& cups_printer() {
  static CupsPrinter printer;
  return printer;
}

}  // namespace kav
