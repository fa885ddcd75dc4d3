#include "shell/common/index_menu.h"

#include <string>
#include <vector>

#include "base/clock.h"
#include "shell/toolkit/menu.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/index_rebuild.h"
#include "store/store_global.h"

namespace kav {

namespace {

std::vector<MenuItem> menu_items() {
  std::vector<MenuItem> items;
  for (const RebuildGroup& g : rebuild_groups()) items.push_back({g.label, g.hint});
  items.push_back({"TODOS ACIMA", "TODOS OS ARQUIVOS DO SISTEMA"});
  return items;
}

std::string moment(const DateTime& t) { return t.date.display() + " " + t.time_text(); }

// Every group in order, the tables closed with their stamps, and the box
// with the start and end of the run.
void rebuild_all() {
  const DateTime start = current_clock().now();
  for (const RebuildGroup& g : rebuild_groups()) rebuild_group(g);
  USAR("FECHANDO");
  const DateTime end = current_clock().now();
  for (int i = 0; i < 2; ++i) shell().console->tone(100, 10);
  MENSAGEM2({"       TERMINO DA INDEXACAO         ", " ", "  INICIO " + moment(start), " ",
             "  FIM    " + moment(end), " "});
}

}  // namespace

void MINDEXA() {
  const std::vector<RebuildGroup>& groups = rebuild_groups();
  const Region saved = screen().save_all();
  int choice = 1;
  for (;;) {
    choice = vertical_menu(6, 22, menu_items(), choice);
    if (choice == 0) break;
    if (choice <= int(groups.size())) {
      rebuild_group(groups[size_t(choice - 1)]);
    } else {
      rebuild_all();
    }
    screen().restore(saved);
  }
  screen().restore(saved);
}

}  // namespace kav
