#pragma once

#include "model.h"

#include <QString>
#include <QVector>

class DataSet;
class Tdm;

// The transactions: the mapping between the budget records and the rows of the transactions and
// schedule tables, and appending, changing, deleting and refreshing transactions.
class TransactionStore final
{
public:
    explicit TransactionStore(Tdm &dm) : m_dm(dm) {}
    TransactionStore(const TransactionStore &) = delete;
    TransactionStore &operator=(const TransactionStore &) = delete;

    // The column names follow the record's class: "tdate"/"tid" for transactions, "tnext"/"atid"
    // for schedules, whatever data set the row comes from.
    static QString DateFieldName(const TTransaction &) { return QStringLiteral("tdate"); }
    static QString DateFieldName(const TSchedule &) { return QStringLiteral("tnext"); }
    static QString IdFieldName(const TTransaction &) { return QStringLiteral("tid"); }
    static QString IdFieldName(const TSchedule &) { return QStringLiteral("atid"); }
    template <typename Record> bool ReadCommonFields(Record &record, const DataSet *dataSet) const
    {
        return readCommon(record, IdFieldName(record), DateFieldName(record), dataSet);
    }
    template <typename Record> bool WriteCommonFields(const Record &record, DataSet *dataSet) const
    {
        return writeCommon(record, DateFieldName(record), dataSet);
    }
    // A null data set stands for quTransactions (transactions) or quSchedule (schedules).
    bool ReadTransactionRow(TTransaction &transaction, const DataSet *dataSet) const;
    bool WriteTransactionRow(const TTransaction &transaction, DataSet *dataSet);
    bool ReadScheduleRow(TSchedule &schedule, const DataSet *dataSet) const;
    bool WriteScheduleRow(const TSchedule &schedule, DataSet *dataSet);
    void FillTransaction(TTransaction &transaction, int typeId, double date, int categoryIndex, double amount,
                         const QString &notes) const;

    bool AppendTransaction(TTransaction &transaction, DataSet *dataSet);
    bool UpdateTransaction(const TTransaction &transaction, DataSet *dataSet);
    bool ShowTransactionDialog(TTransaction &transaction);
    void DeleteTransaction(int key);
    // All of them or none, in one database transaction.
    void DeleteTransactions(const QVector<int> &keys);
    // The key of the row after the current one, or of the one before when it is the last; 0
    // without a current row. Moves the cursor.
    static int NeighbourId(DataSet &dataSet, const QString &keyColumn);
    void RefreshTransactions(int key);

private:
    bool readCommon(TBaseTransaction &record, const QString &idField, const QString &dateField,
                    const DataSet *dataSet) const;
    bool writeCommon(const TBaseTransaction &record, const QString &dateField, DataSet *dataSet) const;

    Tdm &m_dm;
};
