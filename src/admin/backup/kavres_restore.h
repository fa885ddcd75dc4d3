// The restore: the operator picks a competence folder of BACKUP and a kind
// of archive (before or after the gross value, of an older version, or of
// an inconsistent base), and each archive of that kind is unpacked over its
// file in the program folder. Every index file is deleted first, whatever
// follows: indexes are rebuilt as their tables are next opened.
#pragma once

namespace kav {

// True when every archive of the chosen kind was unpacked and the tables
// pass the integrity check. Not interruptible once it unpacks.
bool KAVRES();

// What the menu runs after a restore, whatever its answer: the reprocessing
// table of December 2012 and the tables the restored set lacks made, the
// budget's scratch files deleted, CTR_CAD "A", "F" or "I" made "1", the
// program version recorded in an open competence, the kit version read
// again and the header redrawn.
void restore_follow_up();

}  // namespace kav
