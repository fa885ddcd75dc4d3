// Times the backup and the restore of a state's folder end to end (the real
// kav32 on its script console: Operador, BACKUP DE ARQUIVOS, then
// RESTAURAÇÃO DE ARQUIVOS of the competence's set) against Info-ZIP in the
// same run: `zip -5 -j` of each file the backup saves into an archive of
// its own, then `unzip -o` of each of those archives. Each measure is a
// process (or, for the peers, a process per file) whose peak resident
// memory is taken from wait4.
//
//   backup_bench FOLDER WORK
//     FOLDER an installation (kavfix state and production); WORK a folder
//     for the peers' archives and files and the sessions' screens.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../common/kav32_session.h"
#include "admin/backup/backup_names.h"
#include "backup_archives.h"
#include "backup_keys.h"
#include "peer_runs.h"
#include "platform/zip_archive.h"
#include "store/fields.h"
#include "xbase/table.h"

namespace fs = std::filesystem;

namespace {

using kav::kavfix::BackupSource;

constexpr double kMiB = 1024.0 * 1024.0;

struct Control {
  std::string movement, credit;
};

bool read_control(const std::string& folder, Control* out) {
  std::unique_ptr<kav::xbase::Table> t;
  if (!kav::xbase::Table::Open(folder + "/S_CTR.DBF", &t).ok() || !t->GoBottom().ok()) return false;
  out->movement = kav::field_value(*t, "CTR_MVM");
  out->credit = kav::field_value(*t, "CTR_CRD").substr(0, 1);
  return t->Close().ok();
}

// One measure: what it took and whether it did what it should.
struct Measure {
  const char* what;
  double seconds = 0;
  long peak_kb = 0;
  bool done = false;
  std::string failure;
};

// The archive of each source inside `folder`, named as the backup names it.
std::vector<std::string> archives_in(const std::string& folder,
                                     const std::vector<BackupSource>& sources, char letter) {
  std::vector<std::string> out;
  for (const BackupSource& s : sources)
    out.push_back(folder + "/" + kav::backup_archive_name(s.listed, letter));
  return out;
}

uint64_t total_size(const std::vector<std::string>& files) {
  uint64_t n = 0;
  std::error_code ec;
  for (const std::string& f : files) {
    const uintmax_t size = fs::file_size(f, ec);
    if (!ec) n += size;
  }
  return n;
}

// Whether each archive holds one member named like its source.
std::string check_archives(const std::vector<std::string>& archives,
                           const std::vector<BackupSource>& sources) {
  for (size_t i = 0; i < archives.size(); ++i) {
    std::vector<std::string> members;
    const kav::Status st = kav::zip_list(archives[i], &members);
    if (!st.ok()) return st.message();
    if (members.size() != 1 || members[0] != fs::path(sources[i].path).filename().string())
      return archives[i] + ": membros inesperados";
  }
  return "";
}

// Whether each source stands in `folder` with its size, written at or after
// `since` when it is given.
std::string check_files(const std::string& folder, const std::vector<BackupSource>& sources,
                        const std::vector<uint64_t>& sizes, const fs::file_time_type* since) {
  std::error_code ec;
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string path = folder + "/" + fs::path(sources[i].path).filename().string();
    if (fs::file_size(path, ec) != sizes[i] || ec) return path + ": tamanho diferente";
    if (since != nullptr && fs::last_write_time(path, ec) < *since)
      return path + ": nao foi restaurado";
  }
  return "";
}

Measure session(const char* what, const std::string& program, const std::string& folder,
                const std::string& keys, const char* done_text, const std::string& work) {
  const kav::bench::Kav32Session s = kav::bench::run_kav32(program, {"A", "K"}, folder, keys, work);
  Measure m{what, s.seconds, s.peak_kb, false, ""};
  m.done = s.status == 0 && (done_text == nullptr || s.dump.find(done_text) != std::string::npos);
  if (!m.done)
    m.failure = std::string(what) + ": kav32 status " + std::to_string(s.status) +
                (done_text != nullptr ? std::string(", sem \"") + done_text + "\"" : "") +
                "; telas em " + work + "/dump.txt";
  return m;
}

Measure peers(const char* what, const std::vector<std::vector<std::string>>& commands,
              const std::string& errors) {
  const kav::bench::ChildRuns r = kav::bench::run_children(commands, errors);
  Measure m{what, r.seconds, r.peak_kb, r.failed == 0, ""};
  if (!m.done)
    m.failure = std::string(what) + ": " + std::to_string(r.failed) + " falharam, ver " + errors;
  return m;
}

void print_row(const Measure& m, uint64_t bytes, const Measure* peer) {
  if (!m.done) {
    std::printf("| %s | - | - | - | - | %s |\n", m.what, m.failure.c_str());
    return;
  }
  std::string ratio = "";
  if (peer != nullptr && peer->done && peer->seconds > 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", m.seconds / peer->seconds);
    ratio = buf;
  }
  char rate[32] = "-";
  if (bytes > 0 && m.seconds > 0)
    std::snprintf(rate, sizeof rate, "%.1f", bytes / kMiB / m.seconds);
  std::printf("| %s | %.3f | %s | %.1f | %s | |\n", m.what, m.seconds, rate, m.peak_kb / 1024.0,
              ratio.c_str());
}

int fail(const std::string& what) {
  std::fprintf(stderr, "backup_bench: %s\n", what.c_str());
  return 1;
}

int measure(const std::string& folder, const std::string& work) {
  Control control;
  if (!read_control(folder, &control)) return fail(folder + ": S_CTR.DBF ilegivel");
  std::vector<std::string> missing;
  const std::vector<BackupSource> sources =
      kav::kavfix::backup_sources(folder, control.movement, &missing);
  if (sources.empty()) return fail(folder + ": nenhum arquivo a salvar");
  std::vector<std::string> paths;
  std::vector<uint64_t> sizes;
  for (const BackupSource& s : sources) {
    paths.push_back(s.path);
    sizes.push_back(fs::file_size(s.path));
  }
  const uint64_t bytes = total_size(paths);

  const std::string program = fs::read_symlink("/proc/self/exe").parent_path() / "kav32";
  const std::string zipped = work + "/zip", unzipped = work + "/unzip",
                    errors = work + "/peers.txt";
  fs::remove_all(zipped);
  fs::remove_all(unzipped);
  fs::create_directories(zipped);
  fs::create_directories(unzipped);
  const char letter = kav::backup_state(control.credit);
  const std::vector<std::string> peer_archives = archives_in(zipped, sources, letter);
  const std::vector<std::string> ours_archives =
      archives_in(folder + "/BACKUP/" + control.movement, sources, letter);

  const Measure idle = session("session without work (kav32)", program, folder,
                               kav::bench::kIdleSession, nullptr, work);
  std::vector<std::vector<std::string>> zip_commands, unzip_commands;
  for (size_t i = 0; i < sources.size(); ++i) {
    zip_commands.push_back({"zip", "-5", "-j", "-q", peer_archives[i], sources[i].path});
    unzip_commands.push_back({"unzip", "-o", "-q", "-d", unzipped, peer_archives[i]});
  }
  Measure zip = peers("peer: zip -5, one per file", zip_commands, errors);
  Measure backup = session("backup (kav32)", program, folder,
                           kav::bench::backup_keys(missing.size()), kav::bench::kBackupDone, work);
  if (backup.done) backup.failure = check_archives(ours_archives, sources);
  if (backup.done && !backup.failure.empty()) backup.done = false;
  Measure unzip = peers("peer: unzip, one per archive", unzip_commands, errors);
  if (unzip.done) unzip.failure = check_files(unzipped, sources, sizes, nullptr);
  if (unzip.done && !unzip.failure.empty()) unzip.done = false;
  Measure restore{"restore (kav32)", 0, 0, false, ""};
  if (backup.done) {
    const fs::file_time_type since = fs::file_time_type::clock::now() - std::chrono::seconds(1);
    restore = session("restore (kav32)", program, folder, kav::bench::kRestoreKeys,
                      kav::bench::kRestoreDone, work);
    if (restore.done) restore.failure = check_files(folder, sources, sizes, &since);
    if (restore.done && !restore.failure.empty()) restore.done = false;
  } else {
    restore.failure = "sem backup do kav32 para restaurar";
  }

  std::printf(
      "%s: %zu files saved, %.1f MiB (%llu bytes); %zu listed missing; "
      "archives: peer %.1f MiB, ours %s\n\n",
      folder.c_str(), sources.size(), bytes / kMiB, (unsigned long long)bytes, missing.size(),
      total_size(peer_archives) / kMiB,
      backup.done ? (std::to_string(total_size(ours_archives) / (1 << 20)) + " MiB").c_str() : "-");
  std::printf(
      "| measure | s | MiB/s | peak MB | ours / peer | note |\n|---|---:|---:|---:|---:|---|\n");
  print_row(backup, bytes, &zip);
  print_row(zip, bytes, nullptr);
  print_row(restore, bytes, &unzip);
  print_row(unzip, bytes, nullptr);
  print_row(idle, 0, nullptr);
  std::printf("\n");
  return backup.done && restore.done && zip.done && unzip.done && idle.done ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: backup_bench PASTA TRABALHO\n");
    return 2;
  }
  // kav32 runs in the folder: every path it is given is absolute.
  return measure(fs::absolute(argv[1]).string(), fs::absolute(argv[2]).string());
}
