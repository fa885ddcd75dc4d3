// Lines appended to a set of catalog tables as one batch, all or nothing,
// in place: the tables are never rewritten whole, and their indexes stay
// attached and kept on every append, so that what is read while the batch
// is written sees the lines already in it.
//
// Before anything is appended a marker (batch_marker.h) names each table
// with its record count, written aside, put on the disk and put in place.
// Until the marker goes, the batch counts as not made: a failure while
// appending undoes it at once (Undo), and a run cut short at any moment is
// undone at the next start (undo_left_batch), before the tables are used.
// Undoing cuts each table back to its count and writes its catalog
// indexes anew, the marker removed last, so an undo cut short is done
// again whole. A run cut short in Commit after the tables were on the disk
// but before the marker went loses the complete batch too: the old lines
// are what is left, and the operator imports the file again.
//
// Besides appending, a batch may mark lines the tables held before it
// deleted (a batch that replaces another): their numbers go on the disk
// beside the marker first, and undoing recalls them. Nothing else of the
// old lines changes (the last of them, its deletion mark aside, is checked
// on undoing, so that a marker that does not belong to the tables cuts
// nothing).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/status.h"
#include "store/batch_marker.h"
#include "store/store.h"

namespace kav {

class AppendBatch {
 public:
  // Begins a batch on the catalog tables `aliases`, open in `store`
  // (USAR): puts each, with its indexes, on the disk and writes the
  // marker. Refused while a marker of an earlier batch is there. The
  // tables stay open, where they were, until Commit or Undo.
  static Status Begin(Store& store, const std::vector<std::string>& aliases,
                      std::unique_ptr<AppendBatch>* out);
  // A batch neither committed nor undone is undone.
  ~AppendBatch();
  AppendBatch(const AppendBatch&) = delete;
  AppendBatch& operator=(const AppendBatch&) = delete;

  // Marks records of a table of the batch deleted, as part of it: their
  // numbers are put on the disk beside the marker before any is marked.
  // Only records the table held before the batch; the table's record
  // pointer moves.
  Status Delete(const std::string& alias, const std::vector<uint32_t>& records);
  // The batch is in: the tables and their indexes put on the disk, then
  // the marker removed (the list of deletions after it). On a failure the
  // batch is still open: Undo it.
  Status Commit();
  // Takes the batch out again: each table cut back to its count, its
  // catalog indexes written anew, the marker removed. A failure leaves the
  // marker for the next start to finish the undo; the caller ends the
  // program meanwhile, the tables being neither the old nor the new.
  Status Undo();

 private:
  enum class State { kOpen, kUndoFailed, kDone };
  AppendBatch(Store& store, std::vector<BatchTable> tables)
      : store_(store), tables_(std::move(tables)) {}

  Store& store_;
  std::vector<BatchTable> tables_;
  std::vector<BatchDeletion> deletions_;
  State state_ = State::kOpen;
};

// At start: undoes the batch a run cut short left, naming in `undone` its
// table files (none when there was no marker). A marker that cannot be
// read, or that does not fit the tables (fewer records than it names,
// another record length, another last record), is refused with nothing
// changed: Corrupt.
Status undo_left_batch(Store& store, std::vector<std::string>* undone);

// The same, telling the operator what was done or why not.
void resume_append_batch(Store& store);

}  // namespace kav
