// Shipment databases made through the embedded engine and read back: the
// schema as an independent client sees it, the template, and shipments
// written, packed, opened and verified.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "closing/shipment/opened_shipment.h"
#include "closing/shipment/shipment_archive.h"
#include "closing/shipment/shipment_names.h"
#include "closing/shipment/shipment_schema.h"
#include "closing/shipment/shipment_template.h"
#include "closing/shipment/shipment_verifier.h"
#include "closing/shipment/table_writer.h"
#include "command_output.h"
#include "platform/firebird.h"
#include "platform/firebird_temporary_folder.h"
#include "platform/zip_archive.h"
#include "shipment_rows.h"
#include "temp_dir.h"

namespace kav {
namespace {

namespace fs = std::filesystem;

const CadcheckLibrary& library() {
  static const CadcheckLibrary built(KAV_BIN_DIR);
  return built;
}

class ShipmentDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(firebird_use_temporary_folder().ok()); }

  // What isql-fb prints for `sql` on `database`, without the blanks that
  // pad its columns.
  static std::string isql(const std::string& database, const std::string& sql) {
    return command_output("printf '%s' \"" + sql + "\" | isql-fb -q -u SYSDBA -p x '" + database +
                          "' 2>&1 | sed 's/ *$//'");
  }

  // An empty shipment database with every table, from the template.
  std::string NewDatabase(const std::string& name) {
    if (!fs::exists(tmp_ / kShipmentTemplate)) {
      EXPECT_TRUE(write_shipment_template(tmp_.path()).ok());
    }
    EXPECT_TRUE(unpack_template(tmp_.path(), tmp_.path(), name).ok());
    const std::string path = tmp_ / name;
    std::unique_ptr<FirebirdConnection> db = Attach(path);
    EXPECT_TRUE(db->Begin().ok());
    for (const std::string& sql : schema_statements()) EXPECT_TRUE(db->Execute(sql).ok()) << sql;
    EXPECT_TRUE(db->Commit().ok());
    return path;
  }

  static std::unique_ptr<FirebirdConnection> Attach(const std::string& path) {
    std::unique_ptr<FirebirdConnection> db;
    FirebirdDatabase spec;
    spec.path = path;
    const Status st = firebird_attach(spec, &db);
    EXPECT_TRUE(st.ok()) << st.message();
    return db;
  }

  // Writes the rows into the database's tables and packs it as `archive`.
  void WriteShipment(const std::string& archive,
                     const std::map<std::string, std::vector<ShipmentRow>>& tables) {
    const std::string database = tmp_ / (shipment_base_of(archive) + ".GDB");
    NewDatabase(shipment_base_of(archive) + ".GDB");
    {
      std::unique_ptr<FirebirdConnection> db = Attach(database);
      std::unique_ptr<CadcheckSession> session;
      ASSERT_TRUE(library().Open(&session).ok());
      for (const auto& [name, rows] : tables) {
        ASSERT_TRUE(db->Begin().ok());
        ShipmentTableWriter writer(*db, shipment_table(name.c_str()), *session);
        for (const ShipmentRow& row : rows) {
          const Status st = writer.Add(row);
          ASSERT_TRUE(st.ok()) << name << ": " << st.message();
        }
        ASSERT_TRUE(db->Commit().ok());
      }
      ASSERT_TRUE(db->Detach().ok());
    }
    ASSERT_TRUE(pack_shipment(database, archive, {}).ok());
    fs::remove(database);
  }

  // Runs `sql` on the database inside `archive` and packs it again.
  void Tamper(const std::string& archive, const std::string& sql) {
    const std::string base = shipment_base_of(archive);
    ASSERT_TRUE(
        zip_extract(archive, base + ".GDB", RET_SENHA_VBQ(base, ""), work_.path(), base + ".GDB")
            .ok());
    const std::string database = work_ / (base + ".GDB");
    {
      std::unique_ptr<FirebirdConnection> db = Attach(database);
      ASSERT_TRUE(db->Begin().ok());
      ASSERT_TRUE(db->Execute(sql).ok()) << sql;
      ASSERT_TRUE(db->Commit().ok());
    }
    ASSERT_TRUE(pack_shipment(database, archive, {}).ok());
    fs::remove(database);
  }

  Status Verify(const std::string& archive, ShipmentVerdict* verdict) {
    std::unique_ptr<OpenedShipment> shipment;
    KAV_RETURN_IF_ERROR(OpenedShipment::Open(archive, work_.path(), &shipment));
    KAV_RETURN_IF_ERROR(shipment->db().Begin());
    return verify_shipment(shipment->db(), library(), verdict);
  }

  // The month of the examples: three production lines (the second not
  // processed by the budget), a habilitation, the control row and a change
  // of discharge reason whose document holds a quote and an "ó".
  std::map<std::string, std::vector<ShipmentRow>> Month() {
    return {
        {"TB_PRD",
         {production_line("20.00", "K"), production_line("20.00", "P"),
          production_line("20.50", "K")}},
        {"TB_UPSHA",
         {shipment_row(shipment_table("TB_UPSHA"), {{"UPSHA_UPS", "1234567"},
                                                    {"UPSHA_HA", "0501"},
                                                    {"UPSHA_INI", "202601"},
                                                    {"UPSHA_FIM", "202612"}})}},
        {"TB_CNS",
         {shipment_row(shipment_table("TB_CNS"), {{"CNS_CMP", "202603"},
                                                  {"CNS_GESTOR", "355030"},
                                                  {"CNS_CONDIC", "PG"},
                                                  {"CNS_DEPARA", "01.24"},
                                                  {"CNS_CHAVE", "AB'12.X"}})}},
        {"TB_TRMOTC",
         {shipment_row(shipment_table("TB_TRMOTC"), {{"GESTOR", "355030"},
                                                     {"TRMOTC_A00", "202602"},
                                                     {"TRMOTC_A01", "202603"},
                                                     {"TRMOTC_A02", "3526100000011"},
                                                     {"TRMOTC_A03", "20260315"},
                                                     {"TRMOTC_A05", "OF'ICIO N\xf3 12"}})}},
    };
  }

  TempDir tmp_;
  TempDir work_;
};

TEST_F(ShipmentDatabaseTest, TheSchemaAsAnotherClientSeesIt) {
  const std::string database = NewDatabase("SCHEMA.GDB");
  EXPECT_NE(isql(database, "SHOW SQL DIALECT;").find("database SQL dialect is: 1"),
            std::string::npos);
  const std::string counts =
      isql(database,
           "SELECT TRIM(RDB\\$RELATION_NAME) || ':' || COUNT(*) FROM RDB\\$RELATION_FIELDS WHERE "
           "RDB\\$RELATION_NAME STARTING WITH 'TB_' GROUP BY RDB\\$RELATION_NAME;");
  const int expected[] = {11, 9,  10, 56, 11, 28, 21, 14, 14, 66, 21, 8,
                          47, 56, 16, 9,  9,  14, 22, 16, 49, 56, 30};
  ASSERT_EQ(shipment_tables().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const std::string name = shipment_tables()[i].name;
    EXPECT_EQ(shipment_tables()[i].columns.size(), size_t(expected[i])) << name;
    EXPECT_NE(counts.find(name + ":" + std::to_string(expected[i]) + "\n"), std::string::npos)
        << name << "\n"
        << counts;
  }
  EXPECT_NE(isql(database,
                 "SELECT 'POS=' || RDB\\$FIELD_POSITION FROM RDB\\$RELATION_FIELDS WHERE "
                 "RDB\\$RELATION_NAME = 'TB_CNS' AND RDB\\$FIELD_NAME = 'CHECK_SUM';")
                .find("POS=3"),
            std::string::npos);
  const std::string segments = isql(database,
                                    "SELECT TRIM(RDB\\$FIELD_NAME) FROM RDB\\$INDEX_SEGMENTS WHERE "
                                    "RDB\\$INDEX_NAME = 'PRD001' ORDER BY RDB\\$FIELD_POSITION;");
  EXPECT_NE(segments.find("PRD_CMP\nPRD_GESTOR\nPRD_CONDIC"), std::string::npos) << segments;
  // The page size and the writes of the template.
  const std::string header = isql(database, "SHOW DATABASE;");
  EXPECT_NE(header.find("PAGE_SIZE 8192"), std::string::npos) << header;
  EXPECT_NE(header.find("Forced Writes are OFF"), std::string::npos) << header;
}

TEST_F(ShipmentDatabaseTest, StatementBuildersByName) {
  EXPECT_EQ(shipment_statement("CREATE_TB_PRD")
                .rfind("CREATE TABLE TB_PRD (PRD_GESTOR CHAR(6) "
                       "NOT NULL, PRD_CONDIC CHAR(2) NOT NULL, "
                       "PRD_UID VARCHAR(07), ",
                       0),
            0u);
  EXPECT_EQ(shipment_statement("CREATE_PRD001"),
            "CREATE INDEX PRD001 ON TB_PRD (PRD_CMP, PRD_GESTOR, PRD_CONDIC)");
  EXPECT_EQ(shipment_statement("CREATE_ENCERRAMENTO001"),
            "CREATE INDEX ENCERRAMENTO001 ON TB_ENCERRAMENTO (DT_MVM, GESTOR)");
  EXPECT_EQ(shipment_statement("CREATE_RAS002"), "CREATE INDEX RAS002 ON TB_RAS (check_sum)");
  EXPECT_EQ(shipment_statement("CREATE_TB_NADA"), "");
  EXPECT_EQ(shipment_statement("DROP_TB_PRD"), "");
  EXPECT_EQ(schema_statements().size(), 23u + 40u);
}

TEST_F(ShipmentDatabaseTest, TheTemplateIsAnEmptyDatabaseUnderItsPassword) {
  ASSERT_TRUE(write_shipment_template(tmp_.path()).ok());
  const std::string archive = tmp_ / kShipmentTemplate;
  const std::string listing = command_output("unzip -Z1 '" + archive + "'");
  EXPECT_EQ(listing, "KAV.GDB\n");
  EXPECT_EQ(tmp_.names(), std::vector<std::string>{kShipmentTemplate});  // no work file left
  EXPECT_NE(system(("unzip -qq -P WRONG -p '" + archive + "' KAV.GDB > /dev/null 2>&1").c_str()),
            0);
  ASSERT_EQ(system(
                ("unzip -qq -P QORVEL -p '" + archive + "' KAV.GDB > '" + (work_ / "t.gdb") + "'")
                    .c_str()),
            0);
  EXPECT_NE(isql(work_ / "t.gdb", "SHOW SQL DIALECT;").find("database SQL dialect is: 1"),
            std::string::npos);
  EXPECT_NE(isql(work_ / "t.gdb",
                 "SELECT 'TABLES=' || COUNT(*) FROM RDB\\$RELATIONS WHERE RDB\\$SYSTEM_FLAG = 0;")
                .find("TABLES=0"),
            std::string::npos);
}

TEST_F(ShipmentDatabaseTest, AWrittenShipmentVerifies) {
  const std::string archive = tmp_ / "AM35503001N202603.VBQ";
  WriteShipment(archive, Month());
  EXPECT_EQ(command_output("unzip -Z1 '" + archive + "'"), "AM35503001N202603.GDB\n");
  ShipmentVerdict verdict;
  ASSERT_TRUE(Verify(archive, &verdict).ok());
  EXPECT_TRUE(verdict.passed) << verdict.table << " " << verdict.row << " " << verdict.reason;
  ASSERT_EQ(verdict.rows.size(), 23u);
  EXPECT_EQ(verdict.rows[0], (std::pair<std::string, uint64_t>("TB_TRMOTC", 1)));
  EXPECT_EQ(verdict.rows[3], (std::pair<std::string, uint64_t>("TB_PRD", 3)));
  EXPECT_TRUE(work_.names().empty());  // the unpacked copy is gone

  // The columns hold the sanitised values, and the line the budget did not
  // process an empty check value.
  std::unique_ptr<OpenedShipment> shipment;
  ASSERT_TRUE(OpenedShipment::Open(archive, work_.path(), &shipment).ok());
  ASSERT_TRUE(shipment->db().Begin().ok());
  std::unique_ptr<FirebirdRows> rows;
  ASSERT_TRUE(shipment->db().Query("SELECT TRMOTC_A05, TRMOTC_A06 FROM TB_TRMOTC", &rows).ok());
  ASSERT_TRUE(rows->Next());
  EXPECT_EQ(rows->text(0), "OF ICIO N  12");
  EXPECT_EQ(rows->text(1), " ");
  rows.reset();
  ASSERT_TRUE(shipment->db()
                  .Query("SELECT PRD_VL_A, CASE WHEN check_sum = '' THEN 'vazio' ELSE 'valor' END "
                         "FROM TB_PRD",
                         &rows)
                  .ok());
  std::vector<std::string> seen;
  while (rows->Next()) seen.push_back(rows->text(0) + "/" + rows->text(1));
  EXPECT_EQ(seen, (std::vector<std::string>{"20.00/valor", "20.00/vazio", "20.50/valor"}));
}

// A row changed after the shipment was written fails at that row; so does a
// check value taken away, or given where none belongs.
TEST_F(ShipmentDatabaseTest, ATamperedRowIsFound) {
  struct Case {
    const char* sql;
    const char* table;
    uint64_t row;
    const char* reason;
  } cases[] = {
      {"UPDATE TB_PRD SET PRD_QT_A = 3 WHERE PRD_FLQT = 'K' AND PRD_VL_A > 20.1", "TB_PRD", 3,
       "nao confere"},
      {"UPDATE TB_UPSHA SET UPSHA_FIM = '202611'", "TB_UPSHA", 1, "nao confere"},
      {"UPDATE TB_TRMOTC SET check_sum = ''", "TB_TRMOTC", 1, "ausente"},
      {"UPDATE TB_PRD SET check_sum = 'QUALQUER' WHERE PRD_FLQT = 'P'", "TB_PRD", 2,
       "onde nao cabe"},
      {"DELETE FROM TB_PRD WHERE PRD_FLQT = 'P'", "TB_PRD", 2, "nao confere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const std::string archive = tmp_ / "AM35503001N202603.VBQ";
    WriteShipment(archive, Month());
    Tamper(archive, c.sql);
    ShipmentVerdict verdict;
    ASSERT_TRUE(Verify(archive, &verdict).ok());
    EXPECT_FALSE(verdict.passed);
    EXPECT_EQ(verdict.table, c.table);
    EXPECT_EQ(verdict.row, c.row);
    EXPECT_NE(verdict.reason.find(c.reason), std::string::npos) << verdict.reason;
  }
}

TEST_F(ShipmentDatabaseTest, ForeignArchivesAreRefused) {
  const std::string archive = tmp_ / "AM35503001N202603.VBQ";
  WriteShipment(archive, Month());
  // Another manager's name gives another password.
  const std::string renamed = tmp_ / "AM35503101N202603.VBQ";
  fs::copy_file(archive, renamed);
  // Members with a path, or more than one.
  const std::string climbing = tmp_ / "AM35503001R202603.VBQ";
  const std::string two = tmp_ / "AM35503001S202603.VBQ";
  ASSERT_EQ(system(("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); "
                    "z.writestr('../X.GDB','x'); z.close(); z=zipfile.ZipFile(sys.argv[2],'w'); "
                    "z.writestr('A.GDB','x'); z.writestr('B.GDB','y'); z.close()\" '" +
                    climbing + "' '" + two + "'")
                       .c_str()),
            0);
  for (const std::string& bad : {renamed, climbing, two, tmp_ / "NENHUM.VBQ"}) {
    std::unique_ptr<OpenedShipment> shipment;
    const Status st = OpenedShipment::Open(bad, work_.path(), &shipment);
    EXPECT_FALSE(st.ok()) << bad;
    EXPECT_EQ(shipment, nullptr);
  }
  EXPECT_TRUE(work_.names().empty());
  EXPECT_FALSE(fs::exists(fs::path(work_.path()).parent_path() / "X.GDB"));
}

// The writer refuses what its columns cannot hold, and an engine failure
// reaches its caller.
TEST_F(ShipmentDatabaseTest, TheWriterTellsItsFailures) {
  const std::string database = NewDatabase("FALHA.GDB");
  std::unique_ptr<CadcheckSession> session;
  ASSERT_TRUE(library().Open(&session).ok());
  std::unique_ptr<FirebirdConnection> db = failing_connection(Attach(database), 2);
  ASSERT_TRUE(db->Begin().ok());
  const ShipmentTable& upsha = shipment_table("TB_UPSHA");
  ShipmentTableWriter writer(*db, upsha, *session);
  ShipmentRow row = shipment_row(upsha, {{"UPSHA_UPS", "1234567"}});
  EXPECT_TRUE(writer.Add(row).ok());
  EXPECT_FALSE(writer.Add(row).ok());
  EXPECT_EQ(writer.rows(), 1u);
  row[size_t(column_index(upsha, "UPSHA_HA"))] = "12345";
  const Status wide = writer.Add(row);
  EXPECT_FALSE(wide.ok());
  EXPECT_NE(wide.message().find("UPSHA_HA"), std::string::npos) << wide.message();
  EXPECT_FALSE(writer.Add(ShipmentRow(3)).ok());
  EXPECT_TRUE(db->Rollback().ok());
}

// The operator's tool on a good and a tampered shipment.
TEST_F(ShipmentDatabaseTest, TheToolChecksCountsAndShows) {
  const std::string archive = tmp_ / "AM35503001N202603.VBQ";
  WriteShipment(archive, Month());
  const std::string tool = std::string(KAV_BIN_DIR) + "/vbqtool";
  const std::string good = command_output(tool + " check '" + archive + "'; echo rc=$?");
  EXPECT_NE(good.find("REMESSA INTEGRA: AM35503001N202603\nrc=0"), std::string::npos) << good;
  const std::string count = command_output(tool + " count '" + archive + "'");
  EXPECT_NE(count.find("TB_PRD           3\n"), std::string::npos) << count;
  const std::string dump = command_output(tool + " dump '" + archive + "' tb_upsha");
  EXPECT_EQ(dump.substr(0, dump.find('\n')),
            "UPSHA_CMP|UPSHA_GESTOR|UPSHA_CONDIC|UPSHA_UPS|UPSHA_HA|UPSHA_INI|UPSHA_FIM|"
            "UPSHA_LOCNAC|UPSHA_CHKSM|check_sum");
  EXPECT_NE(dump.find("|1234567|0501|202601|202612|"), std::string::npos) << dump;
  Tamper(archive, "UPDATE TB_UPSHA SET UPSHA_HA = '0502'");
  const std::string bad = command_output(tool + " check '" + archive + "'; echo rc=$?");
  EXPECT_NE(bad.find("REMESSA COM ERRO: tabela TB_UPSHA, linha 1: valor de verificacao nao "
                     "confere\nrc=1"),
            std::string::npos)
      << bad;
  EXPECT_NE(
      command_output(tool + " check /nada/AM35503001N202603.VBQ 2>&1; echo rc=$?").find("rc=2"),
      std::string::npos);
}

}  // namespace
}  // namespace kav
