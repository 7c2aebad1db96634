#pragma once

#include <QString>

#include <functional>

class Connection;
struct ImportReceipt;

// Takes an import back: deletes exactly the transactions and categories it stored, in one
// database transaction. Refuses, changing nothing, when one of its transactions was changed or
// deleted since, or a category it created was changed or is used by anything else now.
namespace ImportUndo {

struct Outcome
{
    bool undone = false;
    bool cancelled = false; // the progress callback stopped it: nothing was changed
    QString message;        // why it was refused
};

// Called now and then with the rows checked and deleted so far (each row counts twice); false stops.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Throws DbError; the book is then unchanged.
Outcome undo(Connection &connection, const ImportReceipt &receipt, const Progress &progress = {});

} // namespace ImportUndo
