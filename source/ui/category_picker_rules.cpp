#include "category_picker_rules.h"

#include "data_module.h"
#include "widgets/CategoryPicker.h"

#include <QAbstractButton>
#include <QScopeGuard>

namespace CategoryPickerRules {

namespace {

// Puts the picker back on the entry chosen before the list was opened unless the new category was
// made; also when making it raised an error. Only the picker's own index changes.
auto restoreSelection(CategoryPicker &picker)
{
    return qScopeGuard([&picker] { picker.setCurrentIndex(picker.DropDownIndex()); });
}

} // namespace

void rbClicked(QAbstractButton &button)
{
    // click() on a selected radio button keeps it selected and still reports the click.
    button.click();
}

void FillCategoryCombo(const Tdm &dm, int typeId, CategoryPicker &picker, int fallbackIndex, int keyToSelect)
{
    picker.setTag(typeId);
    // The key of the entry shown, not of whatever stands at its index in the reloaded lists.
    const int remembered = picker.currentIndex() >= 0 && keyToSelect == 0 ? picker.selectedKey() : 0;
    picker.setEntries(dm.categories().CategoryList(typeId));
    if (keyToSelect >= 1)
        picker.setCurrentIndex(picker.indexOfKey(keyToSelect));
    else if (remembered >= 1)
        picker.setCurrentIndex(picker.indexOfKey(remembered));
    if (picker.currentIndex() < 0 && fallbackIndex >= 0 && picker.count() > 0)
        picker.setCurrentIndex(fallbackIndex < picker.count() ? fallbackIndex : 0);
}

void CategoriesChanged(Tdm &dm, CategoryPicker &sideBarPicker, const CategoryPicker *source, int key)
{
    const int sideBarKey = source == &sideBarPicker ? key : sideBarPicker.selectedKey();
    dm.categories().LoadCategories();
    FillCategoryCombo(dm, sideBarPicker.Tag(), sideBarPicker, 0, sideBarKey);
    dm.categories().RefreshCategories(key);
}

void SideBarTypeClick(const Tdm &dm, CategoryPicker &picker, int tag)
{
    picker.setTag(tag);
    picker.setEntries(dm.categories().CategoryList(tag));
    if (picker.count() > 0 && picker.currentIndex() < 0)
        picker.setCurrentIndex(0);
}

void DialogTypeSwitch::rbOutFlowClick(const Tdm &dm, CategoryPicker &picker, int tag)
{
    picker.setTag(tag);
    const auto slot = [](int t) { return t == 2 ? 1 : 0; };
    // Stored under the new tag and read back from the tag shown last: with two tags this hands each
    // list the index it had when the user left it.
    m_remembered[slot(tag)] = picker.currentIndex();
    picker.setEntries(dm.categories().CategoryList(tag));
    int index = m_lastTag == 0 ? 0 : m_remembered[slot(m_lastTag)];
    m_lastTag = tag;
    if (index < 0)
        index = 0;
    if (index < picker.count() && picker.currentIndex() < 0)
        picker.setCurrentIndex(index);
}

int AddNewFromSideBar(Tdm &dm, CategoryPicker &picker, int typeId, const std::function<void()> &ensureConnected,
                      const CategoriesChangedFn &categoriesChanged)
{
    auto restore = restoreSelection(picker);
    if (!dm.IsConnected() && ensureConnected)
        ensureConnected();
    const int key = dm.IsConnected() ? dm.categories().NewCategory(typeId) : -1;
    if (key <= 0)
        return key;
    restore.dismiss();
    if (categoriesChanged)
        categoriesChanged(&picker, key);
    return key;
}

int AddNewFromDialog(Tdm &dm, CategoryPicker &picker, int typeId, const CategoriesChangedFn &categoriesChanged)
{
    auto restore = restoreSelection(picker);
    const int key = dm.categories().NewCategory(typeId);
    if (key <= 0)
        return key;
    restore.dismiss();
    FillCategoryCombo(dm, typeId, picker, picker.DropDownIndex(), key);
    if (categoriesChanged)
        categoriesChanged(nullptr, 0);
    return key;
}

} // namespace CategoryPickerRules
