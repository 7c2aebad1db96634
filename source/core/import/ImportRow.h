#pragma once

#include "SourceRow.h"

#include <QString>

// One row of an import as the book will receive it: what will be stored, whether it looks
// already present (a duplicate) and whether it is ticked to be stored, or why it cannot be read.
struct ImportRow
{
    RowOrigin at;      // where the file has it
    QString problem;   // why it cannot be read; empty when it can
    double date = 0;   // day count
    int typeId = 0;    // ttExpense, ttIncome or ttRefund
    quint16 file = 0;  // the file among those imported together (SourceRow::file)
    double amount = 0; // positive; stored in the column the type keeps it in
    QString notes;     // as stored (cut to the column's size)
    bool notesShortened = false;
    QString category;         // the category's name as stored; empty for none
    int categoryId = 0;       // the existing category's key; 0 for none or a category still to create
    bool newCategory = false; // created with the import
    bool suggested = false;   // the category is the book history's suggestion, not the file's
    bool duplicate = false;
    bool ticked = false;

    bool readable() const { return problem.isEmpty(); }
    QString origin() const { return at.text(); } // "line 12", "STMTTRN 3 (line 40)"
};
Q_DECLARE_TYPEINFO(ImportRow, Q_RELOCATABLE_TYPE);
