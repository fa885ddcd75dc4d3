#include "backup_state.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "admin/backup/backup_names.h"
#include "backup_archives.h"
#include "base/competence.h"
#include "base/file_resolver.h"
#include "base/file_set_replacement.h"
#include "base/file_system.h"
#include "base/folder_lock.h"
#include "base/replacing_file.h"
#include "production_stamps.h"
#include "registry/derivation/registry_replacement.h"
#include "store/fields.h"
#include "store/layouts.h"
#include "xbase/table.h"

namespace kav::kavfix {

namespace {

// The bytes of the stray index: a page of an index that belongs to no table.
constexpr size_t kStrayIndexBytes = 1024;

bool one_state_letter(const std::string& s) {
  return s.size() == 1 && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= '0' && s[0] <= '9'));
}

Status check_state(const char* option, const std::string& value) {
  if (value.empty() || one_state_letter(value)) return Status::Ok();
  return Status::Invalid(std::string(option) +
                         " deve ser uma letra maiuscula ou um digito: " + value);
}

struct Control {
  std::string movement, credit;
};

Status read_control(const std::string& path, Control* out) {
  std::unique_ptr<xbase::Table> t;
  KAV_RETURN_IF_ERROR(xbase::Table::Open(path, &t));
  KAV_RETURN_IF_ERROR(t->GoBottom());
  if (t->eof()) return Status::Invalid(path + " sem registro de controle");
  out->movement = field_value(*t, "CTR_MVM");
  out->credit = field_value(*t, "CTR_CRD").substr(0, 1);
  return t->Close();
}

// The control record with the states asked for, written into `folder`.
Status write_control(const std::string& ctr, const std::string& folder,
                     const BackupStateRequest& r) {
  const std::string path = folder + "/S_CTR.DBF";
  KAV_RETURN_IF_ERROR(copy_file(ctr, path));
  std::unique_ptr<xbase::Table> t;
  KAV_RETURN_IF_ERROR(xbase::Table::Open(path, &t));
  KAV_RETURN_IF_ERROR(t->GoBottom());
  if (!r.credit.empty()) KAV_RETURN_IF_ERROR(put_value(*t, "CTR_CRD", r.credit));
  if (!r.registry.empty()) KAV_RETURN_IF_ERROR(put_value(*t, "CTR_CAD", r.registry));
  return t->Close();
}

// The stray files the folder lacks, written into `folder`.
Status write_strays(const std::string& dir, const std::string& folder) {
  if (!resolve_path(dir + "/" + kStrayIndex))
    KAV_RETURN_IF_ERROR(
        replace_file_contents(folder + "/" + kStrayIndex, std::string(kStrayIndexBytes, '\0')));
  if (resolve_path(dir + "/" + kStrayTable)) return Status::Ok();
  std::vector<xbase::FieldDef> fields;
  KAV_RETURN_IF_ERROR(creation_fields("S_PRDREP", &fields));
  return xbase::Table::Create(folder + "/" + kStrayTable, fields);
}

// The control record and the stray files, put in place as one set.
Status replace_control_and_strays(const std::string& dir, const std::string& ctr,
                                  const BackupStateRequest& r) {
  if (r.credit.empty() && r.registry.empty() && !r.strays) return Status::Ok();
  FileSetReplacement set(dir, kNewRegistryFolder);
  KAV_RETURN_IF_ERROR(set.Begin());
  if (!r.credit.empty() || !r.registry.empty()) {
    KAV_RETURN_IF_ERROR(write_control(ctr, set.folder(), r));
    KAV_RETURN_IF_ERROR(stamp_new_tables(dir, set.folder(), {"CTR"}));
  }
  if (r.strays) KAV_RETURN_IF_ERROR(write_strays(dir, set.folder()));
  return set.Commit();
}

// `name` inside `parent`, made when missing.
Status make_folder(const std::string& parent, const std::string& name, std::string* path) {
  *path = resolve_or_same(parent + "/" + name);
  return file_system().MakeFolder(*path);
}

// The archives asked for, of the folder in the state `control` (as changed).
Status write_archives(const std::string& dir, const Control& control, const BackupStateRequest& r,
                      const BackupStateProgress& progress) {
  if (r.competences.empty() && !r.older) return Status::Ok();
  const std::vector<BackupSource> sources = backup_sources(dir, control.movement);
  std::string backup;
  KAV_RETURN_IF_ERROR(make_folder(dir, kBackupFolder, &backup));
  const char letter = backup_state(control.credit);
  for (const std::string& c : r.competences) {
    std::string folder;
    KAV_RETURN_IF_ERROR(make_folder(backup, c, &folder));
    KAV_RETURN_IF_ERROR(write_backup_archives(folder, sources, letter));
    if (progress) progress(std::string(kBackupFolder) + "/" + c, sources.size());
  }
  if (!r.older) return Status::Ok();
  KAV_RETURN_IF_ERROR(write_older_archives(backup, sources));
  if (progress) progress(kBackupFolder, sources.size());
  return Status::Ok();
}

}  // namespace

Status check_backup_state(const BackupStateRequest& r) {
  KAV_RETURN_IF_ERROR(check_state("--crd", r.credit));
  KAV_RETURN_IF_ERROR(check_state("--cad", r.registry));
  if (r.competences.size() > kMaxBackupCompetences)
    return Status::Invalid("--competencias: no maximo " + std::to_string(kMaxBackupCompetences));
  for (size_t i = 0; i < r.competences.size(); ++i) {
    const std::string& c = r.competences[i];
    if (!Competence::parse(c))
      return Status::Invalid("--competencias: competencia invalida (AAAAMM): " + c);
    if (std::find(r.competences.begin(), r.competences.begin() + i, c) != r.competences.begin() + i)
      return Status::Invalid("--competencias: " + c + " repetida");
  }
  if (r.credit.empty() && r.registry.empty() && r.competences.empty() && !r.strays && !r.older)
    return Status::Invalid("nenhuma alteracao pedida");
  return Status::Ok();
}

Status make_backup_state(const std::string& dir, const BackupStateRequest& request,
                         const BackupStateProgress& progress) {
  KAV_RETURN_IF_ERROR(check_backup_state(request));
  if (!resolve_path(dir + "/S_CTR.DBF"))
    return Status::Invalid(dir + " nao e uma instalacao do kav32 (sem S_CTR.DBF)");
  std::unique_ptr<FolderLock> lock;
  KAV_RETURN_IF_ERROR(FolderLock::Take(dir, &lock));
  // New files of a run cut short are put in place (complete) or discarded
  // first, as the program's start does.
  LeftReplacement left;
  KAV_RETURN_IF_ERROR(finish_registry_replacement(dir, &left));
  const std::string ctr = resolve_or_same(dir + "/S_CTR.DBF");
  Control control;
  KAV_RETURN_IF_ERROR(read_control(ctr, &control));
  KAV_RETURN_IF_ERROR(replace_control_and_strays(dir, ctr, request));
  if (!request.credit.empty()) control.credit = request.credit;
  return write_archives(dir, control, request, progress);
}

}  // namespace kav::kavfix
