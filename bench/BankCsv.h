#pragma once

#include "clock.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <stdexcept>

// Writes a bank statement as CSV the way banks export it (semicolons, day-first dates, decimal
// comma, one signed amount) with `rows` bookings over the last two years; returns the path.
inline QString writeBankCsv(const QString &path, int rows)
{
    static const char *const payees[] = {"Grocer", "Bakery", "Fuel station", "Pharmacy", "Book shop", "Cafe"};
    static const char *const categories[] = {"Groceries", "Food", "Car", "Health", "Books", "Eating out"};
    QByteArray csv = "Booking date;Payee;Category;Amount\n";
    const QDate start = Clock::today().addDays(-730);
    for (int i = 0; i < rows; ++i) {
        const QDate date = start.addDays(i % 730);
        const int cents = 100 + (i * 7919) % 25000;
        const bool income = i % 50 == 0;
        csv += date.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + ';' + payees[i % 6] + " #" +
               QByteArray::number(i) + ';' + (income ? "Salary" : categories[i % 6]) + ';' + (income ? "" : "-") +
               QByteArray::number(cents / 100) + ',' + QByteArray::number(cents % 100).rightJustified(2, '0') + '\n';
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size())
        throw std::runtime_error("the import file cannot be written");
    return path;
}
