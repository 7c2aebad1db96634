// Mapping between the budget records and the rows of the transactions and schedule tables.
#include "data_module.h"

#include "dates.h"

namespace {

double number(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value.toDouble() : 0.0;
}

} // namespace

// Fills the fields shared by transactions and schedules from the data set's current row, with the
// key and date columns named by the caller. Returns false only when no data set is given. The
// amount is read from one column chosen by the type, and the other stays 0.
bool Tdm::readCommon(TBaseTransaction &record, const QString &idField, const QString &dateField,
                     const DataSet *dataSet) const
{
    if (!dataSet)
        return false;
    record.Id = dataSet->value(idField).toInt();
    record.Date = number(dataSet->value(dateField));
    record.TypeId = dataSet->value(QStringLiteral("typeid")).toInt();
    record.Inflow = 0;
    record.Outflow = 0;
    // An expense reads only outflow, income and refund read only inflow, and any other type keeps
    // both at 0. For example, an expense row holding inflow 5 and outflow 20 yields Inflow 0 and
    // Outflow 20.
    if (record.TypeId == ttExpense)
        record.Outflow = number(dataSet->value(QStringLiteral("outflow")));
    else if (record.TypeId == ttIncome || record.TypeId == ttRefund)
        record.Inflow = number(dataSet->value(QStringLiteral("inflow")));
    record.CategoryId = dataSet->value(QStringLiteral("catid")).toInt();
    record.Notes = dataSet->value(QStringLiteral("notes")).toString();
    return true;
}

// Writes the shared fields into the current row, which the caller must already have put into
// append or edit state; the key is never written. Returns false only for a null data set.
bool Tdm::writeCommon(const TBaseTransaction &record, const QString &dateField, DataSet *dataSet) const
{
    if (!dataSet)
        return false;
    // The time of day is cut off before storing: a Date of 45000.75 is stored as 45000.
    dataSet->setValue(dateField, Dates::wholeDays(record.Date));
    dataSet->setValue(QStringLiteral("inflow"), record.Inflow);
    dataSet->setValue(QStringLiteral("outflow"), record.Outflow);
    dataSet->setValue(QStringLiteral("catid"), record.CategoryId);
    dataSet->setValue(QStringLiteral("notes"), record.Notes);
    dataSet->setValue(QStringLiteral("typeid"), record.TypeId);
    return true;
}

bool Tdm::ReadTransactionRow(TTransaction &transaction, const DataSet *dataSet) const
{
    // A null data set means the transactions query, so ReadCommonFields is never handed a null
    // from here.
    if (!dataSet)
        dataSet = &quTransactions;
    if (!ReadCommonFields(transaction, dataSet))
        return false;
    // The schedule the transaction came from; a null column gives 0.
    transaction.ScheduleId = dataSet->value(QStringLiteral("atid")).toInt();
    return true;
}

bool Tdm::WriteTransactionRow(const TTransaction &transaction, DataSet *dataSet)
{
    if (!dataSet)
        dataSet = &quTransactions;
    if (!WriteCommonFields(transaction, dataSet))
        return false;
    dataSet->setValue(QStringLiteral("atid"), transaction.ScheduleId);
    return true;
}

bool Tdm::ReadScheduleRow(TSchedule &schedule, const DataSet *dataSet) const
{
    if (!dataSet)
        dataSet = &quSchedule;
    if (!ReadCommonFields(schedule, dataSet))
        return false;
    schedule.ScheduleType = dataSet->value(QStringLiteral("stype")).toInt();
    // Any positive value counts as held; 0, a negative value or null means not held.
    schedule.Hold = dataSet->value(QStringLiteral("hold")).toInt() > 0;
    schedule.EndDate = number(dataSet->value(QStringLiteral("tend")));
    return true;
}

bool Tdm::WriteScheduleRow(const TSchedule &schedule, DataSet *dataSet)
{
    if (!dataSet)
        dataSet = &quSchedule;
    if (!WriteCommonFields(schedule, dataSet))
        return false;
    dataSet->setValue(QStringLiteral("stype"), schedule.ScheduleType);
    dataSet->setValue(QStringLiteral("hold"), schedule.Hold ? 1 : 0);
    // An EndDate of 0 is stored as null, and ReadScheduleRow turns that null back into 0, so "no
    // end" survives the round trip.
    dataSet->setValue(QStringLiteral("tend"), schedule.EndDate != 0 ? QVariant(schedule.EndDate) : QVariant());
    return true;
}

// Builds a new transaction from dialog values, turning the category list index into an id with
// CategoryIdAt for that type. Id and ScheduleId are left as they are.
void Tdm::FillTransaction(TTransaction &transaction, int typeId, double date, int categoryIndex, double amount,
                          const QString &notes) const
{
    transaction.Date = date;
    transaction.TypeId = typeId;
    transaction.CategoryId = CategoryIdAt(typeId, categoryIndex);
    transaction.Inflow = 0;
    transaction.Outflow = 0;
    // Only income and refund are inflows; every other type, expense included, puts the amount in
    // Outflow. For example, a refund of 12.5 gives Inflow 12.5 and Outflow 0.
    if (typeId == ttIncome || typeId == ttRefund)
        transaction.Inflow = amount;
    else
        transaction.Outflow = amount;
    transaction.Notes = notes;
}
