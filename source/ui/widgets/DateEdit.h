#pragma once

#include <QDate>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

// A date box: the date as text in the locale's short date format (four-digit year) with a button
// that drops down a calendar. Typed text is read leniently: day, month and year in the locale's
// order with any separator, a two-digit year in the century around today, no year at all for this
// year. A box may allow an empty state ("no date").
//
// Text that is no date is handed to the valid-date handler, which may replace it; when the handler
// is missing or its text is no date either, the box returns to the date it held before.
class DateEdit final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged USER true)
    Q_PROPERTY(bool allowEmpty READ allowEmpty WRITE setAllowEmpty)

public:
    // Receives the text that is no date and may change it (to today's date, say).
    using ValidDateString = std::function<void(QString &dateText)>;

    explicit DateEdit(QWidget *parent = nullptr);
    ~DateEdit() override;

    // The date of the text when it is one; otherwise the date last accepted. A null date for an
    // empty box that allows it.
    QDate date() const;
    // Shows the date; a null date empties a box that allows it and is ignored by one that does not.
    void setDate(const QDate &date);
    bool allowEmpty() const { return m_allowEmpty; }
    void setAllowEmpty(bool allow);
    void setValidDateString(ValidDateString handler) { m_validDateString = std::move(handler); }

    // Reads the text (see the class comment) and shows the accepted date in the display format.
    // False when the text was no date and the box went back to its previous date.
    bool commit();

    // The date in text, or a null date; today places a year left out or given with two digits.
    static QDate parseDate(const QString &text, const QLocale &locale, const QDate &today);
    QString formatDate(const QDate &date) const;

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *button() const { return m_button; }
    QCalendarWidget *calendar() const { return m_calendar; }
    bool isCalendarShown() const;

public Q_SLOTS:
    void showCalendar();
    void hideCalendar();

Q_SIGNALS:
    void dateChanged(const QDate &date);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void accept(const QDate &date);
    void calendarChosen(const QDate &date);

    QLineEdit *m_edit;
    QToolButton *m_button;
    QFrame *m_popup;
    QCalendarWidget *m_calendar;
    QDate m_date;
    bool m_allowEmpty = false;
    ValidDateString m_validDateString;
};
