// The operating system's errors as the operator reads them: the common ones
// in Portuguese, from one table; the system's own (English) text goes to
// the failure log only.
#pragma once

#include <string>

namespace kav {

// The failure log of kav32, in its folder.
inline constexpr const char* kFailureLogFile = "KAV32.LOG";

// The operator's text for an errno value ("DISCO CHEIO", "SEM PERMISSAO",
// ...); others read "ERRO DO SISTEMA " and the number.
std::string system_error_text(int error_number);

// Where the failures' system detail is appended (one line each, with the
// date and time); "" (the default) keeps no log. The log restarts when it
// passes 1 MiB.
void set_failure_log(const std::string& path);

// Appends `what` and the system's own text of `error_number` to the
// failure log, if one is kept. The file system logs its failures (not its
// answers: a file not found, a lock held).
void log_failure(const std::string& what, int error_number);

}  // namespace kav
