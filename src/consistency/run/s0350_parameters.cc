#include "consistency/run/s0350_parameters.h"

#include <cstdint>
#include <string>

#include "base/trim.h"
#include "shell/toolkit/colour.h"
#include "shell/toolkit/entry_form.h"
#include "shell/toolkit/shell_state.h"

namespace kav {

namespace {

constexpr int kPromptCol = 10;
constexpr int kFieldCol = 60;

void prompt(int row, const char* text) {
  screen().put(row, kPromptCol, text, current_scheme().normal);
}

bool all_digits(const std::string& s) {
  return s.find_first_not_of("0123456789") == std::string::npos;
}

// The establishment and the instruments.
bool ask_scope(int64_t* cnes, std::string* instruments) {
  prompt(8, "INFORME UM CNES OU ZERO PARA TODOS             : ");
  prompt(10, "(T)odos -somente:(A)PAC,BPA-(C),BPA-(I),(R)AAS : ");
  EntryForm form;
  form.number(8, kFieldCol, cnes, 7).valid([cnes] { return *cnes >= 0; });
  form.text(10, kFieldCol, instruments, "!").valid([instruments] {
    return instruments->size() == 1 &&
           std::string("TACIR").find((*instruments)[0]) != std::string::npos;
  });
  return form.read();
}

// The APACs alone: the shipment (when one establishment was given) and
// whether only those not yet checked.
bool ask_apacs(bool one_establishment, std::string* shipment, std::string* which) {
  EntryForm form;
  if (one_establishment) {
    prompt(12, "Informe a Remessa ou deixe em branco para todas : ");
    form.text(12, kFieldCol, shipment, "9999").valid([shipment] {
      const std::string s = trim(*shipment);
      return s.empty() || (s.size() == 4 && all_digits(s));
    });
  }
  prompt(14, "(T)odos ou somente Remessa nao (C)onsistida?    : ");
  form.text(14, kFieldCol, which, "!").valid([which] { return *which == "T" || *which == "C"; });
  return form.read();
}

std::string seven_digits(int64_t n) {
  std::string s = std::to_string(n);
  return std::string(s.size() < 7 ? 7 - s.size() : 0, '0') + s;
}

}  // namespace

bool ask_run_choice(RunChoice* choice) {
  int64_t cnes = 0;
  std::string instruments = "T";
  if (!ask_scope(&cnes, &instruments)) return false;
  *choice = RunChoice();
  if (cnes > 0) choice->establishment = seven_digits(cnes);
  choice->instruments = instruments[0];
  if (choice->instruments != 'A') return true;
  std::string shipment = "    ", which = "T";
  if (!ask_apacs(cnes > 0, &shipment, &which)) return false;
  choice->shipment = trim(shipment);
  choice->only_unchecked = which == "C";
  return true;
}

}  // namespace kav
