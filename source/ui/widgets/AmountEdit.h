#pragma once

#include <QLineEdit>
#include <QPalette>

// An amount box: shows its value in a number format (",0.00" unless told otherwise) and reads what
// the user types as a number or as simple arithmetic ("12.5+3", "3*4.20", "(100-20)/4"). A text it
// cannot read is never taken as 0: the box keeps the text, marks itself and reports the problem,
// and value() stays the last amount it accepted.
class AmountEdit final : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)

public:
    explicit AmountEdit(QWidget *parent = nullptr);
    ~AmountEdit() override;

    double value() const { return m_value; }
    // Takes the value and shows it in the display format.
    void setValue(double value);
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format);

    // Reads the text. When it holds an amount, takes it, shows it formatted and returns true;
    // otherwise keeps the text, marks the box, emits invalidAmount and returns false.
    bool commit();
    // Why the last commit failed; empty while the text was accepted.
    QString errorText() const { return m_errorText; }

Q_SIGNALS:
    void valueChanged(double value);
    void invalidAmount(const QString &message);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void showError(const QString &message);
    void clearError();

    double m_value = 0;
    QString m_displayFormat;
    QString m_shownText; // the text setValue showed
    QString m_errorText;
    QPalette m_normalPalette;
};
