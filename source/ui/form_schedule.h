#pragma once

#include "category_picker_rules.h"

#include <QDialog>

#include <memory>

class QDate;
class Tdm;
struct TSchedule;

namespace Ui {
class TfmSchedule;
}

// The schedule dialog: type (Expense or Income), start and end date, recurrence, category, notes,
// amount and the hold flag of one schedule record. It only fills the record; storing it, and
// processing it for "Save & Process", is the caller's business. Created for one Execute.
class TfmSchedule final : public QDialog
{
    Q_OBJECT

public:
    // dm supplies the category lists and the schedule type names; it must outlive the dialog.
    explicit TfmSchedule(Tdm &dm, QWidget *parent = nullptr);
    ~TfmSchedule() override;

    // Fills the controls from the record, shows the dialog modally and, on Save or Save & Process,
    // writes the entries back into the record. Returns the modal result (1, 6 or 2).
    int Execute(TSchedule &schedule);
    // The two halves of Execute around the modal loop. prepare keeps the record as Schedule and
    // already sets a type code of 0 or above 3 in it to 1; finish fills it for 1 and 6 only.
    void prepare(TSchedule &schedule);
    int finish(int modalResult);

    // 2 when Income is selected, otherwise 1.
    int CheckedType() const;
    // Selects Income for 2 and Expense for every other code, running the button's handler once.
    void SelectTypeButton(int typeId);
    // Handler of the type buttons: tag 1 (Expense) or 2 (Income).
    void rbOutFlowClick(int tag);
    // Follows the two dates: Save & Process is enabled (and the default button) while the start is
    // not after today and not after the end.
    void edDateChange();
    // Typed text that is no date: the start becomes today, the end becomes "no end date".
    void edDateGetValidDateString(QString &dateText);
    void edDateEndGetValidDateString(QString &dateText);

    // Runs after "Add new..." made a category.
    void setCategoriesChanged(CategoryPickerRules::CategoriesChangedFn handler)
    {
        m_categoriesChanged = std::move(handler);
    }
    // The hint shown under the hold box; empty when none is shown.
    QString hintText() const;

    // The record being edited, between prepare and finish.
    TSchedule *Schedule = nullptr;

public Q_SLOTS:
    void reject() override;

private:
    // Save (1) or Save & Process (6): closes when the amount box holds an amount.
    void closeWith(int modalResult);
    void cbCategoryAddNew();
    void showHint(const QString &text);
    QDate startDate() const;
    QDate endDate() const;

    Tdm &m_dm;
    std::unique_ptr<Ui::TfmSchedule> ui;
    CategoryPickerRules::DialogTypeSwitch m_typeSwitch;
    CategoryPickerRules::CategoriesChangedFn m_categoriesChanged;
    // The type the record had when the dialog opened: a refund kept as Expense stays a refund.
    int m_openedType = 0;
};

// Runs the schedule dialog on the record and returns its modal result; the dialog is freed in every
// case. categoriesChanged runs after "Add new..." made a category.
int ShowScheduleDialog(TSchedule &schedule, Tdm &dm, QWidget *parent = nullptr,
                       CategoryPickerRules::CategoriesChangedFn categoriesChanged = {});
