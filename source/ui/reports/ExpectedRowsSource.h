#pragma once

#include "PeriodFigures.h"
#include "ReportSource.h"

// A list's rows followed by the schedules' expected occurrences, under the list's name: each
// expected row gives the fields of a transaction (date, category, notes, in, out), its notes
// marked as expected, so that a transactions layout prints them after the booked rows.
class ExpectedRowsSource final : public ReportSource
{
public:
    ExpectedRowsSource(ReportSource &booked, QString name, QVector<PeriodFigures::ExpectedRow> expected);

    void first() override;
    void next() override;
    bool eof() const override;
    int count() const override;
    QString text(const QString &dataSetName, const QString &fieldName, const QString &numberFormat) const override;

    // The notes an expected row prints.
    static QString expectedNotes(const QString &notes);

private:
    ReportSource &m_booked;
    QString m_name;
    QVector<PeriodFigures::ExpectedRow> m_expected;
    int m_index = 0; // into m_expected once the booked rows are done
};
