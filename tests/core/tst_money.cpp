// The money type: every way into it at and around the largest amount, where 64 bits of
// ten-thousandths would wrap, and its text.
#include "Money.h"

#include <QtTest>

#include <cstdlib>
#include <limits>

namespace {

// Picks which of the three factories a row of conversions feeds its input to.
enum class From { Double, Text, Stored };

} // namespace

// Declared as a meta-type so that QTest::addColumn<From> and QFETCH can carry the enum through the
// test's data table.
Q_DECLARE_METATYPE(From)

class TestMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected texts are written for this locale; the limit message below, for one, expects
    // commas between thousands.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    // Each row names a path in, an input and the text toText must give; an empty text means the
    // factory must give no Money. The largest amount, 9e14, is 9e18 ten-thousandths, which still
    // fits below the 64-bit limit of about 9.22e18.
    void conversions_data()
    {
        QTest::addColumn<From>("from");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("text"); // empty: no Money
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();

        QTest::newRow("double: largest") << From::Double << QVariant(9e14) << "900000000000000.00";
        QTest::newRow("double: largest, negative") << From::Double << QVariant(-9e14) << "-900000000000000.00";
        // Near 9e14 a double moves in steps of 0.125, so this is the closest double below the
        // limit; it is held exactly and printed with three decimals, while whole amounts get two.
        QTest::newRow("double: just under") << From::Double << QVariant(899999999999999.875) << "899999999999999.875";
        QTest::newRow("double: just over") << From::Double << QVariant(900000000000000.125) << "";
        QTest::newRow("double: just over, negative") << From::Double << QVariant(-900000000000000.125) << "";
        QTest::newRow("double: 9.5e14") << From::Double << QVariant(9.5e14) << "";
        // The 64-bit limit divided by 10000 is about 922337203685477.58; this is the next double
        // above it, so scaling it to ten-thousandths would wrap.
        QTest::newRow("double: where 64 bits wrap") << From::Double << QVariant(922337203685477.625) << "";
        QTest::newRow("double: 1e300") << From::Double << QVariant(1e300) << "";
        QTest::newRow("double: NaN") << From::Double << QVariant(nan) << "";
        QTest::newRow("double: infinity") << From::Double << QVariant(-inf) << "";
        // Half a ten-thousandth below zero is expected to become -0.0001, not zero.
        QTest::newRow("double: half away from zero") << From::Double << QVariant(-0.00005) << "-0.0001";
        QTest::newRow("double: four decimals") << From::Double << QVariant(12.34567) << "12.3457";

        QTest::newRow("text: largest") << From::Text << QVariant("900000000000000.0000") << "900000000000000.00";
        QTest::newRow("text: just under") << From::Text << QVariant("899999999999999.9999") << "899999999999999.9999";
        QTest::newRow("text: just over") << From::Text << QVariant("900000000000000.0001") << "";
        // The fifth decimal rounds the size up to 900000000000000.0001, so rounding comes before
        // the limit check and this is rejected.
        QTest::newRow("text: rounds to over") << From::Text << QVariant("-900000000000000.00005") << "";
        // Here rounding lands exactly on the limit, which is still allowed.
        QTest::newRow("text: rounds to largest")
            << From::Text << QVariant("899999999999999.99995") << "900000000000000.00";
        QTest::newRow("text: 9.5e14") << From::Text << QVariant("950000000000000.00") << "";
        QTest::newRow("text: past 64 bits") << From::Text << QVariant("92233720368547758080000") << "";
        QTest::newRow("text: exact half") << From::Text << QVariant("8.12345") << "8.1235";
        QTest::newRow("text: signs and bare points") << From::Text << QVariant("-.5") << "-0.50";
        QTest::newRow("text: trailing point") << From::Text << QVariant("+7.") << "7.00";
        // Twenty-one characters of digits, yet the value is 1.5, so long text is not rejected for
        // its length alone.
        QTest::newRow("text: leading zeros") << From::Text << QVariant("000000000000000000001.5") << "1.50";
        // From here on, text with nothing to read, an exponent, a leading blank or a second point
        // gives no Money.
        QTest::newRow("text: empty") << From::Text << QVariant("") << "";
        QTest::newRow("text: sign alone") << From::Text << QVariant("-") << "";
        QTest::newRow("text: point alone") << From::Text << QVariant(".") << "";
        QTest::newRow("text: exponent") << From::Text << QVariant("1e5") << "";
        QTest::newRow("text: blank") << From::Text << QVariant(" 1") << "";
        QTest::newRow("text: two points") << From::Text << QVariant("1.2.3") << "";

        // A stored NULL reads as zero, and a stored whole number is read as an amount, not as
        // ten-thousandths: -900000000000000 prints as that amount. Stored text is refused even
        // when it holds digits.
        QTest::newRow("stored: NULL") << From::Stored << QVariant() << "0.00";
        QTest::newRow("stored: whole number")
            << From::Stored << QVariant(qlonglong(-900000000000000)) << "-900000000000000.00";
        QTest::newRow("stored: whole number over") << From::Stored << QVariant(qlonglong(900000000000001)) << "";
        QTest::newRow("stored: largest whole number")
            << From::Stored << QVariant(std::numeric_limits<qlonglong>::max()) << "";
        QTest::newRow("stored: REAL") << From::Stored << QVariant(1234.5678) << "1234.5678";
        QTest::newRow("stored: REAL 9.5e14") << From::Stored << QVariant(9.5e14) << "";
        QTest::newRow("stored: text") << From::Stored << QVariant(QStringLiteral("12")) << "";
    }
    void conversions()
    {
        QFETCH(From, from);
        QFETCH(QVariant, input);
        QFETCH(QString, text);
        std::optional<Money> money;
        switch (from) {
        case From::Double:
            money = Money::fromDouble(input.toDouble());
            break;
        case From::Text:
            money = Money::fromText(input.toString());
            break;
        case From::Stored:
            money = Money::fromStored(input);
            break;
        }
        // An empty QString stands for "no Money", so a row that expects a refusal passes only when
        // the optional is empty.
        QCOMPARE(money ? money->toText() : QString(), text);
        if (money) {
            // What it holds stays an amount through a double, the way it is stored; the same one
            // while a double holds every ten-thousandth.
            const std::optional<Money> back = Money::fromDouble(money->toDouble());
            QVERIFY(back);
            // 2^53 is where a double stops holding every whole number, so an exact round trip is
            // only checked below it.
            if (std::llabs(money->units()) < (Q_INT64_C(1) << 53))
                QCOMPARE(back, money);
            // Going through the unit count must give the same Money at any size, the limit
            // included.
            QCOMPARE(Money::fromUnits(money->units()), money);
        }
    }

    void limitAndSums()
    {
        // The double of maximum() must land on exactly MaxUnits, one more unit is refused, and so
        // is the most negative 64-bit count.
        QCOMPARE(Money::fromDouble(Money::maximum())->units(), Money::MaxUnits);
        QVERIFY(!Money::fromUnits(Money::MaxUnits + 1));
        QVERIFY(!Money::fromUnits(std::numeric_limits<qint64>::min()));
        QCOMPARE(Money::limitText(), QStringLiteral("An amount can be at most 900,000,000,000,000.00."));
        // toText(0) keeps only the decimals that are needed: 12.5000 prints as 12.5, and 12 prints
        // with none.
        QCOMPARE(Money::fromText(QStringLiteral("12.5000"))->toText(0), QStringLiteral("12.5"));
        QCOMPARE(Money::fromText(QStringLiteral("12"))->toText(0), QStringLiteral("12"));
        QCOMPARE(Money::fromText(QStringLiteral("-0.0001"))->toText(4), QStringLiteral("-0.0001"));

        // Far past what one amount may be, a sum stays exact.
        Money::Total income;
        // Eleven maximum amounts make 9.9e15, which is 9.9e19 ten-thousandths and past 64 bits.
        // Expenses come to 900000000000000.0001, and expenses minus income is
        // -8999999999999999.9999.
        Money::Total expenses;
        for (int i = 0; i < 11; ++i)
            income.add(*Money::fromDouble(Money::maximum()));
        expenses.add(*Money::fromText(QStringLiteral("0.0001")));
        // Negating the largest negative amount gives the largest positive one.
        expenses.add(-*Money::fromDouble(-Money::maximum()));
        QCOMPARE(income.toText(), QStringLiteral("9900000000000000.00"));
        QCOMPARE((expenses - income).toText(), QStringLiteral("-8999999999999999.9999"));
    }
};

// No application object is made; the locale set in initTestCase is all the tests need.
QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
