#pragma once

#include "DbError.h"

struct sqlite3;

// Turns SQLite result codes into DbError with a message a user can act on.
namespace SqliteErrors {

// The error for a failed call on db; context names the statement or operation (kept short).
DbError error(sqlite3 *db, int rc, const QString &context);
// The error for a write that found no room on the disk.
DbError diskFull(int code = 0, int extendedCode = 0);

} // namespace SqliteErrors
