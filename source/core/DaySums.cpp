#include "DaySums.h"

#include <cmath>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr long double UnitsPerMoney = 10000.0L;
// Amounts and days up to these sizes are whole numbers of units in a long double. The limit is
// wider than the largest amount the program takes (Money), so that the rows of a book written
// before that was checked still count.
constexpr double MaxAmount = 1e15;
constexpr double MaxDay = 1e15;

bool isNumber(int type)
{
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

} // namespace

bool DaySums::dayAndUnits(int tdateType, double tdate, int amountType, double amount, qint64 *day,
                          __int128 *units, bool *outOfRange)
{
    // Rows the query leaves out: a date that is not a number never compares below a day. (NULL
    // amounts arrive here as 0.)
    if (!isNumber(tdateType) || !isNumber(amountType))
        return false;
    if (!std::isfinite(tdate) || !std::isfinite(amount) || std::fabs(tdate) >= MaxDay ||
        std::fabs(amount) >= MaxAmount) {
        *outOfRange = true;
        return false;
    }
    *day = static_cast<qint64>(std::floor(tdate));
    // Every amount a person types fits the quick way; the same stored value always gives the
    // same units, so a row taken away cancels exactly what it added.
    const double scaled = amount * double(UnitsPerMoney);
    if (std::fabs(scaled) < 4e18)
        *units = std::llround(scaled);
    else
        *units = static_cast<__int128>(std::round(static_cast<long double>(amount) * UnitsPerMoney));
    return true;
}

void DaySums::addRow(sqlite3_stmt *row, int column)
{
    qint64 day = 0;
    __int128 units = 0;
    if (!dayAndUnits(sqlite3_column_type(row, column), sqlite3_column_double(row, column),
                     sqlite3_column_type(row, column + 1), sqlite3_column_double(row, column + 1), &day, &units,
                     &outOfRange))
        return;
    if (day != m_runDay) {
        flush();
        m_runDay = day;
    }
    m_run.units += units;
    ++m_run.rows;
}

void DaySums::flush()
{
    if (m_run.rows == 0)
        return;
    DayCell &cell = days[m_runDay];
    cell.units += m_run.units;
    cell.rows += m_run.rows;
    m_run = DayCell();
}
