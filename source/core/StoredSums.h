#pragma once

#include "DaySums.h"

#include <QVariant>

class Connection;

// The sums of inflow - outflow per block of 32 days kept in the book itself (table "blocksums"), so
// that the running total of a large book comes from a few thousand rows (one per block) and the
// rows of the bound's own block, read through the date index, instead of from every transaction.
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
class StoredSums final
{
public:
    static constexpr qint64 BlockDays = 32;
    // The block a day count lies in (rounded down, also before day 0).
    static qint64 blockOf(qint64 day);

    // True when the table and all its triggers are in the book as this build writes them.
    static bool isCurrent(const Connection &connection);
    // (Re)creates the table and the triggers and fills the table from the transactions, in one
    // database transaction. Throws DbError (a read-only book, a locked file); the book is then
    // unchanged.
    static void rebuild(Connection &connection);
    // Reads the stored sums, keyed by block. False when they cannot answer exactly (an amount or
    // date beyond what they count; the balance query answers then). Throws DbError.
    static bool read(const Connection &connection, DayCells *blocks);
    // Adds the rows dated from day `from` to before day `to` (one block at most) as the table counts
    // them. False when one of them is beyond what it counts. Throws DbError.
    static bool addRows(const Connection &connection, qint64 from, qint64 to, DayCell *sum);
    // Takes the triggers away (the table stays, and is stale from then on): for tests that need a
    // book as an older build left it.
    static void dropTriggers(Connection &connection);
};
