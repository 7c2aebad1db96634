/*
 * Builds CSV exports of transactions and of per-category totals straight from SQL queries, and
 * saves the bytes to disk. Each export reads rows in a fixed order, turns the stored amount into
 * Money with Money::fromStored and appends one line per row or group. The first amount that cannot
 * be read ends the export: the result then holds no bytes, only a message naming the transaction.
 * Dates are stored as day numbers, and a period first..last becomes the range first <= day < last
 * + 1 in the query.
 */
#include "CsvExport.h"

#include "AtomicFile.h"
#include "CsvField.h"
#include "Money.h"
#include "dates.h"
#include "engine/Connection.h"
#include "engine/Statement.h"
#include "model.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Up to the four decimals a money column keeps, at least two.
QByteArray number(Money amount)
{
    return amount.toText(2).toLatin1();
}

QByteArray number(const Money::Total &amount)
{
    return amount.toText(2).toLatin1();
}

// Why a transaction's amount column stops the export.
QString unreadable(const QVariant &amount, double date, const QString &notes)
{
    const QString row =
        QCoreApplication::translate("CsvExport", "The export was not made: the transaction of %1 \"%2\"")
            .arg(Dates::toDate(date).toString(Qt::ISODate), notes);
    // The stored value's type picks the message. A double or a 64-bit integer is a number too
    // large for Money; any other type, such as text, is no number at all.
    const int type = amount.typeId();
    if (type == QMetaType::Double || type == QMetaType::LongLong)
        return QCoreApplication::translate("CsvExport", "%1 holds an amount beyond the largest one. %2")
            .arg(row, Money::limitText());
    return QCoreApplication::translate("CsvExport", "%1 holds an amount that is no number.").arg(row);
}

QByteArray typeName(int typeId)
{
    switch (typeId) {
    case ttExpense:
        return "Expense";
    case ttIncome:
        return "Income";
    case ttRefund:
        return "Refund";
    }
    // Any other type id leaves the Type field empty, which is the case for rows without a category
    // in the summary.
    return {};
}

QByteArray isoDate(double days)
{
    return Dates::toDate(days).toString(Qt::ISODate).toLatin1();
}

} // namespace

namespace CsvExport {

Result transactions(Connection &connection, const QDate &first, const QDate &last)
{
    // An invalid first exports the whole book; last is then ignored.
    const bool whole = !first.isValid();
    Statement query = connection.prepareNative(
        QStringLiteral("SELECT t.tdate, t.typeid, t.inflow, t.outflow, c.name, t.notes "
                       "FROM transactions t LEFT JOIN categories c ON c.catid = t.catid %1 ORDER BY t.tdate, t.tid")
            .arg(whole ? QString() : QStringLiteral("WHERE t.tdate >= ?1 AND t.tdate < ?2")));
    if (!whole) {
        query.bind(1, Dates::toDays(first));
        // Adding 1 makes the last day inclusive under the < comparison. With first == last, only
        // rows dated on that one day pass.
        query.bind(2, Dates::toDays(last) + 1);
    }
    Result result;
    result.csv = "Date,Amount,Category,Type,Notes\n";
    while (query.step()) {
        const int typeId = query.value(1).toInt();
        // Expenses are read from outflow, and income and refunds from inflow. An expense is then
        // negated, so an outflow of 12.50 is written as -12.50.
        const QVariant stored = typeId == ttExpense ? query.value(3) : query.value(2);
        const std::optional<Money> amount = Money::fromStored(stored); // NULL reads as 0
        if (!amount)
            return {{}, unreadable(stored, query.value(0).toDouble(), query.value(5).toString())};
        result.csv += isoDate(query.value(0).toDouble()) + ',' + number(typeId == ttExpense ? -*amount : *amount) +
                      ',' + csvField(query.value(4).toString()) + ',' + typeName(typeId) + ',' +
                      csvField(query.value(5).toString()) + '\n';
    }
    return result;
}

Result categorySummary(Connection &connection, const QDate &first, const QDate &last)
{
    // Summed here rather than by SQL: exact to the last decimal, and however large the sum grows.
    // The order keeps each category's rows together.
    Statement query = connection.prepareNative(
        QStringLiteral("SELECT c.catid, c.name, c.typeid, t.tdate, t.notes, t.inflow, t.outflow "
                       "FROM transactions t LEFT JOIN categories c ON c.catid = t.catid "
                       "WHERE t.tdate >= ?1 AND t.tdate < ?2 ORDER BY c.typeid, c.name, c.catid"));
    query.bind(1, Dates::toDays(first));
    query.bind(2, Dates::toDays(last) + 1);
    Result result;
    result.csv = "Category,Type,Transactions,Income,Expenses,Net\n";
    // Holds the running totals of the current category group. The key is a QVariant, so the NULL
    // catid of uncategorized rows from the LEFT JOIN forms its own group.
    struct Line
    {
        QVariant key;
        QString name;
        int typeId = 0;
        qint64 count = 0;
        Money::Total income;
        Money::Total expenses;
    } line;
    const auto writeLine = [&result, &line] {
        // The count test writes nothing for the empty starting line, and nothing when the period
        // holds no rows.
        if (line.count > 0)
            result.csv += csvField(line.name) + ',' + typeName(line.typeId) + ',' + QByteArray::number(line.count) + ',' +
                          number(line.income) + ',' + number(line.expenses) + ',' +
                          number(line.income - line.expenses) + '\n';
    };
    while (query.step()) {
        const QVariant key = query.value(0);
        // The count test is needed because the starting key is a null QVariant. A NULL catid also
        // reads as null, so comparing keys alone would merge the first uncategorized rows into the
        // starting line and drop its name.
        if (line.count == 0 || key != line.key) {
            writeLine();
            line = Line{key, query.value(1).toString(), query.value(2).toInt(), 0, {}, {}};
        }
        // A NULL amount column counts as 0, as everywhere in the figures.
        for (const int column : {5, 6}) {
            const std::optional<Money> amount = Money::fromStored(query.value(column));
            if (!amount)
                return {{}, unreadable(query.value(column), query.value(3).toDouble(), query.value(4).toString())};
            (column == 5 ? line.income : line.expenses).add(*amount);
        }
        ++line.count;
    }
    // Flushes the last group, which no later key change would write.
    writeLine();
    return result;
}

bool save(const QString &path, const QByteArray &csv, QString *error)
{
    QString reason;
    // On failure, error must point to a QString. The message names only the file name, not the
    // full path, and adds AtomicFile's reason.
    if (AtomicFile::write(path, csv, &reason))
        return true;
    *error = QCoreApplication::translate("Import", "The file \"%1\" was not written: %2")
                 .arg(QFileInfo(path).fileName(), reason);
    return false;
}

} // namespace CsvExport
