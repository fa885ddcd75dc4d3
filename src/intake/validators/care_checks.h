// Checks of the care data of APAC and RAAS records against the reference
// tables: character of care, exit reason, budget source, origin and
// destination, family-health cover, antineoplastic drugs, tumour stage and
// radiotherapy fields (CID), the end of validity and duplicate RAAS.
// Each answers "" when valid, else its occurrence code, unless it says
// otherwise.
#pragma once

#include <array>
#include <string_view>

namespace kav {

// Character of care (CDN group "53"). APAC (instrument "APA"): "", "8A"
// unknown, "AZ" an elective number (kind digit 6, start from 201508) not
// of character "01"; other instruments: "0" or "2". Blank passes up to
// competence 201203 (APAC: also with a start month up to 201203).
std::string_view CRIT_CA(std::string_view character, std::string_view competence,
                         std::string_view instrument, std::string_view start_date = "",
                         std::string_view apac_number = "");

// Exit reason (CDN group "30") and its occurrence date: "62", "NT", "Z7",
// "85", "63", "52", "87" or "86". APAC type "X" (RAAS) checks the reason
// only.
std::string_view V_MOTCOB(std::string_view reason, std::string_view occurrence_date,
                          std::string_view competence, std::string_view start_date,
                          std::string_view apac_type, std::string_view main_procedure);

// Budget source: after start month 202511 one of 01-04 ("R8"); after
// 202607 numbers beginning "99" of kind 9 demand 03 or 04 ("N1").
std::string_view V_FONT_ORC(std::string_view source, std::string_view start_competence,
                            std::string_view apac_number);

// Origin ("AE") and destination ("AG") of RAAS home care ("AD", CDN groups
// 28 and 29) and psychosocial care ("PSI" from 201304, groups 62 and 63).
std::string_view V_ORI_DEST(std::string_view instrument, std::string_view competence,
                            std::string_view origin, std::string_view destination);

// Family-health cover of home care ("AD" only): flag S or N ("AD"); S
// demands the CNES of the cover, numeric, above zero and with its check
// digit, N a blank one ("AF"). A zero CNES is refused although its check
// digit computes: it names no establishment, as V_CODUNI holds too.
std::string_view V_COESF(std::string_view instrument, std::string_view competence,
                         std::string_view flag, std::string_view cnes);

// The ten antineoplastic drug codes (CDN group "65"): the first required
// ("Z8") and known ("Z9"); each further informed code known (ZB, ZD, ZF,
// ZH, ZJ, ZM, ZO, ZQ, ZS for the 2nd..10th) and not a repeat of an earlier
// one (ZA, ZC, ZE, ZG, ZI, ZL, ZN, ZP, ZR). Stops at the first finding.
std::string_view V_MED_ANT(const std::array<std::string_view, 10>& drugs);

// Tumour stage against the CID table (CID valid for the competence): "89"
// not a topography (start 200807-201007), "9Q" no record valid for the
// competence, "92" radiotherapy without fields (start 200807-201012, care
// "04"), "99" stage not 0-4 for a CID that admits staging, "9H" a stage
// for one that does not. From start 201008 the morphology CID is used. A
// CID absent from the table passes. CID is left on the record used.
std::string_view V_ESTADIO(std::string_view stage, std::string_view topography_cid,
                           std::string_view start_date, std::string_view care_kind,
                           std::string_view morphology_cid, std::string_view competence);

// Number of radiotherapy fields: "9R" blank (before 200807), not numeric,
// CID unknown for the current competence (from current 201607), or zero
// where fields are demanded; "9O" more than the CID's CAMPOS_RAD.
std::string_view V_CAMPOS(std::string_view fields, std::string_view cid,
                          std::string_view start_date);

// "AS" when another RAAS record has the program, competence, establishment,
// patient and start date of the current one; RAS keeps its record and
// order. A patient without a card is known by the CPF; one with neither is
// nobody's duplicate.
std::string_view V_RAS_DUPL();

// Whether two RAAS records (card and CPF of each) are of one patient: the
// same card, or, both without a card, the same CPF. A record with neither
// is of no known patient.
bool same_raas_patient(std::string_view cns_a, std::string_view cpf_a, std::string_view cns_b,
                       std::string_view cpf_b);

// End of validity: "22" invalid (or, for care kind 07, not two months
// after the start), "20" before the start; APAC (care kind informed): "19"
// before the competence, "24" more than two months after the start, "AY"
// not 11 months after it for a procedure with attribute 041 (start from
// 201607), "Y3"/"Y8" for procedures with attribute 054 (later findings
// replace earlier ones); RAAS (care kind blank): "24", or "19" before the
// competence (different from it when an APAC type is given).
std::string_view V_DTFIVAL(std::string_view start_date, std::string_view end_date,
                           std::string_view competence, std::string_view care_kind = "",
                           std::string_view apac_type = "", std::string_view main_procedure = "");

}  // namespace kav
