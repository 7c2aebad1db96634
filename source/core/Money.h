#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

// An amount of money in whole ten-thousandths (the four decimals a money column keeps), in 64 bits.
// Every conversion into it is checked against the largest amount the program keeps, the same for
// the amount boxes, the dialogs, the import and the export: a value that does not fit gives no
// Money instead of a wrapped one.
class Money final
{
    Q_DECLARE_TR_FUNCTIONS(Money)

public:
    static constexpr qint64 UnitsPerMoney = 10000;
    // 900,000,000,000,000 either way. 64 bits would hold 922,337,203,685,477.5807, but the doubles
    // next to that are beyond it; a round figure below keeps every neighbour inside and is easy to
    // state.
    static constexpr qint64 MaxUnits = Q_INT64_C(900000000000000) * UnitsPerMoney;

    constexpr Money() = default;

    // None beyond the largest amount.
    static std::optional<Money> fromUnits(qint64 units);
    // Rounded half away from zero to four decimals. None for NaN, an infinity or beyond the
    // largest amount.
    static std::optional<Money> fromDouble(double value);
    // A decimal number in C form ("-1234.5", "+.25", "7."), read exactly and rounded half away from
    // zero to four decimals. None for any other text or beyond the largest amount.
    static std::optional<Money> fromText(QStringView text);
    // A money column's value as a statement reads it: a number, or NULL as 0. None for a text or a
    // blob, and beyond the largest amount.
    static std::optional<Money> fromStored(const QVariant &value);

    // The largest amount, either sign.
    static double maximum() { return double(MaxUnits / UnitsPerMoney); }
    // Tells the user the largest amount, written in the locale ("900,000,000,000,000.00").
    static QString limitText();

    qint64 units() const { return m_units; }
    double toDouble() const;
    // "-1234.5678", "12.50": a point and no grouping, at least `minDecimals` (0 to 4) decimals and
    // no trailing zero beyond them.
    QString toText(int minDecimals = 2) const;

    Money operator-() const { return Money(-m_units); } // the range is the same on both sides
    friend bool operator==(Money a, Money b) { return a.m_units == b.m_units; }
    friend bool operator!=(Money a, Money b) { return a.m_units != b.m_units; }

    // A sum of amounts, exact however many are added: 128 bits do not fill up.
    class Total final
    {
    public:
        void add(Money amount) { m_units += amount.units(); }
        Total operator-(const Total &other) const;
        QString toText(int minDecimals = 2) const;

    private:
        __int128 m_units = 0;
    };

private:
    explicit constexpr Money(qint64 units) : m_units(units) {}

    qint64 m_units = 0;
};
