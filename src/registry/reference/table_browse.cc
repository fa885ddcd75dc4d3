#include "registry/reference/table_browse.h"

#include <algorithm>
#include <memory>

#include "base/latin1.h"
#include "base/trim.h"
#include "base/val.h"
#include "platform/keys.h"
#include "shell/toolkit/browse.h"
#include "shell/toolkit/clipboard_keys.h"
#include "shell/toolkit/dbf_cursor.h"
#include "shell/toolkit/entry_form.h"
#include "shell/toolkit/key_range.h"
#include "shell/toolkit/message.h"
#include "shell/toolkit/shell_state.h"
#include "store/fields.h"
#include "store/store_global.h"

namespace kav {

namespace {

class BrowseRun {
 public:
  BrowseRun(const TableBrowse& spec, xbase::Table& t) : spec_(spec), t_(t), cursor_(&t) {}

  bool run();

 private:
  bool in_range() const {
    return !t_.eof() && t_.current_key().compare(0, spec_.prefix.size(), spec_.prefix) == 0;
  }
  void search_code(int first_key);
  void search_word(bool again);
  void enter();
  // Puts the browse on the current record, or on the last of the range
  // when the search went past it.
  void settle();

  const TableBrowse& spec_;
  xbase::Table& t_;
  DbfCursor cursor_;
  std::unique_ptr<Browse> browse_;
  std::string word_;
};

bool BrowseRun::run() {
  Browse::Condition in_prefix;
  Browse::Action top, bottom;
  if (!spec_.prefix.empty()) {
    in_prefix = [this] { return in_range(); };
    top = [this] { INICFAIXA(cursor_, spec_.prefix); };
    bottom = FIMDAFAIXA(cursor_, spec_.prefix);
  }
  browse_ = TBROWSEFW(cursor_, nullptr, in_prefix, top, bottom);
  browse_->go_first();
  if (browse_->empty()) {
    if (!spec_.empty_message.empty()) MENSAGEM(ESPERE, spec_.empty_message);
    return false;
  }
  browse_->set_window(spec_.top, spec_.left, spec_.bottom, spec_.right);
  for (const BrowseColumn& c : spec_.columns)
    browse_->add_column(c.heading, c.width, [this, &c] { return c.value(t_); });
  for (;;) {
    MENSAGEM(AVISE, spec_.hint);
    browse_->stabilize();
    const KeyEvent k = keyboard().wait_key();
    if (k.code == key::kEsc) return true;
    if (k.code == key::kPgDn && k.ctrl) {
      CTRL_C_VAR(trim(spec_.copy ? spec_.copy(t_) : t_.current_key()));
    } else if (k.code == key::kHome || k.code == key::kEnd) {
      browse_->navigate(k.code == key::kHome ? key::kCtrlPgUp : key::kCtrlPgDn);
    } else if (browse_->navigate(k.code)) {
      continue;
    } else if (k.code == key::kEnter && spec_.on_enter) {
      enter();
    } else if (k.code >= '0' && k.code <= '9' && spec_.search_width > 0) {
      search_code(k.code);
    } else if (k.code == key::f(6) && !spec_.word_field.empty()) {
      search_word(false);
    } else if (k.code == key::f(7) && !spec_.word_field.empty() && !spec_.word_missing_again.empty()) {
      search_word(true);
    }
  }
}

void BrowseRun::settle() {
  if (!in_range()) browse_->go_last();
}

void BrowseRun::search_code(int first_key) {
  const uint32_t here = t_.recno();
  std::string code;
  keyboard().push(first_key);
  const bool typed = read_text(browse_->current_screen_row(), spec_.search_column,
                               spec_.search_width, &code);
  if (!typed) return;
  if (spec_.search_number) {
    if (val_int(code) <= 0) return end_on_failure(t_.GoTo(here));
    code = std::string(size_t(spec_.search_width) - std::min(code.size(), size_t(spec_.search_width)), '0') + code;
  }
  end_on_failure(t_.Seek(spec_.prefix + code, true));
  if (spec_.lands_before && !t_.found()) {
    if (t_.eof()) {
      browse_->go_last();
      return;
    }
    end_on_failure(t_.Skip(-1));
    if (t_.bof() || !in_range()) browse_->go_first();
    return;
  }
  settle();
}

void BrowseRun::search_word(bool again) {
  if (!again) {
    std::string word;
    MENSAGEM(AVISE, "");
    screen().put(23, 2, "Palavra : ", screen().at(23, 2).attr);
    if (!read_text(23, 12, 40, &word) || word.empty()) return;
    word_ = latin1_upper(word);
  }
  if (word_.empty()) return;
  const uint32_t here = t_.recno();
  if (again) {
    end_on_failure(t_.Skip());
  } else {
    browse_->go_first();
  }
  for (; in_range(); end_on_failure(t_.Skip())) {
    if (latin1_upper(field_value(t_, spec_.word_field)).find(word_) != std::string::npos) return;
  }
  end_on_failure(t_.GoTo(here));
  MENSAGEM(ESPERE, again ? spec_.word_missing_again : spec_.word_missing);
}

void BrowseRun::enter() {
  const uint32_t here = t_.recno();
  const int order = t_.order();
  const Region saved = screen().save_all();
  spec_.on_enter(t_);
  screen().restore(saved);
  end_on_failure(t_.SetOrder(order));
  end_on_failure(t_.GoTo(here));
}

}  // namespace

bool browse_table(const TableBrowse& spec) {
  if (store().table(spec.alias) == nullptr && !USAR(spec.alias)) return false;
  xbase::Table* t = store().table(spec.alias);
  BrowseRun run(spec, *t);
  return run.run();
}

}  // namespace kav
