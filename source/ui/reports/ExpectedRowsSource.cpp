/*
 * Chains two row sources under one cursor: the booked source is walked first, and only once it
 * reports eof does next step through the expected rows. For example, with 3 booked and 2 expected
 * rows, count gives 5; three next calls end the booked rows, text then reads expected row 0, and
 * two more next calls reach eof.
 */
#include "reports/ExpectedRowsSource.h"

#include "formats.h"

#include <QCoreApplication>

ExpectedRowsSource::ExpectedRowsSource(ReportSource &booked, QString name, QVector<PeriodFigures::ExpectedRow> expected)
    : m_booked(booked), m_name(std::move(name)), m_expected(std::move(expected))
{
}

void ExpectedRowsSource::first()
{
    m_booked.first();
    m_index = 0;
}

void ExpectedRowsSource::next()
{
    if (!m_booked.eof())
        m_booked.next();
    else
        ++m_index;
}

bool ExpectedRowsSource::eof() const
{
    return m_booked.eof() && m_index >= m_expected.size();
}

int ExpectedRowsSource::count() const
{
    return m_booked.count() + int(m_expected.size());
}

QString ExpectedRowsSource::expectedNotes(const QString &notes)
{
    // Empty notes print just the mark; "Rent" prints "Rent (expected)" in English.
    return notes.isEmpty() ? QCoreApplication::translate("ExpectedRowsSource", "(expected)")
                           : QCoreApplication::translate("ExpectedRowsSource", "%1 (expected)").arg(notes);
}

QString ExpectedRowsSource::text(const QString &dataSetName, const QString &fieldName,
                                 const QString &numberFormat) const
{
    // A booked row answers for itself, with its own name check.
    if (!m_booked.eof())
        return m_booked.text(dataSetName, fieldName, numberFormat);
    if (dataSetName.compare(m_name, Qt::CaseInsensitive) != 0 || eof())
        return {};
    const PeriodFigures::ExpectedRow &row = m_expected.at(m_index);
    const auto amount = [&numberFormat](double value) -> QString {
        // A zero amount prints nothing, so a row with only an outflow leaves its in column blank.
        if (value == 0)
            return {};
        return numberFormat.isEmpty() ? Formats::formatFloat(Formats::Money, value)
                                      : Formats::formatFloat(numberFormat, value);
    };
    if (fieldName.compare(QLatin1String("tdate"), Qt::CaseInsensitive) == 0)
        return Formats::formatDate(row.date);
    if (fieldName.compare(QLatin1String("name"), Qt::CaseInsensitive) == 0)
        return row.category;
    if (fieldName.compare(QLatin1String("notes"), Qt::CaseInsensitive) == 0)
        return expectedNotes(row.notes);
    if (fieldName.compare(QLatin1String("inflow"), Qt::CaseInsensitive) == 0)
        return amount(row.inflow);
    if (fieldName.compare(QLatin1String("outflow"), Qt::CaseInsensitive) == 0)
        return amount(row.outflow);
    // Any field a transactions row lacks gives an empty text.
    return {};
}
