// A connection for tests whose nth statement fails as the engine would fail it.
#include <utility>

#include "platform/firebird.h"

namespace kav {
namespace {

// Counts the statements of a connection and its prepared statements.
class StatementCounter {
 public:
  explicit StatementCounter(int nth) : nth_(nth) {}
  // An error for the nth statement counted, Ok for the others.
  Status Count() {
    if (++seen_ != nth_) return Status::Ok();
    return Status::IoError(
        "I/O error during \"write\" operation - falha simulada do banco de dados");
  }

 private:
  int nth_;
  int seen_ = 0;
};

class FailingStatement : public FirebirdStatement {
 public:
  FailingStatement(std::unique_ptr<FirebirdStatement> inner,
                   std::shared_ptr<StatementCounter> counter)
      : inner_(std::move(inner)), counter_(std::move(counter)) {}

  size_t parameter_count() const override { return inner_->parameter_count(); }
  Status Execute(const std::vector<std::string>& parameters) override {
    KAV_RETURN_IF_ERROR(counter_->Count());
    return inner_->Execute(parameters);
  }

 private:
  std::unique_ptr<FirebirdStatement> inner_;
  std::shared_ptr<StatementCounter> counter_;
};

class FailingConnection : public FirebirdConnection {
 public:
  FailingConnection(std::unique_ptr<FirebirdConnection> inner, int nth)
      : inner_(std::move(inner)), counter_(std::make_shared<StatementCounter>(nth)) {}

  Status Begin() override { return inner_->Begin(); }
  Status Execute(std::string_view sql) override {
    KAV_RETURN_IF_ERROR(counter_->Count());
    return inner_->Execute(sql);
  }
  Status Prepare(std::string_view sql, std::unique_ptr<FirebirdStatement>* out) override {
    std::unique_ptr<FirebirdStatement> inner;
    KAV_RETURN_IF_ERROR(inner_->Prepare(sql, &inner));
    *out = std::make_unique<FailingStatement>(std::move(inner), counter_);
    return Status::Ok();
  }
  Status Query(std::string_view sql, std::unique_ptr<FirebirdRows>* out) override {
    return inner_->Query(sql, out);
  }
  Status Commit() override { return inner_->Commit(); }
  Status Rollback() override { return inner_->Rollback(); }
  Status Detach() override { return inner_->Detach(); }

 private:
  std::unique_ptr<FirebirdConnection> inner_;
  std::shared_ptr<StatementCounter> counter_;
};

}  // namespace

std::unique_ptr<FirebirdConnection> failing_connection(std::unique_ptr<FirebirdConnection> inner,
                                                       int nth) {
  return std::make_unique<FailingConnection>(std::move(inner), nth);
}

}  // namespace kav
