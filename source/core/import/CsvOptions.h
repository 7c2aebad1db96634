#pragma once

#include "ImportValues.h"
#include "TextEncoding.h"

// How a CSV file is read: what a dialog shows and lets the user change before reading it again.
// Columns count from 0; -1 means the file has no such column. Rows count the file's records from
// 0 (a quoted field may span lines, so a record is not always a line).
struct CsvOptions
{
    char separator = ',';
    char quote = '"';
    TextEncoding encoding = TextEncoding::Utf8;
    int headerRow = -1; // the record naming the columns, -1 without one
    int firstDataRow = 0;
    DateOrder dateOrder = DateOrder::DayMonthYear;
    bool decimalComma = false;
    int dateColumn = -1;
    int amountColumn = -1; // one signed amount ...
    int inColumn = -1;     // ... or money in and money out in two columns
    int outColumn = -1;
    int notesColumn = -1;
    int secondNotesColumn = -1; // e.g. a memo beside the payee; joined to the notes
    int categoryColumn = -1;
    int typeColumn = -1; // "Expense", "Income", "Refund", "Debit", "Credit" decide the sign
};
