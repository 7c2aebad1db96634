// The transaction store: appending, changing, deleting and refreshing transactions.
#include "data_module.h"

#include "ControlsGuard.h"
#include "prompts.h"

namespace {

// A row being appended or edited. Unless it was posted, the row is cancelled when the scope ends,
// also when the database refused a value: a half-written row left pending would otherwise be
// stored by whatever posts the data set next.
class PendingRow final
{
public:
    explicit PendingRow(DataSet &dataSet) : m_dataSet(dataSet) {}
    ~PendingRow()
    {
        if (!m_posted)
            m_dataSet.cancel();
    }
    PendingRow(const PendingRow &) = delete;
    PendingRow &operator=(const PendingRow &) = delete;

    void post()
    {
        m_dataSet.post();
        m_posted = true;
    }

private:
    DataSet &m_dataSet;
    bool m_posted = false;
};

} // namespace

bool Tdm::AppendTransaction(TTransaction &transaction, DataSet *dataSet)
{
    if (!IsConnected())
        return false;
    if (!dataSet)
        dataSet = &quTransactions;
    if (!dataSet->isOpen())
        dataSet->open();
    dataSet->append();
    PendingRow row(*dataSet);
    if (!WriteTransactionRow(transaction, dataSet))
        return false;
    row.post();
    transaction.Id = dataSet->value(QStringLiteral("tid")).toInt();
    return true;
}

bool Tdm::UpdateTransaction(const TTransaction &transaction, DataSet *dataSet)
{
    if (!IsConnected())
        return false;
    if (!dataSet)
        dataSet = &quTransactions;
    dataSet->edit();
    PendingRow row(*dataSet);
    if (!WriteTransactionRow(transaction, dataSet))
        return false;
    row.post();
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
    if (key == 0)
        key = quTransactions.value(QStringLiteral("tid")).toInt();
    quTransactions.requery();
    if (key >= 0)
        quTransactions.locate(QStringLiteral("tid"), key);
}
