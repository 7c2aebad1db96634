#pragma once

#include <QWidget>

// The text of the label that leads to a control (its buddy), without the mnemonic marker and the
// closing colon: "&Date:" gives "Date". Empty when no label of the window leads to it.
QString buddyLabelText(const QWidget &control);

// A control made of parts (a box and its button) names its text box after its own label, as a
// screen reader meets the box and not the control around it: the control's own accessible name
// when one is set, else its label's text.
void nameInnerBox(const QWidget &control, QWidget &box);
