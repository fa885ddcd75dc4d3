#include "cnes_kit.h"

#include "cadcheck/check_sum.h"
#include "cadcheck/kit_file.h"
#include "cadcheck/line_reader.h"
#include "cadcheck/text_cipher.h"

namespace kav::kavfix {

namespace {

using cadcheck::LeadingBlock;

constexpr size_t kMaxSumDigits = 7;  // more would not fit in 24 characters

// A chain value whose sum differs from `chain`'s.
std::string other_chain(std::string chain) {
  chain[0] = chain[0] == 'A' ? 'B' : 'A';
  return chain;
}

// The sum text minus one (plus one for 0): as long, but wrong.
std::string wrong_sum(const std::string& sum) {
  uint64_t v = std::stoull(sum);
  return std::to_string(v == 0 ? 1 : v - 1);
}

class BodyCollector : public cadcheck::LineSink {
 public:
  explicit BodyCollector(std::vector<std::string>* lines) : lines_(lines) {}
  void Piece(std::string_view piece) override { current_ += piece; }
  bool End() override {
    lines_->push_back(std::move(current_));
    current_.clear();
    return true;
  }

 private:
  std::vector<std::string>* lines_;
  std::string current_;
};

}  // namespace

CnesKitWriter::CnesKitWriter(uint64_t line_count, const CnesKitOptions& options, Writer write)
    : line_count_(line_count),
      options_(options),
      write_(std::move(write)),
      eol_(options.crlf ? "\r\n" : "\n"),
      chain_(cadcheck::first_chain_value(line_count)) {}

Status CnesKitWriter::Add(std::string_view body) {
  const uint64_t n = ++n_;
  if (n > line_count_) return Status::Invalid("linhas demais para o kit: " + std::to_string(n));
  if (body.find('\n') != std::string_view::npos) {
    return Status::Invalid("linha " + std::to_string(n) + ": quebra de linha no corpo");
  }
  std::string sum = cadcheck::trailer_plain_text(
      body, options_.bad_chain.count(n) ? other_chain(chain_) : chain_);
  if (sum.size() > kMaxSumDigits) {
    return Status::Invalid("linha " + std::to_string(n) + ": soma " + sum +
                           " longa demais para o trailer");
  }
  if (options_.bad_trailer.count(n)) sum = wrong_sum(sum);
  LeadingBlock lead = options_.reproducible
                          ? LeadingBlock{static_cast<uint32_t>(n), static_cast<uint32_t>(n >> 32)}
                          : cadcheck::clock_leading_block();
  std::string trailer = cadcheck::encipher_text(sum, lead);
  KAV_RETURN_IF_ERROR(write_(body));
  KAV_RETURN_IF_ERROR(write_(trailer));
  KAV_RETURN_IF_ERROR(write_(eol_));
  chain_ = std::move(trailer);
  return Status::Ok();
}

Status CnesKitWriter::Finish() const {
  if (n_ != line_count_) {
    return Status::Invalid("kit com " + std::to_string(n_) + " linhas, esperadas " +
                           std::to_string(line_count_));
  }
  return Status::Ok();
}

Status write_cnes_kit(const std::vector<std::string>& bodies, const CnesKitOptions& options,
                      const Writer& write) {
  CnesKitWriter writer(bodies.size(), options, write);
  for (const std::string& body : bodies) KAV_RETURN_IF_ERROR(writer.Add(body));
  return writer.Finish();
}

Status read_body_lines(int fd, std::vector<std::string>* lines) {
  BodyCollector collector(lines);
  if (!cadcheck::read_lines(fd, &collector)) return Status::IoError("erro de leitura das linhas");
  return Status::Ok();
}

}  // namespace kav::kavfix
