#pragma once

#include <functional>

class CategoryPicker;
class QAbstractButton;
class Tdm;

// The rules that keep category pickers filled: shared by the side bar, the transaction dialog and the
// schedule dialog. Each owner wires its picker and type buttons like this:
//
//   - Type buttons: connect each button's clicked() to the form's rbOutFlowClick, which calls
//     SideBarTypeClick (side bar) or DialogTypeSwitch::rbOutFlowClick (dialogs) with the button's
//     tag: rbOutFlow 1, rbInFlow 2, rbRefund 1. Select a button in code with rbClicked, which runs
//     the handler exactly once.
//   - "Add new...": connect the picker's addNewChosen() to AddNewFromSideBar (side bar, type code
//     CheckedType()) or AddNewFromDialog (transaction dialog: CheckedType(); schedule dialog: the
//     picker's Tag()).
//   - After categories were added, changed or deleted the main window runs its CategoriesChanged,
//     whose picker part is CategoriesChanged below.
//
// Keys are kept across a reload, never category objects: every reload of the lists frees them.
namespace CategoryPickerRules {

// The main window's CategoriesChanged (source picker or none, category key).
using CategoriesChangedFn = std::function<void(const CategoryPicker *source, int key)>;

// Selects a type button in code and makes sure its handler (connected to clicked()) runs once:
// directly when the button is already selected, otherwise through selecting it.
void rbClicked(QAbstractButton &button);

// Loads picker with the list of typeId and chooses its selection: the entry with keyToSelect when
// that is 1 or more (none when it is not listed); otherwise the entry with the key selected before,
// when that is a category; when then nothing is selected and fallbackIndex is 0 or more, the entry
// at fallbackIndex, or entry 0 when the list is shorter. Sets the picker's tag to typeId.
void FillCategoryCombo(const Tdm &dm, int typeId, CategoryPicker &picker, int fallbackIndex, int keyToSelect);

// Picker part of the main window's CategoriesChanged: reloads the category lists, refills the
// side-bar picker (keeping its choice, or choosing key when source is that picker) and moves the
// category totals to key (0: they stay on their row).
void CategoriesChanged(Tdm &dm, CategoryPicker &sideBarPicker, const CategoryPicker *source, int key);

// Side-bar type button with the given tag: shows that list and selects "Unknown".
void SideBarTypeClick(const Tdm &dm, CategoryPicker &picker, int tag);

// The type buttons of a dialog: each tag remembers an index, so that switching from Expense to
// Income and back selects again the expense entry chosen before; Expense and Refund share tag 1 and
// keep the selection. One instance per dialog.
class DialogTypeSwitch final
{
public:
    // rbOutFlowClick of the dialog for a button with tag 1 or 2.
    void rbOutFlowClick(const Tdm &dm, CategoryPicker &picker, int tag);

    int rememberedIndex(int tag) const { return tag == 2 ? m_remembered[1] : m_remembered[0]; }
    int lastTag() const { return m_lastTag; } // 0 until the first click

private:
    int m_remembered[2] = {0, 0};
    int m_lastTag = 0;
};

// "Add new..." chosen in the side-bar picker: a category of typeId (the checked type button, 1 to 3).
// With the connection closed, ensureConnected is run first; still closed counts as cancelled. A
// cancelled dialog puts the selection back on DropDownIndex(); a new category runs
// categoriesChanged(&picker, key). Returns the new key, or 0 or less when none was made.
int AddNewFromSideBar(Tdm &dm, CategoryPicker &picker, int typeId, const std::function<void()> &ensureConnected,
                      const CategoriesChangedFn &categoriesChanged);

// "Add new..." chosen in a dialog's picker (the connection is open while a dialog is shown): a
// category of typeId; cancelled, the selection goes back to DropDownIndex(); made, the picker shows
// typeId's list with the new category selected, then categoriesChanged(nullptr, 0) runs. Returns the
// new key, or 0 or less when none was made.
int AddNewFromDialog(Tdm &dm, CategoryPicker &picker, int typeId, const CategoriesChangedFn &categoriesChanged);

} // namespace CategoryPickerRules
