// The six months of a category's chart, and the balances that count a NULL amount as 0 like the
// chart and the period's separate sums of inflow and outflow do.
#include "DataModuleFixture.h"

#include "dates.h"

#include <QTest>

namespace {

double day(int year, int month, int d)
{
    return Dates::toDays(QDate(year, month, d));
}

int addCategory(DataModuleFixture &f, int type)
{
    f.exec(QStringLiteral("INSERT INTO categories (name, typeid) VALUES ('Watched %1', %1)").arg(type));
    f.dm->categories().LoadCategories();
    return f.dm->ExecScalar(QStringLiteral("SELECT max(catid) AS id FROM categories")).toInt();
}

// A row as files from elsewhere hold it: either amount may be NULL (given as "NULL").
void addRow(DataModuleFixture &f, const char *date, const char *inflow, const char *outflow, int category)
{
    f.exec(
        QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid) VALUES (#%1#, %2, %3, %4, 1)")
            .arg(QLatin1String(date), QLatin1String(inflow), QLatin1String(outflow))
            .arg(category));
}

struct Row
{
    const char *date;
    const char *inflow;
    const char *outflow;
};

} // namespace

Q_DECLARE_METATYPE(QVector<Row>)

class TestCategoryChartMonths final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The calendar shows March 2008: the chart covers October 2007 to March 2008.
    void sixMonths_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<Row>>("rows");
        QTest::addColumn<QVector<double>>("expected");
        // clang-format off
        QTest::newRow("no rows: six zeros") << 1 << QVector<Row>{} << QVector<double>{0, 0, 0, 0, 0, 0};
        QTest::newRow("expense, NULL inflow: spending positive")
            << 1 << QVector<Row>{{"2008-03-05", "NULL", "30"}} << QVector<double>{0, 0, 0, 0, 0, 30};
        QTest::newRow("income, NULL outflow")
            << 2 << QVector<Row>{{"2008-01-05", "50", "NULL"}} << QVector<double>{0, 0, 0, 50, 0, 0};
        QTest::newRow("both amounts NULL count as 0")
            << 1 << QVector<Row>{{"2008-02-05", "NULL", "NULL"}, {"2008-02-06", "0", "4"}}
            << QVector<double>{0, 0, 0, 0, 4, 0};
        QTest::newRow("refund against spending of the month")
            << 1 << QVector<Row>{{"2007-11-05", "0", "30"}, {"2007-11-20", "10", "NULL"}}
            << QVector<double>{0, 20, 0, 0, 0, 0};
        QTest::newRow("first and last day in, the days around out")
            << 1 << QVector<Row>{{"2007-09-30", "0", "1"}, {"2007-10-01", "0", "2"}, {"2008-03-31", "0", "4"},
                                 {"2008-04-01", "0", "8"}}
            << QVector<double>{2, 0, 0, 0, 0, 4};
        // clang-format on
    }

    void sixMonths()
    {
        QFETCH(int, type);
        QFETCH(QVector<Row>, rows);
        QFETCH(QVector<double>, expected);
        DataModuleFixture f;
        const int watched = addCategory(f, type);
        const int other = addCategory(f, type);
        for (const Row &row : rows)
            addRow(f, row.date, row.inflow, row.outflow, watched);
        addRow(f, "2008-03-05", "0", "1000", other); // another category's rows never count

        const QVector<PeriodFigures::MonthAmount> months = f.dm->period().CategoryChartMonths(watched, day(2008, 3, 10));
        QVector<double> amounts;
        QVector<int> numbers;
        for (const PeriodFigures::MonthAmount &month : months) {
            amounts << month.amount;
            numbers << month.month;
        }
        QCOMPARE(amounts, expected);
        const int march = PeriodFigures::MonthNumber(day(2008, 3, 10));
        QCOMPARE(numbers, (QVector<int>{march - 5, march - 4, march - 3, march - 2, march - 1, march}));
    }

    // The kept balances, the balance queries' own texts and the period's sums of inflow and
    // outflow agree on rows with a NULL amount, also when the rows come and go after the balances
    // were first read.
    void balancesCountNullAmounts()
    {
        DataModuleFixture f;
        Tdm &dm = *f.dm;
        const int food = addCategory(f, 1);
        addRow(f, "2008-02-01", "100", "NULL", food);
        dm.period().SetMonthPeriod(day(2008, 2, 10));
        QCOMPARE(dm.period().RunningTotal(), 100.0);
        addRow(f, "2008-02-03", "NULL", "30", food);
        addRow(f, "2008-02-04", "NULL", "NULL", food);
        dm.period().ComputeTotals(true);

        const auto planned = [&dm](const DataSet &query, const char *bound, double at) {
            QString sql = query.commandText();
            sql.replace(QLatin1Char(':') + QLatin1String(bound), QString::number(at, 'f', 0));
            return dm.ExecScalar(sql).toDouble();
        };
        QCOMPARE(dm.period().income() - dm.period().expenses(), 70.0);
        QCOMPARE(dm.period().RunningTotal(), 70.0);
        QCOMPARE(planned(dm.period().quRunningTotal(), "to_date", day(2008, 3, 1)), 70.0);
        QCOMPARE(dm.period().InitialRunningTotal(day(2008, 2, 4)), 70.0);
        QCOMPARE(planned(dm.period().quInitialRunning(), "from_date", day(2008, 2, 4)), 70.0);

        f.exec(QStringLiteral("DELETE FROM transactions WHERE inflow IS NULL AND outflow = 30"));
        QCOMPARE(dm.period().InitialRunningTotal(day(2008, 3, 1)), 100.0);
        // From the sums the book keeps: its rows are never read all.
        QCOMPARE(dm.period().runningTotals().passes(), 0);
    }
};

QTEST_MAIN(TestCategoryChartMonths)
#include "tst_category_chart_months.moc"
