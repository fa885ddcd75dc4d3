// The registry derived from a kavfix kit through the real kav32 (script
// console): the establishments with their derived fields and checksums,
// own and bought staff, the municipality filter and the kit types.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/replacing_file.h"
#include "derivation_folder.h"

namespace kav {
namespace {

namespace fs = std::filesystem;

// The kit's establishments (kavfix numbers them 200000 + i with their
// check digit); the sixth has no outpatient agreement.
constexpr const char* kFirst = "2000008";
constexpr const char* kSecond = "2000016";
constexpr const char* kThird = "2000024";
constexpr const char* kFourth = "2000032";
constexpr const char* kFifth = "2000040";
constexpr const char* kLeftOut = "2000059";
// The national provider the third establishment buys its service from.
constexpr const char* kNational = "9000003";
constexpr const char* kMaintainer = "46000000000192";

const std::vector<std::string> kStaff = {"EMU_UID", "EMU_CMP", "EMU_EMA", "EMU_QT_PR", "EMU_QT_HR",
                                         "EMU_LOCNAC"};

TEST_F(DerivationFolder, AnEstablishmentWithItsDerivedFieldsAndChecksum) {
  use_competence("202611",
                 // A name with accents, a health region beyond three digits,
                 // more rooms than the fields hold.
                 "--campo 'lfces004:1:R_SOCIAL=AÇÃO & CIA' --campo lfces004:1:REG_SAUDE=1000 "
                 "--campo lfces015:1:QTDE_INST=1500 --copia lfces015:1 "
                 "--campo lfces015:7:COD_INSTAL=11 --campo lfces015:7:QTDE_INST=150 "
                 // A maintainer the kit does not describe, for an
                 // establishment without a CNPJ of its own.
                 "--campo lfces004:3:CNPJ_MANT=11222333000181 --campo lfces004:3:CNPJ= "
                 // With a CNPJ of its own, the establishment keeps it.
                 "--campo lfces004:4:CNPJ_MANT=11222333000181 "
                 // The one maintainer listed twice, without a municipality.
                 "--copia lfces005:1 --campo lfces005:1:COD_MUN=");
  import();
  EXPECT_EQ(rows("S_UPS.DBF", {"UPS_ID", "UPS_CNES", "UNIDADE_ID", "UPS_UF", "UPS_RZSC",
                               "UPS_NMFN", "UPS_IN_FJ", "UPS_CGCCPF", "UPS_MN", "UPS_RS",
                               "UPS_DDD", "UPS_TELE", "UPS_BANCO", "UPS_AB", "UPS_NU_CC",
                               "UPS_TP", "UPS_TUP", "UPS_NATJUR", "UPS_QT_CM", "UPS_QT_SG",
                               "UPS_MNT", "UPS_IN_MN", "UPS_IN_ATV", "UPS_IR", "UPSATUCNES",
                               "UPS_LOCNAC"},
                 kFirst),
            std::vector<std::string>{
                "2000008|2000008|3550302000008000000000000000000|SP|ACAO   CIA|UNIDADE 1|J|"
                "46000000000273|355030||13|334444|001|000001|00000007000001|00|02|2062|999|99|"
                "46000000000192|M|A|N|S|2"});
  EXPECT_EQ(rows("S_UPS.DBF", {"UPS_ID", "UPS_RS", "UPS_QT_CM", "UPS_QT_SG"}, kSecond),
            std::vector<std::string>{"2000016|001|4|0"});
  // Without the maintainer's row, the maintainer's CNPJ stands for the one
  // the establishment lacks; a natural person is known by the CPF.
  EXPECT_EQ(rows("S_UPS.DBF", {"UPS_ID", "UPS_IN_FJ", "UPS_CGCCPF", "UPS_MNT"}, kThird),
            std::vector<std::string>{"2000024|J|11222333000181|11222333000181"});
  EXPECT_EQ(rows("S_UPS.DBF", {"UPS_ID", "UPS_IN_FJ", "UPS_CGCCPF", "UPS_MNT"}, kFourth),
            std::vector<std::string>{"2000032|J|61000003000110|11222333000181"});
  EXPECT_EQ(rows("S_UPS.DBF", {"UPS_ID", "UPS_IN_FJ", "UPS_CGCCPF"}, kFifth),
            std::vector<std::string>{"2000040|F|30000000469"});
  EXPECT_EQ(rows("S_UPS.DBF", {"UPS_ID"}).size(), 5u);
  EXPECT_TRUE(rows("S_UPS.DBF", {"UPS_ID"}, kLeftOut).empty());
  EXPECT_EQ(rows("S_MNT.DBF", {"MNT_ID", "MNT_CGCFI", "MNT_CGCDV", "MNT_RZSC", "MNT_AB",
                               "MNT_NU_CC", "MNT_MN", "MNT_TPCC", "MNT_IR", "MNT_LOCNAC"}),
            std::vector<std::string>{
                "46000000|0001|92|MANTENEDORA 1|000001|0000000500000X||1|N|2"});
  for (const char* alias : {"UPS", "MNT", "EMU", "SRV", "UPSHA", "EQUIPE", "UPSPRF"}) {
    EXPECT_TRUE(checksums_hold(alias)) << alias;
  }
  EXPECT_EQ(rows("TXTCNES/202611/ERROS.DBF", {"ORDEM", "UPS", "MUNICIPIO", "ERRO"}, "000243"),
            std::vector<std::string>{"000243|4600000|MANTEN|*Municipio informado da Mantenedora " +
                                     std::string(kMaintainer) + " ,não encontrado"});
  EXPECT_EQ(rows("TXTCNES/202611/ERROS.DBF", {"ORDEM", "UPS", "MUNICIPIO", "ERRO"}, "000120").size(),
            5u);
  // The secretariat records the import; the kit's control file is gone,
  // and so is the folder of the new registry.
  EXPECT_EQ(rows("S_SS.DBF", {"SS_DPCNES"}), std::vector<std::string>{"06.05"});
  EXPECT_EQ(rows("S_SS.DBF", {"SS_DEPARA"}).at(0).size(), 14u);
  EXPECT_FALSE(fs::exists(kit_file("cfces000.txt")));
  EXPECT_FALSE(fs::exists(path("CADASTRO.NOVO")));
  EXPECT_EQ(rows("CADGESMN.DBF", {"CODUF", "CODMUNIC", "NOME", "CONDIC"}),
            std::vector<std::string>{"35|5030|SAO PAULO|PG"});
}

TEST_F(DerivationFolder, OwnStaffAndStaffBoughtFromLocalAndNationalProviders) {
  use_competence("202611",
                 // The second establishment also names itself as the
                 // provider of its service; its team row has other dates.
                 "--copia lfces032:2 --campo lfces032:7:CNPJCPF=2000016 "
                 "--campo lfces038:2:dt_ini=01/03/2021",
                 // Professionals still serving without an end date.
                 "--em-aberto");
  import();
  // Own staff: one professional and the link's hours per occupation.
  EXPECT_EQ(rows("S_EMU.DBF", kStaff, kFirst),
            (std::vector<std::string>{"2000008|202611|225125|1|10|2", "2000008|202611|225142|1|16|2",
                                      "2000008|202611|251510|1|22|2",
                                      "2000008|202611|322205|1|28|2"}));
  // The second buys its service (family 2251) from the third: their staff
  // of 225125 and 225142 together, once.
  EXPECT_EQ(rows("S_EMU.DBF", kStaff, kSecond),
            (std::vector<std::string>{"2000016|202611|225125|2|23|2", "2000016|202611|225142|2|35|2",
                                      "2000016|202611|251510|1|23|2",
                                      "2000016|202611|322205|1|29|2"}));
  EXPECT_EQ(rows("S_SRV.DBF", {"SRV_UID", "SRV_SR", "SRV_CSF"}, kSecond),
            std::vector<std::string>{"2000016|121|003"});
  // The fifth buys from the establishment left out of the registry.
  EXPECT_EQ(rows("S_EMU.DBF", {"EMU_UID", "EMU_EMA", "EMU_QT_PR", "EMU_QT_HR"}, kFifth),
            (std::vector<std::string>{"2000040|225125|2|29", "2000040|225142|2|41",
                                      "2000040|251510|1|26", "2000040|322205|1|32"}));
  // The third buys 322205 from a national provider: its serving
  // professional, open-ended, with its own.
  EXPECT_EQ(rows("S_EMU.DBF", {"EMU_UID", "EMU_EMA", "EMU_QT_PR", "EMU_QT_HR"}, kThird).back(),
            "2000024|322205|2|50");

  const std::vector<std::string> professional = {"PRF_CNES", "PRF_CBO", "PRF_CNS", "PRF_DTINI",
                                                 "PRF_DTFIM", "PRF_MUN", "PRF_AREA", "PRF_SEQ",
                                                 "PRF_QT_HR", "PRF_SRVTER", "PRF_TERCEI", "PRF_NOME",
                                                 "PRF_INE", "PRF_LOCNAC"};
  const std::vector<std::string> first = rows("S_UPSPRF.DBF", professional, kFirst);
  // The link's team row of the same start date gives the team data.
  EXPECT_EQ(first.at(0),
            "2000008|225125|100000000010002|20200201|99991231|355030|0001|00000001|10|||"
            "PROFISSIONAL 1|0000001000|2");
  EXPECT_EQ(first.size(), 4u);
  // A team row of other dates gives a row of its own; the copies of the
  // provider's rows name it and the service.
  EXPECT_EQ(rows("S_UPSPRF.DBF", professional, kSecond),
            (std::vector<std::string>{
                "2000016|225125|100000000020008|20200201|99991231||||11|||PROFISSIONAL 2||2",
                "2000016|225125|100000000020008|20210301|99991231|355030|0001|00000002|11|||"
                "PROFISSIONAL 2|0000001001|2",
                "2000016|225125|100000000030003|20200201|99991231|355030|0001|00000003|12|121|"
                "2000024|PROFISSIONAL 3||2",
                "2000016|225142|100000000010002|20200201|99991231||||18|121|2000024|"
                "PROFISSIONAL 1||2",
                "2000016|225142|100000000080000|20200201|99991231||||17|||PROFISSIONAL 8||2",
                "2000016|251510|100000000060018|20200201|99991231||||23|||PROFISSIONAL 6||2",
                "2000016|322205|100000000040009|20200201|99991231||||29|||PROFISSIONAL 4||2"}));
  const std::vector<std::string> national =
      rows("S_UPSPRF.DBF", {"PRF_CNES", "PRF_CBO", "PRF_DTFIM", "PRF_QT_HR", "PRF_SRVTER",
                            "PRF_TERCEI", "PRF_NOME", "PRF_IDVINC"},
           kThird);
  EXPECT_NE(std::find(national.begin(), national.end(),
                      "2000024|322205||20|132|9000003|Terc.Brasil 9000003|1"),
            national.end())
      << ::testing::PrintToString(national);
  EXPECT_TRUE(rows("TXTCNES/202611/ERROS.DBF", {"ORDEM"}, "000131").empty());
}

TEST_F(DerivationFolder, MunicipalityFilterRemovesAnEstablishmentAndItsRows) {
  use_competence("202610");
  import();
  ASSERT_EQ(rows("S_UPSHA.DBF", {"UPSHA_UPS"}, kThird).size(), 1u);
  // The third moves to another municipality; only São Paulo's are kept.
  // The maintainer names a municipality nobody knows.
  use_competence("202611",
                 "--campo lfces004:3:CODMUNGEST=3513800 --campo lfces005:1:COD_MUN=999990");
  filter_municipality("355030");
  import();
  EXPECT_TRUE(rows("S_UPS.DBF", {"UPS_ID"}, kThird).empty());
  EXPECT_EQ(rows("S_UPS.DBF", {"UPS_ID"}).size(), 4u);
  EXPECT_EQ(rows("TXTCNES/202611/ERROS.DBF", {"ORDEM", "UPS", "MUNICIPIO"}, "000140"),
            std::vector<std::string>{"000140|2000024|355030"});
  EXPECT_EQ(rows("TXTCNES/202611/ERROS.DBF", {"ORDEM", "UPS"}, "000243"),
            std::vector<std::string>{"000243|4600000"});
  // Its habilitations go with it; of its competence rows only those of the
  // earlier competence stay.
  EXPECT_TRUE(rows("S_UPSHA.DBF", {"UPSHA_UPS"}, kThird).empty());
  for (const auto& [table, fields] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"S_SRV.DBF", {"SRV_UID", "SRV_CMP"}},       {"S_EMU.DBF", {"EMU_UID", "EMU_CMP"}},
           {"S_UPSPRF.DBF", {"PRF_CNES", "PRF_CMP"}},   {"S_UPSGES.DBF", {"GES_UID", "GES_CMP"}},
           {"S_EQUIPE.DBF", {"EQP_CNES", "EQP_CMP"}}}) {
    std::vector<std::string> competences;
    for (const std::string& r : rows(table, fields, kThird)) competences.push_back(r.substr(8));
    std::sort(competences.begin(), competences.end());
    competences.erase(std::unique(competences.begin(), competences.end()), competences.end());
    EXPECT_EQ(competences, std::vector<std::string>{"202610"}) << table;
    EXPECT_FALSE(rows(table, fields, kFirst).empty()) << table;
  }
  EXPECT_EQ(rows("S_EMU.DBF", {"EMU_UID", "EMU_CMP"}, kFirst).size(), 8u);
  // Its staff still counts where it sells its service.
  EXPECT_EQ(rows("S_EMU.DBF", {"EMU_UID", "EMU_CMP", "EMU_EMA", "EMU_QT_PR", "EMU_QT_HR"}, kSecond)
                .at(4),
            "2000016|202611|225125|2|23");
}

// An establishment whose code is not a number is left out and named in the
// findings; a run that would leave no establishment keeps the registry.
TEST_F(DerivationFolder, EstablishmentsLeftOutAreNamedAndTheRegistryIsNeverEmptied) {
  use_competence("202611", "--campo lfces004:2:CNES=20A0016");
  import();
  EXPECT_EQ(rows("S_UPS.DBF", {"UPS_ID"}),
            (std::vector<std::string>{kFirst, kThird, kFourth, kFifth}));
  EXPECT_EQ(rows("TXTCNES/202611/ERROS.DBF", {"ORDEM", "UPS", "MUNICIPIO", "ERRO"}, "000110"),
            std::vector<std::string>{"000110|20A0016|355030|LINHA 3 DO LFCES004 COM CNES INVALIDO "
                                     "(20A0016), ESTABELECIMENTO NAO IMPORTADO"});

  // None of the kit's establishments is in the municipality asked for.
  std::string before;
  ASSERT_TRUE(read_file(path("S_UPS.DBF"), &before).ok());
  use_competence("202611");
  filter_municipality("351380");
  ASSERT_EQ(run(std::string(kOpen) + kConfirm + " " + kLeave), 0) << dump_;
  EXPECT_TRUE(shown("NENHUM ESTABELECIMENTO DO KIT FICARIA NO CADASTRO")) << dump_;
  EXPECT_TRUE(shown("O CADASTRO ANTERIOR FOI MANTIDO"));
  EXPECT_FALSE(shown("FIM - ATUALIZACAO CONCLUIDA!"));
  std::string after;
  ASSERT_TRUE(read_file(path("S_UPS.DBF"), &after).ok());
  EXPECT_TRUE(after == before);
}

TEST_F(DerivationFolder, ProvisionalThenDefinitiveKit) {
  // A kit without habilitations: the step has nothing to count.
  use_competence("202611", "--tipo 1 --so-cabecalho lfces045");
  import();
  EXPECT_TRUE(rows("S_UPSHA.DBF", {"UPSHA_UPS"}).empty());
  for (const std::string& kit : rows("S_UPS.DBF", {"UPS_LOCNAC"})) EXPECT_EQ(kit, "1");
  for (const std::string& kit : rows("S_UPSPRF.DBF", {"PRF_LOCNAC"})) EXPECT_EQ(kit, "1");
  EXPECT_FALSE(definitive_registry());

  use_competence("202611");
  import();
  EXPECT_TRUE(definitive_registry());
  // Before April 2013 the kit does not matter.
  set("S_UPS.DBF", "UPS_LOCNAC", "1");
  EXPECT_FALSE(definitive_registry());
  set("S_CTR.DBF", "CTR_MVM", "201303");
  EXPECT_TRUE(definitive_registry());
}

}  // namespace
}  // namespace kav
