/*
 * Reads and writes budget records as rows of a data set, which is the period's transaction list
 * unless another is given, and appends, edits, deletes and refreshes transactions. readCommon and
 * writeCommon handle the fields that transactions and schedules share, and the transaction row
 * functions add the schedule key. Appends and edits go through PendingRow::store, which calls back
 * into WriteTransactionRow on the row being stored. Deletes are plain SQL by key, and a refresh
 * requeries the list and looks for a given key.
 */
#include "TransactionStore.h"

#include "CategoryCatalogue.h"
#include "ListFields.h"
#include "PendingRow.h"
#include "RequeryAndLocate.h"
#include "dates.h"
#include "engine/Connection.h"
#include "engine/FieldValue.h"
#include "engine/Transaction.h"
#include "formats.h"
#include "prompts.h"

#include <QCoreApplication>

namespace {

using FieldValue::number;

} // namespace

TransactionStore::TransactionStore(Connection &connection, Prompts &prompts, const CategoryCatalogue &categories)
    : m_connection(connection), m_prompts(prompts), m_categories(categories), m_quTransactions(connection),
      m_tbTransactions(connection), m_notesHistory(connection)
{
    using namespace ListFields;
    const QString money = Formats::ListMoney;
    // The period is half-open: a row dated exactly on :to_date is left out. The left join keeps
    // transactions whose category row is missing, with a null name.
    m_quTransactions.setCommandText(QStringLiteral(
        "select t.*, c.name from transactions t left join categories c on c.catid=t.catid where tdate >= "
        ":from_date and tdate < :to_date\r\norder by tdate"));
    m_quTransactions.setFields(
        {field(QStringLiteral("tid"), FieldType::AutoInc),
         field(QStringLiteral("tdate"), FieldType::DateTime, QCoreApplication::translate("ListFields", "Date"), 10),
         field(QStringLiteral("name"), FieldType::Text, QCoreApplication::translate("ListFields", "Category"), 15),
         field(QStringLiteral("notes"), FieldType::Text, QCoreApplication::translate("ListFields", "Notes"), 20),
         field(QStringLiteral("inflow"), FieldType::Money, QCoreApplication::translate("ListFields", "In"), 10, money),
         field(QStringLiteral("outflow"), FieldType::Money, QCoreApplication::translate("ListFields", "Out"), 10,
               money),
         field(QStringLiteral("atid"), FieldType::Integer), field(QStringLiteral("catid"), FieldType::Integer),
         typeColumn(hidden(QStringLiteral("typeid"), FieldType::SmallInt))});
    m_tbTransactions.setTableName(QStringLiteral("transactions"));
}

bool TransactionStore::readCommon(TBaseTransaction &record, const QString &idField, const QString &dateField,
                                  const DataSet *dataSet) const
{
    if (!dataSet)
        return false;
    record.Id = dataSet->value(idField).toInt();
    record.Date = number(dataSet->value(dateField));
    record.TypeId = dataSet->value(QStringLiteral("typeid")).toInt();
    // Only the amount side that matches the type is read and the other stays 0, so an expense row
    // with a stray inflow value reads with Inflow 0. Any type other than expense, income or refund
    // reads both amounts as 0.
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
    // The date goes through Dates::wholeDays before it is stored, while both amounts are written
    // as the record holds them.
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
        dataSet = &m_quTransactions;
    // ReadCommonFields picks "tid" and "tdate" for a TTransaction, so whichever data set is passed
    // must carry those columns.
    if (!ReadCommonFields(transaction, dataSet))
        return false;
    transaction.ScheduleId = dataSet->value(QStringLiteral("atid")).toInt();
    return true;
}

bool TransactionStore::WriteTransactionRow(const TTransaction &transaction, DataSet *dataSet)
{
    if (!dataSet)
        dataSet = &m_quTransactions;
    if (!WriteCommonFields(transaction, dataSet))
        return false;
    dataSet->setValue(QStringLiteral("atid"), transaction.ScheduleId);
    return true;
}

void TransactionStore::FillTransaction(TTransaction &transaction, int typeId, double date, int categoryIndex,
                                       double amount, const QString &notes) const
{
    transaction.Date = date;
    transaction.TypeId = typeId;
    // categoryIndex is a position in the catalogue's list for this type, turned into a category
    // key here. SetAmount is given the type so that it can choose the side the amount goes on.
    transaction.CategoryId = m_categories.CategoryIdAt(typeId, categoryIndex);
    transaction.SetAmount(typeId, amount);
    transaction.Notes = notes;
}

bool TransactionStore::AppendTransaction(TTransaction &transaction, DataSet *dataSet)
{
    if (!m_connection.isOpen())
        return false;
    if (!dataSet)
        dataSet = &m_quTransactions;
    if (!dataSet->isOpen())
        dataSet->open();
    if (!PendingRow::store(*dataSet, PendingRow::Mode::Append,
                           [&](DataSet &row) { return WriteTransactionRow(transaction, &row); }))
        return false;
    // The key is read from the data set's current row once the store has succeeded, so the
    // caller's record carries the key the row was given.
    transaction.Id = dataSet->value(QStringLiteral("tid")).toInt();
    return true;
}

bool TransactionStore::UpdateTransaction(const TTransaction &transaction, DataSet *dataSet)
{
    if (!m_connection.isOpen())
        return false;
    if (!dataSet)
        dataSet = &m_quTransactions;
    return PendingRow::store(*dataSet, PendingRow::Mode::Edit,
                             [&](DataSet &row) { return WriteTransactionRow(transaction, &row); });
}

bool TransactionStore::ShowTransactionDialog(TTransaction &transaction)
{
    return m_prompts.editTransaction(transaction);
}

void TransactionStore::DeleteTransaction(int key)
{
    // The key is formatted from an int, so only a number can reach the statement.
    m_connection.execute(QStringLiteral("DELETE FROM transactions where tid=") + QString::number(key));
}

void TransactionStore::DeleteTransactions(const QVector<int> &keys)
{
    // commit is reached only after every delete has returned; an exception from any delete leaves
    // the loop before it.
    Transaction action(m_connection);
    for (const int key : keys)
        DeleteTransaction(key);
    action.commit();
}

int TransactionStore::NeighbourId(DataSet &dataSet, const QString &keyColumn)
{
    // "At the end" means no current row; a cursor moved onto the last row by last() still has one.
    if (dataSet.isEmpty() || dataSet.recNo() < 0)
        return 0;
    // With the cursor on row 3 of 5, next moves it to row 4 and row 4's key is returned. On row 5,
    // next stays put, so prior steps back to row 4. With a single row, prior stays too, and that
    // row's own key is returned.
    const int row = dataSet.recNo();
    dataSet.next();
    if (dataSet.recNo() != row)
        return dataSet.value(keyColumn).toInt();
    dataSet.prior();
    return dataSet.value(keyColumn).toInt();
}

void TransactionStore::RefreshTransactions(int key)
{
    if (!m_connection.isOpen())
        return;
    // Nothing is requeried while the connection is closed.
    requeryAndLocate(m_quTransactions, QStringLiteral("tid"), key);
}
