#include "ImportWriter.h"

#include "ImportPreview.h"
#include "Money.h"
#include "colors.h"
#include "engine/Connection.h"
#include "engine/DbError.h"
#include "engine/Statement.h"
#include "engine/Transaction.h"
#include "model.h"

#include <QHash>

namespace {

constexpr int progressStep = 500;

// The preview has refused every amount beyond the largest one; one that still arrives stops the
// import rather than being stored as another amount.
double money(double amount)
{
    const std::optional<Money> checked = Money::fromDouble(amount);
    if (!checked)
        throw DbError(Money::limitText());
    return checked->toDouble();
}

QString categoryKey(int typeId, const QString &name)
{
    return QString::number(typeId == ttIncome ? ttIncome : ttExpense) + QLatin1Char('|') + name.toCaseFolded();
}

} // namespace

namespace ImportWriter {

ImportReceipt write(Connection &connection, const ImportPreview &preview, const Progress &progress)
{
    ImportReceipt receipt;
    const int total = preview.tickedCount();
    if (total == 0)
        return receipt;
    Transaction action(connection);

    // The categories to create, once each, with the colours a new category gets by default.
    QHash<QString, int> created;
    Statement addCategory = connection.prepareNative(
        QStringLiteral("INSERT INTO categories (name, typeid, backcolor) VALUES (?1, ?2, ?3)"));
    for (const ImportRow &row : preview.rows()) {
        if (!row.ticked || !row.newCategory)
            continue;
        const int typeId = row.typeId == ttIncome ? ttIncome : ttExpense;
        const QString key = categoryKey(typeId, row.category);
        if (created.contains(key))
            continue;
        addCategory.reset();
        addCategory.bind(1, row.category);
        addCategory.bind(2, typeId);
        addCategory.bind(3, ColorToString(clWindow));
        addCategory.step();
        const int categoryKey = int(connection.lastInsertId());
        created.insert(key, categoryKey);
        receipt.categories.append({categoryKey, row.category, typeId});
    }

    // OR FAIL: a failing row stops the import as OR ABORT would (the guard then rolls everything
    // back), but SQLite keeps no statement journal for it, which under the triggers of the kept
    // balances would encrypt every touched page once more per row (ten times slower).
    Statement addTransaction = connection.prepareNative(
        QStringLiteral("INSERT OR FAIL INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6)"));
    receipt.transactions.reserve(total);
    for (const ImportRow &row : preview.rows()) {
        if (!row.ticked)
            continue;
        ImportReceipt::StoredTransaction stored;
        stored.date = row.date;
        stored.typeId = row.typeId;
        (row.typeId == ttExpense ? stored.outflow : stored.inflow) = money(row.amount);
        stored.categoryId = row.newCategory ? created.value(categoryKey(row.typeId, row.category)) : row.categoryId;
        stored.notes = row.notes;
        addTransaction.reset();
        addTransaction.bind(1, stored.date);
        addTransaction.bind(2, stored.inflow);
        addTransaction.bind(3, stored.outflow);
        addTransaction.bind(4, stored.categoryId);
        addTransaction.bind(5, stored.typeId);
        addTransaction.bind(6, stored.notes);
        addTransaction.step();
        stored.key = int(connection.lastInsertId());
        receipt.transactions.append(stored);
        const int done = int(receipt.transactions.size());
        if (progress && (done % progressStep == 0 || done == total) && !progress(done, total)) {
            ImportReceipt stopped;
            stopped.cancelled = true;
            return stopped; // the guard rolls back
        }
    }
    action.commit();
    return receipt;
}

} // namespace ImportWriter
