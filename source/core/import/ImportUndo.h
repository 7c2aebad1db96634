#pragma once

#include <QString>

struct ImportReceipt;
class Tdm;

// Takes an import back: deletes exactly the transactions and categories it stored, in one
// database transaction. Refuses, changing nothing, when one of its transactions was changed or
// deleted since, or a category it created was changed or is used by anything else now.
namespace ImportUndo {

struct Outcome
{
    bool undone = false;
    QString message; // why it was refused
};

// Throws DbError; the book is then unchanged.
Outcome undo(Tdm &dm, const ImportReceipt &receipt);

} // namespace ImportUndo
