#include "TransactionStore.h"

#include "data_module.h"

#include "PendingRow.h"
#include "RequeryAndLocate.h"
#include "dates.h"
#include "engine/FieldValue.h"
#include "engine/Transaction.h"
#include "prompts.h"

namespace {

using FieldValue::number;

} // namespace

bool TransactionStore::readCommon(TBaseTransaction &record, const QString &idField, const QString &dateField,
                                  const DataSet *dataSet) const
{
    if (!dataSet)
        return false;
    record.Id = dataSet->value(idField).toInt();
    record.Date = number(dataSet->value(dateField));
    record.TypeId = dataSet->value(QStringLiteral("typeid")).toInt();
    record.Inflow = 0;
    record.Outflow = 0;
    if (record.TypeId == ttExpense)
        record.Outflow = number(dataSet->value(QStringLiteral("outflow")));
    else if (record.TypeId == ttIncome || record.TypeId == ttRefund)
        record.Inflow = number(dataSet->value(QStringLiteral("inflow")));
    record.CategoryId = dataSet->value(QStringLiteral("catid")).toInt();
    record.Notes = dataSet->value(QStringLiteral("notes")).toString();
    return true;
}

bool TransactionStore::writeCommon(const TBaseTransaction &record, const QString &dateField, DataSet *dataSet) const
{
    if (!dataSet)
        return false;
    dataSet->setValue(dateField, Dates::wholeDays(record.Date));
    dataSet->setValue(QStringLiteral("inflow"), record.Inflow);
    dataSet->setValue(QStringLiteral("outflow"), record.Outflow);
    dataSet->setValue(QStringLiteral("catid"), record.CategoryId);
    dataSet->setValue(QStringLiteral("notes"), record.Notes);
    dataSet->setValue(QStringLiteral("typeid"), record.TypeId);
    return true;
}

bool TransactionStore::ReadTransactionRow(TTransaction &transaction, const DataSet *dataSet) const
{
    if (!dataSet)
        dataSet = &m_dm.quTransactions;
    if (!ReadCommonFields(transaction, dataSet))
        return false;
    transaction.ScheduleId = dataSet->value(QStringLiteral("atid")).toInt();
    return true;
}

bool TransactionStore::WriteTransactionRow(const TTransaction &transaction, DataSet *dataSet)
{
    if (!dataSet)
        dataSet = &m_dm.quTransactions;
    if (!WriteCommonFields(transaction, dataSet))
        return false;
    dataSet->setValue(QStringLiteral("atid"), transaction.ScheduleId);
    return true;
}

bool TransactionStore::ReadScheduleRow(TSchedule &schedule, const DataSet *dataSet) const
{
    if (!dataSet)
        dataSet = &m_dm.quSchedule;
    if (!ReadCommonFields(schedule, dataSet))
        return false;
    schedule.ScheduleType = dataSet->value(QStringLiteral("stype")).toInt();
    schedule.Hold = dataSet->value(QStringLiteral("hold")).toInt() > 0;
    schedule.EndDate = number(dataSet->value(QStringLiteral("tend")));
    return true;
}

bool TransactionStore::WriteScheduleRow(const TSchedule &schedule, DataSet *dataSet)
{
    if (!dataSet)
        dataSet = &m_dm.quSchedule;
    if (!WriteCommonFields(schedule, dataSet))
        return false;
    dataSet->setValue(QStringLiteral("stype"), schedule.ScheduleType);
    dataSet->setValue(QStringLiteral("hold"), schedule.Hold ? 1 : 0);
    dataSet->setValue(QStringLiteral("tend"), schedule.EndDate != 0 ? QVariant(schedule.EndDate) : QVariant());
    return true;
}

void TransactionStore::FillTransaction(TTransaction &transaction, int typeId, double date, int categoryIndex,
                                       double amount, const QString &notes) const
{
    transaction.Date = date;
    transaction.TypeId = typeId;
    transaction.CategoryId = m_dm.CategoryIdAt(typeId, categoryIndex);
    transaction.SetAmount(typeId, amount);
    transaction.Notes = notes;
}

bool TransactionStore::AppendTransaction(TTransaction &transaction, DataSet *dataSet)
{
    if (!m_dm.IsConnected())
        return false;
    if (!dataSet)
        dataSet = &m_dm.quTransactions;
    if (!dataSet->isOpen())
        dataSet->open();
    if (!PendingRow::store(*dataSet, PendingRow::Mode::Append,
                           [&](DataSet &row) { return WriteTransactionRow(transaction, &row); }))
        return false;
    transaction.Id = dataSet->value(QStringLiteral("tid")).toInt();
    return true;
}

bool TransactionStore::UpdateTransaction(const TTransaction &transaction, DataSet *dataSet)
{
    if (!m_dm.IsConnected())
        return false;
    if (!dataSet)
        dataSet = &m_dm.quTransactions;
    return PendingRow::store(*dataSet, PendingRow::Mode::Edit,
                             [&](DataSet &row) { return WriteTransactionRow(transaction, &row); });
}

bool TransactionStore::ShowTransactionDialog(TTransaction &transaction)
{
    return m_dm.prompts().editTransaction(transaction);
}

void TransactionStore::DeleteTransaction(int key)
{
    m_dm.dbConnection.execute(QStringLiteral("DELETE FROM transactions where tid=") + QString::number(key));
}

void TransactionStore::DeleteTransactions(const QVector<int> &keys)
{
    Transaction action(m_dm.dbConnection);
    for (const int key : keys)
        DeleteTransaction(key);
    action.commit();
}

int TransactionStore::NeighbourId(DataSet &dataSet, const QString &keyColumn)
{
    // "At the end" means no current row; a cursor moved onto the last row by last() still has one.
    if (dataSet.isEmpty() || dataSet.recNo() < 0)
        return 0;
    const int row = dataSet.recNo();
    dataSet.next();
    if (dataSet.recNo() != row)
        return dataSet.value(keyColumn).toInt();
    dataSet.prior();
    return dataSet.value(keyColumn).toInt();
}

void TransactionStore::RefreshTransactions(int key)
{
    if (!m_dm.IsConnected())
        return;
    requeryAndLocate(m_dm.quTransactions, QStringLiteral("tid"), key);
}
