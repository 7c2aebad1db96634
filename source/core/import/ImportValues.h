#pragma once

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

// The order of day, month and year in a date text.
enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// Reading the dates, amounts and texts that bank files hold, and guessing their conventions from
// a column of values.
namespace ImportValues {

// "5.1.2024", "05/01/24", "2024-01-05", "20240105", with a time after a space ignored. A 4-digit
// first part is always read as a year first. Invalid QDate when the text is no date in that order.
QDate parseDate(const QString &text, DateOrder order);
// "-1.234,56", "1,234.56", "(12.50)", "12.50-", "+3", "€ 12,50", "1 234,56", rounded half away from
// zero to four decimals. False when the text is no amount (letters, two signs, misplaced
// separators); a number beyond the largest amount (Money) reads as an infinity of its sign.
bool parseAmount(const QString &text, bool decimalComma, double *amount);

// The order under which the most values read as dates (ISO, then `preferred`, when several read as
// many). False when no value reads as a date.
bool guessDateOrder(const QStringList &values, DateOrder *order, DateOrder preferred = DateOrder::DayMonthYear);
// The same count as guessDateOrder, taken a value at a time over a file too large to hold.
class DateOrderTally
{
public:
    void add(const QString &value);
    bool best(DateOrder *order, DateOrder preferred = DateOrder::DayMonthYear);

private:
    void count(const QString &value, int times);

    int m_read[3] = {0, 0, 0}; // by DateOrder
    // A file repeats its days: each text is read once in each order, at the end.
    QHash<QString, int> m_pending;
};
// True when the values write their decimals after a comma ("12,50", "1.234,56"). When they do
// not tell ("1.234", "1234", as many of each kind), the locale's decimal separator decides.
bool guessDecimalComma(const QStringList &values, const QLocale &locale = QLocale());
// The order of day and month that the locale's short dates use (DayMonthYear or MonthDayYear):
// what a file's dates mean when they read as dates either way ("03/04/2024").
DateOrder localeDateOrder(const QLocale &locale = QLocale());

// The notes made of a payee and a memo, the same way for every file: "payee - memo", one of them
// alone when the other is empty or repeats it; inner white space folded.
QString joinNotes(const QString &payee, const QString &memo);
// Texts a bank writes in capitals only, in sentence case: each part of joined notes (between
// " - ") that has no small letter gets small letters but for its first and the first after ". "
// ("EFTPOS WDL ALDI - GEELONG" -> "Eftpos wdl aldi - Geelong"). A part with small letters is
// written as someone meant it and stays as it is ("CAFE - Lunch" -> "Cafe - Lunch").
QString sentenceCase(const QString &text);

} // namespace ImportValues
