#include "CsvExport.h"

#include "AtomicFile.h"
#include "dates.h"
#include "engine/Connection.h"
#include "engine/Statement.h"
#include "model.h"

#include <QFileInfo>

namespace {

QByteArray field(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const bool quoted = bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r') ||
                        bytes != bytes.trimmed();
    if (!quoted)
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// Up to the four decimals a money column keeps, at least two.
QByteArray number(double amount)
{
    QByteArray text = QByteArray::number(double(qRound64(amount * 10000)) / 10000, 'f', 4);
    while (text.endsWith('0') && text.indexOf('.') < text.size() - 3)
        text.chop(1);
    return text == "-0.00" ? QByteArray("0.00") : text;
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
    return {};
}

QByteArray isoDate(double days)
{
    return Dates::toDate(days).toString(Qt::ISODate).toLatin1();
}

} // namespace

namespace CsvExport {

QByteArray transactions(Connection &connection, const QDate &first, const QDate &last)
{
    const bool whole = !first.isValid();
    Statement query = connection.prepareNative(
        QStringLiteral("SELECT t.tdate, t.typeid, ifnull(t.inflow, 0), ifnull(t.outflow, 0), c.name, t.notes "
                       "FROM transactions t LEFT JOIN categories c ON c.catid = t.catid %1 ORDER BY t.tdate, t.tid")
            .arg(whole ? QString() : QStringLiteral("WHERE t.tdate >= ?1 AND t.tdate < ?2")));
    if (!whole) {
        query.bind(1, Dates::toDays(first));
        query.bind(2, Dates::toDays(last) + 1);
    }
    QByteArray csv = "Date,Amount,Category,Type,Notes\n";
    while (query.step()) {
        const int typeId = query.value(1).toInt();
        const double amount = typeId == ttExpense ? -query.value(3).toDouble() : query.value(2).toDouble();
        csv += isoDate(query.value(0).toDouble()) + ',' + number(amount) + ',' + field(query.value(4).toString()) +
               ',' + typeName(typeId) + ',' + field(query.value(5).toString()) + '\n';
    }
    return csv;
}

QByteArray categorySummary(Connection &connection, const QDate &first, const QDate &last)
{
    // A NULL amount column counts as 0, as everywhere in the figures.
    Statement query = connection.prepareNative(QStringLiteral(
        "SELECT c.name, c.typeid, count(*), sum(ifnull(t.inflow, 0)), sum(ifnull(t.outflow, 0)) "
        "FROM transactions t LEFT JOIN categories c ON c.catid = t.catid WHERE t.tdate >= ?1 AND t.tdate < ?2 "
        "GROUP BY c.catid ORDER BY c.typeid, c.name"));
    query.bind(1, Dates::toDays(first));
    query.bind(2, Dates::toDays(last) + 1);
    QByteArray csv = "Category,Type,Transactions,Income,Expenses,Net\n";
    while (query.step()) {
        const double income = query.value(3).toDouble();
        const double expenses = query.value(4).toDouble();
        csv += field(query.value(0).toString()) + ',' + typeName(query.value(1).toInt()) + ',' +
               QByteArray::number(query.value(2).toLongLong()) + ',' + number(income) + ',' + number(expenses) + ',' +
               number(income - expenses) + '\n';
    }
    return csv;
}

bool save(const QString &path, const QByteArray &csv, QString *error)
{
    QString reason;
    if (AtomicFile::write(path, csv, &reason))
        return true;
    *error = QStringLiteral("The file \"%1\" was not written: %2").arg(QFileInfo(path).fileName(), reason);
    return false;
}

} // namespace CsvExport
