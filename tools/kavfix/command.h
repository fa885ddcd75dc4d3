// A kavfix subcommand. Each family of subcommands lives in its own file and
// exposes its entries; main.cc lists them in the dispatch table.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/status.h"

namespace kav::kavfix {

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  const char* usage;             // arguments after the name
  const char* help;              // what it does and its options, one per line
  int (*run)(const Args& args);  // exit status
};

// The exit status of command `name`: 0 when `st` is ok; else its message
// goes to standard error and the status is 2 for bad arguments, 1 for any
// other failure.
inline int command_status(const char* name, const Status& st) {
  if (st.ok()) return 0;
  std::fprintf(stderr, "kavfix %s: %s\n", name, st.message().c_str());
  return st.code() == Status::Code::kInvalid ? 2 : 1;
}

// A count option's value: 1 to `max_digits` decimal digits, nothing else.
inline bool parse_count(const std::string& text, size_t max_digits, uint64_t* n) {
  if (text.empty() || text.size() > max_digits ||
      text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *n = std::stoull(text);
  return true;
}

// Registry kit files (cnes_kit_command.cc).
extern const Command kCnesKitCommand;
// A whole synthetic registry kit and the contracted providers' archive
// (registry_kit_command.cc).
extern const Command kRegistryKitCommand;
extern const Command kTerceirosCommand;
// Budget files and their values file (budget_command.cc).
extern const Command kBudgetCommand;
// A fresh installation folder (install_command.cc).
extern const Command kInstallCommand;
// The demo folder: an installation with a small reference-table kit
// (demo_command.cc).
extern const Command kDemoCommand;
// A state installation at scale (state_command.cc).
extern const Command kStateCommand;
// Synthetic BPA production in an installation's tables
// (production_command.cc).
extern const Command kProductionCommand;
// A synthetic BPA file for an installation's import (bpa_command.cc).
extern const Command kBpaCommand;
// A synthetic APAC file for an installation's import (apac_command.cc).
extern const Command kApacCommand;
// A synthetic RAAS file for an installation's import (raas_command.cc).
extern const Command kRaasCommand;
// Registry, budget and production rows changed for the consistency run
// to find (tamper_command.cc).
extern const Command kTamperCommand;
// An installation in the state the backup and restore are tried in
// (backup_state_command.cc).
extern const Command kBackupStateCommand;

}  // namespace kav::kavfix
