#include "registry/cnes_import/cnes_kit_layouts.h"

#include <charconv>

#include "base/latin1.h"
#include "base/trim.h"

namespace kav {

namespace {

// A layout as the kit describes it: "NAME first-last; NAME position; ...",
// valid for the competences from `from` to `to` (blank: no limit).
struct LayoutText {
  std::string_view file, from, to, fields;
};

const LayoutText kLayouts[] = {
    {"CFCES000", "", "",
     "VERSAO 1-10; VERSAO_ANT 11-20; STATUSMOV 21; AVAL 22; STATUSEXP 23; CMP_FCES 24-29"},
    {"LFCES004", "", "201510",
     "UNIDADE_ID 1-31; CNES 32-38; CNPJ_MANT 39-52; PFPJ_IND 53; COD_KAVSUS 54-60; NIVEL_DEP 61; "
     "R_SOCIAL 62-121; NOME_FANTA 122-181; LOGRADOURO 182-221; NUMERO 222-231; COMPLEMENT "
     "232-251; BAIRRO 252-271; COD_CEP 272-279; REG_SAUDE 280-283; MICRO_REG 284-289; DIST_SANIT "
     "290-293; DIST_ADMIN 294-297; TELEFONE 298-310; FAX 311-323; E_MAIL 324-353; CPF 354-364; "
     "CNPJ 365-378; COD_ESFADM 379-380; COD_ATIV 381-382; RETEN_TRIB 383-384; COD_NATORG "
     "385-386; COD_CLIENT 387-388; NUM_ALVARA 389-413; DATA_EXPED 414-423; IND_ORGEXP 424-425; "
     "TP_UNID_ID 426-427; COD_TURNAT 428-429; CODNIVHIER 430-431; IND_AVALIA 432; IND_CLASAV "
     "433; IND_IMOESP 434; INDVINCSUS 435; D_TERCSIH 436; SIGESTGEST 437-438; CODMUNGEST "
     "439-445; STATUS 446; STATUSMOV 447; STATUSEQUP 448; STATUSCONJ 449; STATUSDIAL 450; "
     "STATUSQMR 451; STATUSHEM 452; STATUSLEIT 453; STATUSPNS 454; CODKAVSUS1 455-461; "
     "CODKAVSUS2 462-468; CODKAVSUS3 469-475; CODKAVSUS4 476-482; CODKAVSUS5 483-489; DATA_ATU "
     "490-499; USUARIO 500-511; nat_jur 512-515"},
    {"LFCES004", "201511", "",
     "UNIDADE_ID 1-31; CNES 32-38; CNPJ_MANT 39-52; PFPJ_IND 53; R_SOCIAL 54-113; NOME_FANTA "
     "114-173; CPF 174-184; CNPJ 185-198; TP_UNID_ID 199-200; SIGESTGEST 201-202; CODMUNGEST "
     "203-209; nat_jur 210-213; DATA_ATU 214-223; USUARIO 224-235; REG_SAUDE 236-239; filler "
     "240-263; COD_KAVSUS 264-270; NIVEL_DEP 271; LOGRADOURO 272-311; NUMERO 312-321; COMPLEMENT "
     "322-341; BAIRRO 342-361; COD_CEP 362-369; MICRO_REG 370-375; DIST_SANIT 376-379; "
     "DIST_ADMIN 380-383; TELEFONE 384-396; FAX 397-409; E_MAIL 410-439; COD_ESFADM 440-441; "
     "COD_ATIV 442-443; RETEN_TRIB 444-445; COD_NATORG 446-447; COD_CLIENT 448-449; NUM_ALVARA "
     "450-474; DATA_EXPED 475-484; IND_ORGEXP 485-486; COD_TURNAT 487-488; CODNIVHIER 489-490; "
     "IND_AVALIA 491; IND_CLASAV 492; IND_IMOESP 493; INDVINCSUS 494; D_TERCSIH 495; STATUS 496; "
     "STATUSMOV 497; STATUSEQUP 498; STATUSCONJ 499; STATUSDIAL 500; STATUSQMR 501; STATUSHEM "
     "502; STATUSLEIT 503; STATUSPNS 504; CODKAVSUS1 505-511; CODKAVSUS2 512-518; CODKAVSUS3 "
     "519-525; CODKAVSUS4 526-532; CODKAVSUS5 533-539"},
    {"NFCES005", "", "",
     "IBGE 1-6; DESCR 7-66; UF 67-68; CADASTRO 69; PACTO 70; PLENO_ORIG 71; ENVIA 72; CIB_ZAV "
     "73; ENVIA_CNES 74; tp_mac 75; ini_pacto 76-81; fim_pacto 82-87; inicib_zav 88-93; "
     "fimcib_zav 94-99; checksum 100-123"},
    {"LFCES005", "", "201510",
     "CNPJ_MANT 1-14; COD_BANCO 15-17; NUM_AGENC 18-22; R_SOCIAL 23-82; IR 83-84; LOGRADOURO "
     "85-124; NUMERO 125-129; BAIRRO 130-159; COD_CEP 160-167; REG 168-171; TELEFONE 172-184; "
     "CONTA_CC 185-198; DT_PREENCH 199-208; STATUS 209; STATUS_MOV 210; DATA_ATU 211-220; "
     "USUARIO 221-232; COD_MUN 233-238"},
    {"LFCES005", "201511", "",
     "CNPJ_MANT 1-14; COD_BANCO 15-17; NUM_AGENC 18-22; R_SOCIAL 23-82; REG 83-86; CONTA_CC "
     "87-100; DATA_ATU 101-110; USUARIO 111-122; COD_MUN 123-128; nat_jur 129-132; filler "
     "133-156; IR 157-158; LOGRADOURO 159-198; NUMERO 199-203; BAIRRO 204-233; COD_CEP 234-241; "
     "TELEFONE 242-254; DT_PREENCH 255-264; STATUS 265; STATUS_MOV 266"},
    {"LFCES006", "", "",
     "UNIDADE_ID 1-31; CODATPREST 32-33; COD_CONVEN 34-35; STATUS 36; STATUSMOV 37; USUARIO "
     "38-49; DATA_ATU 50-59"},
    {"LFCES007", "", "",
     "UNIDADE_ID 1-31; COD_PROG 32-33; IND_ESTMUN 34; STATUS 35; STATUSMOV 36; USUARIO 37-48; "
     "DATA_ATU 49-58"},
    {"LFCES015", "", "",
     "UNIDADE_ID 1-31; COD_INSTAL 32-33; QTDE_INST 34-53; NUM_LEITOS 54-73; STATUS 74; STATUSMOV "
     "75; DATA_ATU 76-85; USUARIO 86-97"},
    {"LFCES018", "", "201407",
     "PROF_ID 1-16; CPF_PROF 17-27; PISPASEP 28-38; NOME_PROF 39-98; NOME_MAE 99-158; DATA_NASC "
     "159-168; COD_MUN 169-175; SEXO 176; NUM_LIVRO 177-184; NUM_FOLHA 185-188; NUM_TERMO "
     "189-196; CODORGEMIS 197-198; DATA_EMISS 199-208; NUM_IDENT 209-222; SIGLA_EST 223-224; "
     "DTEMIIDENT 225-234; DATA_ENTRA 235-244; CTPS_NUMER 245-251; SERIE 252-256; SIGESTCTPS "
     "257-258; DTEMISCTPS 259-268; LOGRADOURO 269-308; NUMERO 309-318; COMPLEMENT 319-338; "
     "BAIRRODIST 339-358; COD_CEP 359-366; DT_INIATIV 367-376; SIGLA_UF 377-378; CODESCOLAR "
     "379-380; IND_NACIO 381; NOME_CARTO 382-441; COD_BANCO 442-444; NOME_PAIS 445-484; "
     "NUM_AGENC 485-489; CONTA_CC 490-503; COD_CNS 504-518; D_TERCSIH 519; STATUS 520; STATUSMOV "
     "521; DATA_ATU 522-531; USUARIO 532-543; CD_RACA 544-545; TELEFONE 546-585; CD_SIT_FAM "
     "586-587; FR_ESCOLAR 588-589; NOME_PAI 590-649; CD_TP_LOGR 650-652; TIT_ELEIT 653-665; ZONA "
     "666-669; SECAO 670-672; PORTARIA 673-688; DT_NATUR 689-698; CD_PAIS 699-701; COD_CERTID "
     "702-703; COD_ETNIA 704-706"},
    {"LFCES018", "201408", "201510",
     "PROF_ID 1-16; CPF_PROF 17-27; PISPASEP 28-38; NOME_PROF 39-98; NOME_MAE 99-158; DATA_NASC "
     "159-168; COD_MUN 169-175; SEXO 176; NUM_LIVRO 177-184; NUM_FOLHA 185-188; NUM_TERMO "
     "189-196; CODORGEMIS 197-198; DATA_EMISS 199-208; NUM_IDENT 209-223; SIGLA_EST 224-225; "
     "DTEMIIDENT 226-235; DATA_ENTRA 236-245; CTPS_NUMER 246-252; SERIE 253-257; SIGESTCTPS "
     "258-259; DTEMISCTPS 260-269; LOGRADOURO 270-309; NUMERO 310-319; COMPLEMENT 320-339; "
     "BAIRRODIST 340-359; COD_CEP 360-367; DT_INIATIV 368-377; SIGLA_UF 378-379; CODESCOLAR "
     "380-381; IND_NACIO 382; NOME_CARTO 383-442; COD_BANCO 443-445; NOME_PAIS 446-485; "
     "NUM_AGENC 486-490; CONTA_CC 491-504; COD_CNS 505-519; D_TERCSIH 520; STATUS 521; STATUSMOV "
     "522; DATA_ATU 523-532; USUARIO 533-544; CD_RACA 545-546; TELEFONE 547-586; CD_SIT_FAM "
     "587-588; FR_ESCOLAR 589-590; NOME_PAI 591-650; CD_TP_LOGR 651-653; TIT_ELEIT 654-666; ZONA "
     "667-670; SECAO 671-673; PORTARIA 674-689; DT_NATUR 690-699; CD_PAIS 700-702; COD_CERTID "
     "703-704; COD_ETNIA 705-707"},
    {"LFCES018", "201511", "",
     "PROF_ID 1-16; CPF_PROF 17-27; NOME_PROF 28-87; COD_CNS 88-102; DATA_ATU 103-112; USUARIO "
     "113-124; filler 125-148; PISPASEP 149-159; NOME_MAE 160-219; DATA_NASC 220-229; COD_MUN "
     "230-236; SEXO 237; NUM_LIVRO 238-245; NUM_FOLHA 246-249; NUM_TERMO 250-257; CODORGEMIS "
     "258-259; DATA_EMISS 260-269; NUM_IDENT 270-284; SIGLA_EST 285-286; DTEMIIDENT 287-296; "
     "DATA_ENTRA 297-306; CTPS_NUMER 307-313; SERIE 314-318; SIGESTCTPS 319-320; DTEMISCTPS "
     "321-330; LOGRADOURO 331-370; NUMERO 371-380; COMPLEMENT 381-400; BAIRRODIST 401-420; "
     "COD_CEP 421-428; DT_INIATIV 429-438; SIGLA_UF 439-440; CODESCOLAR 441-442; IND_NACIO 443; "
     "NOME_CARTO 444-503; COD_BANCO 504-506; NOME_PAIS 507-546; NUM_AGENC 547-551; CONTA_CC "
     "552-565; D_TERCSIH 566; STATUS 567; STATUSMOV 568; CD_RACA 569-570; TELEFONE 571-610; "
     "CD_SIT_FAM 611-612; FR_ESCOLAR 613-614; NOME_PAI 615-674; CD_TP_LOGR 675-677; TIT_ELEIT "
     "678-690; ZONA 691-694; SECAO 695-697; PORTARIA 698-713; DT_NATUR 714-723; CD_PAIS 724-726; "
     "COD_CERTID 727-728; COD_ETNIA 729-731"},
    {"LFCES021", "", "",
     "UNIDADE_ID 1-31; PROF_ID 32-47; COD_CBO 48-53; D_TERCSIH 54; IND_VINC 55-60; CGHORAOUTR "
     "61-63; CG_HORAAMB 64-66; DT_INIATIV 67-76; CONSELHOID 77-78; N_REGISTRO 79-91; STATUS 92; "
     "STATUSMOV 93; USUARIO 94-105; DATA_ATU 106-115; COD_CNS 116-130; TP_PRECP 131; TP_RESID "
     "132; CGHORAHOSP 133-135"},
    {"LFCES024", "", "",
     "NUM_AGEN 1-5; NOME_AGENC 6-25; UF_AGENC 26-27; COD_BANCO 28-30"},
    {"LFCES032", "", "",
     "UNIDADE_ID 1-31; CODSERVICO 32-34; COD_CARACT 35; STATUS 36; STATUSMOV 37; D_AMB 38; "
     "D_AMBSUS 39; D_HOSP 40; D_HOSPSUS 41; DATA_ATU 42-51; USUARIO 52-63; COD_CLASS 64-66; "
     "CNPJCPF 67-80"},
    {"LFCES037", "", "",
     "COD_MUN 1-6; COD_AREA 7-10; COD_EQUIPE 11-18; UNIDADE_ID 19-49; TP_EQUIPE 50-51; "
     "NM_REFEREN 52-111; DT_INI 112-121; DT_FIM 122-131; COD_MOTFIM 132-133; COD_TPFIM 134-135; "
     "STATUSMOV 136; DT_ATU 137-146; USUARIO 147-158; CNS_RECEPT 159-174; CNESRECEPT 175-181; "
     "COD_INE 182-191"},
    {"LFCES038", "", "",
     "cod_mun 1-6; cod_area 7-10; seq_equipe 11-18; prof_id 19-34; unidade_id 35-65; cod_cbo "
     "66-71; ind_vinc 72-77; tp_nao_sus 78; fl_eqpemin 79; microarea 80-81; dt_ini 82-91; dt_fim "
     "92-101; data_atu 102-111; usuario 112-123; COD_INE 124-133"},
    {"NFCES041", "", "",
     "CD_SERV 1-3; CD_CLASS 4-6; SEQUENCIAL 7-12; CD_ATIV 13-18"},
    {"LFCES045", "", "",
     "UNIDADE_ID 1-31; COD_HA 32-35; CMP_INI 36-41; CMP_FIM 42-47"},
    {"LFCES046", "", "",
     "UNIDADE_ID 1-31; COD_RC 32-35; CMP_INI 36-41; CMP_FIM 42-47"},
    {"LFCES058", "", "",
     "UNIDADE_ID 1-31; COD_BANCO 32-34; NUM_AGENC 35-39; CONTA_CC 40-53; DATA_ATU 54-63; USUARIO "
     "64-75"},
    {"NFCES071", "", "",
     "CNES 1-7; CPF_PROF 8-18; COD_CNS 19-33; FLG_PT134 34"},
    {"NFCES073", "", "",
     "UNIDADE_ID 1-31; INTERNACAO 32; AMBULATORI 33"},
    {"profterc", "", "",
     "COD_CNES 1-7; COD_CNS 8-22; COD_CBO 23-28; ORIGEM 29; CGHORAOUTR 30-32; CG_HORAAMB 33-35; "
     "DT_INIATIV 36-43; DT_FIMATIV 44-51"},
};

// Work tables in load order; LFCES024 only before 201511.
const KitTable kLoadTables[] = {
    {"NFCES073", "UNIDADE_ID"},
    {"LFCES046", "UNIDADE_ID"},
    {"LFCES045", ""},
    {"LFCES037", "UNIDADE_ID"},
    {"LFCES038", "unidade_id + prof_id + cod_cbo"},
    {"NFCES071", "CNES"},
    {"NFCES041", "CD_SERV + CD_ATIV", true},
    {"NFCES005", ""},
    {"LFCES032", "UNIDADE_ID"},
    {"LFCES024", ""},
    {"LFCES005", "CNPJ_MANT", true},
    {"CFCES000", "", false, true},
    {"LFCES021", "UNIDADE_ID + COD_CBO"},
    {"LFCES018", "PROF_ID"},
    {"LFCES015", "UNIDADE_ID"},
    {"LFCES058", "UNIDADE_ID"},
    {"LFCES007", "UNIDADE_ID"},
    {"LFCES006", "UNIDADE_ID"},
    {"LFCES004", "UNIDADE_ID"},
};

const KitTable kProfterc = {"profterc", "COD_CNES + COD_CBO"};

// Text files in check order.
const std::string_view kCheckFiles[] = {
    "cfces000", "lfces004", "nfces005", "lfces005", "lfces006", "lfces007", "lfces015",
    "lfces018", "lfces021", "lfces024", "lfces032", "lfces037", "lfces038", "nfces041",
    "lfces045", "lfces046", "lfces058", "nfces071", "nfces073",
};

// The one file the kit dropped, and the competence it was dropped in.
constexpr std::string_view kDroppedFile = "LFCES024";
constexpr std::string_view kDroppedFrom = "201511";

bool in_kit(std::string_view file, const std::string& competence) {
  return latin1_upper(file) != kDroppedFile || competence < kDroppedFrom;
}

bool in_band(const LayoutText& l, const std::string& competence) {
  return (l.from.empty() || competence >= l.from) && (l.to.empty() || competence <= l.to);
}

bool parse_number(std::string_view text, int* out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size() && *out > 0;
}

// "NAME 12-30" or "NAME 7".
bool parse_field(std::string_view item, KitField* out) {
  const size_t blank = item.find(' ');
  if (blank == std::string_view::npos) return false;
  out->name = std::string(item.substr(0, blank));
  std::string_view positions = item.substr(blank + 1);
  const size_t dash = positions.find('-');
  if (!parse_number(positions.substr(0, dash), &out->first)) return false;
  if (dash == std::string_view::npos) {
    out->last = out->first;
    return true;
  }
  return parse_number(positions.substr(dash + 1), &out->last) && out->last >= out->first;
}

Status parse_layout(const LayoutText& text, KitLayout* out) {
  out->file = text.file;
  out->fields.clear();
  std::string_view rest = text.fields;
  while (rest.find_first_not_of(' ') != std::string_view::npos) {
    const size_t semi = rest.find(';');
    KitField f;
    if (!parse_field(trim(rest.substr(0, semi)), &f)) {
      return Status::Corrupt("leiaute do kit " + std::string(text.file) + " invalido");
    }
    out->fields.push_back(std::move(f));
    rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
  }
  return Status::Ok();
}

}  // namespace

std::vector<xbase::FieldDef> KitLayout::table_fields() const {
  std::vector<xbase::FieldDef> defs;
  for (const KitField& f : fields) defs.push_back({f.name, 'C', f.width(), 0});
  return defs;
}

Status kit_layout(std::string_view file, const std::string& competence, KitLayout* out) {
  const std::string upper = latin1_upper(file);
  if (in_kit(upper, competence)) {
    for (const LayoutText& l : kLayouts) {
      if (latin1_upper(l.file) == upper && in_band(l, competence)) return parse_layout(l, out);
    }
  }
  return Status::NotFound("arquivo " + std::string(file) + " fora do kit de " + competence);
}

std::vector<std::string> kit_check_files(const std::string& competence) {
  std::vector<std::string> names;
  for (std::string_view f : kCheckFiles) {
    if (in_kit(f, competence)) names.push_back(std::string(f) + ".txt");
  }
  return names;
}

std::vector<KitTable> kit_load_tables(const std::string& competence) {
  std::vector<KitTable> tables;
  for (const KitTable& t : kLoadTables) {
    if (in_kit(t.file, competence)) tables.push_back(t);
  }
  return tables;
}

const KitTable& profterc_table() { return kProfterc; }

std::vector<xbase::FieldDef> lfceskav1_fields() {
  std::vector<xbase::FieldDef> defs;
  Status st = xbase::parse_field_list(
      "UF C 2, COD_MUN C 7, COD_CBO C 6, CNPJ_PREST C 14, NOME_PREST C 60, QTD_PROF N 5 0, "
      "QTD_HORAS N 5 0, DATA D",
      &defs);
  (void)st;  // a fixed list
  return defs;
}

size_t kit_header_size(const std::string& competence) { return competence >= "201304" ? 25 : 6; }

}  // namespace kav
