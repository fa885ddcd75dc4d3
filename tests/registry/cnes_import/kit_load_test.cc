// The registry kit as data and its load into tables: the layouts, the
// salt of the record checksums, kits made by kavfix against the checks,
// and the slicing of the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/clock.h"
#include "base/replacing_file.h"
#include "cnes_kit.h"
#include "platform/cadcheck_loader.h"
#include "registry/cnes_import/cnes_kit_check.h"
#include "registry/cnes_import/cnes_kit_layouts.h"
#include "registry/cnes_import/kit_line_checks.h"
#include "registry/cnes_import/kit_text_load.h"
#include "registry_kit.h"
#include "store/milliseconds.h"
#include "temp_dir.h"
#include "xbase/table.h"

namespace kav {
namespace {

namespace fs = std::filesystem;

TEST(Milliseconds, TwoDigitsOfTheTimeOfDay) {
  const struct {
    int64_t ms;
    const char* salt;
  } cases[] = {{45296789, "78"}, {100, "10"}, {999, "99"}, {86399999, "99"},
               {45, "45"},       {7, "07"},   {0, "00"}};
  for (const auto& c : cases) EXPECT_EQ(milliseconds_salt(c.ms), c.salt) << c.ms;

  FixedClock clock(DateTime{*Date::from_ymd(2026, 12, 5), 12, 34, 56});
  ScopedClock scoped(&clock);
  clock.advance_ms(789);
  EXPECT_EQ(MILLISECONDS(), "78");
  clock.advance_ms(1218);  // 12:34:58.007
  EXPECT_EQ(MILLISECONDS(), "00");
}

TEST(KitLayouts, FilesAndLayoutsFollowTheCompetence) {
  EXPECT_EQ(kit_check_files("201510").size(), 19u);
  EXPECT_EQ(kit_check_files("201511").size(), 18u);
  EXPECT_EQ(kit_check_files("202611").front(), "cfces000.txt");
  EXPECT_EQ(kit_load_tables("201510").size(), 19u);
  EXPECT_EQ(kit_load_tables("201511").back().file, "LFCES004");
  EXPECT_EQ(kit_header_size("201303"), 6u);
  EXPECT_EQ(kit_header_size("201304"), 25u);

  // Every layout of every band starts at 1 and leaves no gap.
  for (const char* competence : {"201301", "201407", "201408", "201510", "201511", "202611"}) {
    for (const KitTable& t : kit_load_tables(competence)) {
      KitLayout layout;
      ASSERT_TRUE(kit_layout(t.file, competence, &layout).ok()) << t.file;
      int next = 1;
      for (const KitField& f : layout.fields) {
        EXPECT_EQ(f.first, next) << t.file << " " << competence << " " << f.name;
        next = f.last + 1;
      }
    }
  }
  const struct {
    const char* file;
    const char* competence;
    int span;
  } spans[] = {{"lfces018", "201407", 706}, {"LFCES018", "201408", 707},
               {"LFCES018", "201511", 731}, {"LFCES004", "201510", 515},
               {"LFCES004", "201511", 539}, {"profterc", "202611", 51}};
  for (const auto& s : spans) {
    KitLayout layout;
    ASSERT_TRUE(kit_layout(s.file, s.competence, &layout).ok()) << s.file;
    EXPECT_EQ(layout.span(), s.span) << s.file << " " << s.competence;
  }
  KitLayout layout;
  EXPECT_TRUE(kit_layout("LFCES024", "201511", &layout).is_not_found());
  EXPECT_TRUE(kit_layout("LFCES099", "201511", &layout).is_not_found());
}

// Kits made by kavfix for every band of layouts pass the checks file by
// file, and each broken variant fails on its file.
TEST(KavfixKits, PassTheChecksAndBreakOnRequest) {
  TempDir dir;
  const CadcheckLibrary library(KAV_BIN_DIR);
  for (const char* competence : {"201303", "201408", "201510", "202611"}) {
    kavfix::RegistryKitSpec spec;
    spec.competence = competence;
    spec.municipality = "355030";
    spec.extracted = DateTime{*Date::from_ymd(2026, 12, 1), 8, 0, 0};
    spec.establishments = 4;
    spec.links = 10;
    const std::string folder = dir / competence;
    ASSERT_TRUE(kavfix::write_registry_kit(folder, spec).ok()) << competence;
    std::string header;
    for (const std::string& name : kit_check_files(competence)) {
      const KitFileCheck check = check_kit_file(folder, name, competence, library, &header);
      EXPECT_TRUE(check.passed) << competence << " " << name << ": " << check.text;
    }
    EXPECT_EQ(header.size(), kit_header_size(competence));
  }

  const struct {
    std::string kavfix::RegistryKitSpec::*option;
    const char* failure;
  } broken[] = {{&kavfix::RegistryKitSpec::bad_trailer, "Erro de consistencia (0)"},
                {&kavfix::RegistryKitSpec::other_header, "Cabecalho do arquivo (202611"}};
  for (const auto& b : broken) {
    kavfix::RegistryKitSpec spec;
    spec.competence = "202611";
    spec.municipality = "355030";
    spec.*b.option = "LFCES021";
    const std::string folder = dir / "broken";
    ASSERT_TRUE(kavfix::write_registry_kit(folder, spec).ok());
    std::string header;
    for (const std::string& name : kit_check_files("202611")) {
      const KitFileCheck check = check_kit_file(folder, name, "202611", library, &header);
      EXPECT_EQ(check.passed, name != "lfces021.txt") << name;
      if (name == "lfces021.txt") {
        EXPECT_EQ(check.text.find(b.failure), 0u) << check.text;
      }
    }
  }

  // A file of another competence, an empty one and a missing one.
  std::string header = "202611";
  ASSERT_TRUE(replace_file_contents(dir / "other.txt", "201912xyz").ok());
  ASSERT_TRUE(replace_file_contents(dir / "empty.txt", "").ok());
  EXPECT_EQ(check_kit_file(dir.path(), "OTHER.TXT", "201303", library, &header).text,
            "Competencia do arquivo (201912), diferente do KAV (201303)");
  EXPECT_EQ(check_kit_file(dir.path(), "empty.txt", "201303", library, &header).text,
            "Erro de Leitura");
  EXPECT_EQ(check_kit_file(dir.path(), "none.txt", "201303", library, &header).text,
            "Nao encontrado!");
}

// Writes the kit file `path` anew from the bodies of its lines, each with
// a valid trailer, so that only the lines' content can fail.
void write_kit_lines(const std::string& path, const std::vector<std::string>& bodies) {
  ReplacingFile out(path);
  ASSERT_TRUE(out.Open().ok());
  ASSERT_TRUE(kavfix::write_cnes_kit(bodies, {}, [&](std::string_view s) { return out.Append(s); })
                  .ok());
  ASSERT_TRUE(out.Commit().ok());
}

// The bodies of the lines of a kit file (each line without its trailer).
std::vector<std::string> kit_bodies(const std::string& path) {
  std::string text;
  EXPECT_TRUE(read_file(path, &text).ok());
  std::vector<std::string> bodies;
  for (size_t at = 0, eol; (eol = text.find('\n', at)) != std::string::npos; at = eol + 1) {
    std::string line = text.substr(at, eol - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    bodies.push_back(line.substr(0, line.size() - kKitTrailerSize));
  }
  return bodies;
}

// Establishment lines that cannot be read fail their file in the check,
// whatever their trailers say: none after the header, a NUL byte, a line
// that ends before the establishment's code, a line past the line limit.
TEST(KitLines, UnreadableEstablishmentLinesFailTheirFile) {
  TempDir dir;
  const CadcheckLibrary library(KAV_BIN_DIR);
  kavfix::RegistryKitSpec spec;
  spec.competence = "202611";
  spec.municipality = "355030";
  ASSERT_TRUE(kavfix::write_registry_kit(dir.path(), spec).ok());
  const std::string path = dir / "lfces004.txt";
  const std::vector<std::string> kit = kit_bodies(path);
  ASSERT_EQ(kit.size(), 7u);
  ASSERT_EQ(kit[1].size(), 539u);
  const struct {
    size_t line;  // of the file, from 1; 0: the header alone
    std::string body;
    const char* text;
  } cases[] = {
      {0, "", "NENHUMA LINHA DE DADOS"},
      {3, std::string(539, '\0'), "LINHA 3 COM BYTES NULOS"},
      {2, kit[1].substr(0, 37), "LINHA 2 INCOMPLETA"},
      {4, kit[3] + std::string(70000, ' '), "LINHA 4 COM MAIS DE 65536 CARACTERES"},
      {2, kit[1].substr(0, 38), " OK "},  // a short line that names its establishment
  };
  for (const auto& c : cases) {
    std::vector<std::string> bodies = kit;
    if (c.line == 0) bodies.resize(1);
    if (c.line > 0) bodies[c.line - 1] = c.body;
    write_kit_lines(path, bodies);
    std::string header;
    const KitFileCheck check = check_kit_file(dir.path(), "lfces004.txt", "202611", library, &header);
    EXPECT_EQ(check.text, c.text);
    EXPECT_EQ(check.passed, std::string(c.text) == " OK ") << c.text;
  }
}

// The contracted professionals' file: a line of the kit's layout passes;
// an empty file, a header alone, junk, a cut line or a NUL byte fail.
TEST(KitLines, ProfessionalsFileMustListProfessionals) {
  TempDir dir;
  const std::string good = "2000024898000000000001322205100002020200101        ";
  const struct {
    std::string text;
    const char* failure;  // "" when it passes
  } cases[] = {
      {"PROFTERC202611\r\n" + good + "\r\n" + good, ""},
      {"", "NENHUMA LINHA DE DADOS"},
      {"PROFTERC202611\r\n", "NENHUMA LINHA DE DADOS"},
      {"PROFTERC202611\r\n" + good + "\r\nthis is no list of professionals, only some text\r\n",
       "LINHA 3 COM CNES INVALIDO"},
      {"PROFTERC202611\n2000024898000000000001\n", "LINHA 2 INCOMPLETA"},
      {"PROFTERC202611\n" + good.substr(0, 30) + '\0' + good.substr(31), "LINHA 2 COM BYTES NULOS"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(replace_file_contents(dir / "profterc.txt", c.text).ok());
    const Status st = check_profterc_lines(dir / "profterc.txt", "202611");
    EXPECT_EQ(st.message(), c.failure) << c.text;
    EXPECT_EQ(st.ok(), *c.failure == '\0') << c.text;
  }
}

TEST(KitTypes, AcceptedByCompetence) {
  const std::string header = "202611" + std::string(18, '0');
  for (const auto& [competence, accepted] :
       std::vector<std::pair<std::string, std::string>>{
           {"201303", "0123456789"}, {"201304", "12"}, {"202001", "12"}, {"202002", "124"}}) {
    for (char type = '0'; type <= '9'; ++type) {
      EXPECT_EQ(kit_type_accepted(header + type, competence),
                accepted.find(type) != std::string::npos)
          << competence << " " << type;
    }
  }
  EXPECT_FALSE(kit_type_accepted("202611", "202611"));  // a header too short to say
}

class TextLoadTest : public ::testing::Test {
 protected:
  static TextLoad how(bool keep_header, size_t trailer, std::string_view key = "",
                      bool unique = false) {
    TextLoad h;
    h.keep_header = keep_header;
    h.trailer = trailer;
    h.key = key;
    h.unique = unique;
    return h;
  }
  // Loads `text` with a layout A 1-3, B 4-5, C 6-9 and answers the records.
  std::vector<std::string> load(const std::string& text, const TextLoad& how,
                                uint64_t* count = nullptr) {
    KitLayout layout{"T", {{"A", 1, 3}, {"B", 4, 5}, {"C", 6, 9}}};
    EXPECT_TRUE(replace_file_contents(dir_ / "t.txt", text).ok());
    uint64_t records = 0;
    const Status st =
        load_text_table(dir_ / "t.txt", layout, how, dir_ / "T.DBF", dir_ / "T.NTX", nullptr, &records);
    EXPECT_TRUE(st.ok()) << st.message();
    if (count) *count = records;
    std::unique_ptr<xbase::Table> t;
    EXPECT_TRUE(xbase::Table::Open(dir_ / "T.DBF", &t).ok());
    std::vector<std::string> rows;
    for (uint32_t r = 1; t && r <= t->record_count(); ++r) {
      EXPECT_TRUE(t->GoTo(r).ok());
      rows.push_back(std::string(t->raw_record()));
    }
    return rows;
  }
  TempDir dir_;
};

TEST_F(TextLoadTest, TrailersAreCutBeforeTheFieldsAreTaken) {
  const std::string trailer(24, '#');
  uint64_t count = 0;
  const std::vector<std::string> rows = load(
      "HEADER" + trailer + "\r\n" +          // left out
          "aaabbcccc" + trailer + "\r\n" +   // whole
          "aaabbcccczzz" + trailer + "\n" +  // beyond the layout: ignored
          "aaab" + trailer + "\r\n" +        // short: the trailer never reaches B or C
          "short\r\n" +                      // shorter than a trailer: all blank
          "\r\n" +                           // an empty line is a blank record
          "xxxyyzzzz" + trailer,             // last line without its end
      how(false, 24), &count);
  EXPECT_EQ(count, 6u);
  EXPECT_EQ(rows, (std::vector<std::string>{" aaabbcccc", " aaabbcccc", " aaab     ", "          ",
                                            "          ", " xxxyyzzzz"}));
  // Kept header, no trailer.
  EXPECT_EQ(load("HDR12\nabc", how(true, 0)),
            (std::vector<std::string>{" HDR12    ", " abc      "}));
  // The index is built as the lines come: a unique key keeps the first
  // record of each key, in key order.
  load("H\nbbb1\naaa2\nbbb3\n", how(false, 0, "A + B"));
  load("H\nbbb1\naaa2\nbbb3\n", how(false, 0, "A", true));
  std::unique_ptr<xbase::Table> t;
  ASSERT_TRUE(xbase::Table::Open(dir_ / "T.DBF", &t).ok());
  ASSERT_TRUE(t->AttachIndex(dir_ / "T.NTX").ok());
  ASSERT_TRUE(t->SetOrder(1).ok());
  std::vector<uint32_t> order;
  ASSERT_TRUE(t->GoTop().ok());
  while (!t->eof()) {
    order.push_back(t->recno());
    ASSERT_TRUE(t->Skip().ok());
  }
  EXPECT_EQ(order, (std::vector<uint32_t>{2, 1}));
  t.reset();
  fs::remove(dir_ / "T.NTX");

  // A line past the limit ends the load naming it, in the middle of the
  // text or as its last line, and leaves no table.
  for (const std::string& tail : {std::string("\r\nabc\n"), std::string()}) {
    ASSERT_TRUE(replace_file_contents(dir_ / "long.txt",
                                      "H\nabc\n" + std::string(65537, 'x') + tail)
                    .ok());
    const Status st = load_text_table(dir_ / "long.txt", KitLayout{"T", {{"A", 1, 3}}}, TextLoad{},
                                      dir_ / "L.DBF", "", nullptr, &count);
    EXPECT_EQ(st.message(), "LINHA 3 COM MAIS DE 65536 CARACTERES");
    EXPECT_FALSE(fs::exists(dir_ / "L.DBF"));
  }
  // A line of the limit, its CR aside, is loaded.
  ASSERT_TRUE(replace_file_contents(dir_ / "long.txt", "H\n" + std::string(65536, 'x') + "\r\n").ok());
  ASSERT_TRUE(load_text_table(dir_ / "long.txt", KitLayout{"T", {{"A", 1, 3}}}, TextLoad{},
                              dir_ / "L.DBF", "", nullptr, &count)
                  .ok());
  EXPECT_EQ(count, 1u);
  fs::remove(dir_ / "L.DBF");
  fs::remove(dir_ / "long.txt");

  // A load that cannot put its table in place leaves no temporary file.
  fs::create_directories(dir_ / "D.DBF/inside");
  const Status st = load_text_table(dir_ / "t.txt", KitLayout{"T", {{"A", 1, 3}}}, TextLoad{},
                                    dir_ / "D.DBF", "", nullptr, &count);
  EXPECT_FALSE(st.ok());
  EXPECT_EQ(dir_.names(), (std::vector<std::string>{"D.DBF", "T.DBF", "t.txt"}));
}

// A text of many lines, read and appended in many pieces: every record as
// its line says, fields apart in the line brought together, and the index
// in key order with equal keys in record order.
TEST_F(TextLoadTest, LargeTextsKeepEveryLineAndTheKeyOrder) {
  const KitLayout layout{"T", {{"K", 1, 100}, {"B", 103, 106}}};
  const uint32_t lines = 60000;
  std::string text = "HEADER\n";
  std::vector<std::string> expected;
  std::vector<std::pair<std::string, uint32_t>> keys;
  for (uint32_t i = 1; i <= lines; ++i) {
    std::string key = std::string(90, 'k') + std::to_string(1000 + (i * 7919) % 997);
    key.resize(100, ' ');
    const std::string b = std::to_string(1000 + i % 9000);
    const bool short_line = i % 1000 == 0;  // ends before B
    text += key + (short_line ? "" : "xx" + b) + "##" + (i % 2 ? "\r\n" : "\n");
    expected.push_back(" " + key + (short_line ? "    " : b));
    keys.push_back({key, i});
  }
  ASSERT_TRUE(replace_file_contents(dir_ / "t.txt", text).ok());
  std::sort(keys.begin(), keys.end());
  for (const bool unique : {false, true}) {
    uint64_t records = 0;
    const Status st = load_text_table(dir_ / "t.txt", layout, how(false, 2, "K", unique),
                                      dir_ / "T.DBF", dir_ / "T.NTX", nullptr, &records);
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(records, lines);
    std::unique_ptr<xbase::Table> t;
    ASSERT_TRUE(xbase::Table::Open(dir_ / "T.DBF", &t).ok());
    ASSERT_EQ(t->record_count(), lines);
    for (uint32_t r = 1; r <= lines; r += 997) {
      ASSERT_TRUE(t->GoTo(r).ok());
      EXPECT_EQ(t->raw_record(), expected[r - 1]) << r;
    }
    ASSERT_TRUE(t->GoTo(lines).ok());
    EXPECT_EQ(t->raw_record(), expected.back());
    ASSERT_TRUE(t->AttachIndex(dir_ / "T.NTX").ok());
    ASSERT_TRUE(t->SetOrder(1).ok());
    std::vector<uint32_t> order, want;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (!unique || i == 0 || keys[i].first != keys[i - 1].first) want.push_back(keys[i].second);
    }
    ASSERT_TRUE(t->GoTop().ok());
    while (!t->eof()) {
      order.push_back(t->recno());
      ASSERT_TRUE(t->Skip().ok());
    }
    EXPECT_EQ(order, want) << "unique " << unique;
    t.reset();
    fs::remove(dir_ / "T.DBF");
    fs::remove(dir_ / "T.NTX");
  }
}

}  // namespace
}  // namespace kav
