// The registry import through the real kav32 on kavfix folders: the
// refusals before anything changes, the checks of the kit files, the kit
// types, the contracted professionals, the backup and the load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/mem_file.h"
#include "base/replacing_file.h"
#include "command_output.h"
#include "ftp_test_server.h"
#include "import_folder.h"

namespace kav {
namespace {

namespace fs = std::filesystem;

// The form confirmed as it comes.
const std::string kConfirm = "<PGDN>";
// The end of a run whose registry was derived, which waits for a key.
const char* const kLoaded = "FIM - ATUALIZACAO CONCLUIDA!";

class S0108Test : public ImportFolder {
 protected:
  // Runs the import; the program must come back to the menu and end.
  void import(const std::string& keys) { ASSERT_EQ(run(kOpen + keys + kLeave), 0) << dump_; }
  // The registry tables as they stand, to compare after a refusal.
  std::map<std::string, std::string> registry() const {
    std::map<std::string, std::string> tables;
    for (const char* name : {"S_UPS.DBF", "S_MNT.DBF", "S_SRV.DBF", "S_EMU.DBF", "S_UPSPRF.DBF",
                             "S_EQUIPE.DBF", "S_UPSHA.DBF", "S_UPSRC.DBF", "S_UPSGES.DBF",
                             "S_PRFIRR.DBF", "S_CD.DBF", "CADMUN.DBF", "S_SS.DBF"}) {
      read_file(path(name), &tables[name]);
    }
    return tables;
  }
  // Nothing of the registry changed, and nothing was backed up or loaded.
  void expect_untouched(const std::map<std::string, std::string>& before) const {
    EXPECT_EQ(registry(), before);
    EXPECT_FALSE(fs::exists(kit_file("ERROS.DBF")));
    EXPECT_TRUE(files_beginning(kit_folder(), "TXT_BKP_").empty());
  }
};

TEST_F(S0108Test, RefusalsBeforeTheFormChangeNothing) {
  struct Case {
    const char* what;
    const char* field;
    const char* value;
    std::string keys;
    std::vector<const char*> shows;
  } cases[] = {
      {"gross value processed", "CTR_CRD", "F", "  ",
       {"O VALOR BRUTO JA FOI PROCESSADO.",
        // Too long for the message line: in a box.
        "SE NECESSARIO, RESTAURE COPIA DE SEGURANCA ANTERIOR DO VALOR"}},
      {"before 2013", "CTR_MVM", "201212", "  ",
       {"DISPONIVEL A PARTIR DA COMPETENCIA JANEIRO/2013",
        "UTILIZAR O DE-PARA PARA COMPETENCIAS ANTERIORES"}},
  };
  for (const Case& c : cases) {
    const auto before = registry();
    set("S_CTR.DBF", c.field, c.value);
    import(c.keys);
    for (const char* text : c.shows) EXPECT_TRUE(shown(text)) << c.what << ": " << text;
    EXPECT_FALSE(shown("Informe o Filtro para gestao")) << c.what;
    EXPECT_FALSE(fs::exists(path("DEPARA.MEM"))) << c.what;
    EXPECT_FALSE(fs::exists(path("TXTCNES/201212"))) << c.what;
    set("S_CTR.DBF", "CTR_CRD", "A");
    set("S_CTR.DBF", "CTR_MVM", "202611");
  }

  // A cadcheck.so in the data folder is never the program's.
  std::ofstream(path("cadcheck.so")) << "planted";
  const TempDir no_library;
  kav_.set_env("KAV_CADCHECK_DIR", no_library.path());
  const auto before = registry();
  import(" ");
  EXPECT_TRUE(shown("IMP.TXT CNES E TERCEIROS BRASIL (DE-PARA)"));
  EXPECT_TRUE(shown("Arquivo cadcheck.so nao encontrado! atualize a versao!"));
  EXPECT_FALSE(shown("Informe o Filtro para gestao"));
  expect_untouched(before);
}

TEST_F(S0108Test, EscOnTheFormAndAMissingArchive) {
  // Without the kit folders: they are made, and the box says what is
  // missing.
  fs::remove_all(path("TXTCNES"));
  const auto before = registry();
  import("<ESC>");
  EXPECT_TRUE(shown("Informe o Filtro para gestao"));
  EXPECT_TRUE(shown("NAO ENCONTRADO!"));
  EXPECT_TRUE(fs::is_directory(kit_folder()));
  EXPECT_FALSE(fs::exists(path("DEPARA.MEM")));
  expect_untouched(before);

  // Without any archive the run stops after saving the answers.
  import(kConfirm + " ");
  EXPECT_TRUE(shown("Arquivo TerceirosBrasil nao encontrado! Atualize o arquivo novamente!"));
  EXPECT_TRUE(shown("Problema encontrado!"));
  EXPECT_TRUE(fs::exists(path("DEPARA.MEM")));
  expect_untouched(before);
}

TEST_F(S0108Test, AFailedFileIsListedAndNothingChanges) {
  struct Case {
    std::string kit_options;
    const char* file;  // removed from the kit
    const char* shows;
  } cases[] = {
      {"--outro-cabecalho lfces021", "", "lfces021.txt : Cabecalho do arquivo (202611"},
      {"--trailer-errado lfces004", "", "lfces004.txt : Erro de consistencia (0)"},
      {"", "nfces073.txt", "nfces073.txt : Nao encontrado!"},
      // No establishment at all: the registry would be emptied.
      {"--so-cabecalho lfces004", "", "lfces004.txt : NENHUMA LINHA DE DADOS"},
      // A kit of another month: every file fails, and that verdict comes
      // before the test of the kit's type.
      {"--competencia 202610", "",
       "lfces004.txt : Competencia do arquivo (202610), diferente do KAV (202611)"},
  };
  for (const Case& c : cases) {
    use_competence("202611", c.kit_options);
    if (*c.file) fs::remove(kit_file(c.file));
    const auto before = registry();
    const auto kit_before = snapshot(kit_folder());
    // A key for each failed file (the rest go to the list of findings),
    // Esc for the list, one key for the verdict.
    import(kConfirm + std::string(40, ' ') + "<ESC> ");
    EXPECT_TRUE(shown(c.shows)) << c.shows;
    EXPECT_TRUE(shown("Problema Encontrado! Tecle Algo.."));
    EXPECT_TRUE(shown("PROBLEMAS ENCONTRADOS NO KIT")) << c.shows;
    EXPECT_TRUE(shown("Problema(s) Encontrado(s), gere o TXT e tente novamente!"));
    EXPECT_FALSE(shown("Utilize o KIT TXT CNES Correto")) << c.shows;
    EXPECT_FALSE(shown(kLoaded));
    expect_untouched(before);
    // The kit as it was; only the unpacked professionals are new.
    auto kit_after = snapshot(kit_folder());
    EXPECT_EQ(kit_after.erase("profterc.txt"), 1u);
    EXPECT_EQ(kit_after, kit_before) << c.shows;
  }
}

TEST_F(S0108Test, KitTypes) {
  struct Case {
    const char* competence;
    const char* type;
    bool capture_line;
    const char* line;  // "" when the kit is accepted
  } cases[] = {
      {"202611", "3", true,
       "ATENCAO : Utilizar apenas o KIT TXT CNES provisorio, definitivo ou captacao!"},
      {"202001", "3", true, "ATENCAO : Utilizar apenas o KIT TXT CNES provisorio ou definitivo!"},
      {"202001", "4", false, "ATENCAO : Utilizar apenas o KIT TXT CNES provisorio ou definitivo!"},
      {"202002", "4", false, ""},
      {"202001", "1", false, ""},
  };
  for (const Case& c : cases) {
    use_competence(c.competence, std::string("--tipo ") + c.type);
    const std::string what = std::string(c.competence) + " tipo " + c.type;
    import(kConfirm + " ");
    EXPECT_EQ(shown("ERRO : O KIT TXT CNES Captacao nao deve ser utilizado no processamento!"),
              c.capture_line)
        << what;
    if (*c.line) {
      EXPECT_TRUE(shown(c.line)) << what;
      EXPECT_TRUE(shown("Utilize o KIT TXT CNES Correto - Importacao cancelada!")) << what;
      EXPECT_TRUE(files_beginning(kit_folder(), "TXT_BKP_").empty()) << what;
    } else {
      EXPECT_TRUE(shown(kLoaded)) << what;
      EXPECT_EQ(records(kit_file("CFCES000.DBF")).at(0).substr(0, 6), c.competence) << what;
    }
  }
}

TEST_F(S0108Test, AnEmptyLfces006CancelsAfterACompleteBackup) {
  use_competence("202611", "--so-cabecalho lfces006");
  const auto before = registry();
  import(kConfirm + " ");
  EXPECT_TRUE(shown("O arquivo LFCES006.TXT não possui linhas para processamento!"));
  EXPECT_TRUE(shown("!!!IMPORTAÇÃO CANCELADA!!!"));
  EXPECT_FALSE(shown(kLoaded));

  const std::vector<std::string> backups = files_beginning(kit_folder(), "TXT_BKP_");
  ASSERT_EQ(backups.size(), 1u);
  const std::string archive = kit_file(backups[0]);
  const std::string members = command_output("unzip -Z1 '" + archive + "' | sort");
  EXPECT_EQ(std::count(members.begin(), members.end(), '\n'), 18) << members;
  for (const char* name : {"cfces000.txt", "lfces006.txt", "nfces073.txt"}) {
    std::string content;
    ASSERT_TRUE(read_file(kit_file(name), &content).ok());
    EXPECT_EQ(command_output("unzip -p '" + archive + "' " + name), content) << name;
  }
  // No registry table, no staging table; the kit stays whole.
  EXPECT_EQ(registry(), before);
  EXPECT_FALSE(fs::exists(kit_file("XUPS.DBF")));
  EXPECT_TRUE(fs::exists(kit_file("cfces000.txt")));
  EXPECT_EQ(records(kit_file("LFCES006.DBF")).size(), 0u);
}

TEST_F(S0108Test, ATableThatCannotBeWrittenCancelsTheLoad) {
  // LFCES046.DBF cannot be replaced: the files loaded before it stay in
  // place, none after it is, and no temporary file is left.
  use_competence("202611", "");
  fs::create_directories(kit_file("LFCES046.DBF/inside"));
  import(kConfirm + " ");
  EXPECT_TRUE(shown("ERRO EM LFCES046 : "));
  EXPECT_TRUE(shown("ERRO AO CRIAR AS TABELAS DE TRABALHO - IMPORTACAO CANCELADA!"));
  EXPECT_FALSE(shown(kLoaded));
  EXPECT_EQ(records(kit_file("NFCES073.DBF")).size(), 6u);
  for (const char* name : {"LFCES045.DBF", "LFCES004.DBF", "LFCES021.DBF", "NFCES041.NTX"}) {
    EXPECT_FALSE(fs::exists(kit_file(name))) << name;
  }
  for (const auto& entry : fs::directory_iterator(kit_folder())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(S0108Test, ContractedProfessionalsFrom201307) {
  // Up to 201406 an archive without profterc.txt serves, and leaves no
  // professionals of an earlier run behind.
  use_competence("201306", "", "--com-lfceskav1");
  import(kConfirm + " ");
  ASSERT_TRUE(shown(kLoaded));
  EXPECT_EQ(records(kit_file("profterc.DBF")).size(), 12u);
  // A new kit (the run erased CFCES000.txt) in the same folder.
  kavfix("registry-kit '" + kit_folder() + "' --competencia 201306");
  kavfix("terceiros '" + kit_folder() + "' --competencia 201306 --sem-profterc --com-lfceskav1");
  import(kConfirm + " ");
  ASSERT_TRUE(shown(kLoaded));
  EXPECT_FALSE(fs::exists(kit_file("profterc.txt")));
  EXPECT_TRUE(records(kit_file("profterc.DBF")).empty());
  EXPECT_EQ(records(kit_file("LFCESKAV1.DBF")).size(), 6u);

  struct Case {
    const char* competence;
    const char* archive_options;
    const char* refusal;
  } cases[] = {
      {"201306", "--sem-profterc",
       "Arquivo LFCESKAV1.DBF nao encontrado! Atualize o arquivo novamente!"},
      {"201307", "--sem-profterc --com-lfceskav1",
       "Arquivo profterc.txt nao encontrado! Atualize o arquivo novamente!"},
  };
  for (const Case& c : cases) {
    use_competence(c.competence, "", c.archive_options);
    import(kConfirm + " ");
    EXPECT_TRUE(shown(c.refusal)) << c.competence;
    EXPECT_TRUE(shown("Problema encontrado!")) << c.competence;
    EXPECT_FALSE(shown("...Aguarde a verificacao...")) << c.competence;
  }
  use_competence("201307", "", "--com-lfceskav1");
  import(kConfirm + " ");
  EXPECT_TRUE(shown(kLoaded));
  EXPECT_EQ(records(kit_file("profterc.DBF")).size(), 12u);
}

TEST_F(S0108Test, TheKitIsLoadedIntoWorkTablesAndHandedOver) {
  import(kConfirm + " ");
  EXPECT_TRUE(shown("Data de criacao "));
  // The last steps of the derivation are on the screen at the end.
  EXPECT_TRUE(shown("Atualizando Profissionais (2/2) : 100.00%"));
  EXPECT_TRUE(shown(kLoaded));

  // Every line of a kit file but the header is a record; the header is no
  // record at all, deleted or not, for any reader.
  std::ifstream text(kit_file("lfces004.txt"));
  std::string header, first;
  std::getline(text, header);
  std::getline(text, first);
  const std::vector<std::string> rows = records(kit_file("LFCES004.DBF"));
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].substr(0, 31), first.substr(0, 31));
  for (const std::string& r : rows) EXPECT_NE(r[0], '*');
  EXPECT_EQ(command_output("/usr/bin/python3 -c \"import dbf; t = dbf.Table('" +
                           kit_file("LFCES021.DBF") + "'); t.open(); print(len(t))\""),
            "24\n");
  // CFCES000 keeps its one line; ERROS is new, with the findings of this
  // run only; no profterc row is lost.
  ASSERT_EQ(records(kit_file("CFCES000.DBF")).size(), 1u);
  EXPECT_EQ(records(kit_file("CFCES000.DBF"))[0].substr(0, 10), header.substr(0, 10));
  EXPECT_EQ(records(kit_file("ERROS.DBF")).size(), 6u);
  EXPECT_TRUE(fs::exists(kit_file("ERROS.NTX")));
  EXPECT_EQ(records(kit_file("profterc.DBF")).size(), 12u);
  EXPECT_EQ(command_output("'" KAV_BIN_DIR "/dbftool' check '" + kit_file("LFCES021.DBF") + "' '" +
                           kit_file("LFCES021.NTX") + "' >/dev/null && echo ok"),
            "ok\n");
  // The staging tables have their targets' fields and their own.
  const std::string xemu = command_output("'" KAV_BIN_DIR "/dbftool' info '" + kit_file("XEMU.DBF") + "'");
  EXPECT_NE(xemu.find("EMU_UNDID"), std::string::npos) << xemu;
  EXPECT_NE(xemu.find("EMU_CHKSM"), std::string::npos) << xemu;
  // The registry was derived: CFCES000.txt is gone, kept in the backup.
  EXPECT_FALSE(fs::exists(kit_file("cfces000.txt")));
  EXPECT_EQ(files_beginning(kit_folder(), "TXT_BKP_").size(), 1u);

  // The answers are kept under names of ten characters.
  MemFile saved;
  ASSERT_TRUE(MemFile::Read(path("DEPARA.MEM"), &saved).ok());
  std::vector<std::string> names;
  for (const MemVar& v : saved.vars()) names.push_back(v.name + "=" + v.text);
  EXPECT_EQ(names, (std::vector<std::string>{"DE_EXC_MUN=N", "DE_EXC_EST=N", "DE_EXC_DUP=N",
                                             "DE_TODOS=S", "DE_CMUNIC=      ",
                                             "DE_CIMP_TE=N"}));
}

TEST_F(S0108Test, AnswersAreCheckedWhenTheFormIsLeft) {
  // A municipality restored from the settings is checked even when the
  // form is left from its first field.
  MemFile saved;
  saved.set_text("DE_CMUNIC", "999999");
  saved.set_text("DE_CIMP_TERC_SITE", "N");
  ASSERT_TRUE(saved.Write(path("DEPARA.MEM")).ok());
  const std::string settings = command_output("cat '" + path("DEPARA.MEM") + "'");
  import(kConfirm + " <ESC>");
  EXPECT_TRUE(shown("CODIGO DE MUNICIPIO INVALIDO"));
  EXPECT_EQ(command_output("cat '" + path("DEPARA.MEM") + "'"), settings);

  // Typed: refused in the field, then a municipality of CADMUN.
  import("<DOWN><DOWN><DOWN><DOWN>123456<HOME>351380<ESC>");
  EXPECT_TRUE(shown("CODIGO DE MUNICIPIO INVALIDO"));
  EXPECT_TRUE(shown("DIADEMA"));
  EXPECT_EQ(command_output("cat '" + path("DEPARA.MEM") + "'"), settings);
}

// The archive fetched from the registry's server before the run.
class S0108DownloadTest : public S0108Test {
 protected:
  void SetUp() override {
    fs::create_directories(server_ / "cnes");
    fs::rename(kit_file("TerceirosBrasil_202611.zip"), server_ / "cnes/TerceirosBrasil_202611.zip");
    MemFile answers;
    answers.set_text("DE_CIMP_TERC_SITE", "S");
    ASSERT_TRUE(answers.Write(path("DEPARA.MEM")).ok());
  }
  void point_at(const FtpTestServer& server) {
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(replace_file_contents(path("KAVFTP.CFG"),
                                      "CNES=ftp://127.0.0.1:" + std::to_string(server.port()) +
                                          "/cnes/\nCONNECT_TIMEOUT_MS=3000\nREPLY_TIMEOUT_S=3\n")
                    .ok());
  }
  TempDir server_;
};

TEST_F(S0108DownloadTest, TheArchiveIsFetchedAndUsed) {
  FtpTestServer server(server_.path());
  point_at(server);
  // The steps scroll by without a wait; the archive shows they were made.
  import(kConfirm + " ");
  EXPECT_TRUE(shown(kLoaded));
  EXPECT_EQ(command_output("cmp '" + kit_file("TerceirosBrasil_202611.zip") + "' '" +
                           (server_ / "cnes/TerceirosBrasil_202611.zip") + "' && echo same"),
            "same\n");
}

TEST_F(S0108DownloadTest, AFailedDownloadKeepsTheArchiveOfTheFolder) {
  // The server stops answering after a few bytes.
  FtpTestServer server(server_.path(), {"--stall-after", "100"});
  point_at(server);
  ASSERT_TRUE(replace_file_contents(kit_file("TerceirosBrasil_202611.zip"), "earlier archive").ok());
  import(kConfirm + " ");
  EXPECT_TRUE(shown("- ERRO! Nao foi possivel baixar o arquivo."));
  EXPECT_TRUE(shown("tente baixar diretamente pelo site do CNES"));
  EXPECT_TRUE(shown("Problema encontrado!"));
  EXPECT_FALSE(shown("...Aguarde a verificacao..."));
  EXPECT_EQ(command_output("cat '" + kit_file("TerceirosBrasil_202611.zip") + "'"),
            "earlier archive");
  EXPECT_EQ(files_beginning(kit_folder(), "TerceirosBrasil").size(), 1u);
}

}  // namespace
}  // namespace kav
