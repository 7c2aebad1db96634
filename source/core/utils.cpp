/*
 * Date helpers: month stepping that keeps end-of-month dates at the end of the month, and the
 * user's documents folder.
 */
#include "utils.h"

#include "dates.h"

#include <QDir>
#include <QStandardPaths>

QDate StepMonths(int n, const QDate &date)
{
    if (!date.isValid())
        return QDate();
    // Work on a month count so that the year carries both ways (and never lands on year 0).
    const qint64 months = qint64(date.year()) * 12 + (date.month() - 1) + n;
    // Floor division, so negative month counts carry into the previous year. Example: -1 gives
    // year -1 and month 12.
    const int year = int(months >= 0 ? months / 12 : (months - 11) / 12);
    const int month = int(months - qint64(year) * 12) + 1;
    const QDate first(year, month, 1);
    // A year QDate cannot hold (year 0, for instance) gives an invalid date here.
    if (!first.isValid())
        return QDate();
    const int lastDay = first.daysInMonth();
    const bool endOfMonth = date.day() == date.daysInMonth();
    // Example: 2024-01-31 stepped by 1 gives a count of 24289, so year 2024 and month 2. The date
    // is an end of month, so it becomes 2024-02-29.
    return QDate(year, month, endOfMonth ? lastDay : qMin(date.day(), lastDay));
}

double StepMonths(int n, double days)
{
    const QDate stepped = StepMonths(n, Dates::toDate(days));
    return stepped.isValid() ? Dates::toDays(stepped) : 0.0;
}

QString DocumentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // QDir::cleanPath drops a trailing separator and normalises the separators.
    return folder.isEmpty() ? QDir::homePath() : QDir::cleanPath(folder);
}
