// Checks of patient data against the reference tables: the health card,
// the municipality (CADMUN), the postal code (CEP), the address and the
// race and ethnic codes (domain table CDN). Instruments are "APAC", "RAAS"
// (or the RAAS programs "AD", "PSI") and "BPI"; an instrument beginning
// "BPI" answers the one-character BPA flags ("0" valid), the others the
// two-character APAC/RAAS codes ("" valid).
#pragma once

#include <string>
#include <string_view>

namespace kav {

// The card of a patient (`role` "PACIENTE"), of the responsible doctor
// ("MEDICO RESPONSAVEL") or of another person: "0" valid, else the role's
// code "C1", "C2" or "C3", or "M4" for a patient without the CPF that the
// procedure (PA_CPFPCN "S", from 202607) demands. A blank or zero card
// passes only in the cases the rules allow (old competences, foreign
// patients before 2012, some APAC exits, a patient with a CPF from 2024).
// `person_cpf` is the CPF of the card's holder, `patient_cpf` the
// patient's; `instrument` is "APA", "AD", "PSI" or a BPA kind.
std::string_view V_CNS(std::string_view cns, std::string_view role, std::string_view competence,
                       std::string_view procedure, std::string_view nationality,
                       std::string_view start_date, std::string_view person_cpf,
                       std::string_view care_character, std::string_view exit_reason,
                       std::string_view instrument, std::string_view patient_cpf);

// Whether CADMUN holds the municipality (its first six characters: state
// and municipality).
bool VALIDAMUNICIPIO(std::string_view municipality);
// "" or "34" (blank or unknown municipality).
std::string_view V_MUNIC(std::string_view municipality);

// Postal code: APAC/RAAS "" , "38" not numeric, "37" blank or (from 201303)
// not in CEP; BPI "0" or "Z".
std::string_view V_CEP(std::string_view cep, std::string_view competence,
                       std::string_view instrument, std::string_view origin);
// Street type (CDN group "61"): APAC/RAAS "" or "AO"; BPI "0" or "K".
std::string_view V_LOGRADOURO(std::string_view street_type, std::string_view competence,
                              std::string_view instrument, std::string_view origin);
// Street, district and house number: APAC/RAAS "", "AT" blank district,
// "33" blank number or street ("33" wins); BPI "0" or "K".
std::string_view V_LOGRA(std::string_view street, std::string_view district,
                         std::string_view instrument, std::string_view competence,
                         std::string_view number, std::string_view origin);

// Race/colour (CDN group "54"; "99" refused from 202304): "", BPI "I",
// others "35".
std::string_view CRIT_RACA(std::string_view race, std::string_view instrument,
                           std::string_view date);
// Ethnic group of Brazilian patients (nationality "010"): indigenous race
// "05" demands a CDN group "58" code from 201010 (blank or "9999" allowed in
// the first months); other races must leave it blank. "", BPI "R", others
// "84".
std::string_view CRIT_ETNIA(std::string_view race, std::string_view instrument,
                            std::string_view ethnic_group, std::string_view competence,
                            std::string_view nationality, std::string_view origin);

// The patient of a production line: the CNS when its value is not zero,
// else the CPF.
std::string patient_identifier(std::string_view cns, std::string_view cpf);

}  // namespace kav
