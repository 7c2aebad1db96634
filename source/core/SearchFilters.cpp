#include "SearchFilters.h"

#include "CategoryCatalogue.h"
#include "ControlsGuard.h"
#include "Money.h"
#include "Schedules.h"
#include "TransactionStore.h"
#include "formats.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Lower-cases the letters A to Z only, as the search compares.
QString foldAscii(QString text)
{
    for (QChar &c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return text;
}

QString trimControls(const QString &text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

const QString separator = QStringLiteral("_@_");

// Reads a search text as a number the way it is typed in the user's locale: digits with the
// locale's decimal separator and an optional exponent, nothing else. A thousands separator makes
// it text, and in a decimal-comma locale a point is no decimal separator.
bool readSearchNumber(const QString &text, double *number)
{
    const QString decimal = QRegularExpression::escape(QLocale().decimalPoint());
    const QRegularExpression pattern(
        QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?$").arg(decimal));
    if (!pattern.match(text).hasMatch())
        return false;
    QString plain = text;
    plain.replace(QLocale().decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // Beyond the largest amount, it is no amount.
    if (!ok || !Money::fromDouble(value))
        return false;
    *number = value;
    return true;
}

// Accepts a row whose text holds the search text, or whose amount begins with the searched number
// (wanted: the search text written as "0.##", empty when it is no number).
bool matches(const QString &search, const QString &wanted, const QString &rowText, const RowRef &row)
{
    if (search.isEmpty())
        return true;
    if (foldAscii(rowText).contains(search))
        return true;
    if (wanted.isEmpty())
        return false;
    for (const char *field : {"inflow", "outflow"}) {
        const QVariant value = row.value(QLatin1String(field));
        if (!value.isValid() || value.isNull())
            continue;
        // One amount of nearly every row is 0, whose text needs no formatting.
        const double amount = value.toDouble();
        const QString text = amount == 0 ? QStringLiteral("0") : Formats::formatFloat(Formats::SearchNumber, amount);
        if (text.startsWith(wanted))
            return true;
    }
    return false;
}

} // namespace

SearchFilters::SearchFilters(TransactionStore &transactions, CategoryCatalogue &categories, Schedules &schedules)
    : m_lists{&transactions.quTransactions(), &categories.quCategories(), &categories.quTransCat(),
              &schedules.quSchedule()}
{
    transactions.quTransactions().setRecordFilter(
        [this](const RowRef &row) { return quTransactionsFilterRecord(row); });
    categories.quCategories().setRecordFilter([this](const RowRef &row) { return quCategoriesFilterRecord(row); });
    schedules.quSchedule().setRecordFilter([this](const RowRef &row) { return quScheduleFilterRecord(row); });
}

DataSet *SearchFilters::searchDataSet(int slot)
{
    return slot >= 0 && slot < int(m_lists.size()) ? m_lists[std::size_t(slot)] : nullptr;
}

void SearchFilters::ApplySearch(int slot, const QString &text)
{
    DataSet *dataSet = searchDataSet(slot);
    if (!dataSet)
        return;
    m_texts[std::size_t(slot)] = foldAscii(trimControls(text));
    // The number a search text stands for is read once, not once per row.
    double number = 0;
    m_numbers[std::size_t(slot)] = readSearchNumber(m_texts[std::size_t(slot)], &number)
                                       ? Formats::formatFloat(Formats::SearchNumber, number)
                                       : QString();
    ControlsGuard controls(*dataSet);
    dataSet->setFiltered(false);
    if (!m_texts[std::size_t(slot)].isEmpty())
        dataSet->setFiltered(true);
    controls.enable();
}

QString SearchFilters::SearchText(int slot) const
{
    return slot >= 0 && slot < int(m_texts.size()) ? m_texts[std::size_t(slot)] : QString();
}

bool SearchFilters::quTransactionsFilterRecord(const RowRef &row) const
{
    const QString text = row.value(QStringLiteral("name")).toString() + separator +
                         row.value(QStringLiteral("notes")).toString() + separator;
    return matches(m_texts[0], m_numbers[0], text, row);
}

bool SearchFilters::quCategoriesFilterRecord(const RowRef &row) const
{
    return matches(m_texts[1], m_numbers[1], row.value(QStringLiteral("name")).toString(), row);
}

bool SearchFilters::quScheduleFilterRecord(const RowRef &row) const
{
    const QString text =
        row.value(QStringLiteral("name")).toString() + separator + row.value(QStringLiteral("notes")).toString();
    return matches(m_texts[3], m_numbers[3], text, row);
}
