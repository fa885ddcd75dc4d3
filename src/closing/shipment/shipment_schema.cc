#include "closing/shipment/shipment_schema.h"

#include <cstdlib>
#include <cstring>

#include "base/latin1.h"

namespace kav {

namespace {

// clang-format off
constexpr ShipmentColumn kTrmotcColumns[] = {
    {"GESTOR", "VARCHAR(6)"},
    {"TRMOTC_A00", "VARCHAR(6)"},
    {"TRMOTC_A01", "VARCHAR(6)"},
    {"TRMOTC_A02", "VARCHAR(13)"},
    {"TRMOTC_A03", "VARCHAR(8)"},
    {"TRMOTC_A04", "VARCHAR(30)"},
    {"TRMOTC_A05", "VARCHAR(30)"},
    {"TRMOTC_A06", "VARCHAR(30)"},
    {"TRMOTC_A07", "VARCHAR(30)"},
    {"TRMOTC_A08", "VARCHAR(5)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentColumn kVepeColumns[] = {
    {"CHAVE", "VARCHAR(10)"},
    {"GESTOR", "CHAR(6)"},
    {"CONDIC", "CHAR(2)"},
    {"GRUPO", "CHAR(2)"},
    {"ITEM", "CHAR(6)"},
    {"DESCRICAO", "VARCHAR(100)"},
    {"VALOR", "VARCHAR(20)"},
    {"DT_MVM", "CHAR(6)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kVepeIndexes[] = {
    {"VEPE001", "GESTOR"},
};
constexpr ShipmentColumn kUpshaColumns[] = {
    {"UPSHA_CMP", "CHAR(6)"},
    {"UPSHA_GESTOR", "CHAR(6)"},
    {"UPSHA_CONDIC", "CHAR(2)"},
    {"UPSHA_UPS", "VARCHAR(7)"},
    {"UPSHA_HA", "VARCHAR(4)"},
    {"UPSHA_INI", "CHAR(6)"},
    {"UPSHA_FIM", "CHAR(6)"},
    {"UPSHA_LOCNAC", "CHAR(1)"},
    {"UPSHA_CHKSM", "CHAR(6)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kUpshaIndexes[] = {
    {"UPSHA001", "UPSHA_CMP, UPSHA_GESTOR, UPSHA_CONDIC"},
    {"UPSHA002", "UPSHA_GESTOR"},
};
constexpr ShipmentColumn kPrdColumns[] = {
    {"PRD_GESTOR", "CHAR(6)", kNotNull},
    {"PRD_CONDIC", "CHAR(2)", kNotNull},
    {"PRD_UID", "VARCHAR(07)"},
    {"PRD_CMP", "VARCHAR(06)"},
    {"PRD_FLH", "VARCHAR(03)"},
    {"PRD_SEQ", "VARCHAR(02)"},
    {"PRD_PA", "VARCHAR(10)"},
    {"PRD_CBO", "VARCHAR(06)"},
    {"PRD_IDADE", "Integer"},
    {"PRD_QT_P", "Integer"},
    {"PRD_QT_A", "Integer"},
    {"PRD_VL_P", "DOUBLE PRECISION"},
    {"PRD_VL_A", "DOUBLE PRECISION"},
    {"PRD_MVM", "VARCHAR(06)"},
    {"PRD_ORG", "VARCHAR(03)"},
    {"PRD_FLPA", "CHAR(01)"},
    {"PRD_FLCBO", "CHAR(01)"},
    {"PRD_FLCA", "CHAR(01)"},
    {"PRD_FLIDA", "CHAR(01)"},
    {"PRD_FLQT", "CHAR(01)"},
    {"PRD_FLER", "CHAR(01)"},
    {"PRD_APANUM", "VARCHAR(13)"},
    {"PRD_CNSMED", "VARCHAR(15)"},
    {"PRD_RMS", "VARCHAR(04)"},
    {"PRD_CNPJ", "VARCHAR(14)"},
    {"PRD_NFIS", "VARCHAR(06)"},
    {"PRD_RESID", "VARCHAR(06)"},
    {"PRD_RUB", "VARCHAR(06)"},
    {"PRD_CPX", "VARCHAR(01)"},
    {"PRD_TPFIN", "CHAR(01)"},
    {"PRD_QTDATR", "Integer"},
    {"PRD_QTDATU", "Integer"},
    {"PRD_RC", "VARCHAR(04)"},
    {"PRD_CIDPRI", "VARCHAR(06)"},
    {"PRD_CIDSEC", "VARCHAR(06)"},
    {"PRD_CIDCAS", "VARCHAR(06)"},
    {"PRD_INCOUT", "VARCHAR(04)"},
    {"PRD_INCURG", "VARCHAR(04)"},
    {"PRD_INSRG", "VARCHAR(03)"},
    {"PRD_CNSPCN", "VARCHAR(15)"},
    {"PRD_CPFPCT", "VARCHAR(11)"},
    {"PRD_DTINI", "VARCHAR(08)"},
    {"PRD_DTREA", "VARCHAR(08)"},
    {"PRD_SRV", "VARCHAR(03)"},
    {"PRD_CSF", "VARCHAR(03)"},
    {"PRD_EQUIP", "VARCHAR(12)"},
    {"PRD_VL_FED", "NUMERIC(15,2)"},
    {"PRD_VL_LOC", "NUMERIC(15,2)"},
    {"PRD_VL_INC", "NUMERIC(15,2)"},
    {"PRD_VL_CRD", "NUMERIC(15,2)"},
    {"PRD_RUBFED", "VARCHAR(06)"},
    {"PRD_LREX", "VARCHAR(01)"},
    {"PRD_INE", "VARCHAR(10)"},
    {"PRD_UNTERC", "VARCHAR(07)"},
    {"PRD_STCRED", "VARCHAR(01)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kPrdIndexes[] = {
    {"PRD001", "PRD_CMP, PRD_GESTOR, PRD_CONDIC"},
    {"PRD002", "PRD_GESTOR"},
};
constexpr ShipmentColumn kCnsColumns[] = {
    {"CNS_CMP", "CHAR(6)", kNotNull},
    {"CNS_GESTOR", "CHAR(6)", kNotNull},
    {"CNS_CONDIC", "CHAR(2)", kNotNull},
    {"check_sum", "VARCHAR(200)"},
    {"CNS_DEPARA", "VARCHAR(10)"},
    {"CNS_BDKAV", "VARCHAR(10)"},
    {"CNS_KAV", "VARCHAR(10)"},
    {"CNS_BDVERKAV", "VARCHAR(10)"},
    {"CNS_MINVERKAV", "VARCHAR(10)"},
    {"CNS_VERKAV", "VARCHAR(10)"},
    {"CNS_CHAVE", "VARCHAR(10)"},
};
constexpr ShipmentIndex kCnsIndexes[] = {
    {"CNS001", "CNS_CMP, CNS_GESTOR, CNS_CONDIC"},
    {"CNS002", "CNS_GESTOR"},
};
constexpr ShipmentColumn kMntColumns[] = {
    {"MNT_CMP", "CHAR(6)", kNotNull},
    {"MNT_GESTOR", "CHAR(6)", kNotNull},
    {"MNT_CONDIC", "CHAR(2)", kNotNull},
    {"MNT_ID", "VARCHAR(08)"},
    {"MNT_CGCFI", "VARCHAR(04)"},
    {"MNT_CGCDV", "VARCHAR(02)"},
    {"MNT_IR", "CHAR(01)"},
    {"MNT_LOGR", "VARCHAR(30)"},
    {"MNT_NUM", "VARCHAR(05)"},
    {"MNT_COMPL", "VARCHAR(10)"},
    {"MNT_BAIRRO", "VARCHAR(15)"},
    {"MNT_CEP", "VARCHAR(08)"},
    {"MNT_DDD", "VARCHAR(05)"},
    {"MNT_TELE", "VARCHAR(08)"},
    {"MNT_DT_PR", "VARCHAR(08)"},
    {"MNT_DT_IN", "VARCHAR(08)"},
    {"MNT_DT_CT", "VARCHAR(08)"},
    {"MNT_DT_UA", "VARCHAR(08)"},
    {"MNT_RZSC", "VARCHAR(35)"},
    {"MNT_AB", "VARCHAR(06)"},
    {"MNT_NU_CC", "VARCHAR(14)"},
    {"MNT_MN", "VARCHAR(06)"},
    {"MNT_RS", "VARCHAR(03)"},
    {"MNT_TPCC", "CHAR(01)"},
    {"MNT_BANCO", "VARCHAR(03)"},
    {"MNT_LOCNAC", "CHAR(1)"},
    {"MNT_CHKSM", "CHAR(6)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kMntIndexes[] = {
    {"MNT001", "MNT_CMP, MNT_GESTOR, MNT_CONDIC"},
    {"MNT002", "MNT_GESTOR"},
};
constexpr ShipmentColumn kIpuColumns[] = {
    {"IPU_GESTOR", "CHAR(6)", kNotNull},
    {"IPU_CONDIC", "CHAR(2)", kNotNull},
    {"IPU_UID", "CHAR(7)", kNotNull},
    {"IPU_CMP", "CHAR(6)", kNotNull},
    {"IPU_TPFIN", "CHAR(1)", kNotNull},
    {"IPU_PA", "CHAR(9)", kNotNull},
    {"IPU_NAPU", "CHAR(1)"},
    {"IPU_QT_O", "INTEGER"},
    {"IPU_VU_O", "NUMERIC(15,2)"},
    {"IPU_VL_O", "NUMERIC(15,2)"},
    {"IPU_QT_P", "INTEGER"},
    {"IPU_VL_P", "NUMERIC(15,2)"},
    {"IPU_QT_A", "INTEGER"},
    {"IPU_VL_A", "NUMERIC(15,2)"},
    {"IPU_VLAEST", "NUMERIC(15,2)"},
    {"IPU_VLPEST", "NUMERIC(15,2)"},
    {"IPU_VLOE", "NUMERIC(15,2)"},
    {"IPU_VL_J", "NUMERIC(15,2)"},
    {"IPU_MVM", "CHAR(6)", kNotNull},
    {"IPU_ZEMBRA", "CHAR(1)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kIpuIndexes[] = {
    {"IPU001", "IPU_CMP, IPU_GESTOR, IPU_CONDIC"},
    {"IPU002", "IPU_GESTOR"},
};
constexpr ShipmentColumn kFornecColumns[] = {
    {"FOR_CMP", "CHAR(6)", kNotNull},
    {"FOR_GESTOR", "CHAR(6)", kNotNull},
    {"FOR_CONDIC", "CHAR(2)", kNotNull},
    {"FOR_RZSOC", "VARCHAR(80)"},
    {"FOR_FANTA", "VARCHAR(80)"},
    {"FOR_CNPJ", "VARCHAR(14)"},
    {"FOR_BANCO", "VARCHAR(03)"},
    {"FOR_AG", "VARCHAR(06)"},
    {"FOR_CC", "VARCHAR(14)"},
    {"FOR_END", "VARCHAR(60)"},
    {"FOR_BAIRRO", "VARCHAR(20)"},
    {"FOR_CEP", "VARCHAR(20)"},
    {"FOR_IBGE", "VARCHAR(06)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kFornecIndexes[] = {
    {"FOR001", "FOR_CMP, FOR_GESTOR, FOR_CONDIC"},
    {"FOR002", "FOR_GESTOR"},
};
constexpr ShipmentColumn kDpgColumns[] = {
    {"DPG_GESTOR", "CHAR(6)", kNotNull},
    {"DPG_CONDIC", "CHAR(2)", kNotNull},
    {"DPG_CMP", "VARCHAR(06)"},
    {"DPG_FLH", "VARCHAR(03)"},
    {"DPG_SEQ", "VARCHAR(02)"},
    {"DPG_UID", "VARCHAR(07)"},
    {"DPG_PA", "VARCHAR(09)"},
    {"DPG_QT", "Integer"},
    {"DPG_VL", "Double Precision"},
    {"DPG_VL_EF", "Double Precision"},
    {"DPG_MVM", "VARCHAR(06)"},
    {"DPG_CL", "VARCHAR(01)"},
    {"DPG_RC", "VARCHAR(04)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kDpgIndexes[] = {
    {"DPG001", "DPG_CMP, DPG_GESTOR, DPG_CONDIC"},
    {"DPG002", "DPG_GESTOR"},
};
constexpr ShipmentColumn kApaColumns[] = {
    {"APA_GESTOR", "CHAR(6)", kNotNull},
    {"APA_CONDIC", "CHAR(2)", kNotNull},
    {"APA_UID", "VARCHAR(07)"},
    {"APA_NUM", "VARCHAR(13)"},
    {"APA_EMISSA", "VARCHAR(08)"},
    {"APA_DTINIC", "VARCHAR(08)"},
    {"APA_DTFIM", "VARCHAR(08)"},
    {"APA_TPATEN", "CHAR(02)"},
    {"APA_TPAPAC", "VARCHAR(01)"},
    {"APA_NMPCN", "VARCHAR(30)"},
    {"APA_UFPCN", "VARCHAR(03)"},
    {"APA_MAEPCN", "VARCHAR(30)"},
    {"APA_LOGPCN", "VARCHAR(30)"},
    {"APA_NUMPCN", "VARCHAR(05)"},
    {"APA_CPLPCN", "VARCHAR(10)"},
    {"APA_CEPPCN", "VARCHAR(08)"},
    {"APA_MUNPCN", "VARCHAR(07)"},
    {"APA_DTNASC", "VARCHAR(08)"},
    {"APA_SEXPCN", "CHAR(01)"},
    {"APA_VARIA", "VARCHAR(141)"},
    {"APA_CPFRES", "VARCHAR(11)"},
    {"APA_NMRES", "VARCHAR(30)"},
    {"APA_MOTCOB", "CHAR(2)"},
    {"APA_DTOBAL", "VARCHAR(08)"},
    {"APA_CPFDIR", "VARCHAR(11)"},
    {"APA_NMDIR", "VARCHAR(30)"},
    {"APA_CMP", "VARCHAR(06)"},
    {"APA_MVM", "VARCHAR(06)"},
    {"APA_RMS", "VARCHAR(04)"},
    {"APA_DTGER", "VARCHAR(08)"},
    {"APA_FLER", "VARCHAR(10)"},
    {"APA_INERPP", "CHAR(1)"},
    {"APA_PRIPAL", "VARCHAR(09)"},
    {"APA_SMTRD", "VARCHAR(03)"},
    {"APA_CNSPCT", "VARCHAR(15)"},
    {"APA_CPFPCT", "VARCHAR(11)"},
    {"APA_CNSRES", "VARCHAR(15)"},
    {"APA_CNSDIR", "VARCHAR(15)"},
    {"APA_CIDCA", "CHAR(04)"},
    {"APA_NPRONT", "VARCHAR(10)"},
    {"APA_CODSOL", "VARCHAR(07)"},
    {"APA_DTSOL", "VARCHAR(08)"},
    {"APA_DTAUT", "VARCHAR(08)"},
    {"APA_CODEMI", "VARCHAR(10)"},
    {"APA_CATEND", "VARCHAR(02)"},
    {"APA_APACAN", "VARCHAR(14)"},
    {"APA_RACA", "VARCHAR(02)"},
    {"APA_NOMERE", "VARCHAR(30)"},
    {"APA_ETNIA", "VARCHAR(04)"},
    {"APA_ADVLMC", "CHAR(01)"},
    {"APA_SRV", "VARCHAR(03)"},
    {"APA_CSF", "VARCHAR(03)"},
    {"APA_ADVTZM", "CHAR(01)"},
    {"APA_COD_LOGR", "CHAR(3)"},
    {"APA_BAIRRO", "VARCHAR(30)"},
    {"APA_DDD", "CHAR(2)"},
    {"APA_TEL", "VARCHAR(9)"},
    {"APA_EMAIL", "VARCHAR(40)"},
    {"APA_CNS_EXE", "VARCHAR(15)"},
    {"APA_INE", "VARCHAR(10)"},
    {"APA_ADVSEX", "CHAR(1)"},
    {"APA_STRUA", "CHAR(1)"},
    {"APA_FNTORC", "CHAR(2)"},
    {"APA_EMEPAR", "CHAR(1)"},
    {"APA_SEMCPF", "CHAR(1)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kApaIndexes[] = {
    {"APA001", "APA_CMP, APA_GESTOR, APA_CONDIC"},
    {"APA002", "APA_GESTOR"},
};
constexpr ShipmentColumn kCrdColumns[] = {
    {"CRD_GESTOR", "CHAR(6)", kNotNull},
    {"CRD_CONDIC", "CHAR(2)", kNotNull},
    {"CRD_IN_PF", "VARCHAR(1)"},
    {"CRD_CGCCPF", "VARCHAR(14)"},
    {"CRD_MVM", "VARCHAR(6)"},
    {"CRD_BCO", "VARCHAR(3)"},
    {"CRD_AB", "VARCHAR(6)"},
    {"CRD_CC", "VARCHAR(14)"},
    {"CRD_MN", "VARCHAR(13)"},
    {"CRD_VL", "NUMERIC(15,2)"},
    {"CRDPAB", "NUMERIC(15,2)"},
    {"CRDMEDIA", "NUMERIC(15,2)"},
    {"CRDESTRAT", "NUMERIC(15,2)"},
    {"CRDALTA", "NUMERIC(15,2)"},
    {"CRDBDP", "NUMERIC(15,2)"},
    {"CRD_IR", "NUMERIC(15,2)"},
    {"CRD_DESCIR", "VARCHAR(1)"},
    {"CRD_VL_FED", "NUMERIC(15,2)"},
    {"CRD_VL_LOC", "NUMERIC(15,2)"},
    {"CRD_VL_INC", "NUMERIC(15,2)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kCrdIndexes[] = {
    {"CRD001", "CRD_MVM, CRD_GESTOR, CRD_CONDIC"},
    {"CRD002", "CRD_GESTOR"},
};
constexpr ShipmentColumn kCfaColumns[] = {
    {"CFA_CMP", "CHAR(6)", kNotNull},
    {"CFA_GESTOR", "CHAR(6)", kNotNull},
    {"CFA_CONDIC", "CHAR(2)", kNotNull},
    {"CFAINICIAL", "VARCHAR(12)", kNotNull},
    {"CFAFINAL", "VARCHAR(12)"},
    {"CFAAMINI", "VARCHAR(6)"},
    {"CFAAMFIN", "VARCHAR(6)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kCfaIndexes[] = {
    {"CFA001", "CFA_CMP, CFA_GESTOR, CFA_CONDIC"},
    {"CFA002", "CFA_GESTOR"},
};
constexpr ShipmentColumn kUpsColumns[] = {
    {"UPS_CMP", "CHAR(6)", kNotNull},
    {"UPS_GESTOR", "CHAR(6)", kNotNull},
    {"UPS_CONDIC", "CHAR(2)", kNotNull},
    {"UPS_ID", "VARCHAR(7)", kNotNull},
    {"UPS_UF", "VARCHAR(2)"},
    {"UPS_RZSC", "VARCHAR(35)"},
    {"UPS_NMFN", "VARCHAR(35)"},
    {"UPS_IN_ATV", "VARCHAR(1)"},
    {"UPS_IN_FJ", "VARCHAR(1)"},
    {"UPS_CGCCPF", "VARCHAR(14)"},
    {"UPS_IR", "VARCHAR(1)"},
    {"UPS_LOGR", "VARCHAR(30)"},
    {"UPS_NUM", "VARCHAR(10)"},
    {"UPS_COMPL", "VARCHAR(15)"},
    {"UPS_BAIRRO", "VARCHAR(15)"},
    {"UPS_DDD", "VARCHAR(5)"},
    {"UPS_TELE", "VARCHAR(7)"},
    {"UPS_CEP", "VARCHAR(8)"},
    {"UPS_MN", "VARCHAR(6)"},
    {"UPS_DS", "VARCHAR(3)"},
    {"UPS_RS", "VARCHAR(3)"},
    {"UPS_AB", "VARCHAR(6)"},
    {"UPS_NU_CC", "VARCHAR(14)"},
    {"UPS_IN_MN", "VARCHAR(1)"},
    {"UPS_NU_CT", "VARCHAR(8)"},
    {"UPS_DT_IN", "VARCHAR(8)"},
    {"UPS_DT_CT", "VARCHAR(8)"},
    {"UPS_DT_PR", "VARCHAR(8)"},
    {"UPS_TUP", "VARCHAR(2)"},
    {"UPS_TP", "VARCHAR(2)"},
    {"UPS_QT_CM", "Integer"},
    {"UPS_QT_EO", "Integer"},
    {"UPS_QT_SG", "Integer"},
    {"UPS_QT_SPC", "Integer"},
    {"UPS_QT_SCA", "Integer"},
    {"UPS_TA", "VARCHAR(2)"},
    {"UPS_FC", "VARCHAR(2)"},
    {"UPS_CNES", "VARCHAR(7)"},
    {"UPS_IDANT", "VARCHAR(7)"},
    {"UPS_NH", "VARCHAR(2)"},
    {"UPSATUCNES", "VARCHAR(1)"},
    {"UPS_BANCO", "VARCHAR(3)"},
    {"UPS_MNT", "VARCHAR(14)"},
    {"UPS_LOCNAC", "CHAR(1)"},
    {"UPS_NATJUR", "VARCHAR(4)"},
    {"UPS_CHKSM", "CHAR(6)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kUpsIndexes[] = {
    {"UPS001", "UPS_CMP, UPS_GESTOR, UPS_CONDIC"},
    {"UPS002", "UPS_GESTOR"},
};
constexpr ShipmentColumn kBpiColumns[] = {
    {"BPI_GESTOR", "CHAR(6)", kNotNull},
    {"BPI_CONDIC", "CHAR(2)", kNotNull},
    {"BPI_UID", "VARCHAR(07)"},
    {"BPI_CMP", "VARCHAR(06)"},
    {"BPI_CNSMED", "VARCHAR(15)"},
    {"BPI_CBO", "VARCHAR(06)"},
    {"BPI_FLH", "VARCHAR(03)"},
    {"BPI_SEQ", "CHAR(02)"},
    {"BPI_PA", "VARCHAR(10)"},
    {"BPI_CNSPAC", "VARCHAR(15)"},
    {"BPI_CPFPCT", "VARCHAR(11)"},
    {"BPI_NMPAC", "VARCHAR(30)"},
    {"BPI_DTNASC", "VARCHAR(8)"},
    {"BPI_SEXO", "CHAR(1)"},
    {"BPI_IBGE", "VARCHAR(06)"},
    {"BPI_DTATEN", "VARCHAR(08)"},
    {"BPI_CID", "VARCHAR(4)"},
    {"BPI_CATEN", "CHAR(2)"},
    {"BPI_NAUT", "VARCHAR(13)"},
    {"BPI_QT_P", "INTEGER"},
    {"BPI_QT_A", "INTEGER"},
    {"BPI_IDADE", "INTEGER"},
    {"BPI_MVM", "VARCHAR(6)"},
    {"BPI_ORG", "CHAR(3)"},
    {"BPI_TPFIN", "CHAR(1)"},
    {"BPI_RMS", "CHAR(4)"},
    {"BPI_FLPA", "CHAR(1)"},
    {"BPI_FLCID", "CHAR(1)"},
    {"BPI_FLCBO", "CHAR(1)"},
    {"BPI_FLCA", "CHAR(1)"},
    {"BPI_FLIDA", "CHAR(1)"},
    {"BPI_FLQT", "CHAR(1)"},
    {"BPI_FLER", "CHAR(1)"},
    {"BPI_RACA", "CHAR(2)"},
    {"BPI_ETNIA", "VARCHAR(04)"},
    {"BPI_NACIO", "VARCHAR(3)"},
    {"BPI_SRV", "VARCHAR(03)"},
    {"BPI_CSF", "VARCHAR(03)"},
    {"BPI_EQUIP", "VARCHAR(12)"},
    {"BPI_EQP_AREA", "VARCHAR(4)"},
    {"BPI_EQP_SEQ", "VARCHAR(8)"},
    {"BPI_CNPJ", "VARCHAR(14)"},
    {"BPI_CEPPCN", "CHAR(8)"},
    {"BPI_COD_LOGR", "CHAR(3)"},
    {"BPI_LOGPCN", "VARCHAR(30)"},
    {"BPI_CPLPCN", "VARCHAR(10)"},
    {"BPI_NUMPCN", "CHAR(5)"},
    {"BPI_BAIRRO", "VARCHAR(30)"},
    {"BPI_DDD", "CHAR(2)"},
    {"BPI_TEL", "CHAR(9)"},
    {"BPI_EMAIL", "VARCHAR(40)"},
    {"BPI_INE", "VARCHAR(10)"},
    {"BPI_ADVSEX", "CHAR(1)"},
    {"BPI_STRUA", "CHAR(1)"},
    {"BPI_SEMCPF", "CHAR(1)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kBpiIndexes[] = {
    {"BPI001", "BPI_CMP, BPI_GESTOR, BPI_CONDIC"},
    {"BPI002", "BPI_GESTOR"},
};
constexpr ShipmentColumn kSsColumns[] = {
    {"SS_CMP", "CHAR(6)", kNotNull},
    {"SS_UFIBGE", "CHAR(2)", kNotNull},
    {"SS_UFSIGL", "CHAR(2)", kNotNull},
    {"SS_UFNOME", "VARCHAR(30)", kNotNull},
    {"SS_NM", "VARCHAR(40)", kNotNull},
    {"SS_SIGL", "VARCHAR(10)", kNotNull},
    {"SS_CGC", "VARCHAR(14)", kNotNull},
    {"SS_IN", "CHAR(1)", kNotNull},
    {"SS_ABDV", "CHAR(5)", kNotNull},
    {"SS_CCDV", "CHAR(10)", kNotNull},
    {"SS_CONDIC", "CHAR(2)", kNotNull},
    {"SS_GESTAO", "CHAR(6)", kNotNull},
    {"SS_CONVBB", "CHAR(6)", kNotNull},
    {"SS_DPCNES", "VARCHAR(10)", kNotNull},
    {"SS_SISOPERAC", "VARCHAR(15)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kSsIndexes[] = {
    {"SS001", "SS_CMP, SS_GESTAO, SS_CONDIC"},
    {"SS002", "SS_GESTAO"},
};
constexpr ShipmentColumn kSrvColumns[] = {
    {"SRV_GESTOR", "CHAR(6)", kNotNull},
    {"SRV_CONDIC", "CHAR(2)", kNotNull},
    {"SRV_UID", "CHAR(7)", kNotNull},
    {"SRV_CMP", "CHAR(6)", kNotNull},
    {"SRV_SR", "CHAR(3)", kNotNull},
    {"SRV_CSF", "CHAR(3)", kNotNull},
    {"SRV_LOCNAC", "CHAR(1)"},
    {"SRV_CHKSM", "CHAR(6)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kSrvIndexes[] = {
    {"SRV001", "SRV_CMP, SRV_GESTOR, SRV_CONDIC"},
    {"SRV002", "SRV_GESTOR"},
};
constexpr ShipmentColumn kCboColumns[] = {
    {"CBO_GESTOR", "CHAR(6)", kNotNull},
    {"CBO_CONDIC", "CHAR(2)", kNotNull},
    {"CBO_UID", "CHAR(7)", kNotNull},
    {"CBO_CMP", "CHAR(6)", kNotNull},
    {"CBO_CBO", "CHAR(6)", kNotNull},
    {"CBO_QT_PR", "INTEGER"},
    {"CBO_QT_HR", "INTEGER"},
    {"CBO_LOCNAC", "CHAR(1)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kCboIndexes[] = {
    {"CBO001", "CBO_CMP, CBO_GESTOR, CBO_CONDIC"},
    {"CBO002", "CBO_GESTOR"},
};
constexpr ShipmentColumn kVpaColumns[] = {
    {"VPA_GESTOR", "CHAR(6)"},
    {"VPA_CONDIC", "CHAR(2)"},
    {"VPA_PA", "CHAR(9)"},
    {"VPA_CMP", "CHAR(6)"},
    {"VPA_TOTAL", "NUMERIC(15,2)"},
    {"VPA_SP", "NUMERIC(15,2)"},
    {"VPA_SA", "NUMERIC(15,2)"},
    {"VPA_SH", "NUMERIC(15,2)"},
    {"VPA_MUN", "CHAR(6)"},
    {"VPA_TIPO", "CHAR(1)"},
    {"VPA_CTF", "CHAR(2)"},
    {"VPA_RUB", "CHAR(6)"},
    {"VPA_MVM", "CHAR(6)"},
    {"check_sum", "VARCHAR(200)"},
};
constexpr ShipmentIndex kVpaIndexes[] = {
    {"VPA001", "VPA_CMP, VPA_GESTOR, VPA_CONDIC"},
    {"VPA002", "VPA_GESTOR"},
};
constexpr ShipmentColumn kUpsprfColumns[] = {
    {"PRF_GESTOR", "CHAR(6)"},
    {"PRF_CMP", "CHAR(6)"},
    {"PRF_CNES", "CHAR(7)"},
    {"PRF_MUN", "CHAR(6)"},
    {"PRF_AREA", "CHAR(4)"},
    {"PRF_SEQ", "CHAR(8)"},
    {"PRF_CNS", "VARCHAR(15)"},
    {"PRF_DTINI", "CHAR(8)"},
    {"PRF_DTFIM", "CHAR(8)"},
    {"PRF_CBO", "CHAR(6)"},
    {"PRF_IDVINC", "CHAR(6)"},
    {"PRF_TPNSUS", "CHAR(1)"},
    {"PRF_EQPMIN", "CHAR(1)"},
    {"PRF_MICROA", "CHAR(2)"},
    {"PRF_QT_HR", "CHAR(5)"},
    {"PRF_SRVTER", "CHAR(3)"},
    {"PRF_TERCEI", "CHAR(7)"},
    {"PRF_NOME", "VARCHAR(40)"},
    {"PRF_LOCNAC", "CHAR(1)"},
    {"PRF_INE", "VARCHAR(10)"},
    {"PRF_CHKSM", "CHAR(6)"},
    {"CHECK_SUM", "VARCHAR(200)"},
};
constexpr ShipmentIndex kUpsprfIndexes[] = {
    {"PRF003", "PRF_CMP, PRF_CNES, PRF_MUN, PRF_AREA, PRF_SEQ"},
    {"PRF004", "PRF_CNES"},
};
constexpr ShipmentColumn kEquipeColumns[] = {
    {"EQP_GESTOR", "CHAR(6)"},
    {"EQP_CMP", "CHAR(6)"},
    {"EQP_CNES", "CHAR(7)"},
    {"EQP_AREA", "CHAR(4)"},
    {"EQP_SEQ", "CHAR(8)"},
    {"EQP_MUN", "CHAR(6)"},
    {"EQP_TP", "CHAR(2)"},
    {"EQP_NOME", "VARCHAR(60)"},
    {"EQP_DTINI", "CHAR(8)"},
    {"EQP_DTFIM", "CHAR(8)"},
    {"EQP_MOTFIM", "CHAR(2)"},
    {"EQP_TPFIM", "CHAR(2)"},
    {"EQP_LOCNAC", "CHAR(1)"},
    {"EQP_INE", "VARCHAR(10)"},
    {"EQP_CHKSM", "CHAR(6)"},
    {"CHECK_SUM", "VARCHAR(200)"},
};
constexpr ShipmentIndex kEquipeIndexes[] = {
    {"EQP003", "EQP_CNES, EQP_CMP, EQP_AREA, EQP_MUN, EQP_SEQ, EQP_DTINI, EQP_DTFIM"},
};
constexpr ShipmentColumn kRasColumns[] = {
    {"RA_GESTOR", "CHAR(6)"},
    {"RA_INSRG", "VARCHAR(3)"},
    {"RA_UID", "VARCHAR(7)"},
    {"RA_CMP", "VARCHAR(6)"},
    {"RA_CPFPCT", "VARCHAR(11)"},
    {"RA_CNSPCT", "VARCHAR(15)"},
    {"RA_DTINIC", "VARCHAR(8)"},
    {"RA_DTFIM", "VARCHAR(8)"},
    {"RA_NMPCN", "VARCHAR(30)"},
    {"RA_NPRONT", "VARCHAR(10)"},
    {"RA_NACPCN", "VARCHAR(3)"},
    {"RA_MAEPCN", "VARCHAR(30)"},
    {"RA_NOMERE", "VARCHAR(30)"},
    {"RA_LOGPCN", "VARCHAR(30)"},
    {"RA_NUMPCN", "VARCHAR(5)"},
    {"RA_CPLPCN", "VARCHAR(10)"},
    {"RA_CEPPCN", "VARCHAR(8)"},
    {"RA_MUNPCN", "VARCHAR(7)"},
    {"RA_DTNASC", "VARCHAR(8)"},
    {"RA_SEXPCN", "VARCHAR(1)"},
    {"RA_RACA", "VARCHAR(2)"},
    {"RA_ETNIA", "VARCHAR(4)"},
    {"RA_TELEF", "VARCHAR(11)"},
    {"RA_CELULAR", "VARCHAR(11)"},
    {"RA_MOTCOB", "VARCHAR(2)"},
    {"RA_DTOBAL", "VARCHAR(8)"},
    {"RA_CATEND", "VARCHAR(2)"},
    {"RA_CIDPRI", "VARCHAR(4)"},
    {"RA_CIDCA", "VARCHAR(4)"},
    {"RA_CIDSEC1", "VARCHAR(4)"},
    {"RA_CIDSEC2", "VARCHAR(4)"},
    {"RA_CIDSEC3", "VARCHAR(4)"},
    {"RA_PCNORI", "VARCHAR(2)"},
    {"RA_CODESF", "VARCHAR(1)"},
    {"RA_CNESESF", "VARCHAR(7)"},
    {"RA_DESTPCT", "VARCHAR(2)"},
    {"RA_ORG", "VARCHAR(3)"},
    {"RA_CHKSU", "VARCHAR(4)"},
    {"RA_RMS", "VARCHAR(4)"},
    {"RA_DTGER", "VARCHAR(8)"},
    {"RA_FLER", "VARCHAR(10)"},
    {"RA_INERPP", "VARCHAR(1)"},
    {"RA_MVM", "VARCHAR(6)"},
    {"RA_STRUA", "VARCHAR(1)"},
    {"RA_USUDRGA", "VARCHAR(1)"},
    {"RA_TPDRGA", "VARCHAR(3)"},
    {"RA_NAUTO", "VARCHAR(13)"},
    {"RA_SEMCPF", "VARCHAR(1)"},
    {"CHECK_SUM", "VARCHAR(200)"},
};
constexpr ShipmentIndex kRasIndexes[] = {
    {"RAS001", "RA_CMP, RA_GESTOR, RA_UID"},
    {"RAS002", "check_sum"},
};
constexpr ShipmentColumn kPrdrepColumns[] = {
    {"PRD_GESTOR", "CHAR(6)"},
    {"PRD_CONDIC", "CHAR(2)"},
    {"PRD_UID", "VARCHAR(07)"},
    {"PRD_CMP", "VARCHAR(06)"},
    {"PRD_FLH", "VARCHAR(03)"},
    {"PRD_SEQ", "VARCHAR(02)"},
    {"PRD_PA", "VARCHAR(10)"},
    {"PRD_CBO", "VARCHAR(06)"},
    {"PRD_IDADE", "Integer"},
    {"PRD_QT_P", "Integer"},
    {"PRD_QT_A", "Integer"},
    {"PRD_VL_P", "DOUBLE PRECISION"},
    {"PRD_VL_A", "DOUBLE PRECISION"},
    {"PRD_MVM", "VARCHAR(06)"},
    {"PRD_ORG", "VARCHAR(03)"},
    {"PRD_FLPA", "CHAR(01)"},
    {"PRD_FLCBO", "CHAR(01)"},
    {"PRD_FLCA", "CHAR(01)"},
    {"PRD_FLIDA", "CHAR(01)"},
    {"PRD_FLQT", "CHAR(01)"},
    {"PRD_FLER", "CHAR(01)"},
    {"PRD_APANUM", "VARCHAR(13)"},
    {"PRD_CNSMED", "VARCHAR(15)"},
    {"PRD_RMS", "VARCHAR(04)"},
    {"PRD_CNPJ", "VARCHAR(14)"},
    {"PRD_NFIS", "VARCHAR(06)"},
    {"PRD_RESID", "VARCHAR(06)"},
    {"PRD_RUB", "VARCHAR(06)"},
    {"PRD_CPX", "VARCHAR(01)"},
    {"PRD_TPFIN", "CHAR(01)"},
    {"PRD_QTDATR", "Integer"},
    {"PRD_QTDATU", "Integer"},
    {"PRD_RC", "VARCHAR(04)"},
    {"PRD_CIDPRI", "VARCHAR(06)"},
    {"PRD_CIDSEC", "VARCHAR(06)"},
    {"PRD_CIDCAS", "VARCHAR(06)"},
    {"PRD_INCOUT", "VARCHAR(04)"},
    {"PRD_INCURG", "VARCHAR(04)"},
    {"PRD_INSRG", "VARCHAR(03)"},
    {"PRD_CNSPCN", "VARCHAR(15)"},
    {"PRD_CPFPCN", "VARCHAR(11)"},
    {"PRD_DTINI", "VARCHAR(08)"},
    {"PRD_DTREA", "VARCHAR(08)"},
    {"PRD_SRV", "VARCHAR(03)"},
    {"PRD_CSF", "VARCHAR(03)"},
    {"PRD_EQUIP", "VARCHAR(12)"},
    {"PRD_VL_FED", "NUMERIC(15,2)"},
    {"PRD_VL_LOC", "NUMERIC(15,2)"},
    {"PRD_VL_INC", "NUMERIC(15,2)"},
    {"PRD_VL_CRD", "NUMERIC(15,2)"},
    {"PRD_RUBFED", "VARCHAR(06)"},
    {"PRD_LREX", "VARCHAR(01)"},
    {"PRD_MVMORI", "VARCHAR(06)"},
    {"PRD_UNTERC", "VARCHAR(07)"},
    {"PRD_STCRED", "VARCHAR(01)"},
    {"CHECK_SUM", "VARCHAR(200)"},
};
constexpr ShipmentIndex kPrdrepIndexes[] = {
    {"PRDREP003", "PRD_UID"},
};
constexpr ShipmentColumn kEncerramentoColumns[] = {
    {"DT_MVM", "CHAR(6)"},
    {"GESTOR", "CHAR(6)"},
    {"CONDIC", "CHAR(2)"},
    {"CD_BDKAV", "CHAR(7)"},
    {"CD_KAVSUS", "CHAR(5)"},
    {"DT_TDTINI", "CHAR(8)"},
    {"HR_THRINI", "CHAR(6)"},
    {"DT_TDTFIM", "CHAR(8)"},
    {"HR_THRFIM", "CHAR(6)"},
    {"DT_CDTINI", "CHAR(8)"},
    {"HR_CHRINI", "CHAR(6)"},
    {"DT_CDTFIM", "CHAR(8)"},
    {"HR_CHRFIM", "CHAR(6)"},
    {"DT_BDTINI", "CHAR(8)"},
    {"HR_BHRINI", "CHAR(6)"},
    {"DT_BDTFIM", "CHAR(8)"},
    {"HR_BHRFIM", "CHAR(6)"},
    {"DT_VDTINI", "CHAR(8)"},
    {"HR_VHRINI", "CHAR(6)"},
    {"DT_VDTFIM", "CHAR(8)"},
    {"HR_VHRFIM", "CHAR(6)"},
    {"DT_RDTINI", "CHAR(8)"},
    {"HR_RHRINI", "CHAR(6)"},
    {"DT_RDTFIM", "CHAR(8)"},
    {"HR_RHRFIM", "CHAR(6)"},
    {"TT_TTOTH", "CHAR(6)"},
    {"TT_CTOTH", "CHAR(6)"},
    {"TT_BTOTH", "CHAR(6)"},
    {"TT_VTOTH", "CHAR(6)"},
    {"TT_RTOTH", "CHAR(6)"},
};
constexpr ShipmentIndex kEncerramentoIndexes[] = {
    {"ENCERRAMENTO001", "DT_MVM, GESTOR"},
};

constexpr ShipmentTable kTables[] = {
    {"TB_TRMOTC", kTrmotcColumns, {}},
    {"TB_VEPE", kVepeColumns, kVepeIndexes},
    {"TB_UPSHA", kUpshaColumns, kUpshaIndexes},
    {"TB_PRD", kPrdColumns, kPrdIndexes},
    {"TB_CNS", kCnsColumns, kCnsIndexes},
    {"TB_MNT", kMntColumns, kMntIndexes},
    {"TB_IPU", kIpuColumns, kIpuIndexes},
    {"TB_FORNEC", kFornecColumns, kFornecIndexes},
    {"TB_DPG", kDpgColumns, kDpgIndexes},
    {"TB_APA", kApaColumns, kApaIndexes},
    {"TB_CRD", kCrdColumns, kCrdIndexes},
    {"TB_CFA", kCfaColumns, kCfaIndexes},
    {"TB_UPS", kUpsColumns, kUpsIndexes},
    {"TB_BPI", kBpiColumns, kBpiIndexes},
    {"TB_SS", kSsColumns, kSsIndexes},
    {"TB_SRV", kSrvColumns, kSrvIndexes},
    {"TB_CBO", kCboColumns, kCboIndexes},
    {"TB_VPA", kVpaColumns, kVpaIndexes},
    {"TB_UPSPRF", kUpsprfColumns, kUpsprfIndexes},
    {"TB_EQUIPE", kEquipeColumns, kEquipeIndexes},
    {"TB_RAS", kRasColumns, kRasIndexes},
    {"TB_PRDREP", kPrdrepColumns, kPrdrepIndexes},
    {"TB_ENCERRAMENTO", kEncerramentoColumns, kEncerramentoIndexes},
};
// clang-format on

bool same_name(std::string_view a, std::string_view b) {
  return latin1_upper(a) == latin1_upper(b);
}

bool type_begins(const ShipmentColumn& column, std::string_view prefix) {
  return latin1_upper(std::string_view(column.type).substr(0, prefix.size())) == prefix;
}

}  // namespace

ColumnKind column_kind(const ShipmentColumn& column) {
  if (type_begins(column, "INTEGER")) return ColumnKind::kInteger;
  if (type_begins(column, "DOUBLE") || type_begins(column, "NUMERIC")) return ColumnKind::kMoney;
  return ColumnKind::kText;
}

size_t column_width(const ShipmentColumn& column) {
  if (column_kind(column) != ColumnKind::kText) return 0;
  const char* open = std::strchr(column.type, '(');
  return open == nullptr ? 1 : size_t(std::strtoul(open + 1, nullptr, 10));
}

std::span<const ColumnForm> column_forms(const ShipmentTable& table) {
  static const std::vector<std::vector<ColumnForm>> forms = [] {
    std::vector<std::vector<ColumnForm>> all;
    for (const ShipmentTable& t : kTables) {
      std::vector<ColumnForm>& columns = all.emplace_back();
      for (const ShipmentColumn& c : t.columns)
        columns.push_back({column_kind(c), column_width(c)});
    }
    return all;
  }();
  return forms[size_t(&table - kTables)];
}

std::span<const ShipmentTable> shipment_tables() { return kTables; }

const ShipmentTable* find_shipment_table(std::string_view name) {
  for (const ShipmentTable& table : kTables) {
    if (same_name(table.name, name)) return &table;
  }
  return nullptr;
}

int column_index(const ShipmentTable& table, std::string_view column) {
  for (size_t i = 0; i < table.columns.size(); ++i) {
    if (same_name(table.columns[i].name, column)) return int(i);
  }
  return -1;
}

std::string create_table_statement(const ShipmentTable& table) {
  std::string sql = std::string("CREATE TABLE ") + table.name + " (";
  for (size_t i = 0; i < table.columns.size(); ++i) {
    const ShipmentColumn& column = table.columns[i];
    sql += std::string(i == 0 ? "" : ", ") + column.name + " " + column.type;
    if (column.not_null) sql += " NOT NULL";
  }
  return sql + ")";
}

std::string create_index_statement(const ShipmentTable& table, const ShipmentIndex& index) {
  return std::string("CREATE INDEX ") + index.name + " ON " + table.name + " (" + index.columns +
         ")";
}

std::string shipment_statement(std::string_view builder) {
  constexpr std::string_view kPrefix = "CREATE_";
  if (!same_name(builder.substr(0, kPrefix.size()), kPrefix)) return "";
  const std::string_view name = builder.substr(kPrefix.size());
  for (const ShipmentTable& table : kTables) {
    if (same_name(table.name, name)) return create_table_statement(table);
    for (const ShipmentIndex& index : table.indexes) {
      if (same_name(index.name, name)) return create_index_statement(table, index);
    }
  }
  return "";
}

std::vector<std::string> schema_statements() {
  std::vector<std::string> statements;
  for (const ShipmentTable& table : kTables) {
    statements.push_back(create_table_statement(table));
    for (const ShipmentIndex& index : table.indexes) {
      statements.push_back(create_index_statement(table, index));
    }
  }
  return statements;
}

}  // namespace kav
