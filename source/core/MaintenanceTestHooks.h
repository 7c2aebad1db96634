#pragma once

#include <QString>
#include <functional>

// Lets tests stop a maintenance operation between its steps, to prove that the database file is
// never lost or left half-replaced. Unset in the program.
namespace MaintenanceTestHooks {

// Called before each step of a restore: "clear" (leftovers of an earlier run go to the Trash),
// "copy" (the backup is copied beside the database), "keep" (a second name for the database),
// "replace" (the copy is renamed over the database) and "trash" (the replaced database goes to the
// Trash). Throwing a std::exception from it makes that step fail; a test may also end the process.
// An in-place compaction calls it before "compact-keep" and "compact-replace". A backup calls it
// before "backup-list" (the new copy is listed), "backup-rotate" (the copies beyond the history are
// deleted) and "backup-unlist" (they leave the list); these only serve to end the process there,
// an exception thrown at them is ignored.
extern std::function<void(const QString &step)> beforeStep;

} // namespace MaintenanceTestHooks
