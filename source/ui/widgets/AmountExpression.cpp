/*
 * Works out typed amount text with a recursive-descent parser. evaluate builds a Parser over the
 * text and locale, and run descends through expression, term, factor and number. These share the
 * read position m_pos and the last error m_error. A failing step records its Error and returns
 * false, and every caller passes that false up unchanged. Every number read and every intermediate
 * result goes through inRange, so a sum leaves the amount range at the step that crosses it.
 * message turns an Error into text for the user, quoting a shortened copy of what was typed.
 */
#include "widgets/AmountExpression.h"

#include "Money.h"
#include "formats.h"

#include <QCoreApplication>

#include <cmath>

namespace AmountExpression {

namespace {

// Parentheses deeper than this are refused, so no typed text can exhaust the stack.
constexpr int MaxDepth = 32;

// Every number and every step of the sum stays an amount, so no step can overflow.
bool inRange(double value)
{
    return Money::fromDouble(value).has_value();
}

// Recursive descent over:
//   expression := term (('+' | '-') term)*
//   term       := factor (('*' | '/') factor)*
//   factor     := ('+' | '-')* (number | '(' expression ')')
class Parser final
{
public:
    Parser(const QString &text, const QLocale &locale) : m_text(text), m_locale(locale) {}

    Result run()
    {
        // A default Result is value 0 with no error, so blank text succeeds as 0.
        Result result;
        skipBlanks();
        if (atEnd())
            return result;
        double value = 0;
        if (expression(value, 0)) {
            skipBlanks();
            if (atEnd()) {
                result.value = value + 0.0; // no "-0"
                return result;
            }
            // A whole expression followed by more text is refused: "12)" parses 12 and then meets
            // ")".
            m_error = Error::NotANumber;
        }
        // m_error holds the error of the step that failed, or the NotANumber it starts with.
        result.error = m_error;
        return result;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }

    void skipBlanks()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }

    // Returns false so that callers can write return fail(...) and stop at once.
    bool fail(Error error)
    {
        m_error = error;
        return false;
    }

    // Writes out only when the value is in range. The value is computed before the call, so out
    // may be one of its own operands (left).
    bool checked(double value, double &out)
    {
        if (!inRange(value))
            return fail(Error::OutOfRange);
        out = value;
        return true;
    }

    bool expression(double &out, int depth)
    {
        double left = 0;
        if (!term(left, depth))
            return false;
        // Left-associative: "10-3-2" gives left 10, then 7, then 5.
        for (;;) {
            skipBlanks();
            const QChar op = peek();
            if (op != QLatin1Char('+') && op != QLatin1Char('-'))
                break;
            ++m_pos;
            double right = 0;
            if (!term(right, depth) || !checked(op == QLatin1Char('+') ? left + right : left - right, left))
                return false;
        }
        out = left;
        return true;
    }

    bool term(double &out, int depth)
    {
        double left = 0;
        if (!factor(left, depth))
            return false;
        for (;;) {
            skipBlanks();
            const QChar op = peek();
            if (op != QLatin1Char('*') && op != QLatin1Char('/'))
                break;
            ++m_pos;
            double right = 0;
            if (!factor(right, depth))
                return false;
            // Checked before dividing, so "5/0" and "5/(1-1)" both fail as DivisionByZero and not
            // as OutOfRange.
            if (op == QLatin1Char('/') && right == 0)
                return fail(Error::DivisionByZero);
            if (!checked(op == QLatin1Char('*') ? left * right : left / right, left))
                return false;
        }
        out = left;
        return true;
    }

    bool factor(double &out, int depth)
    {
        bool negative = false;
        // Any run of signs folds into one: "--5" gives 5 and "+-5" gives -5.
        for (;;) {
            skipBlanks();
            if (peek() == QLatin1Char('-'))
                negative = !negative;
            else if (peek() != QLatin1Char('+'))
                break;
            ++m_pos;
        }
        double value = 0;
        if (peek() == QLatin1Char('(')) {
            // depth counts open parentheses, so the 33rd nested "(" is refused.
            if (depth >= MaxDepth)
                return fail(Error::NotANumber);
            ++m_pos;
            if (!expression(value, depth + 1))
                return false;
            skipBlanks();
            if (peek() != QLatin1Char(')'))
                return fail(Error::NotANumber);
            ++m_pos;
        } else if (!number(value)) {
            return false;
        }
        out = negative ? -value : value;
        return true;
    }

    bool isNumberChar(QChar c) const
    {
        // '.' and ',' are gathered in every locale along with the locale's own separators; the
        // token is only a candidate, and parseNumber decides whether it is a number.
        return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || m_locale.decimalPoint().contains(c) ||
               m_locale.groupSeparator().contains(c);
    }

    // A number as the locale writes it, grouping and exponent included; the locale reads it.
    bool number(double &out)
    {
        const qsizetype start = m_pos;
        // With a blank as group separator a plain space joins the number only when a digit
        // follows: "1 234" is one number, while "12 +3" stops before the blank.
        const bool spaceGroups = m_locale.groupSeparator().size() == 1 && m_locale.groupSeparator().at(0).isSpace();
        while (!atEnd()) {
            const QChar c = peek();
            const bool groupBlank =
                spaceGroups && c == QLatin1Char(' ') && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1).isDigit();
            if (!isNumberChar(c) && !groupBlank)
                break;
            ++m_pos;
        }
        // Nothing numeric at this point, as in "*3" or "+".
        if (m_pos == start)
            return fail(Error::NotANumber);
        // An exponent: "e", an optional sign, digits.
        if (peek() == QLatin1Char('e') || peek() == QLatin1Char('E')) {
            // The "e" is taken only when digits follow, after an optional sign: "1e3" is one
            // token, but in "2e" the "e" stays behind and run refuses it as trailing text.
            qsizetype next = m_pos + 1;
            if (next < m_text.size() && (m_text.at(next) == QLatin1Char('+') || m_text.at(next) == QLatin1Char('-')))
                ++next;
            if (next < m_text.size() && m_text.at(next).isDigit()) {
                m_pos = next;
                while (!atEnd() && peek().isDigit())
                    ++m_pos;
            }
        }
        const QString token = m_text.mid(start, m_pos - start);
        if (Formats::parseNumber(token, &out, m_locale))
            return true;
        // A refused token is reported as too large only when it is a well-formed number beyond the
        // range; otherwise it is not a number.
        return fail(tooLarge(token) ? Error::OutOfRange : Error::NotANumber);
    }

    // Whether a token the locale refused is a well-formed number that is only too large.
    bool tooLarge(QString token) const
    {
        // The token is normalised to the C locale's form: group separators and blanks are removed
        // and the decimal point becomes ".". An infinite result such as "1e999" counts as too
        // large whether or not the read reports success.
        for (const QChar c : m_locale.groupSeparator())
            token.remove(c);
        token.remove(QLatin1Char(' '));
        token.replace(m_locale.decimalPoint(), QStringLiteral("."));
        bool ok = false;
        const double value = QLocale::c().toDouble(token, &ok);
        return std::isinf(value) || (ok && !inRange(value));
    }

    // The parser keeps references, so it must not outlive the text and locale; evaluate uses it
    // only within one call.
    const QString &m_text;
    const QLocale &m_locale;
    qsizetype m_pos = 0;
    Error m_error = Error::NotANumber;
};

} // namespace

Result evaluate(const QString &text, const QLocale &locale)
{
    return Parser(text, locale).run();
}

QString message(Error error, const QString &typed)
{
    // Quote what was typed, but not a whole page of it.
    QString text = typed.simplified();
    // Longer text is cut to 39 characters plus an ellipsis, 40 in all.
    if (text.size() > 40)
        text = text.left(39) + QChar(0x2026);
    // None gives an empty message; NotANumber falls through to the message after the switch.
    switch (error) {
    case Error::None:
        return QString();
    case Error::DivisionByZero:
        return QCoreApplication::translate("AmountExpression", "\"%1\" divides by zero.").arg(text);
    case Error::OutOfRange:
        return QCoreApplication::translate("AmountExpression", "\"%1\" is too large for an amount. %2")
            .arg(text, Money::limitText());
    case Error::NotANumber:
        break;
    }
    return QCoreApplication::translate("AmountExpression",
                                       "\"%1\" is not an amount. Type a number such as %2, or a sum such as %3.")
        .arg(text, Formats::formatFloat(QStringLiteral("0.00"), 12.5),
             Formats::formatFloat(QStringLiteral("0.0"), 12.5) + QStringLiteral("+3"));
}

} // namespace AmountExpression
