#include "platform/ftp_loopback.h"

#include <algorithm>
#include <ctime>

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "base/replacing_file.h"
#include "platform/ftp_zip_names.h"

namespace kav {

namespace {

DateTime local_time_of(const FileInfo& info) {
  const time_t mtime = static_cast<time_t>(info.mtime());
  std::tm tm{};
  ::localtime_r(&mtime, &tm);
  std::optional<Date> d = Date::from_ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return DateTime{d ? *d : *Date::from_ymd(2000, 1, 1), tm.tm_hour, tm.tm_min, 0};
}

class LoopbackConnection : public FtpConnection {
 public:
  LoopbackConnection(std::string root, LoopbackFtp::Mode mode, int64_t limit)
      : root_(std::move(root)), mode_(mode), limit_(limit) {}

  Status Connect() override {
    if (mode_ == LoopbackFtp::Mode::kUnreachable) {
      socket_created_ = true;
      socket_error_ = "Connection refused";
      return Status::IoError("FTP: " + socket_error_);
    }
    socket_created_ = true;
    if (mode_ == LoopbackFtp::Mode::kRefuseLogin) {
      return Refuse("530 Login incorrect.");
    }
    connected_ = true;
    return Reply("230 Login successful.");
  }

  Status ChangeFolder(std::string_view folder) override {
    KAV_RETURN_IF_ERROR(CheckConnected());
    std::string target = folder.starts_with('/') ? std::string() : folder_;
    std::string_view rest = folder;
    while (!rest.empty()) {
      size_t slash = rest.find('/');
      std::string_view seg = rest.substr(0, slash);
      rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
      if (seg.empty()) continue;
      if (!is_bare_file_name(seg)) return Refuse("550 Failed to change directory.");
      target += "/" + std::string(seg);
    }
    if (!is_folder(root_ + target)) return Refuse("550 Failed to change directory.");
    folder_ = std::move(target);
    return Reply("250 Directory successfully changed.");
  }

  Status List(std::vector<FtpEntry>* entries) override {
    KAV_RETURN_IF_ERROR(CheckConnected());
    // Listed in name order, as servers list, so that tests know the order.
    std::vector<FileInfo> found;
    (void)file_system().List(root_ + folder_, &found);  // an unreadable folder lists nothing
    std::sort(found.begin(), found.end(),
              [](const FileInfo& a, const FileInfo& b) { return a.name < b.name; });
    std::string text;
    for (const FileInfo& e : found) {
      FtpEntry entry{e.name, e.folder(), e.folder() ? 0 : static_cast<int64_t>(e.size),
                     local_time_of(e)};
      text += ms_dos_listing_line(entry) + "\r\n";
    }
    *entries = parse_ms_dos_listing(text);
    return Reply("226 Directory send OK.");
  }

  Status Download(std::string_view name, const std::string& local_folder,
                  const FtpProgress& progress) override {
    if (!is_bare_file_name(name)) {
      return Status::Invalid("FTP: nome de arquivo recusado: " + std::string(name));
    }
    KAV_RETURN_IF_ERROR(CheckConnected());
    const std::string source = root_ + folder_ + "/" + std::string(name);
    FileInfo info;
    std::unique_ptr<OpenFile> in;
    if (!file_system().Stat(source, &info).ok() || !info.regular() ||
        !file_system().Open(source, OpenMode::kRead, false, &in).ok()) {
      return Refuse("550 Failed to open file.");
    }
    const int64_t total = static_cast<int64_t>(info.size);
    if (total > limit_) return download_too_large(name, limit_);
    ReplacingFile file(resolve_or_same(local_folder + "/" + std::string(name)));
    KAV_RETURN_IF_ERROR(file.Open());
    char buf[16384];
    int64_t received = 0;
    const int64_t limit = mode_ == LoopbackFtp::Mode::kBreakDownloads ? total / 2 : total;
    while (received < limit) {
      size_t got = 0;
      const size_t want = static_cast<size_t>(std::min<int64_t>(sizeof buf, limit - received));
      KAV_RETURN_IF_ERROR(in->ReadAt(static_cast<uint64_t>(received), want, buf, &got));
      if (got == 0) break;
      KAV_RETURN_IF_ERROR(file.Append(std::string_view(buf, got)));
      received += static_cast<int64_t>(got);
      if (progress) progress(received, total);
    }
    if (received < total) {
      socket_error_ = "Connection reset by peer";
      return Status::IoError("FTP: " + socket_error_);
    }
    KAV_RETURN_IF_ERROR(file.Commit());
    return Reply("226 Transfer complete.");
  }

  void Close() override { connected_ = false; }

  std::string last_reply() const override { return last_reply_; }
  std::string socket_error() const override { return socket_error_; }
  bool socket_created() const override { return socket_created_; }

 private:
  Status CheckConnected() {
    if (!connected_) return Status::IoError("FTP: conexao nao iniciada");
    return Status::Ok();
  }
  Status Reply(std::string reply) {
    last_reply_ = std::move(reply);
    socket_error_.clear();
    return Status::Ok();
  }
  Status Refuse(std::string reply) {
    last_reply_ = std::move(reply);
    socket_error_.clear();
    return Status::IoError("FTP: " + last_reply_);
  }

  std::string root_;
  LoopbackFtp::Mode mode_;
  int64_t limit_;  // of a download's bytes
  std::string folder_;  // "" or "/a/b" under root_
  bool connected_ = false;
  bool socket_created_ = false;
  std::string last_reply_;
  std::string socket_error_;
};

}  // namespace

std::unique_ptr<FtpConnection> LoopbackFtp::Open(const FtpAddress& server,
                                                 const FtpOptions& options) {
  hosts_.push_back(server.host);
  return std::make_unique<LoopbackConnection>(root_, mode_, options.download_limit);
}

}  // namespace kav
