// The transaction store: appending, changing, deleting and refreshing transactions.
#include "data_module.h"

#include "ControlsGuard.h"
#include "PendingRow.h"
#include "prompts.h"


// Appends the transaction as a new row, opening the set first if needed, and after the post writes
// the assigned tid back into transaction.Id. If the write fails it returns false without posting.
bool Tdm::AppendTransaction(TTransaction &transaction, DataSet *dataSet)
{
    if (!IsConnected())
        return false;
    if (!dataSet)
        dataSet = &quTransactions;
    if (!dataSet->isOpen())
        dataSet->open();
    const PendingRow row(*dataSet);
    dataSet->append();
    if (!WriteTransactionRow(transaction, dataSet))
        return false;
    dataSet->post();
    transaction.Id = dataSet->value(QStringLiteral("tid")).toInt();
    return true;
}

// Overwrites the data set's current row, so the caller must have positioned the set on this
// transaction; its Id is not used to find the row.
bool Tdm::UpdateTransaction(const TTransaction &transaction, DataSet *dataSet)
{
    if (!IsConnected())
        return false;
    if (!dataSet)
        dataSet = &quTransactions;
    const PendingRow row(*dataSet);
    dataSet->edit();
    if (!WriteTransactionRow(transaction, dataSet))
        return false;
    dataSet->post();
    return true;
}

bool Tdm::ShowTransactionDialog(TTransaction &transaction)
{
    return m_prompts.editTransaction(transaction);
}

void Tdm::DeleteTransaction(int key)
{
    dbConnection.execute(QStringLiteral("DELETE FROM transactions where tid=") + QString::number(key));
}

// Returns the key of the row after the current one, or of the row before when the current row is
// last. With rows 1, 2, 3 and the cursor on 3, next does not move, so prior is used and 2 is
// returned. The cursor stays on the returned row.
int Tdm::NeighbourId(DataSet &dataSet, const QString &keyColumn)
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

void Tdm::RefreshTransactions(int key)
{
    if (!IsConnected())
        return;
    ControlsGuard controls(quTransactions);
    // Key 0 means the current row's tid, read before the requery loses the position.
    if (key == 0)
        key = quTransactions.value(QStringLiteral("tid")).toInt();
    quTransactions.requery();
    // Unlike RefreshSchedules, a key of 0 (current row had tid 0) is still looked up.
    if (key >= 0)
        quTransactions.locate(QStringLiteral("tid"), key);
    controls.enable();
}
