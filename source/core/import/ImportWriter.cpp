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
double money(qint64 units)
{
    const std::optional<Money> checked = Money::fromUnits(units);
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
    // Each new category's key by the row's name and type, so that rows find theirs without a text.
    QHash<qint64, int> createdFor;
    const auto createdKey = [&preview](const ImportPreview::Entry &entry) {
        return qint64(preview.categoryIndex(entry)) * 4 + (entry.typeId() == ttIncome ? ttIncome : ttExpense);
    };
    for (const ImportPreview::Entry &entry : preview.entries()) {
        if (!entry.ticked() || !entry.newCategory() || createdFor.contains(createdKey(entry)))
            continue;
        const int typeId = entry.typeId() == ttIncome ? ttIncome : ttExpense;
        const QString name = preview.category(entry);
        const QString key = categoryKey(typeId, name);
        if (!created.contains(key)) {
            addCategory.reset();
            addCategory.bind(1, name);
            addCategory.bind(2, typeId);
            addCategory.bind(3, ColorToString(clWindow));
            addCategory.step();
            const int categoryKey = int(connection.lastInsertId());
            created.insert(key, categoryKey);
            receipt.categories.append({categoryKey, name, typeId});
        }
        createdFor.insert(createdKey(entry), created.value(key));
    }

    // OR FAIL: a failing row stops the import as OR ABORT would (the guard then rolls everything
    // back), but SQLite keeps no statement journal for it, which under the triggers of the kept
    // balances would encrypt every touched page once more per row (ten times slower).
    Statement addTransaction = connection.prepareNative(
        QStringLiteral("INSERT OR FAIL INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6)"));
    receipt.transactions.reserve(total);
    receipt.notesStore = preview.notesStore();
    for (const ImportPreview::Entry &entry : preview.entries()) {
        if (!entry.ticked())
            continue;
        ImportReceipt::StoredTransaction stored;
        stored.date = entry.day();
        stored.typeId = quint8(entry.typeId());
        stored.units = entry.units();
        const double amount = money(stored.units);
        stored.categoryId = entry.newCategory() ? createdFor.value(createdKey(entry)) : entry.categoryId();
        stored.notesAt = entry.notesAt();
        stored.notesLength = entry.notesLength();
        addTransaction.reset();
        addTransaction.bind(1, stored.date);
        addTransaction.bind(2, stored.typeId == ttExpense ? 0.0 : amount);
        addTransaction.bind(3, stored.typeId == ttExpense ? amount : 0.0);
        addTransaction.bind(4, stored.categoryId);
        addTransaction.bind(5, int(stored.typeId));
        addTransaction.bindText(6, preview.notes(entry));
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

double ImportReceipt::StoredTransaction::inflow() const
{
    return typeId == ttExpense ? 0.0 : Money::fromUnits(units).value_or(Money()).toDouble();
}

double ImportReceipt::StoredTransaction::outflow() const
{
    return typeId == ttExpense ? Money::fromUnits(units).value_or(Money()).toDouble() : 0.0;
}
