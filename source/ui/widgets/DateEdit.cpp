/*
 * A date box made of a line edit, an arrow button and a calendar in a popup frame. Typed text
 * becomes the date only through commit, which editingFinished and the drop-down keys start. Every
 * path that sets a date ends in accept: commit, setDate, setAllowEmpty and a calendar choice.
 * accept keeps m_date, rewrites the text and signals only real changes.
 */
#include "widgets/DateEdit.h"

#include "widgets/BuddyName.h"

#include "clock.h"
#include "formats.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Like the classic two-digit year window: a year given with two digits lands in the hundred years
// that begin fifty years before today.
int expandYear(int twoDigits, const QDate &today)
{
    // With today in 2024 the threshold is 1974 and the century starts at 1900. So "05" gives 1905,
    // which is below 1974 and moves to 2005, while "80" stays 1980.
    const int threshold = today.year() - 50;
    int year = threshold / 100 * 100 + twoDigits;
    if (year < threshold)
        year += 100;
    return year;
}

// The order of day, month and year in a date format: for example "dMy" or "Mdy".
QString partOrder(const QString &format)
{
    // Each letter counts once, where it first appears: "dd.MM.yyyy" gives "dMy". A format lacking
    // one of the three falls back to day, month, year.
    QString order;
    for (const QChar c : format) {
        if ((c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) && !order.contains(c))
            order += c;
    }
    return order.size() == 3 ? order : QStringLiteral("dMy");
}

} // namespace

DateEdit::DateEdit(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this)),
      m_popup(new QFrame(this, Qt::Popup)), m_calendar(new QCalendarWidget(m_popup)), m_date(Clock::today())
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) / 2);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    m_button->setArrowType(Qt::DownArrow);
    m_button->setToolTip(tr("Choose the date from a calendar (Alt+Down)"));
    // The button takes no focus, so a click leaves the caret in the edit.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setFocusProxy(m_edit);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_popup->setFrameShape(QFrame::StyledPanel);
    auto *popupLayout = new QVBoxLayout(m_popup);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(m_calendar);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    // The popup is a child with the Qt::Popup flag, so it shows as its own window yet goes away
    // with the box. These filters let eventFilter see keys in the popup and the edit.
    m_popup->installEventFilter(this);
    m_edit->installEventFilter(this);

    m_edit->setText(formatDate(m_date));
    connect(m_edit, &QLineEdit::editingFinished, this, &DateEdit::commit);
    connect(m_button, &QToolButton::clicked, this, &DateEdit::showCalendar);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::calendarChosen);
    connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::calendarChosen);
}

DateEdit::~DateEdit()
{
    // The line edit still loses its focus while the base classes tear down; by then this part of the
    // widget is gone and must not hear of it.
    disconnect(m_edit, nullptr, this, nullptr);
    disconnect(m_calendar, nullptr, this, nullptr);
}

QDate DateEdit::date() const
{
    const QString text = m_edit->text();
    if (m_allowEmpty && text.trimmed().isEmpty())
        return QDate();
    const QDate typed = parseDate(text, locale(), Clock::today());
    // Reads without committing: text that parses wins; otherwise the last accepted date is
    // returned.
    return typed.isValid() ? typed : m_date;
}

void DateEdit::setDate(const QDate &date)
{
    if (!date.isValid() && !m_allowEmpty)
        return;
    accept(date);
}

void DateEdit::setAllowEmpty(bool allow)
{
    m_allowEmpty = allow;
    m_edit->setClearButtonEnabled(allow);
    // Forbidding empty while the box is empty moves it to today, so it does not keep a date it may
    // no longer hold.
    if (!allow && !m_date.isValid())
        accept(Clock::today());
}

bool DateEdit::commit()
{
    QString text = m_edit->text();
    // The first pass reads the text as typed. If that fails and a handler is set, the handler may
    // rewrite the text for a second pass. When both fail, accept(m_date) restores the previous
    // date's text.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_allowEmpty && text.trimmed().isEmpty()) {
            accept(QDate());
            return true;
        }
        const QDate typed = parseDate(text, locale(), Clock::today());
        if (typed.isValid()) {
            accept(typed);
            return true;
        }
        if (attempt > 0 || !m_validDateString)
            break;
        m_validDateString(text);
    }
    accept(m_date);
    return false;
}

QDate DateEdit::parseDate(const QString &text, const QLocale &locale, const QDate &today)
{
    // What the box shows reads back, month names included where the locale writes them.
    const QDate shown = locale.toDate(text.trimmed(), Formats::shortDateFormat(locale));
    // A year before 1900 in the locale's own format is rejected outright, without trying the digit
    // reading below.
    if (shown.isValid())
        return shown.year() >= 1900 ? shown : QDate();
    // Runs of digits, separated by blanks or punctuation; anything else is no date.
    QStringList parts;
    QString current;
    for (const QChar c : text) {
        // A non-ASCII digit is neither space nor punctuation, so it ends up in the last branch and
        // makes the text no date.
        if (c.isDigit() && c.unicode() < 0x80) {
            current += c;
        } else if (c.isSpace() || c.isPunct()) {
            if (!current.isEmpty())
                parts << current;
            current.clear();
        } else {
            return QDate();
        }
    }
    if (!current.isEmpty())
        parts << current;
    if (parts.size() < 2 || parts.size() > 3)
        return QDate();

    QString order = partOrder(Formats::shortDateFormat(locale));
    // With order "dMy", "3/4" gives day 3, month 4 of this year. "3/4/24" adds year 24, which in
    // 2024 expands to 2024 (1924 is below 1974).
    if (parts.size() == 2)
        order.remove(QLatin1Char('y'));
    int day = 0, month = 0, year = today.year();
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        const int number = part.toInt();
        switch (order.at(i).unicode()) {
        case 'd':
            if (part.size() > 2)
                return QDate();
            day = number;
            break;
        case 'M':
            if (part.size() > 2)
                return QDate();
            month = number;
            break;
        default:
            // One or two digits go through expandYear; four are taken as written.
            if (part.size() == 3 || part.size() > 4)
                return QDate();
            year = part.size() <= 2 ? expandYear(number, today) : number;
            break;
        }
    }
    // Day 0 of the program's day count means "no date"; budget dates start well after it.
    if (year < 1900)
        return QDate();
    // QDate turns impossible dates such as 31 February or month 13 into a null date.
    const QDate date(year, month, day);
    return date.isValid() ? date : QDate();
}

QString DateEdit::formatDate(const QDate &date) const
{
    return date.isValid() ? locale().toString(date, Formats::shortDateFormat(locale())) : QString();
}

bool DateEdit::isCalendarShown() const
{
    return m_popup->isVisible();
}

void DateEdit::showCalendar()
{
    const QDate shown = date();
    m_calendar->setSelectedDate(shown.isValid() ? shown : Clock::today());
    m_popup->adjustSize();
    // Below the box, its right edge under the box's right edge, kept on the screen.
    QPoint position = mapToGlobal(QPoint(width() - m_popup->width(), height()));
    // If the popup would pass the bottom of the free area, it goes above the box instead. It is
    // then clamped sideways and kept below the top.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (position.y() + m_popup->height() > area.bottom())
            position.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        position.setX(std::clamp(position.x(), area.left(), std::max(area.left(), area.right() - m_popup->width())));
        position.setY(std::max(position.y(), area.top()));
    }
    m_popup->move(position);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::hideCalendar()
{
    m_popup->hide();
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_popup && key->key() == Qt::Key_Escape) {
            hideCalendar();
            m_edit->setFocus(Qt::PopupFocusReason);
            return true;
        }
        const bool dropDown =
            key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier));
        if (watched == m_edit && dropDown) {
            // Committing first makes the calendar open on the typed date, or on the restored one
            // when the text is no date.
            commit();
            showCalendar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DateEdit::accept(const QDate &date)
{
    const bool changed = date != m_date;
    m_date = date;
    // The text is rewritten even when the date stays, turning input such as "3/4" into the display
    // format.
    m_edit->setText(formatDate(date));
    if (changed)
        Q_EMIT dateChanged(date);
}

void DateEdit::calendarChosen(const QDate &date)
{
    // Both clicked and activated lead here; the second call with the same date emits nothing.
    hideCalendar();
    accept(date);
    m_edit->setFocus(Qt::PopupFocusReason);
}

void DateEdit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only now is the control in its window, beside the label that leads to it.
    nameInnerBox(*this, *m_edit);
}
