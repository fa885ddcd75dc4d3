#include "consistency/rules/credit_assignment.h"

#include <algorithm>
#include <string>

#include "base/begins_with.h"
#include "base/file_system.h"
#include "base/trim.h"
#include "consistency/rules/rule_session.h"
#include "intake/validators/check_digits.h"
#include "intake/validators/competence_dates.h"
#include "store/fields.h"
#include "store/reference_lookup.h"
#include "store/store_global.h"

namespace kav {

namespace {

const ReferenceIndex kSuppliers("FORNEC", "FOR_CNPJ");

// Establishment types (UPS_TP) that counted as private up to 201410.
constexpr std::string_view kPrivateTypes[] = {"02", "06", "09", "12", "16", "19",
                                              "20", "22", "60", "61", "80"};

bool private_establishment(std::string_view cnes) {
  const std::string_view open = current_competence();
  const EstablishmentFacts& ups = RuleSession::current().establishment(cnes, open);
  if (!ups.found) return false;
  if (open <= "201410")
    return std::find(std::begin(kPrivateTypes), std::end(kPrivateTypes), ups.type) !=
           std::end(kPrivateTypes);
  return begins_with(ups.legal_nature, "2") || begins_with(ups.legal_nature, "3");
}

// Types whose assignment the establishment's kind and the supplier table
// decide.
std::string_view assigned_to_supplier(std::string_view cnpj, std::string_view credit_type,
                                      std::string_view establishment) {
  if (!private_establishment(establishment)) return "K";
  if (cnpj.empty()) return begins_with(credit_type, "3") ? "D" : "0";
  if (!CGC(cnpj)) return "N";
  return mark_supplier(cnpj) ? "0" : "O";
}

std::string_view apac_verdict(std::string_view cnpj, std::string_view credit_type,
                              std::string_view establishment) {
  const bool given = !cnpj.empty();
  if (!given && (begins_with(credit_type, "1") || begins_with(credit_type, "2"))) return "0";
  if (given && begins_with(credit_type, "1")) return "C";
  if (begins_with(credit_type, "4") || begins_with(credit_type, "5")) {
    if (!given) return begins_with(credit_type, "5") ? "D" : "0";
    return CGC(cnpj) ? "0" : "N";
  }
  return assigned_to_supplier(cnpj, credit_type, establishment);
}

}  // namespace

bool mark_supplier(std::string_view cnpj) {
  IndexScope suppliers(kSuppliers);
  if (!suppliers.seek_exact(cnpj)) return false;
  xbase::Table& t = *suppliers.table();
  if (!has_field(t, "FOR_TMP") || suppliers.field("FOR_TMP") == "X") return true;
  const Status st = put_value(t, "FOR_TMP", "X");
  if (!st.ok())
    store().ui().end_program("ERRO NO ARQUIVO " + base_name(t.path()) + ": " + st.message() +
                             " - RESTAURE A ULTIMA COPIA DE SEGURANCA");
  return true;
}

std::string_view FVALFOR(std::string_view cnpj_arg, std::string_view credit_type,
                         std::string_view kind, std::string_view establishment) {
  RuleCall call;
  std::string cnpj = trim(cnpj_arg);
  if (cnpj == "00000000000000") cnpj.clear();
  if (!begins_with(kind, "APAC")) return cnpj.empty() || CGC(cnpj) ? "0" : "N";
  return apac_verdict(cnpj, credit_type, establishment);
}

std::string_view VRF_TPCC(std::string_view procedure, std::string_view competence,
                          std::string_view cnpj, std::string_view invoice, std::string_view kind,
                          std::string_view establishment) {
  RuleCall call;
  if (begins_with(invoice, "NAO CRITICAR")) return "0";
  const ProcedureFacts& pa = RuleSession::current().procedure(competence, procedure);
  return FVALFOR(cnpj, pa.credit_type, kind, establishment);
}

}  // namespace kav
