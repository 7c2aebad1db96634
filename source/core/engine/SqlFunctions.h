#pragma once

struct sqlite3;

// The SQL functions the program's Jet queries use and SQLite lacks: year(d), month(d) of a day
// count, and the aggregate last(x) (the value of the group's last row).
namespace SqlFunctions {

// Registers them on db. Throws DbError when SQLite refuses one.
void registerAll(sqlite3 *db);

} // namespace SqlFunctions
