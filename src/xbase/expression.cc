#include "xbase/expression.h"

#include <cctype>

namespace kav::xbase {

namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  Status Run(std::string* out) {
    skip_blanks();
    if (at_end()) return Status::Ok();
    for (;;) {
      KAV_RETURN_IF_ERROR(term(out));
      skip_blanks();
      if (at_end()) return Status::Ok();
      if (text_[pos_] != '+') return error("esperado + ou fim");
      ++pos_;
      skip_blanks();
    }
  }

 private:
  bool at_end() const { return pos_ >= text_.size(); }
  void skip_blanks() {
    while (!at_end() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  Status error(const std::string& what) const {
    return Status::Invalid("expressao invalida na posicao " + std::to_string(pos_ + 1) + ": " +
                           what);
  }

  Status term(std::string* out) {
    if (at_end()) return error("esperado texto ou CHR(n)");
    const char c = text_[pos_];
    if (c == '"' || c == '\'') return literal(c, out);
    return chr(out);
  }

  Status literal(char quote, std::string* out) {
    const size_t close = text_.find(quote, pos_ + 1);
    if (close == std::string_view::npos) return error("texto sem aspas de fechamento");
    out->append(text_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close + 1;
    return Status::Ok();
  }

  Status chr(std::string* out) {
    if (text_.size() - pos_ < 3 || std::toupper(static_cast<unsigned char>(text_[pos_])) != 'C' ||
        std::toupper(static_cast<unsigned char>(text_[pos_ + 1])) != 'H' ||
        std::toupper(static_cast<unsigned char>(text_[pos_ + 2])) != 'R') {
      return error("esperado texto ou CHR(n)");
    }
    pos_ += 3;
    skip_blanks();
    if (at_end() || text_[pos_] != '(') return error("esperado (");
    ++pos_;
    skip_blanks();
    int n = 0, digits = 0;
    while (!at_end() && std::isdigit(static_cast<unsigned char>(text_[pos_])) && digits < 4) {
      n = n * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    if (digits == 0) return error("esperado numero de 0 a 255");
    if (n > 255) return error("CHR fora de 0 a 255");
    skip_blanks();
    if (at_end() || text_[pos_] != ')') return error("esperado )");
    ++pos_;
    out->push_back(static_cast<char>(n));
    return Status::Ok();
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

Status ConstantExpression::Parse(std::string_view text, ConstantExpression* out) {
  std::string value;
  KAV_RETURN_IF_ERROR(Parser(text).Run(&value));
  out->value_ = std::move(value);
  return Status::Ok();
}

}  // namespace kav::xbase
