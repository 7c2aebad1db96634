#pragma once

#include "colors.h"

#include <QComboBox>

struct TCategory;
template <typename T> class TUniStringList;

// The category picker (cbCategory): a drop-down list of the entries of one typed category list,
// "Unknown", the categories by name, "Add new...", each category drawn with its colour swatch at
// the right end of its entry.
//
// The picker holds copies of the entries (text, key and colours), so it keeps showing what it was
// filled with until it is filled again; fill it through the rules in category_picker_rules.h.
//
// Behaviour:
//  - Opening the list (cbCategoryDropDown) stores the current index as DropDownIndex() and makes
//    the list half as wide again as the picker (width * 15 / 10).
//  - Typing a character into the closed picker opens the list and searches it; the choice is made
//    in the list.
//  - Choosing the "Add new..." entry (cbCategorySelect) emits addNewChosen(); the owner runs its
//    add-new flow (AddNewFromSideBar / AddNewFromDialog). Choosing any other entry only selects it.
//  - The mouse wheel over the closed picker never lands on "Add new...".
//
// Owners set the number of rows shown with setMaxVisibleItems (side bar 12, transaction dialog 10,
// schedule dialog 8) and read the choice with currentIndex() or selectedKey().
class CategoryPicker final : public QComboBox
{
    Q_OBJECT

public:
    explicit CategoryPicker(QWidget *parent = nullptr);
    ~CategoryPicker() override;

    // The type code of the list shown: 1 or 2, or 3 after a fill for refunds (the expense list).
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The entry selected when the list was last opened, or when a choice with the keys or the wheel
    // began on the closed picker; 0 until then.
    int DropDownIndex() const { return m_dropDownIndex; }

    // Replaces the entries by copies of the list's entries (no list: no entries) and clears the
    // selection (currentIndex() -1). Emits no activated().
    void setEntries(const TUniStringList<TCategory> *list);

    // The key of the entry at index: 0 for "Unknown" and outside the entries, -1 for "Add new...".
    int keyAt(int index) const;
    // The key of the selected entry (0 when nothing is selected).
    int selectedKey() const { return keyAt(currentIndex()); }
    // The index of the first entry with that key, or -1.
    int indexOfKey(int key) const;
    // True when the entry at index is drawn with a swatch: neither the first nor the last entry, and
    // a category with a colour (outline not clWindowText or fill not clWindow).
    bool hasSwatch(int index) const;
    TColor fillAt(int index) const;
    TColor outlineAt(int index) const;

    // Height of one entry of the list: at least 13 pixels, more when the font needs it.
    int entryHeight() const;

    // Draws the entry at index into rect as the list does (for the list's delegate and for tests).
    void drawEntry(QPainter &painter, const QRect &rect, int index, bool selected) const;

    void showPopup() override;

Q_SIGNALS:
    // The user chose the "Add new..." entry.
    void addNewChosen();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void cbCategorySelect(int index);
    void drawText(QPainter &painter, const QRect &rect, int index, const QColor &color) const;

    int m_tag = 1;
    int m_dropDownIndex = 0;
};
