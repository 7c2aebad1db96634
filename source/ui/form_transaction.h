#pragma once

#include "category_picker_rules.h"

#include <QDialog>

#include <functional>
#include <memory>

class NotesFill;
class Tdm;
struct TTransaction;

namespace Ui {
class TfmTransaction;
}

// The transaction dialog: type (Expense, Income, Refund), date, category, notes and amount of one
// transaction record. It only fills the record; storing it is the caller's business. Created for
// one Execute and freed afterwards.
class TfmTransaction final : public QDialog
{
    Q_OBJECT

public:
    // dm supplies the category lists and must outlive the dialog.
    explicit TfmTransaction(Tdm &dm, QWidget *parent = nullptr);
    ~TfmTransaction() override;

    // Fills the controls from the record, shows the dialog modally and, on Save, writes the entries
    // back into the record. True when the user saved.
    bool Execute(TTransaction &transaction);
    // The two halves of Execute around the modal loop. prepare keeps the record as Transaction and
    // already sets a type code of 0 or above 3 in it to 1; finish fills it only for Save.
    void prepare(TTransaction &transaction);
    bool finish(int modalResult);

    // 2 for Income, 3 for Refund, otherwise 1.
    int CheckedType() const;
    // Selects Income for 2, Refund for 3, Expense for every other code, and runs the type button's
    // handler once.
    void SelectTypeButton(int typeId);
    // Handler of the type buttons: tag 1 (Expense, Refund) or 2 (Income).
    void rbOutFlowClick(int tag);
    // Text typed into the date box that is no date becomes today's date.
    void edDateGetValidDateString(QString &dateText) const;
    // Save: closes with OK unless the amount box holds no amount, which keeps the dialog open with
    // a hint.
    void btSaveClick();

    // Runs after "Add new..." made a category (the main window's CategoriesChanged, called with no
    // source picker and key 0).
    void setCategoriesChanged(CategoryPickerRules::CategoriesChangedFn handler)
    {
        m_categoriesChanged = std::move(handler);
    }
    // The hint shown under the amount; empty when none is shown.
    QString hintText() const;

    // The record being edited, between prepare and finish.
    TTransaction *Transaction = nullptr;

public Q_SLOTS:
    void reject() override;

private:
    void cbCategoryAddNew();
    void showHint(const QString &text);
    void showQuietHint(const QString &text);
    void notesCut();

    Tdm &m_dm;
    std::unique_ptr<Ui::TfmTransaction> ui;
    std::unique_ptr<NotesFill> m_notesFill; // before the boxes go (with the dialog's children)
    int m_notesLength;
    QString m_hintStyle; // the warning's, as the form gives it
    CategoryPickerRules::CategoriesChangedFn m_categoriesChanged;
    CategoryPickerRules::DialogTypeSwitch m_typeSwitch;
};

// Runs the transaction dialog on the record: true when the user saved (the record then holds the
// entries). The dialog is freed in every case. categoriesChanged runs after "Add new..." made a
// category.
bool ShowTransactionDialog(TTransaction &transaction, Tdm &dm, QWidget *parent = nullptr,
                           CategoryPickerRules::CategoriesChangedFn categoriesChanged = {});
