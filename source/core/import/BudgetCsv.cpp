/*
 * Writes the stored budgets as CSV lines and reads such a file back into budget changes. write
 * walks the budgets joined to their categories in a fixed order and emits one line per stored
 * amount; it stops with a message at the first amount that cannot be read. read checks the header
 * first, then builds a lookup from type and name to category id. It then checks each later record
 * field by field, collecting a reason for every line it refuses instead of stopping. A month is a
 * single number counted from year 0, and monthText and monthNumber convert it both ways.
 */
#include "BudgetCsv.h"

#include "CategoryCatalogue.h"
#include "CsvField.h"
#include "CsvRecords.h"
#include "Money.h"
#include "engine/Connection.h"
#include "engine/Statement.h"
#include "model.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>

namespace {

// The UTF-8 byte order mark, dropped before the header is compared and before the records are
// split.
const QByteArray Bom("\xEF\xBB\xBF");

QByteArray withoutBom(const QByteArray &bytes)
{
    return bytes.startsWith(Bom) ? bytes.mid(Bom.size()) : bytes;
}

QString monthText(int monthNumber)
{
    if (monthNumber == Budgets::EveryMonth)
        return QString::fromLatin1(BudgetCsv::EveryMonthText);
    // The month number is year * 12 + month index. For example, 24108 gives 24108 / 12 = 2009 and
    // 24108 % 12 = 0, so it is written as "2009-01".
    return QStringLiteral("%1-%2").arg(monthNumber / 12, 4, 10, QLatin1Char('0')).arg(monthNumber % 12 + 1, 2, 10,
                                                                                     QLatin1Char('0'));
}

// "2009-01" as a month number, or EveryMonth for "every"; -1 when it is neither.
int monthNumber(const QString &text)
{
    // Checked first and case-insensitively, so "Every" and "EVERY" also give the every-month
    // amount.
    if (text.compare(QLatin1String(BudgetCsv::EveryMonthText), Qt::CaseInsensitive) == 0)
        return Budgets::EveryMonth;
    const QStringList parts = text.split(QLatin1Char('-'));
    // Only a four-digit year and a two-digit month pass: "2009-1" and "09-01" are refused.
    if (parts.size() != 2 || parts[0].size() != 4 || parts[1].size() != 2)
        return -1;
    bool yearOk = false;
    bool monthOk = false;
    const int year = parts[0].toInt(&yearOk);
    const int month = parts[1].toInt(&monthOk);
    if (!yearOk || !monthOk || year < 1 || month < 1 || month > 12)
        return -1;
    // This is the inverse of monthText: "2009-01" gives 2009 * 12 + 1 - 1 = 24108.
    return year * 12 + month - 1;
}

int typeOf(const QString &text)
{
    if (text.compare(QLatin1String("Expense"), Qt::CaseInsensitive) == 0)
        return ttExpense;
    if (text.compare(QLatin1String("Income"), Qt::CaseInsensitive) == 0)
        return ttIncome;
    // 0 marks an unknown type and is tested by read. Only Expense and Income are accepted,
    // matching the two labels that write emits.
    return 0;
}

} // namespace

namespace BudgetCsv {

CsvExport::Result write(Connection &connection)
{
    // The order makes the file repeatable. c.catid separates categories that share a type and
    // name, and each category's months come in ascending number order.
    Statement query = connection.prepareNative(
        QStringLiteral("SELECT c.name, c.typeid, b.ym, b.amount FROM budgets b JOIN categories c ON c.catid = b.catid "
                       "ORDER BY c.typeid, c.name, c.catid, b.ym"));
    CsvExport::Result result;
    result.csv = QByteArray(Header) + '\n';
    while (query.step()) {
        const QString name = query.value(0).toString();
        const int typeId = query.value(1).toInt();
        const std::optional<Money> amount = Money::fromStored(query.value(3));
        // The early return drops the lines built so far, so a failed export yields no partial
        // file.
        if (!amount)
            return {{},
                    QCoreApplication::translate(
                        "BudgetCsv",
                        "The export was not made: the budget of \"%1\" for %2 holds an amount that cannot be read.")
                        .arg(name, monthText(query.value(2).toInt()))};
        // Any type other than income is labelled Expense. The month and amount are plain ASCII, so
        // Latin-1 bytes serve; only the name goes through csvField.
        result.csv += csvField(name) + ',' + (typeId == ttIncome ? "Income" : "Expense") + ',' +
                      monthText(query.value(2).toInt()).toLatin1() + ',' + amount->toText(2).toLatin1() + '\n';
    }
    return result;
}

bool isBudgetFile(const QByteArray &firstBytes)
{
    const QByteArray bytes = withoutBom(firstBytes);
    const int end = bytes.indexOf('\n');
    // Only the first line is compared, and it is trimmed, so a trailing "\r" from a CRLF file or
    // stray blanks still match.
    return (end < 0 ? bytes : bytes.left(end)).trimmed() == Header;
}

Reading read(const QByteArray &bytes, const CategoryCatalogue &categories)
{
    Reading reading;
    if (!isBudgetFile(bytes)) {
        reading.error =
            QCoreApplication::translate("BudgetCsv", "This is no budgets file: its first line is not \"%1\".")
                .arg(QLatin1String(Header));
        return reading;
    }
    // Keyed by type and exact name. Every non-income type is folded into expense, as write labels
    // it. Null entries and ids at or below 0 are skipped. When two categories share a type and
    // name, insert keeps the later one.
    QHash<QPair<int, QString>, int> byName;
    const TUniStringList<TCategory> &all = categories.allCategories();
    for (int i = 0; i < all.Count(); ++i) {
        const TCategory *category = all.Objects(i);
        if (category && category->Id > 0)
            byName.insert({category->TypeId == ttIncome ? ttIncome : ttExpense, category->Name}, category->Id);
    }

    // Record 0 is the header already checked, so the loop starts at 1.
    const QVector<CsvRecord> records = CsvRecords::split(withoutBom(bytes), ',', '"');
    for (int i = 1; i < records.size(); ++i) {
        const CsvRecord &record = records[i];
        // Each refusal is prefixed with the record's own line number, which may differ from its
        // index when a quoted field spans lines.
        const auto refuse = [&reading, &record](const QString &reason) {
            reading.unreadable << QCoreApplication::translate("BudgetCsv", "line %1: %2").arg(record.line).arg(reason);
        };
        if (record.unclosedQuote) {
            refuse(QCoreApplication::translate("BudgetCsv", "a quote is not closed"));
            continue;
        }
        if (record.fields.size() != 4) {
            refuse(QCoreApplication::translate("BudgetCsv", "it has %1 fields instead of 4").arg(record.fields.size()));
            continue;
        }
        // The name is not trimmed, unlike the other fields, so it must match the book's name
        // exactly. csvField quotes names with edge blanks, so exported names come back intact.
        const QString name = QString::fromUtf8(record.fields[0]);
        const QString typeText = QString::fromUtf8(record.fields[1]).trimmed();
        const QString month = QString::fromUtf8(record.fields[2]).trimmed();
        const QString amountText = QString::fromUtf8(record.fields[3]).trimmed();
        const int typeId = typeOf(typeText);
        if (typeId == 0) {
            refuse(QCoreApplication::translate("BudgetCsv", "the type \"%1\" is neither Expense nor Income")
                       .arg(typeText));
            continue;
        }
        // value yields 0 for a missing key. Only ids above 0 were inserted, so 0 means the book
        // has no such category.
        const int categoryId = byName.value({typeId, name});
        if (categoryId == 0) {
            refuse(QCoreApplication::translate("BudgetCsv", "the book has no %1 category \"%2\"")
                       .arg(typeId == ttIncome ? QCoreApplication::translate("BudgetCsv", "income")
                                               : QCoreApplication::translate("BudgetCsv", "expense"),
                            name));
            continue;
        }
        const int monthNo = monthNumber(month);
        if (monthNo < 0) {
            refuse(QCoreApplication::translate("BudgetCsv", "the month \"%1\" is neither YYYY-MM nor \"%2\"")
                       .arg(month, QLatin1String(EveryMonthText)));
            continue;
        }
        const std::optional<Money> amount = Money::fromText(amountText);
        if (!amount) {
            refuse(QCoreApplication::translate("BudgetCsv",
                                               "the amount \"%1\" is no number (or beyond the largest amount)")
                       .arg(amountText));
            continue;
        }
        // Zero is accepted; only amounts below zero are refused.
        if (amount->units() < 0) {
            refuse(QCoreApplication::translate("BudgetCsv", "the amount %1 is negative; a budget is never below 0")
                       .arg(amountText));
            continue;
        }
        // Only a line that passes every check becomes a change. The refused lines stay listed in
        // unreadable.
        reading.changes.append({categoryId, monthNo, amount});
    }
    return reading;
}

} // namespace BudgetCsv
