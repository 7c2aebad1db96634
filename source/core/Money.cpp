/*
 * Converts amounts into and out of a 64-bit count of ten-thousandths, refusing anything past
 * MaxUnits in either sign, and writes amounts and 128-bit totals as plain decimal text. Each
 * factory ends in the same range check, either through fromUnits or an equal bound, so a value
 * that does not fit gives no Money rather than a wrapped one. Money and Total both format through
 * one helper on __int128, so a single amount and a sum are written the same way.
 */
#include "Money.h"

#include "formats.h"

#include <cmath>

namespace {

// Four decimals, matching UnitsPerMoney of 10000; unitsText splits its digit string at this
// position.
constexpr int Decimals = 4;

// The text of a count of ten-thousandths; wide enough for a sum of many amounts.
QString unitsText(__int128 units, int minDecimals)
{
    const bool negative = units < 0;
    // Negating in unsigned arithmetic gives the magnitude even for the most negative __int128,
    // where signed negation would overflow.
    unsigned __int128 rest =
        negative ? 0 - static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
    QString digits;
    do {
        digits.prepend(QLatin1Char(char('0' + int(rest % 10))));
        rest /= 10;
    } while (rest != 0);
    // At least one digit must stay before the point: 5 units pad to "00005", giving "0.0005".
    if (digits.size() <= Decimals)
        digits = QString(Decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
    QString text = digits.left(digits.size() - Decimals) + QLatin1Char('.') + digits.right(Decimals);
    const int keep = qBound(0, minDecimals, Decimals);
    // Trims zeros only past `keep` decimals: 125000 units with minDecimals 2 goes from "12.5000"
    // to "12.50"; with 0, 120000 goes to "12." and the bare point is then removed, giving "12".
    while (text.size() - text.indexOf(QLatin1Char('.')) - 1 > keep && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

std::optional<Money> Money::fromUnits(qint64 units)
{
    // The range is the same on both sides, so negating a valid amount keeps it valid.
    if (units > MaxUnits || units < -MaxUnits)
        return std::nullopt;
    return Money(units);
}

std::optional<Money> Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // A long double holds the scaled value of every amount in range as a whole number exactly;
    // the comparison comes before the conversion, which would overflow.
    const long double scaled = std::round(static_cast<long double>(value) * UnitsPerMoney);
    if (std::fabs(scaled) > static_cast<long double>(MaxUnits))
        return std::nullopt;
    return Money(static_cast<qint64>(scaled));
}

std::optional<Money> Money::fromText(QStringView text)
{
    qsizetype pos = 0;
    bool negative = false;
    // One optional sign; a sign alone, "." or empty text fail below because no digit was read.
    if (pos < text.size() && (text.at(pos) == QLatin1Char('-') || text.at(pos) == QLatin1Char('+')))
        negative = text.at(pos++) == QLatin1Char('-');
    // The largest whole part; a whole part equal to it with a nonzero fraction passes this loop
    // and is turned away by fromUnits.
    constexpr qint64 maxWhole = MaxUnits / UnitsPerMoney;
    qint64 whole = 0;
    int digits = 0;
    bool tooLarge = false;
    for (; pos < text.size() && text.at(pos) >= QLatin1Char('0') && text.at(pos) <= QLatin1Char('9'); ++pos, ++digits) {
        // Past the largest amount the rest is only checked for being digits: no overflow.
        if (!tooLarge) {
            whole = whole * 10 + (text.at(pos).unicode() - '0');
            tooLarge = whole > maxWhole;
        }
    }
    qint64 fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (pos < text.size() && text.at(pos) == QLatin1Char('.')) {
        // Digits past the fourth decimal are consumed, and only the fifth affects rounding:
        // "0.00005" gives 1 unit, "0.00004999" gives 0.
        for (++pos; pos < text.size() && text.at(pos) >= QLatin1Char('0') && text.at(pos) <= QLatin1Char('9');
             ++pos, ++fractionDigits) {
            const int digit = text.at(pos).unicode() - '0';
            if (fractionDigits < Decimals)
                fraction = fraction * 10 + digit;
            else if (fractionDigits == Decimals)
                roundUp = digit >= 5; // half away from zero: the fifth decimal decides
        }
    }
    // Any other character leaves pos short of the end, so "1,5" or " 1" give none.
    if (pos != text.size() || digits + fractionDigits == 0 || tooLarge)
        return std::nullopt;
    // Scales the decimals read up to four: "7.25" has fraction 25 from two digits, which becomes
    // 2500, so units are 72500.
    for (int i = fractionDigits; i < Decimals; ++i)
        fraction *= 10;
    // Rounding is applied to the magnitude before the sign, which makes it half away from zero for
    // negatives too.
    const qint64 units = whole * UnitsPerMoney + fraction + (roundUp ? 1 : 0);
    return fromUnits(negative ? -units : units);
}

std::optional<Money> Money::fromStored(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        // An invalid variant counts as 0, as NULL does.
        return Money();
    case QMetaType::Double:
        return fromDouble(value.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int: {
        const qint64 whole = value.toLongLong();
        // Integers are whole money, not units; the bound is checked before multiplying by 10000 so
        // the product cannot overflow.
        if (whole > MaxUnits / UnitsPerMoney || whole < -MaxUnits / UnitsPerMoney)
            return std::nullopt;
        return Money(whole * UnitsPerMoney);
    }
    default:
        // Any other type is taken only when null; text and blobs give none.
        return value.isNull() ? std::optional<Money>(Money()) : std::nullopt;
    }
}

QString Money::limitText()
{
    return tr("An amount can be at most %1.").arg(Formats::formatFloat(Formats::Money, maximum()));
}

double Money::toDouble() const
{
    // Below 2^53 units both operands are exact, so the quotient is the double nearest the amount.
    return double(m_units) / UnitsPerMoney;
}

QString Money::toText(int minDecimals) const
{
    return unitsText(m_units, minDecimals);
}

Money::Total Money::Total::operator-(const Total &other) const
{
    // Total has no conversion back to Money, so the difference is not checked against any range.
    Total difference;
    difference.m_units = m_units - other.m_units;
    return difference;
}

QString Money::Total::toText(int minDecimals) const
{
    return unitsText(m_units, minDecimals);
}
