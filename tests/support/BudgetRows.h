#pragma once

#include "Money.h"
#include "colors.h"
#include "data_module.h"
#include "dates.h"

#include <QDate>
#include <QVariant>

// Writes budget rows through the data module, the way the program stores them.
namespace BudgetRows {

// A category with its colours; the category lists are reloaded. Returns its key.
inline int addCategory(Tdm &dm, const QString &name, int typeId, TColor color = clWindowText,
                       TColor backColor = clWindow)
{
    dm.connection().execute(QStringLiteral("INSERT INTO categories (name, typeid, color, backcolor) VALUES ('%1', %2, "
                                           "'%3', '%4')")
                                .arg(QString(name).replace(QLatin1Char('\''), QLatin1String("''")))
                                .arg(typeId)
                                .arg(ColorToString(color), ColorToString(backColor)));
    const int key =
        dm.ExecScalar(QStringLiteral("SELECT max(catid) AS id FROM categories"), QStringLiteral("id")).toInt();
    dm.categories().LoadCategories();
    return key;
}

// A transaction; the amount goes to "outflow" for an expense and to "inflow" otherwise. Returns its key.
inline int addTransaction(Tdm &dm, const QDate &date, int typeId, double amount, int category,
                          const QString &notes = {}, int schedule = 0)
{
    TTransaction transaction;
    transaction.Date = Dates::toDays(date);
    transaction.TypeId = typeId;
    (typeId == ttExpense ? transaction.Outflow : transaction.Inflow) = amount;
    transaction.CategoryId = category;
    transaction.Notes = notes;
    transaction.ScheduleId = schedule;
    dm.transactions().AppendTransaction(transaction, &dm.transactions().tbTransactions());
    return transaction.Id;
}

// A schedule; an invalid end date means none. Returns its key.
inline int addSchedule(Tdm &dm, int typeId, double amount, int category, int code, const QDate &next,
                       const QDate &end = {}, bool hold = false, const QString &notes = {})
{
    TSchedule schedule;
    schedule.TypeId = typeId;
    (typeId == ttExpense ? schedule.Outflow : schedule.Inflow) = amount;
    schedule.CategoryId = category;
    schedule.ScheduleType = code;
    schedule.Date = Dates::toDays(next);
    schedule.EndDate = end.isValid() ? Dates::toDays(end) : 0;
    schedule.Hold = hold;
    schedule.Notes = notes;
    dm.schedules().InsertSchedule(schedule, &dm.schedules().tbSchedule());
    return schedule.Id;
}

// An amount the tests know to fit.
inline Money money(double amount)
{
    return *Money::fromDouble(amount);
}

// The month number of a month (year * 12 + month - 1), as the budgets and summaries count months.
inline int monthOf(int year, int month)
{
    return year * 12 + month - 1;
}

} // namespace BudgetRows
