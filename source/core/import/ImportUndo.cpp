/*
 * Takes an import back in one database transaction, in four passes that run in order: every stored
 * transaction is compared with its row in the book, then all of them are deleted, then each
 * category the import created is checked to be unchanged and unused, then those categories are
 * deleted. Only after the last pass does it commit. A failed check or a progress callback that
 * returns false returns before the commit, so the Transaction guard drops whatever was deleted.
 * Each transaction is visited once to check it and once to delete it, which is why the progress
 * total is twice their count.
 */
#include "ImportUndo.h"

#include "ImportReceipt.h"
#include "Money.h"
#include "dates.h"
#include "engine/Connection.h"
#include "engine/Statement.h"
#include "engine/Transaction.h"

#include <QCoreApplication>

namespace {

// NULL reads as 0, as written; an amount no longer a number or beyond the largest one is a change.
bool sameAmount(const QVariant &inBook, double written)
{
    const std::optional<Money> now = Money::fromStored(inBook);
    // An empty optional (a stored value Money cannot read) compares unequal. Both sides go through
    // Money, so the comparison is made at the precision Money keeps rather than on the raw
    // doubles.
    return now && now == Money::fromDouble(written);
}

// Expects `query` to select the seven columns in the order of the SELECT in undo(). No row for the
// key means the transaction was deleted. An atid other than 0 counts as a change, because 0 is the
// value the import writes. The notes are compared with the receipt's own slice of its notes store.
bool unchanged(Statement &query, const ImportReceipt &receipt, const ImportReceipt::StoredTransaction &stored)
{
    query.reset();
    query.bind(1, stored.key);
    if (!query.step())
        return false;
    return query.value(0).toDouble() == stored.date && sameAmount(query.value(1), stored.inflow()) &&
           sameAmount(query.value(2), stored.outflow()) && query.value(3).toInt() == stored.categoryId &&
           query.value(4).toInt() == stored.typeId && query.value(5).toInt() == 0 &&
           query.value(6).toString() == receipt.notesStore.view(stored.notesAt, stored.notesLength);
}

} // namespace

namespace ImportUndo {

Outcome undo(Connection &connection, const ImportReceipt &receipt, const Progress &progress)
{
    Outcome outcome;
    // Nothing to take back: the result is reported as undone without opening a database
    // transaction.
    if (receipt.transactions.isEmpty() && receipt.categories.isEmpty()) {
        outcome.undone = true;
        return outcome;
    }
    Transaction action(connection);
    constexpr int ProgressStep = 500;
    const qint64 total = 2 * qint64(receipt.transactions.size());
    qint64 done = 0;
    const auto stopped = [&] {
        // `done` only advances when a callback is set, and the callback only runs on every 500th
        // step. With 1200 transactions the total is 2400 and the callback sees 500, 1000, 1500 and
        // 2000.
        if (!progress || ++done % ProgressStep != 0 || progress(done, total))
            return false;
        outcome.cancelled = true;
        return true; // the guard rolls back
    };
    Statement read = connection.prepareNative(
        QStringLiteral("SELECT tdate, inflow, outflow, catid, typeid, atid, notes FROM transactions WHERE tid = ?1"));
    for (const auto &stored : receipt.transactions) {
        if (stopped())
            return outcome;
        // The first changed or missing transaction refuses the whole undo before any DELETE runs.
        if (!unchanged(read, receipt, stored)) {
            outcome.message = QCoreApplication::translate(
                                  "Import", "The import was not taken back: the imported transaction of %1 \"%2\" "
                                            "was changed or deleted since.")
                                  .arg(Dates::toDate(stored.date).toString(Qt::ISODate), receipt.notes(stored));
            return outcome;
        }
    }
    Statement remove = connection.prepareNative(QStringLiteral("DELETE FROM transactions WHERE tid = ?1"));
    for (const auto &stored : receipt.transactions) {
        if (stopped())
            return outcome;
        remove.reset();
        remove.bind(1, stored.key);
        remove.step();
    }
    // With the import's rows gone, a category it created must be as it was and used by nothing.
    Statement category = connection.prepareNative(
        QStringLiteral("SELECT name, typeid, (SELECT count(*) FROM transactions WHERE catid = ?1) + "
                       "(SELECT count(*) FROM schedule WHERE catid = ?1) FROM categories WHERE catid = ?1"));
    // The category passes neither report progress nor can be cancelled. Their usage count is taken
    // after the DELETEs above, so it only counts rows outside this import.
    for (const auto &stored : receipt.categories) {
        category.reset();
        category.bind(1, stored.key);
        if (!category.step() || category.value(0).toString() != stored.name ||
            category.value(1).toInt() != stored.typeId || category.value(2).toInt() != 0) {
            outcome.message = QCoreApplication::translate(
                                  "Import", "The import was not taken back: the category \"%1\" it created was "
                                            "changed or is used since.")
                                  .arg(stored.name);
            return outcome;
        }
    }
    Statement removeCategory = connection.prepareNative(QStringLiteral("DELETE FROM categories WHERE catid = ?1"));
    for (const auto &stored : receipt.categories) {
        removeCategory.reset();
        removeCategory.bind(1, stored.key);
        removeCategory.step();
    }
    // Reached only when every check passed; returning earlier leaves the guard to roll back.
    action.commit();
    outcome.undone = true;
    return outcome;
}

} // namespace ImportUndo
