#include "widgets/AmountEdit.h"

#include "Money.h"
#include "formats.h"
#include "widgets/AmountExpression.h"

#include <QFocusEvent>

namespace {

QString hint()
{
    return AmountEdit::tr("An amount, or a sum to work out such as %1+3")
        .arg(Formats::formatFloat(QStringLiteral("0.00"), 12.5));
}

} // namespace

AmountEdit::AmountEdit(QWidget *parent) : QLineEdit(parent), m_displayFormat(Formats::Money)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setToolTip(hint());
    setValue(0);
    connect(this, &QLineEdit::editingFinished, this, &AmountEdit::commit);
    // Typing again is fixing the text: the mark goes until the next commit finds a problem.
    connect(this, &QLineEdit::textEdited, this, &AmountEdit::clearError);
}

AmountEdit::~AmountEdit()
{
    // The line edit still finishes its editing while its own destructor runs, after this part is gone.
    disconnect(this, nullptr, this, nullptr);
}

void AmountEdit::setValue(double value)
{
    clearError();
    const bool changed = value != m_value;
    m_value = value;
    m_shownText = Formats::formatFloat(m_displayFormat, value, locale());
    setText(m_shownText);
    if (changed)
        Q_EMIT valueChanged(value);
}

void AmountEdit::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    if (m_errorText.isEmpty()) {
        m_shownText = Formats::formatFloat(m_displayFormat, m_value, locale());
        setText(m_shownText);
    }
}

bool AmountEdit::commit()
{
    // The text still shows the value as set: reading it back would round the value to the display
    // format's decimals (12.3456 shown as "12.35").
    if (text() == m_shownText) {
        // A value set from a row stored before the largest amount was checked is not taken either.
        if (!Money::fromDouble(m_value)) {
            showError(AmountExpression::message(AmountExpression::Error::OutOfRange, text()));
            return false;
        }
        clearError();
        return true;
    }
    const AmountExpression::Result result = AmountExpression::evaluate(text(), locale());
    if (!result.ok()) {
        showError(AmountExpression::message(result.error, text()));
        return false;
    }
    setValue(result.value);
    return true;
}

void AmountEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Entering the box by any means but a click offers the whole amount for overtyping; a click
    // places the cursor as usual.
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void AmountEdit::showError(const QString &message)
{
    if (m_errorText.isEmpty())
        m_normalPalette = palette();
    m_errorText = message;
    QPalette marked = m_normalPalette;
    marked.setColor(QPalette::Text, QColor(0xB0, 0x00, 0x20));
    marked.setColor(QPalette::Base, QColor(0xFF, 0xEC, 0xEC));
    setPalette(marked);
    setToolTip(message);
    Q_EMIT invalidAmount(message);
}

void AmountEdit::clearError()
{
    if (m_errorText.isEmpty())
        return;
    m_errorText.clear();
    setPalette(m_normalPalette);
    setToolTip(hint());
}
