#pragma once

#include <QLocale>
#include <QString>

// Reads what a user types into an amount box: a number, or simple arithmetic on numbers with
// + - * /, unary signs and parentheses, numbers written in the locale ("12,5+3" where the decimal
// is a comma). Nothing else is understood: no names, no functions, no other operators.
namespace AmountExpression {

enum class Error {
    None,
    NotANumber, // the text is no number and no arithmetic on numbers
    DivisionByZero,
    OutOfRange // a number or a result is beyond the largest amount (Money::maximum())
};

struct Result
{
    double value = 0;
    Error error = Error::None;
    bool ok() const { return error == Error::None; }
};

// Blank text reads as 0. On failure the value is 0 and error says why.
Result evaluate(const QString &text, const QLocale &locale = QLocale());
// A message for the user about a failed text.
QString message(Error error, const QString &text);

} // namespace AmountExpression
