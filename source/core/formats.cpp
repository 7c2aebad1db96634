#include "formats.h"

#include "Money.h"
#include "dates.h"

#include <QStringList>
#include <QVector>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Formats
{

namespace
{

// One section of a number format, scanned into literal text and digit places.
struct Section {
    enum class Kind { Literal, IntegerDigit, Point, FractionDigit };
    struct Token {
        Kind kind;
        QString text; // Literal only
    };

    QVector<Token> tokens;
    bool grouping = false;
    int integerPlaces = 0;
    int minIntegerDigits = 0;
    int fractionPlaces = 0;
    int minFractionDigits = 0;
};

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Splits at ';' outside quoted text; at most three sections count.
QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections.mid(0, 3);
}

Section scanSection(const QString &text)
{
    Section section;
    bool afterPoint = false;
    int firstIntegerZero = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isQuote(c)) {
            const int end = text.indexOf(c, i + 1);
            const int stop = end < 0 ? text.size() : end;
            section.tokens.append({Section::Kind::Literal, text.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (afterPoint) {
                ++section.fractionPlaces;
                if (c == QLatin1Char('0'))
                    section.minFractionDigits = section.fractionPlaces;
                section.tokens.append({Section::Kind::FractionDigit, QString()});
            } else {
                if (c == QLatin1Char('0') && firstIntegerZero < 0)
                    firstIntegerZero = section.integerPlaces;
                ++section.integerPlaces;
                section.tokens.append({Section::Kind::IntegerDigit, QString()});
            }
        } else if (c == QLatin1Char('.')) {
            // Only the first point counts; further ones are dropped.
            if (!afterPoint)
                section.tokens.append({Section::Kind::Point, QString()});
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            section.grouping = true;
        } else {
            section.tokens.append({Section::Kind::Literal, QString(c)});
        }
    }
    if (firstIntegerZero >= 0)
        section.minIntegerDigits = section.integerPlaces - firstIntegerZero;
    return section;
}

// The decimal digits of a magnitude rounded to a number of decimals, half away from zero. The
// rounding works on the value's 15 significant digits, so 1.005 (stored as 1.00499999...) rounds
// up the way the user reads it.
struct Digits {
    QString integer;  // no leading zeros; empty when the integer part is 0
    QString fraction; // exactly the requested number of decimals

    bool isZero() const { return integer.isEmpty() && fraction.count(QLatin1Char('0')) == fraction.size(); }
};

Digits roundedDigits(double magnitude, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    // "d.dddddddddddddde+XX"
    QString all = QLatin1Char(buffer[0]) + QString::fromLatin1(buffer + 2, 14);
    const int exponent = std::atoi(buffer + 17);

    int point = exponent + 1; // digits before the decimal point
    if (point < 0) {
        all.prepend(QString(-point, QLatin1Char('0')));
        point = 0;
    }
    if (point > all.size())
        all.append(QString(point - all.size(), QLatin1Char('0')));
    if (all.size() < point + decimals)
        all.append(QString(point + decimals - all.size(), QLatin1Char('0')));

    const bool roundUp = all.size() > point + decimals && all.at(point + decimals) >= QLatin1Char('5');
    all.truncate(point + decimals);
    if (roundUp) {
        int i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all.at(i) == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            all.prepend(QLatin1Char('1'));
            ++point;
        }
    }

    Digits digits;
    digits.integer = all.left(point);
    digits.fraction = all.mid(point);
    int leadingZeros = 0;
    while (leadingZeros < digits.integer.size() && digits.integer.at(leadingZeros) == QLatin1Char('0'))
        ++leadingZeros;
    digits.integer.remove(0, leadingZeros);
    return digits;
}

QString render(const Section &section, double magnitude, const QLocale &locale)
{
    const Digits digits = roundedDigits(magnitude, section.fractionPlaces);

    QString fraction = digits.fraction;
    while (fraction.size() > section.minFractionDigits && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString integer = digits.integer;
    if (integer.size() < section.minIntegerDigits)
        integer.prepend(QString(section.minIntegerDigits - integer.size(), QLatin1Char('0')));

    const QString group = locale.groupSeparator();
    const int count = integer.size();
    // Digit by its place counted from the units (0); a group separator follows every third place.
    auto digitAt = [&](int place) {
        QString text(integer.at(count - 1 - place));
        if (section.grouping && place > 0 && place % 3 == 0)
            text += group;
        return text;
    };
    auto integerText = [&](int fromPlace) {
        QString text;
        for (int place = count - 1; place >= fromPlace; --place)
            text += digitAt(place);
        return text;
    };

    QString out;
    int integerPlace = section.integerPlaces; // counts down to the units place
    int fractionIndex = 0;
    for (const Section::Token &token : section.tokens) {
        switch (token.kind) {
        case Section::Kind::Literal:
            out += token.text;
            break;
        case Section::Kind::IntegerDigit:
            --integerPlace;
            // The leftmost place takes every digit the format has no place for.
            if (integerPlace == section.integerPlaces - 1)
                out += integerText(integerPlace);
            else if (integerPlace < count)
                out += digitAt(integerPlace);
            break;
        case Section::Kind::Point:
            if (section.integerPlaces == 0)
                out += integerText(0);
            if (!fraction.isEmpty())
                out += locale.decimalPoint();
            break;
        case Section::Kind::FractionDigit:
            if (fractionIndex < fraction.size())
                out += fraction.at(fractionIndex);
            ++fractionIndex;
            break;
        }
    }
    return out;
}

// Replaces each run of 'y' outside quoted text by "yyyy".
QString withFourDigitYear(const QString &format)
{
    QString out;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('y')) {
            while (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('y'))
                ++i;
            out += QLatin1String("yyyy");
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

QString formatFloat(const QString &format, double value, const QLocale &locale)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (format.isEmpty()) {
        QString text = QString::number(value, 'g', 15);
        text.replace(QLatin1Char('.'), locale.decimalPoint());
        return text;
    }

    const QStringList sections = splitSections(format);
    const Section first = scanSection(sections.at(0));
    const double magnitude = std::fabs(value);

    // Zero means zero at the first section's decimals, so 0.004 under ",0.00;-,0.00; " is blank
    // and never shows as "-0.00".
    if (roundedDigits(magnitude, first.fractionPlaces).isZero()) {
        if (sections.size() > 2 && !sections.at(2).isEmpty())
            return render(scanSection(sections.at(2)), 0.0, locale);
        return render(first, 0.0, locale);
    }
    if (value < 0) {
        // A negative section brings its own sign; without one the minus is put in front.
        if (sections.size() > 1 && !sections.at(1).isEmpty())
            return render(scanSection(sections.at(1)), magnitude, locale);
        return QLatin1Char('-') + render(first, magnitude, locale);
    }
    return render(first, magnitude, locale);
}

QString shortDateFormat(const QLocale &locale)
{
    return withFourDigitYear(locale.dateFormat(QLocale::ShortFormat));
}

QString formatDate(double days, const QLocale &locale)
{
    const QDate date = Dates::toDate(days);
    if (!date.isValid())
        return QString();
    return locale.toString(date, shortDateFormat(locale));
}

bool parseNumber(const QString &text, double *value, const QLocale &locale)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    // Locales that group with a narrow no-break space (French: U+202F) cannot be typed easily: a plain
    // blank stands in for it.
    const QString group = locale.groupSeparator();
    if (group.size() == 1 && group.at(0).isSpace() && group.at(0) != QLatin1Char(' '))
        trimmed.replace(QLatin1Char(' '), group);

    bool ok = false;
    double number = locale.toDouble(trimmed, &ok);
    // "12.50" typed where the decimal is "," (a keypad's point key): read the point as decimal.
    if (!ok && locale.decimalPoint() == QLatin1String(",") && !trimmed.contains(QLatin1Char(',')))
        number = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(number) || std::fabs(number) > ::Money::maximum())
        return false;
    if (value)
        *value = number;
    return true;
}

} // namespace Formats
