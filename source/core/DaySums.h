#pragma once

#include <QtGlobal>
#include <map>

struct sqlite3_stmt;

// The sums of inflow - outflow of the transactions per day, as one pass over the table gives
// them. Amounts count in units of 1/10000, the precision of a money column, so adding and taking
// away a row leaves no rounding.
struct DayCell
{
    __int128 units = 0; // amounts in 1/10000
    qint64 rows = 0;    // rows counted (a row whose amounts are both NULL counts, with 0)
};
using DayCells = std::map<qint64, DayCell>;

struct DaySums
{
    DayCells days;
    // A row's date or amount was beyond what the sums count exactly: they cannot answer.
    bool outOfRange = false;

    // Adds one row of a statement whose columns `column` and `column + 1` are the row's tdate and
    // its inflow - outflow (a NULL amount already 0). Rows of one day best come together: they are
    // summed before the day's cell is looked up.
    void addRow(sqlite3_stmt *row, int column);
    // Adds the day of the last addRow calls that is still being summed; call after the last row.
    void flush();

    // The day and units of one row; false for a row the balance query leaves out (its date or
    // amount is no number) or one out of range (then `outOfRange` is set too).
    static bool dayAndUnits(int tdateType, double tdate, int amountType, double amount, qint64 *day,
                            __int128 *units, bool *outOfRange);

private:
    qint64 m_runDay = 0;
    DayCell m_run;
};
