#include "platform/desktop_shortcut.h"

#include <cstdlib>

#include "base/file_system.h"
#include "base/replacing_file.h"
#include "base/text_lines.h"

namespace kav {

namespace {

// user-dirs.dirs holds a few lines; anything longer is not read.
constexpr size_t kMaxUserDirsSize = 64 * 1024;

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? "" : v;
}

// The text of the user's file `path`: a file or a link to one, of a few
// lines; "" for anything else.
std::string small_text_file(const std::string& path) {
  FileInfo info;
  std::unique_ptr<OpenFile> file;
  if (!file_system().Stat(path, &info).ok() || !(info.regular() || info.link()) ||
      !file_system().Open(path, OpenMode::kRead, false, &file).ok()) {
    return "";
  }
  std::string text(kMaxUserDirsSize + 1, '\0');
  size_t got = 0;
  if (!file->ReadAt(0, text.size(), text.data(), &got).ok() || got > kMaxUserDirsSize) return "";
  text.resize(got);
  return text;
}

// XDG_DESKTOP_DIR="$HOME/Desktop" of user-dirs.dirs, with $HOME expanded.
std::string user_dirs_desktop(const std::string& home) {
  std::string config = env("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  const std::string key = "XDG_DESKTOP_DIR=\"";
  for (const std::string& line : text_lines(small_text_file(config + "/user-dirs.dirs"))) {
    if (line.compare(0, key.size(), key) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    return value;
  }
  return "";
}

// A string value of the entry: backslashes escaped as the format requires.
std::string string_value(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

// A value of Exec: quoted, with the characters the entry format reserves
// escaped inside the quotes, a percent sign doubled, then escaped as every
// string value is.
std::string exec_quoted(const std::string& path) {
  std::string out = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c == '%' ? std::string("%%") : std::string(1, c);
  }
  return string_value(out + "\"");
}

// Paths with a line break or another control character cannot be written
// into an entry safely.
bool writable(const std::string& path) {
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

std::string desktop_folder() {
  std::string dir = env("XDG_DESKTOP_DIR");
  if (!dir.empty()) return dir;
  const std::string home = env("HOME");
  if (home.empty()) return "";
  dir = user_dirs_desktop(home);
  return dir.empty() ? home + "/Desktop" : dir;
}

Status create_desktop_shortcut(const std::string& desktop, const std::string& program,
                               const std::string& folder) {
  if (desktop.empty()) return Status::NotFound("pasta da area de trabalho desconhecida");
  const std::string path = desktop + "/" + kShortcutFile;
  if (path_exists(path)) return Status::Ok();
  FileInfo info;
  if (!file_system().Stat(desktop, &info).ok() || !(info.folder() || info.link())) {
    return Status::NotFound("pasta da area de trabalho inexistente: " + desktop);
  }
  if (!writable(program) || !writable(folder)) {
    return Status::Invalid("CAMINHO IMPROPRIO PARA O ATALHO: " + folder);
  }
  const std::string entry =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=KAV/SUS\n"
      "Exec=" + exec_quoted(program) + "\n"
      "Path=" + string_value(folder) + "\n"
      "Icon=" + string_value(folder + "/KAV.ico") + "\n"
      "Terminal=true\n";
  // Made executable before it takes its name, so that the desktop never
  // sees it otherwise.
  ReplacingFile file(path);
  KAV_RETURN_IF_ERROR(file.Open());
  KAV_RETURN_IF_ERROR(file.Append(entry));
  KAV_RETURN_IF_ERROR(file_system().MakeExecutable(file.temp_path()));
  return file.Commit();
}

}  // namespace kav
