/*
 * Turns the texts of bank files into dates, amounts and notes, and guesses a file's conventions
 * from a column of its values. parseDate and parseAmount do the reading. DateOrderTally tries each
 * date order on every value it sees, and guessDateOrder and the tally's best() pick the order
 * under which most values are valid. guessDecimalComma counts values that end in a decimal part,
 * and localeDateOrder gives the fallback order. joinNotes and sentenceCase shape the notes text
 * and share the " - " joint: sentenceCase splits on the same text that joinNotes puts between
 * payee and memo.
 */
#include "ImportValues.h"

#include "Money.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

// Years of one or two digits pivot at 50: "24" gives 2024, "50" gives 1950, "5" gives 2005. Longer
// years are used as written.
int fullYear(int year, int digits)
{
    if (digits > 2)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

// A decimal number in C form: digits with at most one '.'.
bool plainNumber(const QString &text)
{
    // The empty string fails; "12.", ".5" and "1234.5678" match; "1.2.3" does not.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+(\\.\\d*)?|\\.\\d+)$"));
    return pattern.match(text).hasMatch();
}

} // namespace

namespace ImportValues {

QDate parseDate(const QString &text, DateOrder order)
{
    QString value = text.trimmed();
    // Removes everything from a time of day onward, when it follows a 'T' or white space:
    // "2024-01-05T10:30:00" becomes "2024-01-05".
    static const QRegularExpression timeOfDay(QStringLiteral("(T|\\s+)\\d{1,2}:\\d{2}.*$"));
    value.remove(timeOfDay);
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})"));
    // Separators are '.', '/', '-' and '''; white space may follow a separator, as in "5. 1.
    // 2024".
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,4})[./\\-'](\\s*\\d{1,2})[./\\-'](\\s*\\d{1,4})$"));
    // The compact form is tried only when characters 0 and 4 are digits, so "2024-01-05" goes on
    // to the separated form. A compact match is returned even when its QDate is invalid; the
    // separated form is not tried after it.
    if (value.size() >= 8 && value.at(0).isDigit() && value.at(4).isDigit()) {
        const auto match = compact.match(value);
        if (match.hasMatch())
            return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    }
    const auto match = parts.match(value);
    if (!match.hasMatch())
        return {};
    const QString a = match.captured(1);
    const QString b = match.captured(2).trimmed();
    const QString c = match.captured(3).trimmed();
    // A four-digit first part always means year first. Under YearMonthDay a first part of another
    // length is refused, and so is a last part (the day) of more than two digits.
    if (a.size() == 4 || order == DateOrder::YearMonthDay) {
        if (a.size() != 4 || c.size() > 2)
            return {};
        return QDate(a.toInt(), b.toInt(), c.toInt());
    }
    // The year comes last here. Under DayMonthYear "05/01/24" gives 2024-01-05, under MonthDayYear
    // 2024-05-01; a three-digit year or a first part longer than two digits is refused.
    if (a.size() > 2 || c.size() == 3)
        return {};
    const int year = fullYear(c.toInt(), int(c.size()));
    if (order == DateOrder::DayMonthYear)
        return QDate(year, b.toInt(), a.toInt());
    return QDate(year, a.toInt(), b.toInt());
}

bool parseAmount(const QString &text, bool decimalComma, double *amount)
{
    // A currency sign or code may stand before or after the number, nothing inside it.
    static const QRegularExpression affixes(QStringLiteral("^[\\p{L}\\p{Sc}\\s]*(.*?)[\\p{L}\\p{Sc}\\s]*$"));
    // Leading and trailing letters, currency signs and spaces are dropped: "€ 12,50" leaves
    // "12,50" and "EUR 5" leaves "5".
    QString value = affixes.match(text).captured(1);
    bool negative = false;
    if (value.startsWith(QLatin1Char('(')) && value.endsWith(QLatin1Char(')'))) {
        negative = true;
        value = value.mid(1, value.size() - 2);
    }
    QString digits;
    int signs = 0;
    // Digits since the last group separator; -1 before the first one. A group holds three digits.
    int grouped = -1;
    const auto groupComplete = [&grouped] { return grouped < 0 || grouped == 3; };
    for (const QChar c : value) {
        if (c.isDigit()) {
            // Any Unicode decimal digit is written as its ASCII digit, so that Money::fromText can
            // read the result.
            digits += QChar(QLatin1Char(char('0' + c.digitValue())));
            if (grouped >= 0)
                ++grouped;
        } else if (c == QLatin1Char('-') || c == QChar(0x2212)) {
            // A minus toggles the sign rather than setting it. Every sign counts towards the limit
            // of one checked below, wherever in the text it stands: "12.50-" reads as -12.50.
            negative = !negative;
            ++signs;
        } else if (c == QLatin1Char('+')) {
            ++signs;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('\'') || c == QChar(0x2019) ||
                   c.isSpace()) {
            // Only the chosen decimal character is decimal; the other characters here act as group
            // separators. With a decimal comma, "1 234,56" goes as follows: the space opens a
            // group, "234" completes it, and the comma adds '.', giving "1234.56".
            const bool decimal = c == (decimalComma ? QLatin1Char(',') : QLatin1Char('.'));
            const bool inDecimals = digits.contains(QLatin1Char('.'));
            if (decimal) {
                // A decimal separator after a group of fewer than three digits is refused:
                // "1,23.45" with a decimal point fails here.
                if (!groupComplete())
                    return false;
                digits += QLatin1Char('.');
                grouped = -1;
            } else if (c.isSpace() && digits.isEmpty()) {
                // a space between a sign and the number
            } else if (digits.isEmpty() || inDecimals || !groupComplete()) {
                return false; // a group separator before any digit, among the decimals or after a short group
            } else {
                grouped = 0;
            }
        } else {
            return false;
        }
    }
    // An integer ending in a short group is refused: "1,23" with a decimal point gives grouped ==
    // 2.
    if (!digits.contains(QLatin1Char('.')) && !groupComplete())
        return false;
    // Refuses two signs ("+-5"), a second decimal separator ("1.2.3"), and text with no digits at
    // all.
    if (signs > 1 || !plainNumber(digits))
        return false;
    // Read exactly to the four decimals an amount keeps. Digits beyond the largest amount still
    // make a number, so that the import can name the row as too large rather than unreadable.
    double number = 0;
    // An amount Money cannot hold becomes an infinity, negated below when the text is negative.
    if (const std::optional<Money> money = Money::fromText(digits))
        number = money->toDouble();
    else
        number = std::numeric_limits<double>::infinity();
    *amount = negative ? -number : number;
    return true;
}

bool guessDateOrder(const QStringList &values, DateOrder *order, DateOrder preferred)
{
    DateOrderTally tally;
    for (const QString &value : values)
        tally.add(value);
    return tally.best(order, preferred);
}

void DateOrderTally::add(const QString &value)
{
    // Bounded: a file of ever new texts is counted as it goes.
    constexpr int MaxPending = 100000;
    // Up to 100000 distinct texts are held and parsed once each at the end. After that, a text not
    // yet held is parsed at once, while texts already held keep counting in the hash.
    if (m_pending.size() >= MaxPending && !m_pending.contains(value))
        count(value, 1);
    else
        ++m_pending[value];
}

void DateOrderTally::count(const QString &value, int times)
{
    // A value may be valid under several orders and then counts for each of them: "03/04/2024"
    // counts for both DayMonthYear and MonthDayYear.
    for (const DateOrder candidate : {DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay})
        m_read[int(candidate)] += parseDate(value, candidate).isValid() ? times : 0;
}

bool DateOrderTally::best(DateOrder *order, DateOrder preferred)
{
    // The held texts are parsed here, each weighted by how often it was added.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        count(it.key(), it.value());
    m_pending.clear();
    // With preferred DayMonthYear the other order is MonthDayYear; with preferred MonthDayYear it
    // is DayMonthYear.
    const DateOrder other = preferred == DateOrder::MonthDayYear ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
    int best = 0;
    // The comparison is strict, so the first candidate to reach a count keeps ties. With 10 valid
    // values under both DayMonthYear and MonthDayYear and none under YearMonthDay, the preferred
    // order wins.
    for (const DateOrder candidate : {DateOrder::YearMonthDay, preferred, other}) {
        if (m_read[int(candidate)] > best) {
            best = m_read[int(candidate)];
            *order = candidate;
        }
    }
    // When no value was valid in any order, *order is left as it was.
    return best > 0;
}

bool guessDecimalComma(const QStringList &values, const QLocale &locale)
{
    // The separator followed by one or two digits at the end is the decimal one.
    static const QRegularExpression comma(QStringLiteral(",\\d{1,2}\\s*\\D*$"));
    static const QRegularExpression point(QStringLiteral("\\.\\d{1,2}\\s*\\D*$"));
    int commas = 0;
    int points = 0;
    for (const QString &value : values) {
        // A value is counted for the comma first, so it is never counted for both separators.
        if (comma.match(value).hasMatch())
            ++commas;
        else if (point.match(value).hasMatch())
            ++points;
    }
    // This covers ties, including a list with no value that ends in a decimal part.
    if (commas == points)
        return locale.decimalPoint() == QLatin1String(",");
    return commas > points;
}

DateOrder localeDateOrder(const QLocale &locale)
{
    // Compares the first 'M' with the first 'd' in the short format: "M/d/yy" gives MonthDayYear,
    // "dd.MM.yy" gives DayMonthYear, and a format lacking either letter gives DayMonthYear.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    return month >= 0 && day >= 0 && month < day ? DateOrder::MonthDayYear : DateOrder::DayMonthYear;
}

QString joinNotes(const QString &payee, const QString &memo)
{
    const QString first = payee.simplified();
    const QString second = memo.simplified();
    // The comparison ignores case, so a payee "ALDI" with memo "aldi" gives "ALDI" alone.
    if (second.isEmpty() || second.compare(first, Qt::CaseInsensitive) == 0)
        return first;
    if (first.isEmpty())
        return second;
    return first + QStringLiteral(" - ") + second;
}

QString sentenceCase(const QString &text)
{
    // Each part of joined notes on its own: a shouting payee beside a memo someone typed.
    const QString joint = QStringLiteral(" - ");
    // The text is split on the same joint that joinNotes writes, so the payee and memo parts are
    // treated separately.
    QStringList parts = text.split(joint);
    for (QString &part : parts) {
        // One small letter anywhere in a part leaves that part untouched.
        if (std::any_of(part.cbegin(), part.cend(), [](QChar c) { return c.isLower(); }))
            continue;
        part = part.toLower();
        bool start = true;
        for (qsizetype i = 0; i < part.size(); ++i) {
            const QChar c = part.at(i);
            // Only a letter that comes before any other letter or digit is capitalized, so "3RD
            // ST" gives "3rd st". A '.' followed by white space starts a new sentence.
            if (c.isLetter() && start) {
                part[i] = c.toUpper();
                start = false;
            } else if (c.isLetterOrNumber()) {
                start = false;
            } else if (c == QLatin1Char('.') && i + 1 < part.size() && part.at(i + 1).isSpace()) {
                start = true;
            }
        }
    }
    return parts.join(joint);
}

} // namespace ImportValues
