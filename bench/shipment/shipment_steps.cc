#include "shipment_steps.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "../common/bench_process.h"
#include "base/file_system.h"
#include "closing/shipment/check_value.h"
#include "closing/shipment/opened_shipment.h"
#include "closing/shipment/shipment_archive.h"
#include "closing/shipment/shipment_names.h"
#include "closing/shipment/shipment_template.h"
#include "closing/shipment/shipment_verifier.h"
#include "closing/shipment/table_writer.h"
#include "local_rows.h"
#include "platform/cadcheck_loader.h"
#include "platform/firebird.h"
#include "platform/firebird_temporary_folder.h"

namespace kav::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The production tables the benchmark fills, in the shipment's order.
constexpr const char* kTables[] = {"TB_PRD", "TB_BPI"};

// The shipment of the benchmark: a municipality's normal one.
const ShipmentId& shipment_id() {
  static const ShipmentId id{'M', "355030", 'N', "202611"};
  return id;
}

std::string archive_path(const std::string& work) {
  return work + "/" + shipment_archive_name(shipment_id());
}

// Times one part from its construction to Print().
class Part {
 public:
  explicit Part(std::string name) : start_(Clock::now()) { m_.name = std::move(name); }
  Measure& measure() { return m_; }
  void Print() {
    m_.seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    m_.peak_kb = peak_kb();
    print_measure(m_);
  }

 private:
  Measure m_;
  Clock::time_point start_;
};

Status table_of(const std::string& name, const ShipmentTable** table) {
  *table = local_shipment_table(name);
  return *table != nullptr ? Status::Ok() : Status::Invalid("tabela sem origem local: " + name);
}

// Called with each due row in its stored form and its check text.
using DueFn = std::function<Status(ShipmentRow& stored, const std::string& text)>;

// Makes every row of `table` as the writer does before its insert: stored
// form, then the check text of the rows that get a value.
Status build_rows(const std::string& folder, const ShipmentTable& table, const DueFn& due,
                  uint64_t* rows) {
  const CheckTextBuilder check(table);
  return each_local_row(folder, table, [&](uint64_t n, ShipmentRow& row) {
    ShipmentRow stored = stored_values(table, row);
    *rows = n;
    return check.due(stored) ? due(stored, check.Build(n, stored)) : Status::Ok();
  });
}

Status open_library(std::unique_ptr<CadcheckSession>* session) {
  return CadcheckLibrary::Installed().Open(session);
}

// A folder made anew.
Status fresh_folder(const std::string& path) {
  KAV_RETURN_IF_ERROR(remove_tree(path));
  return file_system().MakeFolder(path);
}

uint64_t file_bytes(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : uint64_t(size);
}

// An empty shipment database at `database`, from the template, with every
// table and index.
Status new_database(const std::string& work, const std::string& database) {
  KAV_RETURN_IF_ERROR(write_shipment_template(work));
  KAV_RETURN_IF_ERROR(unpack_template(work, work, shipment_database_name(shipment_id())));
  FirebirdDatabase spec;
  spec.path = database;
  std::unique_ptr<FirebirdConnection> db;
  KAV_RETURN_IF_ERROR(firebird_attach(spec, &db));
  KAV_RETURN_IF_ERROR(db->Begin());
  for (const std::string& sql : schema_statements()) KAV_RETURN_IF_ERROR(db->Execute(sql));
  KAV_RETURN_IF_ERROR(db->Commit());
  return db->Detach();
}

// The rows of one local table written through the writer, in a
// transaction of their own.
Status write_table(const std::string& folder, FirebirdConnection& db, const ShipmentTable& table,
                   CadcheckSession& session) {
  Part part(std::string("write ") + table.name);
  KAV_RETURN_IF_ERROR(db.Begin());
  ShipmentTableWriter writer(db, table, session);
  const size_t check = size_t(CheckTextBuilder(table).check_column());
  uint64_t values = 0;
  KAV_RETURN_IF_ERROR(each_local_row(folder, table, [&](uint64_t, ShipmentRow& row) {
    KAV_RETURN_IF_ERROR(writer.Add(row));
    values += writer.last_row()[check].empty() ? 0 : 1;
    return Status::Ok();
  }));
  KAV_RETURN_IF_ERROR(db.Commit());
  part.measure().rows = writer.rows();
  part.measure().values = values;
  part.Print();
  return Status::Ok();
}

// The packed shipment unpacked into a folder of its own under `work`.
Status open_shipment(const std::string& work, std::unique_ptr<OpenedShipment>* shipment) {
  KAV_RETURN_IF_ERROR(firebird_use_temporary_folder());
  const std::string folder = work + "/aberta";
  KAV_RETURN_IF_ERROR(fresh_folder(folder));
  Part part("open");
  KAV_RETURN_IF_ERROR(OpenedShipment::Open(archive_path(work), folder, shipment));
  KAV_RETURN_IF_ERROR((*shipment)->db().Begin());
  part.measure().bytes = file_bytes(folder + "/" + shipment_database_name(shipment_id()));
  part.Print();
  return Status::Ok();
}

}  // namespace

void print_measure(const Measure& m) {
  std::printf("M\t%llu\t%llu\t%llu\t%.6f\t%ld\t%s\n", (unsigned long long)m.rows,
              (unsigned long long)m.values, (unsigned long long)m.bytes, m.seconds, m.peak_kb,
              m.name.c_str());
  std::fflush(stdout);
}

bool parse_measure(const std::string& line, Measure* m) {
  std::istringstream in(line);
  std::string kind;
  if (!std::getline(in, kind, '\t') || kind != "M") return false;
  in >> m->rows >> m->values >> m->bytes >> m->seconds >> m->peak_kb;
  in.get();
  std::getline(in, m->name);
  return !in.fail() && !m->name.empty();
}

Status build_step(const std::string& folder, const std::string& name) {
  const ShipmentTable* table = nullptr;
  KAV_RETURN_IF_ERROR(table_of(name, &table));
  std::unique_ptr<CadcheckSession> session;
  KAV_RETURN_IF_ERROR(open_library(&session));
  const size_t check = size_t(CheckTextBuilder(*table).check_column());
  Part part("build " + name);
  uint64_t values = 0, bytes = 0;
  KAV_RETURN_IF_ERROR(build_rows(
      folder, *table,
      [&](ShipmentRow& stored, const std::string& text) {
        KAV_RETURN_IF_ERROR(make_check_value(*session, text, &stored[check]));
        ++values;
        bytes += stored[check].size();
        return Status::Ok();
      },
      &part.measure().rows));
  part.measure().values = values;
  part.measure().bytes = bytes;
  part.Print();
  return Status::Ok();
}

Status read_step(const std::string& folder, const std::string& name) {
  const ShipmentTable* table = nullptr;
  KAV_RETURN_IF_ERROR(table_of(name, &table));
  Part part("read " + name);
  KAV_RETURN_IF_ERROR(each_local_row(folder, *table, [&](uint64_t n, ShipmentRow& row) {
    part.measure().rows = n;
    for (const std::string& value : row) part.measure().bytes += value.size();
    return Status::Ok();
  }));
  part.Print();
  return Status::Ok();
}

Status cpt_step(const std::string& folder, const std::string& name) {
  const ShipmentTable* table = nullptr;
  KAV_RETURN_IF_ERROR(table_of(name, &table));
  std::unique_ptr<CadcheckSession> session;
  KAV_RETURN_IF_ERROR(open_library(&session));
  std::vector<std::string> texts;
  uint64_t rows = 0;
  KAV_RETURN_IF_ERROR(build_rows(
      folder, *table,
      [&](ShipmentRow&, const std::string& text) {
        texts.push_back(text);
        return Status::Ok();
      },
      &rows));
  Part part("cpt " + name);
  std::string value;
  uint64_t bytes = 0;
  for (const std::string& text : texts) {
    KAV_RETURN_IF_ERROR(make_check_value(*session, text, &value));
    bytes += value.size();
  }
  part.measure().rows = rows;
  part.measure().values = texts.size();
  part.measure().bytes = bytes;
  part.Print();
  return Status::Ok();
}

Status write_step(const std::string& folder, const std::string& work) {
  KAV_RETURN_IF_ERROR(firebird_use_temporary_folder());
  KAV_RETURN_IF_ERROR(fresh_folder(work));
  const std::string database = work + "/" + shipment_database_name(shipment_id());
  {
    Part part("schema");
    KAV_RETURN_IF_ERROR(new_database(work, database));
    part.Print();
  }
  {
    std::unique_ptr<CadcheckSession> session;
    KAV_RETURN_IF_ERROR(open_library(&session));
    FirebirdDatabase spec;
    spec.path = database;
    std::unique_ptr<FirebirdConnection> db;
    KAV_RETURN_IF_ERROR(firebird_attach(spec, &db));
    for (const char* name : kTables) {
      const ShipmentTable* table = nullptr;
      KAV_RETURN_IF_ERROR(table_of(name, &table));
      KAV_RETURN_IF_ERROR(write_table(folder, *db, *table, *session));
    }
    KAV_RETURN_IF_ERROR(db->Detach());
  }
  Part part("pack");
  KAV_RETURN_IF_ERROR(pack_shipment(database, archive_path(work), {}));
  part.measure().bytes = file_bytes(archive_path(work));
  part.Print();
  return file_system().RemoveFile(database);
}

Status verify_step(const std::string& work) {
  std::unique_ptr<OpenedShipment> shipment;
  KAV_RETURN_IF_ERROR(open_shipment(work, &shipment));
  Part part("verify");
  ShipmentVerdict verdict;
  KAV_RETURN_IF_ERROR(verify_shipment(shipment->db(), CadcheckLibrary::Installed(), &verdict));
  if (!verdict.passed) {
    return Status::Corrupt("remessa recusada: " + verdict.table + " linha " +
                           std::to_string(verdict.row) + ": " + verdict.reason);
  }
  for (const auto& [table, rows] : verdict.rows) part.measure().rows += rows;
  part.Print();
  return Status::Ok();
}

Status fetch_step(const std::string& work) {
  std::unique_ptr<OpenedShipment> shipment;
  KAV_RETURN_IF_ERROR(open_shipment(work, &shipment));
  Part part("fetch");
  for (const char* name : kTables) {
    std::unique_ptr<FirebirdRows> rows;
    KAV_RETURN_IF_ERROR(shipment->db().Query(std::string("SELECT * FROM ") + name, &rows));
    while (rows->Next()) {
      ++part.measure().rows;
      for (size_t i = 0; i < rows->column_count(); ++i)
        part.measure().bytes += rows->text(i).size();
    }
    KAV_RETURN_IF_ERROR(rows->status());
  }
  part.Print();
  return Status::Ok();
}

}  // namespace kav::bench
