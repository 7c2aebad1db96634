/*
 * A category combo box whose entries each carry a key, a fill colour and an outline colour in
 * item-data roles. The list delegate and paintEvent both draw through drawText and drawEntry, so
 * an open list and a closed picker look alike. setEntries rebuilds the entries from a category
 * list. A last entry with key -1 acts as an "add new" choice: choosing it emits addNewChosen, and
 * the wheel skips it. Keyboard, wheel and drop-down record the index held before a change in
 * m_dropDownIndex.
 */
#include "CategoryPicker.h"

#include "ColorSwatch.h"
#include "model.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The roles begin at Qt::UserRole, so they do not collide with the entry text.
enum Role : int { KeyRole = Qt::UserRole, FillRole, OutlineRole };

// Draws the list's entries through the picker, so that the list and the closed picker agree.
class CategoryEntryDelegate final : public QStyledItemDelegate
{
public:
    // The picker owns its delegate (the combo box itself does not).
    explicit CategoryEntryDelegate(CategoryPicker &picker) : QStyledItemDelegate(&picker), m_picker(picker) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_picker.drawEntry(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Every entry has the picker's entryHeight; only the width comes from the base delegate.
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_picker.entryHeight()};
    }

private:
    const CategoryPicker &m_picker;
};

} // namespace

CategoryPicker::CategoryPicker(QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("cbCategory"));
    setItemDelegate(new CategoryEntryDelegate(*this));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    // A list that drops down below the picker with the owner's number of rows, in every style (some
    // styles otherwise open it over the picker and show every entry).
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }\n"
                                 "QComboBox QAbstractItemView { border: 1px solid palette(dark); }"));
    connect(this, &QComboBox::activated, this, &CategoryPicker::cbCategorySelect);
}

CategoryPicker::~CategoryPicker() = default;

void CategoryPicker::setEntries(const TUniStringList<TCategory> *list)
{
    // Signals stay blocked while the entries are rebuilt, and the picker ends with nothing chosen
    // (-1).
    const QSignalBlocker quiet(this);
    clear();
    if (list) {
        for (int i = 0; i < list->Count(); ++i) {
            const TCategory *category = list->Objects(i);
            addItem(list->Strings(i));
            // An entry without a category object gets key 0 and the colours clWindow and
            // clWindowText.
            setItemData(i, category ? category->Id : 0, KeyRole);
            setItemData(i, category ? category->BackColor : clWindow, FillRole);
            setItemData(i, category ? category->Color : clWindowText, OutlineRole);
        }
    }
    setCurrentIndex(-1);
    update();
}

int CategoryPicker::keyAt(int index) const
{
    // An index outside the entries gives key 0.
    if (index < 0 || index >= count())
        return 0;
    return itemData(index, KeyRole).toInt();
}

int CategoryPicker::indexOfKey(int key) const
{
    // -1 when no entry has the key.
    return findData(key, KeyRole);
}

TColor CategoryPicker::fillAt(int index) const
{
    const QVariant value = itemData(index, FillRole);
    // Missing data falls back to the same colours that setEntries gives an entry without a
    // category.
    return value.isValid() ? value.toInt() : clWindow;
}

TColor CategoryPicker::outlineAt(int index) const
{
    const QVariant value = itemData(index, OutlineRole);
    return value.isValid() ? value.toInt() : clWindowText;
}

bool CategoryPicker::hasSwatch(int index) const
{
    // The first and the last entry never get a swatch: with 5 entries only indexes 1 to 3 can.
    return index > 0 && index < count() - 1 && HasSwatchColours(fillAt(index), outlineAt(index));
}

int CategoryPicker::entryHeight() const
{
    // At least 13 pixels; otherwise the font's height plus 4.
    return std::max(13, fontMetrics().height() + 4);
}

void CategoryPicker::drawText(QPainter &painter, const QRect &rect, int index, const QColor &color) const
{
    QRect textRect = rect.adjusted(2, 0, 0, 0);
    // The text ends 4 pixels before the swatch, and elidedText shortens it to that width.
    if (hasSwatch(index))
        textRect.setRight(EntrySwatch(rect).rect.left() - 4);
    painter.setPen(color);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(itemText(index), Qt::ElideRight, textRect.width()));
}

void CategoryPicker::drawEntry(QPainter &painter, const QRect &rect, int index, bool selected) const
{
    const QPalette &colors = palette();
    painter.fillRect(rect, colors.color(selected ? QPalette::Highlight : QPalette::Base));
    // An index below zero gets only the background.
    if (index < 0)
        return;
    drawText(painter, rect, index, colors.color(selected ? QPalette::HighlightedText : QPalette::Text));
    if (hasSwatch(index)) {
        const SwatchGeometry swatch = EntrySwatch(rect);
        DrawSwatch(painter, swatch.rect, swatch.corner, fillAt(index), outlineAt(index), colors);
    }
}

void CategoryPicker::showPopup()
{
    // cbCategoryDropDown
    m_dropDownIndex = currentIndex();
    if (QWidget *list = view()->parentWidget())
        list->setMinimumWidth(width() * 15 / 10);
    QComboBox::showPopup();
}

void CategoryPicker::cbCategorySelect(int index)
{
    // Only the last entry, and only when its key is -1, counts as the "add new" choice.
    if (index >= 0 && index == count() - 1 && keyAt(index) == -1)
        Q_EMIT addNewChosen();
}

void CategoryPicker::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws only the frame and the arrow; the text and the swatch are drawn below, in
    // the way the list draws them.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const int index = currentIndex();
    if (index < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The entry as the list shows it, centred in the edit field, on the field's own background.
    const int height = std::min(field.height(), entryHeight());
    // The entry is centred vertically in the field: a 20-pixel field with 17-pixel entries gives a
    // 1-pixel offset, since (20 - 17) / 2 is 1.
    const QRect entry(field.x(), field.y() + (field.height() - height) / 2, field.width(), height);
    drawText(painter, entry, index,
             palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    if (hasSwatch(index)) {
        const SwatchGeometry swatch = EntrySwatch(entry);
        DrawSwatch(painter, swatch.rect, swatch.corner, fillAt(index), outlineAt(index), palette());
    }
}

void CategoryPicker::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Typing means a printable, non-blank character with no Ctrl, Alt or Meta held; Shift is
    // allowed.
    const bool typing = !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing && count() > 0) {
        // Typing opens the list and searches it there, so nothing is chosen behind the user's back.
        showPopup();
        view()->keyboardSearch(text);
        return;
    }
    // Every other key goes to the combo box after the current index is recorded.
    m_dropDownIndex = currentIndex();
    QComboBox::keyPressEvent(event);
}

void CategoryPicker::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y();
    if (count() == 0 || steps == 0) {
        event->ignore();
        return;
    }
    // Scrolling through the choices must never open the category dialog.
    const int lastChoice = keyAt(count() - 1) == -1 ? count() - 2 : count() - 1;
    // A positive wheel step moves one entry up. With 6 entries whose last has key -1, lastChoice
    // is 4, so index 5 cannot be reached this way.
    const int next = std::clamp(currentIndex() + (steps > 0 ? -1 : 1), 0, std::max(0, lastChoice));
    event->accept();
    if (next == currentIndex())
        return;
    m_dropDownIndex = currentIndex();
    setCurrentIndex(next);
    // activated is emitted by hand, because setCurrentIndex alone signals only the index change
    // and the step should act like a choice from the list.
    Q_EMIT activated(next);
}
