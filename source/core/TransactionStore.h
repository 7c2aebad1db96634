#pragma once

#include "NotesHistory.h"
#include "engine/DataSet.h"
#include "model.h"

#include <QString>
#include <QVector>

class CategoryCatalogue;
class Connection;
class Prompts;

// The transactions: the mapping between the budget records and the rows of the transactions and
// schedule tables, and appending, changing, deleting and refreshing transactions. Owns the list of
// the period's transactions (quTransactions) and the transactions table (tbTransactions).
class TransactionStore final
{
public:
    // The connection, the prompts and the catalogue must outlive the store.
    TransactionStore(Connection &connection, Prompts &prompts, const CategoryCatalogue &categories);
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
    // A null data set stands for quTransactions.
    bool ReadTransactionRow(TTransaction &transaction, const DataSet *dataSet = nullptr) const;
    bool WriteTransactionRow(const TTransaction &transaction, DataSet *dataSet = nullptr);
    void FillTransaction(TTransaction &transaction, int typeId, double date, int categoryIndex, double amount,
                         const QString &notes) const;

    bool AppendTransaction(TTransaction &transaction, DataSet *dataSet = nullptr);
    bool UpdateTransaction(const TTransaction &transaction, DataSet *dataSet = nullptr);
    bool ShowTransactionDialog(TTransaction &transaction);
    void DeleteTransaction(int key);
    // All of them or none, in one database transaction.
    void DeleteTransactions(const QVector<int> &keys);
    // The key of the row after the current one, or of the one before when it is the last; 0
    // without a current row. Moves the cursor.
    static int NeighbourId(DataSet &dataSet, const QString &keyColumn);
    void RefreshTransactions(int key);

    DataSet &quTransactions() { return m_quTransactions; }
    const DataSet &quTransactions() const { return m_quTransactions; }
    DataSet &tbTransactions() { return m_tbTransactions; }
    // What the book's notes say of their categories and amounts: the notes completion and the
    // import's suggestions learn from it.
    NotesHistory &notesHistory() { return m_notesHistory; }

private:
    bool readCommon(TBaseTransaction &record, const QString &idField, const QString &dateField,
                    const DataSet *dataSet) const;
    bool writeCommon(const TBaseTransaction &record, const QString &dateField, DataSet *dataSet) const;

    Connection &m_connection;
    Prompts &m_prompts;
    const CategoryCatalogue &m_categories;
    DataSet m_quTransactions;
    DataSet m_tbTransactions;
    NotesHistory m_notesHistory;
};
