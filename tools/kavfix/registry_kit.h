// A synthetic registry text kit for one competence: every kit file of the
// competence with coherent rows (establishments, their maintainers,
// agreements, management, installations, professionals and their links,
// services bought from local and national providers, teams,
// habilitations, bank data, municipalities), each line with its chained
// trailer; and the archive of the contracted providers' professionals.
// Broken variants on request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/status.h"
#include "identifiers.h"
#include "registry/cnes_import/cnes_kit_layouts.h"

namespace kav::kavfix {

// A field of one data line of a kit file set to a value (lines counted
// from 1 after the header, copies included).
struct KitFieldEdit {
  std::string file;  // without ".txt", any case
  uint64_t line = 0;
  std::string field;
  std::string value;
};

// A data line of a kit file written again at the end of the file.
struct KitLineCopy {
  std::string file;
  uint64_t line = 0;
};

struct RegistryKitSpec {
  std::string competence;    // AAAAMM
  std::string municipality;  // IBGE, 6 digits: where the establishments are
  std::string municipality_name;
  char type = '2';           // kit type, character 25 of the header
  int establishments = 6;
  uint64_t links = 0;        // lines of LFCES021; 0: four per establishment
  DateTime extracted{*Date::from_ymd(2000, 1, 1)};  // the moment the header names
  bool reproducible = false;  // fixed trailers: the same options give the same files
  // A file (name without ".txt", any case) whose last line carries a wrong
  // trailer; one written from another extraction (another header); one
  // with its header line alone.
  std::string bad_trailer;
  std::string other_header;
  std::string header_only;
  // Lines copied to the end of their file, then fields set, in order.
  std::vector<KitLineCopy> copies;
  std::vector<KitFieldEdit> edits;
};

// Checks the options (competence, municipality, type, counts, file names).
Status check_registry_kit_spec(const RegistryKitSpec& spec);

// Writes the kit files into `folder` (made when missing), replacing any.
Status write_registry_kit(const std::string& folder, const RegistryKitSpec& spec);

struct TerceirosSpec {
  std::string competence;  // AAAAMM
  std::string state;       // two-digit IBGE code of the installation's state
  int name_form = 0;       // 0 TerceirosBrasil_<cmp>, 1 ...<state>, 2 ...<state>_<cmp>
  bool profterc = true;    // the archive holds profterc.txt
  bool lfceskav1 = false;  // the archive holds LFCESKAV1.DBF
  bool open_ended = false;  // the professionals still serving have no end date
};

// The archive's file name for these options.
std::string terceiros_archive_name(const TerceirosSpec& spec);

// Writes the archive into `folder`, replacing one of the same name.
Status write_terceiros_archive(const std::string& folder, const TerceirosSpec& spec);

// The demo's kit of `competence` in `folder` (its competence folder): a
// definitive kit of the demo municipality extracted now, and the archive
// of the contracted providers' professionals of its state.
Status write_demo_registry_kit(const std::string& folder, const std::string& competence);

// The field `name` (any case) of `layout`; null when it has none.
const KitField* find_kit_field(const KitLayout& layout, std::string_view name);

// The CNES codes of the national providers the kit's services name and
// the archive's profterc.txt lists.
std::vector<std::string> national_providers();

}  // namespace kav::kavfix
