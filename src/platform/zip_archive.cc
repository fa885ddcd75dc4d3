#include "platform/zip_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <memory>

#include "base/file_resolver.h"
#include "base/file_system.h"
#include "base/latin1.h"
#include "base/replacing_file.h"
#include "base/system_error.h"
#include "platform/ftp_zip_names.h"
#include "platform/zip_seam_sources.h"

namespace kav {

namespace {

// libzip's error in the operator's words; its own (English) text goes to
// the failure log.
std::string zip_error_text(zip_error_t* error) {
  static const struct {
    int code;
    const char* text;
  } kTexts[] = {
      {ZIP_ER_NOZIP, "NAO E UM ARQUIVO ZIP"},
      {ZIP_ER_INCONS, "ARQUIVO ZIP DANIFICADO"},
      {ZIP_ER_CRC, "ARQUIVO ZIP DANIFICADO (CRC)"},
      {ZIP_ER_ZLIB, "ARQUIVO ZIP DANIFICADO (COMPRESSAO)"},
      {ZIP_ER_EOF, "ARQUIVO ZIP INCOMPLETO"},
      {ZIP_ER_COMPNOTSUPP, "COMPRESSAO NAO SUPORTADA"},
      {ZIP_ER_ENCRNOTSUPP, "CRIPTOGRAFIA NAO SUPORTADA"},
      {ZIP_ER_NOENT, "NAO ENCONTRADO"},
      {ZIP_ER_EXISTS, "JA EXISTE"},
      {ZIP_ER_MEMORY, "MEMORIA INSUFICIENTE"},
  };
  log_failure(std::string("zip: ") + zip_error_strerror(error), zip_error_code_system(error));
  if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
    return system_error_text(zip_error_code_system(error));
  for (const auto& t : kTexts)
    if (t.code == zip_error_code_zip(error)) return t.text;
  return "ERRO NO ARQUIVO ZIP " + std::to_string(zip_error_code_zip(error));
}

Status zip_status(const std::string& what, zip_error_t* error) {
  std::string text = what + ": " + zip_error_text(error);
  switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOENT:
      return Status::NotFound(text);
    case ZIP_ER_OPEN:
      return zip_error_code_system(error) == ENOENT ? Status::NotFound(text)
                                                     : Status::IoError(text);
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
      return Status::Invalid(what + ": senha incorreta");
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_EOF:
      return Status::Corrupt(text);
    default:
      return Status::IoError(text);
  }
}

struct ArchiveCloser {
  void operator()(zip_t* za) const { zip_discard(za); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// What went wrong: the file system's own failure when there was one, else
// libzip's error.
Status failure_of(const ZipSeamSource& source, const std::string& what, zip_error_t* error) {
  return source.failure().ok() ? zip_status(what, error) : source.failure();
}

// Opens the archive of `file` (which outlives it) with libzip's `flags`.
Status open_archive(ArchiveFile* file, int flags, Archive* out) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src = file->NewSource(&error);
  zip_t* za = src == nullptr ? nullptr : zip_open_from_source(src, flags, &error);
  if (za == nullptr) {
    if (src != nullptr) zip_source_free(src);
    Status st = failure_of(*file, file->path(), &error);
    zip_error_fini(&error);
    return st;
  }
  zip_error_fini(&error);
  out->reset(za);
  return Status::Ok();
}

// Adds `file` as a member of `za` with the compression and password asked for.
Status add_member(zip_t* za, PackedFile* file, int level, const std::string& password) {
  KAV_RETURN_IF_ERROR(file->Open());
  zip_source_t* src = file->NewSource(za);
  if (src == nullptr) return zip_status(file->path(), zip_get_error(za));
  const std::string name = base_name(file->path());
  const zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_GUESS);
  if (idx < 0) {
    zip_source_free(src);
    return zip_status(file->path(), zip_get_error(za));
  }
  const auto i = static_cast<zip_uint64_t>(idx);
  if (zip_set_file_compression(za, i, level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                               static_cast<zip_uint32_t>(level)) != 0 ||
      (!password.empty() &&
       zip_file_set_encryption(za, i, ZIP_EM_TRAD_PKWARE, password.c_str()) != 0)) {
    return zip_status(file->path(), zip_get_error(za));
  }
  return Status::Ok();
}

// Writes the archive: libzip hands its bytes to `archive`, which puts them
// in place of the old archive only once all are written and on the disk.
Status pack_into(ArchiveFile* archive, std::vector<std::unique_ptr<PackedFile>>* files, int level,
                 const std::string& password) {
  Archive za;
  KAV_RETURN_IF_ERROR(open_archive(archive, ZIP_CREATE | ZIP_TRUNCATE, &za));
  for (auto& f : *files) KAV_RETURN_IF_ERROR(add_member(za.get(), f.get(), level, password));
  if (zip_close(za.get()) == 0) {
    za.release();  // zip_close freed it
    return Status::Ok();
  }
  for (auto& f : *files) {
    if (!f->failure().ok()) return f->failure();
  }
  return failure_of(*archive, archive->path(), zip_get_error(za.get()));
}

}  // namespace

Status zip_pack(const std::string& archive, const std::vector<std::string>& sources, int level,
                const std::string& password, const ZipProgress& progress) {
  if (sources.empty()) return Status::Invalid(archive + ": nenhum arquivo para compactar");
  if (level < 0 || level > 9) return Status::Invalid(archive + ": nivel de compressao invalido");
  // The files outlive the archive that reads them.
  std::vector<std::unique_ptr<PackedFile>> files;
  for (size_t i = 0; i < sources.size(); ++i) {
    files.push_back(std::make_unique<PackedFile>(resolve_or_same(sources[i]), i, &progress));
  }
  ArchiveFile target(resolve_or_same(archive), true);
  return pack_into(&target, &files, level, password);
}

Status zip_list(const std::string& archive, std::vector<std::string>* members) {
  ArchiveFile file(resolve_or_same(archive), false);
  Archive za;
  KAV_RETURN_IF_ERROR(open_archive(&file, ZIP_RDONLY, &za));
  members->clear();
  zip_int64_t n = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name == nullptr) return failure_of(file, archive, zip_get_error(za.get()));
    members->emplace_back(name);
  }
  return Status::Ok();
}

namespace {

// Only a plain file is unpacked: a member whose Unix mode (kept by
// archivers in the high half of its external attributes) names a link, a
// folder or a device is refused.
Status check_plain_member(zip_t* za, zip_uint64_t index, const std::string& what) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(za, index, 0, &system, &attributes) != 0) {
    return zip_status(what, zip_get_error(za));
  }
  const zip_uint32_t type = (attributes >> 16) & S_IFMT;
  if (system == ZIP_OPSYS_UNIX && type != 0 && type != S_IFREG) {
    return Status::Invalid("Arquivo " + what + " nao e um arquivo comum");
  }
  const char* name = zip_get_name(za, index, ZIP_FL_ENC_RAW);
  if (name != nullptr && std::string_view(name).ends_with('/')) {
    return Status::Invalid("Arquivo " + what + " nao e um arquivo comum");
  }
  return Status::Ok();
}

Status too_large(const std::string& what, uint64_t size_limit) {
  return Status::Invalid("Arquivo " + what + " com mais de " + std::to_string(size_limit) +
                         " bytes");
}

// Refuses a member whose stored size passes the limit, before anything is
// written.
Status check_stored_size(zip_t* za, zip_uint64_t index, const std::string& what,
                         uint64_t size_limit) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za, index, 0, &st) != 0) return zip_status(what, zip_get_error(za));
  if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > size_limit) return too_large(what, size_limit);
  return Status::Ok();
}

}  // namespace

Status zip_extract(const std::string& archive, std::string_view member,
                   const std::string& password, const std::string& folder,
                   std::string_view target_name, uint64_t size_limit) {
  if (!is_bare_file_name(target_name)) {
    return Status::Invalid("nome de arquivo recusado: " + std::string(target_name));
  }
  ArchiveFile file(resolve_or_same(archive), false);
  Archive za;
  KAV_RETURN_IF_ERROR(open_archive(&file, ZIP_RDONLY, &za));
  std::string wanted = latin1_upper(member);
  zip_int64_t n = zip_get_num_entries(za.get(), 0);
  zip_int64_t found = -1;
  for (zip_int64_t i = 0; i < n && found < 0; ++i) {
    const char* name = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name != nullptr && latin1_upper(name) == wanted) found = i;
  }
  std::string what = archive + " (" + std::string(member) + ")";
  if (found < 0) return Status::NotFound("Arquivo " + what + " nao encontrado");
  const auto index = static_cast<zip_uint64_t>(found);
  KAV_RETURN_IF_ERROR(check_plain_member(za.get(), index, what));
  KAV_RETURN_IF_ERROR(check_stored_size(za.get(), index, what, size_limit));
  zip_file_t* zf = zip_fopen_index_encrypted(za.get(), index, 0,
                                             password.empty() ? nullptr : password.c_str());
  if (zf == nullptr) return failure_of(file, what, zip_get_error(za.get()));
  ReplacingFile out(resolve_or_same(folder + "/" + std::string(target_name)));
  Status st = out.Open();
  char buf[65536];
  uint64_t written = 0;
  while (st.ok()) {
    zip_int64_t got = zip_fread(zf, buf, sizeof buf);
    if (got < 0) st = failure_of(file, what, zip_file_get_error(zf));
    if (got <= 0) break;
    // The stored size may lie: the bytes unpacked are counted too.
    written += static_cast<uint64_t>(got);
    if (written > size_limit) {
      st = too_large(what, size_limit);
      break;
    }
    st = out.Append(std::string_view(buf, static_cast<size_t>(got)));
  }
  if (zip_fclose(zf) != 0 && st.ok()) st = failure_of(file, what, zip_get_error(za.get()));
  KAV_RETURN_IF_ERROR(st);
  return out.Commit();
}

}  // namespace kav
