#pragma once

#include "DaySums.h"

class Connection;

// The per-day sums of inflow - outflow kept in the book itself (table "daysums"), so that the
// running total of a large book is read from a few thousand rows instead of every transaction.
//
// Plain SQL triggers in the file keep them, in the same transaction as each change of the
// transactions table: every program that writes the file through SQLite (this one, an older build,
// a second connection, a command-line shell) keeps them current, and a rollback takes the sums back
// with the rows. The sums only fall behind when the triggers are gone while rows change (a program
// that rebuilds or drops the table, or drops the triggers); so the triggers, exactly as written
// here, are the mark that the sums are current. Only rebuild() creates them, and in the same
// transaction it fills the table from the transactions: their presence means "complete since then".
//
// An older build knows neither the table nor the triggers: its schema upkeep walks only the tables
// it knows and leaves them alone, and its writes pass the triggers like any other.
class StoredDaySums final
{
public:
    // True when the table and all its triggers are in the book as this build writes them.
    static bool isCurrent(const Connection &connection);
    // (Re)creates the table and the triggers and fills the table from the transactions, in one
    // database transaction. Throws DbError (a read-only book, a locked file); the book is then
    // unchanged.
    static void rebuild(Connection &connection);
    // Reads the stored sums. False when the table cannot answer exactly (an amount or date beyond
    // what it counts; the balance query answers then). Throws DbError.
    static bool read(const Connection &connection, DayCells *days);
    // Takes the triggers away (the table stays, and is stale from then on): for tests that need a
    // book as an older build left it.
    static void dropTriggers(Connection &connection);
};
