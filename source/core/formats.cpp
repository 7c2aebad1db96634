#include "formats.h"

#include "Money.h"
#include "dates.h"

#include <QHash>
#include <QStringList>
#include <QVector>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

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
// up the way the user reads it. Plain bytes: the lists format every figure they show or measure.
struct Digits {
    std::string integer;  // no leading zeros; empty when the integer part is 0
    std::string fraction; // exactly the requested number of decimals

    bool isZero() const { return integer.empty() && fraction.find_first_not_of('0') == std::string::npos; }
};

Digits zeroDigits(int decimals)
{
    return Digits{std::string(), std::string(std::size_t(decimals), '0')};
}

Digits roundedDigits(double magnitude, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
    // "d.dddddddddddddde+XX"
    std::string all;
    all.reserve(32);
    all += buffer[0];
    all.append(buffer + 2, 14);
    const int exponent = std::atoi(buffer + 17);

    int point = exponent + 1; // digits before the decimal point
    if (point < 0) {
        all.insert(0, std::size_t(-point), '0');
        point = 0;
    }
    if (point > int(all.size()))
        all.append(std::size_t(point) - all.size(), '0');
    if (int(all.size()) < point + decimals)
        all.append(std::size_t(point + decimals) - all.size(), '0');

    const bool roundUp = int(all.size()) > point + decimals && all[std::size_t(point + decimals)] >= '5';
    all.resize(std::size_t(point + decimals));
    if (roundUp) {
        int i = int(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[std::size_t(i)] == '9') {
                all[std::size_t(i)] = '0';
            } else {
                ++all[std::size_t(i)];
                break;
            }
        }
        if (i < 0) {
            all.insert(all.begin(), '1');
            ++point;
        }
    }

    std::size_t leadingZeros = 0;
    while (leadingZeros < std::size_t(point) && all[leadingZeros] == '0')
        ++leadingZeros;
    Digits digits;
    digits.integer = all.substr(leadingZeros, std::size_t(point) - leadingZeros);
    digits.fraction = all.substr(std::size_t(point));
    return digits;
}

QString render(const Section &section, const Digits &digits, const QLocale &locale)
{
    int fractionSize = int(digits.fraction.size());
    while (fractionSize > section.minFractionDigits && digits.fraction[std::size_t(fractionSize - 1)] == '0')
        --fractionSize;

    std::string integer = digits.integer;
    if (int(integer.size()) < section.minIntegerDigits)
        integer.insert(0, std::size_t(section.minIntegerDigits) - integer.size(), '0');

    const QString group = section.grouping ? locale.groupSeparator() : QString();
    const int count = int(integer.size());
    QString out;
    out.reserve(2 * count + fractionSize + 8);
    // Digit by its place counted from the units (0); a group separator follows every third place.
    auto appendDigit = [&](int place) {
        out += QLatin1Char(integer[std::size_t(count - 1 - place)]);
        if (section.grouping && place > 0 && place % 3 == 0)
            out += group;
    };
    auto appendInteger = [&](int fromPlace) {
        for (int place = count - 1; place >= fromPlace; --place)
            appendDigit(place);
    };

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
                appendInteger(integerPlace);
            else if (integerPlace < count)
                appendDigit(integerPlace);
            break;
        case Section::Kind::Point:
            if (section.integerPlaces == 0)
                appendInteger(0);
            if (fractionSize > 0)
                out += locale.decimalPoint();
            break;
        case Section::Kind::FractionDigit:
            if (fractionIndex < fractionSize)
                out += QLatin1Char(digits.fraction[std::size_t(fractionIndex)]);
            ++fractionIndex;
            break;
        }
    }
    return out;
}

// A format split into its sections and scanned once: the lists ask for the same few formats for
// every figure they show.
struct ScannedFormat {
    Section first;
    std::optional<Section> negative; // a second section that is not empty
    std::optional<Section> zero;     // a third section that is not empty
};

const ScannedFormat &scannedFormat(const QString &format)
{
    // Per thread (workers format too); only a handful of formats are ever in use.
    thread_local QHash<QString, ScannedFormat> scanned;
    const auto found = scanned.constFind(format);
    if (found != scanned.constEnd())
        return *found;
    if (scanned.size() >= 64)
        scanned.clear();
    const QStringList sections = splitSections(format);
    ScannedFormat result;
    result.first = scanSection(sections.at(0));
    if (sections.size() > 1 && !sections.at(1).isEmpty())
        result.negative = scanSection(sections.at(1));
    if (sections.size() > 2 && !sections.at(2).isEmpty())
        result.zero = scanSection(sections.at(2));
    return *scanned.insert(format, std::move(result));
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

    const ScannedFormat &scanned = scannedFormat(format);
    const Section &first = scanned.first;
    const double magnitude = std::fabs(value);
    const Digits digits = roundedDigits(magnitude, first.fractionPlaces);

    // Zero means zero at the first section's decimals, so 0.004 under ",0.00;-,0.00; " is blank
    // and never shows as "-0.00".
    if (digits.isZero()) {
        if (scanned.zero)
            return render(*scanned.zero, zeroDigits(scanned.zero->fractionPlaces), locale);
        return render(first, zeroDigits(first.fractionPlaces), locale);
    }
    if (value < 0) {
        // A negative section brings its own sign; without one the minus is put in front.
        if (const std::optional<Section> &negative = scanned.negative)
            return render(*negative,
                          negative->fractionPlaces == first.fractionPlaces
                              ? digits
                              : roundedDigits(magnitude, negative->fractionPlaces),
                          locale);
        return QLatin1Char('-') + render(first, digits, locale);
    }
    return render(first, digits, locale);
}

bool lengthFollowsDigits(const QString &format)
{
    if (format.isEmpty())
        return false;
    const ScannedFormat &scanned = scannedFormat(format);
    const auto follows = [](const Section &section) {
        return section.minFractionDigits == section.fractionPlaces && section.minIntegerDigits <= 1;
    };
    return follows(scanned.first) && (!scanned.negative || follows(*scanned.negative));
}

namespace
{

int integerDigits(double magnitude)
{
    int digits = 0;
    for (double power = 1; magnitude >= power && digits < 400; power *= 10)
        ++digits;
    return digits;
}

// The rounding works on 15 significant digits: a magnitude may show as a hair more or less.
constexpr double Hair = 1e-13;

} // namespace

int integerDigitsAtLeast(double magnitude)
{
    return integerDigits(std::fabs(magnitude) * (1 - Hair));
}

int integerDigitsAtMost(double magnitude)
{
    // Rounding to whole units or finer adds half a unit at most.
    return integerDigits(std::fabs(magnitude) * (1 + Hair) + 0.5);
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
