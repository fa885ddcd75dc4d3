// The Firebird service on the real embedded engine: databases created in
// each dialect and checked by isql, values read back as text, the engine's
// errors, transactions, prepared statements, several attachments at once
// and the wrapper that fails one statement.
#include "platform/firebird.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "base/file_system.h"
#include "command_output.h"
#include "platform/close_request.h"
#include "platform/firebird_values.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The engine's lock folder of this test process, set once for every test;
// the engine shuts down at exit before the folder is removed.
const std::string& lock_folder() {
  static TempDir dir;
  static const std::string path = dir / "lock";
  static const Status set = firebird_use_folder(path);
  EXPECT_TRUE(set.ok()) << set.message();
  return path;
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// What isql says of the database at `path` to the statements of `script`.
std::string isql(const std::string& path, const std::string& script) {
  const std::string script_file = path + ".sql";
  write(script_file, script);
  return command_output("FIREBIRD_LOCK=" + quoted(lock_folder()) + " FIREBIRD_TMP=" +
                        quoted(lock_folder()) + " isql-fb -q -user SYSDBA -password x -i " +
                        quoted(script_file) + " " + quoted(path) + " 2>&1");
}

// Every row of `sql`, NULL read as "<null>"; an error fails the test.
Rows query(FirebirdConnection& db, const std::string& sql) {
  Rows out;
  std::unique_ptr<FirebirdRows> rows;
  const Status st = db.Query(sql, &rows);
  EXPECT_TRUE(st.ok()) << sql << ": " << st.message();
  if (!st.ok()) return out;
  while (rows->Next()) {
    out.emplace_back();
    for (size_t i = 0; i < rows->column_count(); ++i) {
      out.back().push_back(rows->is_null(i) ? "<null>" : rows->text(i));
    }
  }
  EXPECT_TRUE(rows->status().ok()) << sql << ": " << rows->status().message();
  return out;
}

TEST(FirebirdValues, NumbersHaveTwoDecimalsRoundedHalfAwayFromZero) {
  const struct {
    double value;
    const char* text;
  } doubles[] = {
      {20.5, "20.50"},   {123.45, "123.45"}, {-5.5, "-5.50"},
      {1.005, "1.01"},   {2.675, "2.68"},    {0.125, "0.13"},
      {-0.125, "-0.13"}, {0.995, "1.00"},    {99.995, "100.00"},
      {-0.004, "0.00"},  {-0.0, "0.00"},     {0.0, "0.00"},
      {7.0, "7.00"},     {5e-324, "0.00"},   {123456789012.34, "123456789012.34"},
  };
  for (const auto& c : doubles) {
    std::string text;
    ASSERT_TRUE(floating_text(c.value, &text)) << c.text;
    EXPECT_EQ(text, c.text) << c.value;
  }
  std::string text;
  ASSERT_TRUE(floating_text(1e20, &text));
  EXPECT_EQ(text, "1" + std::string(20, '0') + ".00");
  ASSERT_TRUE(floating_text(0.1f, &text));
  EXPECT_EQ(text, "0.10");
  EXPECT_FALSE(floating_text(std::numeric_limits<double>::quiet_NaN(), &text));
  EXPECT_FALSE(floating_text(-std::numeric_limits<double>::infinity(), &text));

  const struct {
    int64_t value;
    int scale;
    const char* text;
  } scaled[] = {
      {7, 0, "7"},
      {-7, 0, "-7"},
      {12345, -2, "123.45"},
      {-5, -2, "-0.05"},
      {5, -1, "0.50"},
      {12345, -3, "12.35"},
      {-12345, -3, "-12.35"},
      {12344, -3, "12.34"},
      {999, -3, "1.00"},
      {-4, -3, "0.00"},
      {-5, -3, "-0.01"},
      {std::numeric_limits<int64_t>::min(), 0, "-9223372036854775808"},
      {std::numeric_limits<int64_t>::min(), -2, "-92233720368547758.08"},
      {std::numeric_limits<int64_t>::max(), -18, "9.22"},
  };
  for (const auto& c : scaled) {
    EXPECT_EQ(scaled_integer_text(c.value, c.scale), c.text) << c.value << " " << c.scale;
  }
}

class Firebird : public ::testing::Test {
 protected:
  void SetUp() override { lock_folder(); }

  FirebirdDatabase Create(const std::string& name, int dialect, int page_size = 8192) {
    FirebirdDatabase db;
    db.path = dir_ / name;
    db.dialect = dialect;
    const Status st = firebird_create(db, page_size);
    EXPECT_TRUE(st.ok()) << st.message();
    return db;
  }

  std::unique_ptr<FirebirdConnection> Attach(const FirebirdDatabase& db) {
    std::unique_ptr<FirebirdConnection> c;
    const Status st = firebird_attach(db, &c);
    EXPECT_TRUE(st.ok()) << st.message();
    return c;
  }

  // Attaches `db` and runs `statements` in one committed transaction each.
  void Run(const FirebirdDatabase& db, const std::vector<std::string>& statements) {
    auto c = Attach(db);
    ASSERT_TRUE(c);
    for (const std::string& sql : statements) {
      ASSERT_TRUE(c->Begin().ok());
      const Status st = c->Execute(sql);
      ASSERT_TRUE(st.ok()) << sql << ": " << st.message();
      ASSERT_TRUE(c->Commit().ok());
    }
    ASSERT_TRUE(c->Detach().ok());
  }

  TempDir dir_;
};

TEST_F(Firebird, CreatesTheDialectAndPageSizeAsked) {
  const struct {
    int dialect;
    int page_size;
  } cases[] = {{1, 8192}, {3, 4096}, {3, 16384}};
  for (const auto& c : cases) {
    const std::string name = "D" + std::to_string(c.dialect) + "_" + std::to_string(c.page_size);
    const FirebirdDatabase db = Create(name + ".GDB", c.dialect, c.page_size);
    const std::string shown = isql(db.path, "SHOW DATABASE;\nSHOW SQL DIALECT;\n");
    EXPECT_NE(shown.find("PAGE_SIZE " + std::to_string(c.page_size)), std::string::npos) << shown;
    EXPECT_NE(shown.find("database SQL dialect is: " + std::to_string(c.dialect)),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Default Character set: NONE"), std::string::npos) << shown;
  }
}

TEST_F(Firebird, CreationRefusesAnExistingFileAndBadSettings) {
  const FirebirdDatabase db = Create("A.GDB", 1);
  const std::string before = read(db.path);
  const Status again = firebird_create(db, 8192);
  EXPECT_FALSE(again.ok());
  EXPECT_NE(again.message().find(db.path), std::string::npos) << again.message();
  EXPECT_TRUE(read(db.path) == before);

  FirebirdDatabase other = db;
  other.path = dir_ / "B.GDB";
  EXPECT_EQ(firebird_create(other, 1000).code(), Status::Code::kInvalid);
  other.dialect = 2;
  EXPECT_EQ(firebird_create(other, 8192).code(), Status::Code::kInvalid);
  other.dialect = 1;
  other.path = dir_ / "missing/B.GDB";
  EXPECT_FALSE(firebird_create(other, 8192).ok());
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"A.GDB"});
}

TEST_F(Firebird, ReadsEachTypeBackAsText) {
  const struct {
    const char* type;
    const char* literal;
    const char* text;
  } columns[] = {
      {"SMALLINT", "-12", "-12"},
      {"INTEGER", "2147483647", "2147483647"},
      {"DOUBLE PRECISION", "20.5", "20.50"},
      {"DOUBLE PRECISION", "-5.5", "-5.50"},
      {"FLOAT", "0.1", "0.10"},
      {"NUMERIC(15,2)", "123.45", "123.45"},
      {"NUMERIC(15,2)", "-5.5", "-5.50"},
      {"NUMERIC(9,3)", "12.345", "12.35"},
      {"NUMERIC(4,1)", "7.5", "7.50"},
      {"DECIMAL(18,2)", "1234567.89", "1234567.89"},
      {"CHAR(6)", "'  AB'", "  AB"},
      {"CHAR(6)", "'\xE9\xF3'", "\xE9\xF3"},
      {"VARCHAR(10)", "'  X  '", "  X  "},
      {"VARCHAR(10)", "'a\xF3'", "a\xF3"},
  };
  for (int dialect : {1, 3}) {
    SCOPED_TRACE("dialect " + std::to_string(dialect));
    std::string create = "CREATE TABLE T (";
    std::string values;
    std::vector<std::string> expected;
    for (size_t i = 0; i < std::size(columns); ++i) {
      create += (i ? ", C" : "C") + std::to_string(i) + " " + columns[i].type;
      values += (i ? ", " : "") + std::string(columns[i].literal);
      expected.push_back(columns[i].text);
    }
    const FirebirdDatabase db = Create("D" + std::to_string(dialect) + ".GDB", dialect);
    Run(db, {create + ")", "INSERT INTO T VALUES (" + values + ")",
             "INSERT INTO T (C0) VALUES (NULL)"});

    auto c = Attach(db);
    ASSERT_TRUE(c && c->Begin().ok());
    EXPECT_EQ(query(*c, "SELECT * FROM T WHERE C0 IS NOT NULL"), Rows{expected});
    EXPECT_EQ(query(*c, "SELECT * FROM T WHERE C0 IS NULL"),
              Rows{std::vector<std::string>(std::size(columns), "<null>")});

    std::unique_ptr<FirebirdRows> rows;
    ASSERT_TRUE(c->Query("SELECT C0 AS VALOR, C1 FROM T WHERE C0 IS NULL", &rows).ok());
    ASSERT_EQ(rows->column_count(), 2u);
    EXPECT_EQ(rows->column_name(0), "VALOR");
    EXPECT_EQ(rows->column_name(1), "C1");
    ASSERT_TRUE(rows->Next());
    EXPECT_TRUE(rows->is_null(1));
    EXPECT_EQ(rows->text(1), "");
    EXPECT_FALSE(rows->Next());
    EXPECT_TRUE(rows->status().ok());
    rows.reset();
    EXPECT_TRUE(c->Commit().ok());
  }
}

TEST_F(Firebird, EveryStatementRunsInTheConnectionsDialect) {
  // Dialect 1 takes a string in double quotes; dialect 3 reads it as a name.
  const FirebirdDatabase one = Create("ONE.GDB", 1);
  const FirebirdDatabase three = Create("THREE.GDB", 3);
  Run(one, {"CREATE TABLE T (S CHAR(3))"});
  Run(three, {"CREATE TABLE T (S CHAR(3))"});
  auto c1 = Attach(one);
  auto c3 = Attach(three);
  ASSERT_TRUE(c1 && c3 && c1->Begin().ok() && c3->Begin().ok());
  EXPECT_TRUE(c1->Execute("INSERT INTO T VALUES (\"ab\")").ok());
  std::unique_ptr<FirebirdStatement> insert;
  ASSERT_TRUE(c1->Prepare("INSERT INTO T VALUES (\"cd\")", &insert).ok());
  EXPECT_TRUE(insert->Execute({}).ok());
  EXPECT_EQ(query(*c1, "SELECT S FROM T WHERE S <> \"zz\" ORDER BY S"), (Rows{{"ab"}, {"cd"}}));

  const Status st = c3->Execute("INSERT INTO T VALUES (\"ab\")");
  EXPECT_FALSE(st.ok());
  EXPECT_NE(st.message().find("ab"), std::string::npos) << st.message();
}

TEST_F(Firebird, AColumnOfAnotherTypeIsAnError) {
  const FirebirdDatabase db = Create("A.GDB", 3);
  auto c = Attach(db);
  ASSERT_TRUE(c && c->Begin().ok());
  std::unique_ptr<FirebirdRows> rows;
  ASSERT_TRUE(c->Query("SELECT 1 AS UM, CURRENT_DATE AS HOJE FROM RDB$DATABASE", &rows).ok());
  EXPECT_FALSE(rows->Next());
  EXPECT_FALSE(rows->status().ok());
  EXPECT_NE(rows->status().message().find("HOJE"), std::string::npos);
}

TEST_F(Firebird, FailuresCarryTheEnginesText) {
  const FirebirdDatabase db = Create("A.GDB", 1);
  Run(db, {"CREATE TABLE T (N INTEGER)"});
  auto c = Attach(db);
  ASSERT_TRUE(c && c->Begin().ok());

  const Status missing = c->Execute("INSERT INTO NO_SUCH_TABLE VALUES (1)");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find("Table unknown - NO_SUCH_TABLE"), std::string::npos)
      << missing.message();
  std::unique_ptr<FirebirdRows> rows;
  const Status query_missing = c->Query("SELECT * FROM NO_SUCH_TABLE", &rows);
  EXPECT_NE(query_missing.message().find("NO_SUCH_TABLE"), std::string::npos);

  // A table is known to the statements of the transactions after its own.
  ASSERT_TRUE(c->Execute("CREATE TABLE NEW_T (N INTEGER)").ok());
  EXPECT_NE(c->Execute("INSERT INTO NEW_T VALUES (1)").message().find("NEW_T"), std::string::npos);

  std::unique_ptr<FirebirdStatement> insert;
  ASSERT_TRUE(c->Prepare("INSERT INTO T VALUES (?)", &insert).ok());
  const Status conversion = insert->Execute({"abc"});
  EXPECT_NE(conversion.message().find("conversion error"), std::string::npos)
      << conversion.message();
  EXPECT_EQ(insert->Execute({"1", "2"}).code(), Status::Code::kInvalid);
  EXPECT_EQ(c->Prepare("SELECT N FROM T", &insert).code(), Status::Code::kInvalid);
  EXPECT_EQ(c->Query("DELETE FROM T", &rows).code(), Status::Code::kInvalid);
  EXPECT_EQ(c->Execute("").code(), Status::Code::kInvalid);
  EXPECT_TRUE(c->Rollback().ok());

  FirebirdDatabase absent = db;
  absent.path = dir_ / "ABSENT.GDB";
  std::unique_ptr<FirebirdConnection> none;
  const Status attach = firebird_attach(absent, &none);
  EXPECT_TRUE(attach.is_not_found()) << attach.message();
  EXPECT_NE(attach.message().find(absent.path), std::string::npos) << attach.message();
  EXPECT_EQ(attach.message().find("network"), std::string::npos) << attach.message();

  write(absent.path, std::string(20000, 'x'));
  const Status damaged = firebird_attach(absent, &none);
  EXPECT_TRUE(damaged.is_corrupt()) << damaged.message();
  EXPECT_NE(damaged.message().find(absent.path), std::string::npos) << damaged.message();
}

TEST_F(Firebird, StatementsNeedAnOpenTransaction) {
  const FirebirdDatabase db = Create("A.GDB", 1);
  Run(db, {"CREATE TABLE T (N INTEGER)"});
  auto c = Attach(db);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Execute("INSERT INTO T VALUES (1)").code(), Status::Code::kInvalid);
  EXPECT_EQ(c->Commit().code(), Status::Code::kInvalid);
  ASSERT_TRUE(c->Begin().ok());
  EXPECT_EQ(c->Begin().code(), Status::Code::kInvalid);
  std::unique_ptr<FirebirdStatement> insert;
  ASSERT_TRUE(c->Prepare("INSERT INTO T VALUES (?)", &insert).ok());
  ASSERT_TRUE(c->Commit().ok());
  EXPECT_EQ(insert->Execute({"1"}).code(), Status::Code::kInvalid);
  ASSERT_TRUE(c->Detach().ok());
  EXPECT_TRUE(c->Detach().ok());
  EXPECT_EQ(c->Begin().code(), Status::Code::kInvalid);
  insert.reset();  // after the detach: nothing left to drop
}

TEST_F(Firebird, ARollbackOrADetachLeavesNoRows) {
  const FirebirdDatabase db = Create("A.GDB", 1);
  Run(db, {"CREATE TABLE T (N INTEGER)"});
  auto c = Attach(db);
  ASSERT_TRUE(c && c->Begin().ok());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(c->Execute("INSERT INTO T VALUES (1)").ok());
  EXPECT_EQ(query(*c, "SELECT COUNT(*) FROM T"), Rows{{"3"}});
  ASSERT_TRUE(c->Rollback().ok());

  ASSERT_TRUE(c->Begin().ok());
  ASSERT_TRUE(c->Execute("INSERT INTO T VALUES (2)").ok());
  ASSERT_TRUE(c->Commit().ok());
  ASSERT_TRUE(c->Begin().ok());
  ASSERT_TRUE(c->Execute("INSERT INTO T VALUES (3)").ok());
  ASSERT_TRUE(c->Detach().ok());

  c = Attach(db);
  ASSERT_TRUE(c && c->Begin().ok());
  ASSERT_TRUE(c->Execute("INSERT INTO T VALUES (4)").ok());
  c.reset();  // the destructor rolls back too

  c = Attach(db);
  ASSERT_TRUE(c && c->Begin().ok());
  EXPECT_EQ(query(*c, "SELECT N FROM T"), Rows{{"2"}});
}

TEST_F(Firebird, APreparedInsertRunsManyTimes) {
  const FirebirdDatabase db = Create("A.GDB", 1);
  Run(db, {"CREATE TABLE T (N INTEGER, V NUMERIC(15,2), S CHAR(6), D DOUBLE PRECISION)"});
  auto c = Attach(db);
  ASSERT_TRUE(c && c->Begin().ok());
  std::unique_ptr<FirebirdStatement> insert;
  ASSERT_TRUE(c->Prepare("INSERT INTO T (N, V, S, D) VALUES (?, ?, ?, ?)", &insert).ok());
  EXPECT_EQ(insert->parameter_count(), 4u);
  const int kRows = 3000;
  for (int i = 0; i < kRows; ++i) {
    const std::string n = std::to_string(i);
    const Status st = insert->Execute({n, n + ".5", "S\xE9" + n.substr(0, 3), "-" + n + ".125"});
    ASSERT_TRUE(st.ok()) << i << ": " << st.message();
  }
  insert.reset();
  ASSERT_TRUE(c->Commit().ok());
  ASSERT_TRUE(c->Begin().ok());
  EXPECT_EQ(query(*c, "SELECT COUNT(*), MIN(N), MAX(N) FROM T"), (Rows{{"3000", "0", "2999"}}));
  EXPECT_EQ(query(*c, "SELECT N, V, S, D FROM T WHERE N = 1234"), (Rows{{"1234", "1234.50",
                                                                         "S\xE9"
                                                                         "123",
                                                                         "-1234.13"}}));
}

TEST_F(Firebird, SeveralAttachmentsAtOnce) {
  const FirebirdDatabase a = Create("A.GDB", 1);
  const FirebirdDatabase b = Create("B.GDB", 3);
  Run(a, {"CREATE TABLE T (N INTEGER)"});
  Run(b, {"CREATE TABLE T (N INTEGER)"});
  auto ca = Attach(a);
  auto cb = Attach(b);
  auto ca2 = Attach(a);
  ASSERT_TRUE(ca && cb && ca2);
  ASSERT_TRUE(ca->Begin().ok() && cb->Begin().ok());
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(ca->Execute("INSERT INTO T VALUES (" + std::to_string(i) + ")").ok());
    ASSERT_TRUE(cb->Execute("INSERT INTO T VALUES (" + std::to_string(10 * i) + ")").ok());
  }
  ASSERT_TRUE(ca->Commit().ok() && cb->Commit().ok());

  // The second attachment of A sees what the first committed.
  ASSERT_TRUE(ca2->Begin().ok());
  EXPECT_EQ(query(*ca2, "SELECT SUM(N) FROM T"), Rows{{"10"}});
  ASSERT_TRUE(cb->Begin().ok());
  EXPECT_EQ(query(*cb, "SELECT SUM(N) FROM T"), Rows{{"100"}});

  // Two attachments changing one row: the second is told at once.
  ASSERT_TRUE(ca->Begin().ok());
  ASSERT_TRUE(ca->Execute("UPDATE T SET N = 100 WHERE N = 1").ok());
  const Status conflict = ca2->Execute("UPDATE T SET N = 200 WHERE N = 1");
  EXPECT_TRUE(conflict.is_in_use()) << conflict.message();
  EXPECT_TRUE(ca->Commit().ok());
}

TEST_F(Firebird, TheFailingConnectionFailsExactlyTheNthStatement) {
  // Statements 1 and 3 are Execute, 2 and 4 a prepared insert; queries are
  // not counted. A count past the last fails nothing.
  const FirebirdDatabase db = Create("A.GDB", 1);
  for (int nth = 1; nth <= 5; ++nth) {
    SCOPED_TRACE("nth " + std::to_string(nth));
    const std::string table = "T" + std::to_string(nth);
    Run(db, {"CREATE TABLE " + table + " (N INTEGER)"});
    auto inner = Attach(db);
    ASSERT_TRUE(inner);
    auto c = failing_connection(std::move(inner), nth);
    ASSERT_TRUE(c->Begin().ok());
    std::unique_ptr<FirebirdStatement> insert;
    ASSERT_TRUE(c->Prepare("INSERT INTO " + table + " VALUES (?)", &insert).ok());
    EXPECT_EQ(insert->parameter_count(), 1u);
    Rows expected;
    for (int i = 1; i <= 4; ++i) {
      const std::string n = std::to_string(i);
      const Status st =
          i % 2 ? c->Execute("INSERT INTO " + table + " VALUES (" + n + ")") : insert->Execute({n});
      EXPECT_EQ(st.ok(), i != nth) << i;
      if (i == nth) {
        EXPECT_NE(st.message().find("falha simulada"), std::string::npos);
      } else {
        expected.push_back({n});
      }
    }
    insert.reset();
    EXPECT_EQ(query(*c, "SELECT N FROM " + table + " ORDER BY N"), expected);
    ASSERT_TRUE(c->Commit().ok());
  }
}

TEST(FirebirdFolder, IsSetOnceForTheProcess) {
  const std::string& folder = lock_folder();
  struct stat info;
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(firebird_use_folder(folder).ok());
  EXPECT_TRUE(firebird_use_folder(folder + "/../lock").ok());
  const Status other = firebird_use_folder(folder + "2");
  EXPECT_EQ(other.code(), Status::Code::kInvalid);
  EXPECT_NE(other.message().find(folder), std::string::npos) << other.message();
}

// This test program run again for one disabled test, in a process of its
// own, with `environment` ("NAME=value ..."); whether that test passed.
std::string run_alone(const std::string& test, const std::string& environment = "") {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  EXPECT_GT(n, 0);
  return command_output(environment + " " + quoted(std::string(self, n > 0 ? n : 0)) +
                        " --gtest_also_run_disabled_tests --gtest_filter=" + test + " 2>&1");
}
constexpr const char* kPassed = "[  PASSED  ] 1 test.";

TEST(FirebirdAlone, DISABLED_TheEngineWaitsForItsFolder) {
  TempDir dir;
  FirebirdDatabase db;
  db.path = dir / "A.GDB";
  const Status created = firebird_create(db, 8192);
  EXPECT_EQ(created.code(), Status::Code::kInvalid);
  EXPECT_NE(created.message().find("pasta"), std::string::npos) << created.message();
  std::unique_ptr<FirebirdConnection> c;
  EXPECT_EQ(firebird_attach(db, &c).code(), Status::Code::kInvalid);
  EXPECT_TRUE(dir.names().empty());
}

TEST(FirebirdFolder, CreateAndAttachWaitForTheFolder) {
  const std::string out = run_alone("FirebirdAlone.DISABLED_TheEngineWaitsForItsFolder");
  EXPECT_NE(out.find(kPassed), std::string::npos) << out;
}

TEST(FirebirdAlone, DISABLED_AttachesTheDatabaseAnotherProcessHolds) {
  lock_folder();
  FirebirdDatabase db;
  db.path = std::getenv("KAV_TEST_DATABASE");
  std::unique_ptr<FirebirdConnection> c;
  const Status st = firebird_attach(db, &c);
  EXPECT_TRUE(st.is_in_use()) << st.message();
  EXPECT_NE(st.message().find(db.path), std::string::npos) << st.message();
}

TEST_F(Firebird, ADatabaseAttachedHereIsInUseForAnotherProcess) {
  const FirebirdDatabase db = Create("A.GDB", 1);
  auto c = Attach(db);
  ASSERT_TRUE(c);
  const std::string out = run_alone("FirebirdAlone.DISABLED_AttachesTheDatabaseAnotherProcessHolds",
                                    "KAV_TEST_DATABASE=" + quoted(db.path));
  EXPECT_NE(out.find(kPassed), std::string::npos) << out;
  ASSERT_TRUE(c->Detach().ok());
}

TEST(FirebirdAlone, DISABLED_ASignalLeavesTheAttachmentsToTheProgram) {
  watch_close_signals();
  lock_folder();
  TempDir dir;
  FirebirdDatabase db;
  db.path = dir / "A.GDB";
  ASSERT_TRUE(firebird_create(db, 8192).ok());
  std::unique_ptr<FirebirdConnection> c;
  ASSERT_TRUE(firebird_attach(db, &c).ok());
  ASSERT_TRUE(c->Begin().ok());
  ASSERT_EQ(::raise(SIGTERM), 0);
  // Room for the engine's own handling of the signal to act, were it to.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(close_requested());
  const Status st = c->Execute("CREATE TABLE T (N INTEGER)");
  EXPECT_TRUE(st.ok()) << st.message();
  EXPECT_TRUE(c->Commit().ok());
}

TEST(FirebirdFolder, ASignalLeavesTheAttachmentsToTheProgram) {
  const std::string out =
      run_alone("FirebirdAlone.DISABLED_ASignalLeavesTheAttachmentsToTheProgram");
  EXPECT_NE(out.find(kPassed), std::string::npos) << out;
}

}  // namespace
}  // namespace kav
