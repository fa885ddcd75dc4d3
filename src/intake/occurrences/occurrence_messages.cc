#include "intake/occurrences/occurrence_messages.h"

#include "intake/occurrences/occurrence_tables.h"

namespace kav {

namespace {

std::string lookup(const MessageIndex& index, std::string_view key) {
  if (const MessageRow* row = index.find(key)) return std::string(row->text);
  std::string miss = "ERRO DESCONHECIDO : ";
  miss += key;
  return miss;
}

}  // namespace

std::string FMSGBPA(std::string_view key) {
  static const MessageIndex index(kBpaMessages, kBpaMessageCount);
  return lookup(index, key);
}

std::string FMSGAPA(std::string_view code) {
  static const MessageIndex index(kApaMessages, kApaMessageCount);
  return lookup(index, code);
}

}  // namespace kav
