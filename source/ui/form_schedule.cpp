/*
 * Edits a TSchedule in a modal dialog. Execute first calls prepare, which copies the schedule into
 * the widgets and remembers it and its type, then runs the dialog, then calls finish. finish
 * writes the widgets back through FillSchedule only when the dialog closed with Ok or
 * SaveAndProcess. While the dates change, edDateChange decides whether Save & Process is allowed
 * and which button is the default. A single hint label carries the messages of the date, amount
 * and notes boxes.
 */
#include "form_schedule.h"

#include "CommandGuard.h"
#include "application_schema.h"
#include "clock.h"
#include "data_module.h"
#include "dates.h"
#include "modal_results.h"
#include "model.h"
#include "schedule_rules.h"
#include "ui_form_schedule.h"
#include "widgets/CategoryPicker.h"

#include <QLineEdit>

namespace {

// Shown while the end date is before the start; other hints stay when the dates change.
QString endBeforeStartHint()
{
    return TfmSchedule::tr("The end date is before the start date: this schedule will make no transactions.");
}

} // namespace

TfmSchedule::TfmSchedule(Tdm &dm, QWidget *parent) : QDialog(parent), m_dm(dm), ui(std::make_unique<Ui::TfmSchedule>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ui->cbScheduleType->addItems(m_dm.schedules().ScheduleTypeNames());
    // Each date box is at least as wide as 28 zero digits.
    const int dateWidth = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 28;
    ui->edDate->setMinimumWidth(dateWidth);
    ui->edDateEnd->setMinimumWidth(dateWidth);
    ui->edDateEnd->lineEdit()->setPlaceholderText(tr("no end date"));
    // Called when a box's text is not a date: the start falls back to today and the end to no end
    // date.
    ui->edDate->setValidDateString([this](QString &text) { edDateGetValidDateString(text); });
    ui->edDateEnd->setValidDateString([this](QString &text) { edDateEndGetValidDateString(text); });

    // The notes' limit is the size of the schedule table's notes column; the hint for cut notes
    // uses the same number.
    const int notesLength = TApplicationSchema::TextColumnSize(QStringLiteral("schedule"), QStringLiteral("notes"));
    ui->edNotes->setMaxLength(notesLength);
    ui->edNotes->setVisibleLines(3);
    ui->edNotes->setToolTip(tr("At most %1 characters").arg(notesLength));

    // Both type buttons go to rbOutFlowClick, which passes the tag and the category picker to
    // m_typeSwitch.
    connect(ui->rbOutFlow, &QRadioButton::clicked, this, guarded([this] { rbOutFlowClick(1); }));
    connect(ui->rbInFlow, &QRadioButton::clicked, this, guarded([this] { rbOutFlowClick(2); }));
    connect(ui->cbCategory, &CategoryPicker::addNewChosen, this, guarded(this, &TfmSchedule::cbCategoryAddNew));
    // The button follows the dates as they are typed, not only once a box is left.
    for (DateEdit *box : {ui->edDate, ui->edDateEnd}) {
        connect(box, &DateEdit::dateChanged, this, guarded(this, &TfmSchedule::edDateChange));
        connect(box->lineEdit(), &QLineEdit::textEdited, this, guarded(this, &TfmSchedule::edDateChange));
    }
    connect(ui->btSaveAndProcess, &QPushButton::clicked, this, [this] { closeWith(ModalResult::SaveAndProcess); });
    connect(ui->btSave, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Ok); });
    connect(ui->btCancel, &QPushButton::clicked, this, &TfmSchedule::reject);
    connect(ui->edAmount, &AmountEdit::invalidAmount, this, guarded(this, &TfmSchedule::showHint));
    // Any typing in the amount box clears the hint, whatever it says.
    connect(ui->edAmount, &QLineEdit::textEdited, this, guarded([this] { showHint(QString()); }));
    connect(ui->edNotes, &NotesEdit::textCut, this, guarded([this, notesLength] {
                showHint(tr("Notes hold at most %1 characters; the rest was left out.").arg(notesLength));
            }));
}

TfmSchedule::~TfmSchedule()
{
    // The boxes finish their editing while QDialog's destructor closes the dialog; by then the form
    // is gone, so none of their signals may reach it.
    ui->edDate->setValidDateString({});
    ui->edDateEnd->setValidDateString({});
    // Cuts every connection from the child widgets to the form, not only those of the date boxes.
    for (QObject *control : findChildren<QObject *>())
        control->disconnect(this);
}

int TfmSchedule::Execute(TSchedule &schedule)
{
    // prepare must run before exec so that the widgets show the schedule, and finish needs the
    // pointer prepare stores.
    prepare(schedule);
    return finish(exec());
}

void TfmSchedule::prepare(TSchedule &schedule)
{
    showHint(QString());
    // A date of 0 means none: the start becomes today, and the end becomes an invalid QDate, which
    // the box shows as no end date.
    ui->edDate->setDate(schedule.Date != 0 ? Dates::toDate(schedule.Date) : Clock::today());
    ui->edDateEnd->setDate(schedule.EndDate != 0 ? Dates::toDate(schedule.EndDate) : QDate());
    // A type id of zero or less, or above ttRefund, is replaced by ttExpense in the caller's
    // schedule.
    if (schedule.TypeId <= 0 || schedule.TypeId > ttRefund)
        schedule.TypeId = ttExpense;
    // Kept so that finish can tell a refund from an expense, as both use the outflow button.
    m_openedType = schedule.TypeId;
    Schedule = &schedule;
    SelectTypeButton(schedule.TypeId);
    ui->cbCategory->setCurrentIndex(m_dm.categories().IndexOfCategory(schedule.TypeId, schedule.CategoryId));
    const bool inflow = schedule.TypeId == ttIncome || schedule.TypeId == ttRefund;
    // Income and refund show the Inflow amount; every other type shows Outflow.
    ui->edAmount->setValue(inflow ? schedule.Inflow : schedule.Outflow);
    ui->edNotes->setText(schedule.Notes);
    ui->ckScheduleHold->setChecked(schedule.Hold);
    // A schedule type with no place in the list shows as Monthly.
    const int typeIndex = ScheduleTypeIndex(schedule.ScheduleType);
    ui->cbScheduleType->setCurrentIndex(typeIndex >= 0 && typeIndex < ui->cbScheduleType->count()
                                            ? typeIndex
                                            : ScheduleTypeIndex(ScheduleCode::Monthly));
    // Sets the buttons and the end-before-start hint for the dates just loaded.
    edDateChange();
    ui->edAmount->setFocus(Qt::OtherFocusReason);
}

int TfmSchedule::finish(int modalResult)
{
    // Cancel, or finish without a prepared schedule, writes nothing.
    if ((modalResult != ModalResult::Ok && modalResult != ModalResult::SaveAndProcess) || !Schedule)
        return modalResult;
    int typeId = CheckedType();
    // The dialog offers no Refund button: a refund left on Expense stays a refund, so its
    // occurrences keep adding to the balance.
    if (m_openedType == ttRefund && typeId == ttExpense)
        typeId = ttRefund;
    const QDate end = endDate();
    // The category and schedule type go as list indexes, and an end date of 0 means no end.
    m_dm.schedules().FillSchedule(*Schedule, typeId, ui->ckScheduleHold->isChecked(), ui->edNotes->text(), ui->edAmount->value(),
                      ui->cbCategory->currentIndex(), ui->cbScheduleType->currentIndex(),
                      end.isValid() ? Dates::toDays(end) : 0, Dates::toDays(startDate()));
    return modalResult;
}

int TfmSchedule::CheckedType() const
{
    // The dialog has only two type buttons, so the answer is income or expense.
    return ui->rbInFlow->isChecked() ? ttIncome : ttExpense;
}

void TfmSchedule::SelectTypeButton(int typeId)
{
    // Every type other than income selects the outflow button, refund included.
    CategoryPickerRules::rbClicked(typeId == ttIncome ? *ui->rbInFlow : *ui->rbOutFlow);
}

void TfmSchedule::rbOutFlowClick(int tag)
{
    m_typeSwitch.rbOutFlowClick(m_dm, *ui->cbCategory, tag);
}

QDate TfmSchedule::startDate() const
{
    return ui->edDate->date();
}

QDate TfmSchedule::endDate() const
{
    return ui->edDateEnd->date();
}

void TfmSchedule::edDateChange()
{
    const QDate start = startDate();
    const QDate end = endDate();
    // Save & Process needs a start no later than today and an end that is missing or not before
    // the start: a start tomorrow disables it and makes Save the default.
    const bool enabled = start <= Clock::today() && (!end.isValid() || start <= end);
    ui->btSaveAndProcess->setEnabled(enabled);
    ui->btSaveAndProcess->setDefault(enabled);
    ui->btSave->setDefault(!enabled);
    // Saving such a schedule is allowed; saying what it means spares the user a silent surprise.
    if (end.isValid() && end < start)
        showHint(endBeforeStartHint());
    else if (ui->laHint->text() == endBeforeStartHint())
        showHint(QString());
}

void TfmSchedule::edDateGetValidDateString(QString &dateText)
{
    dateText = ui->edDate->formatDate(Clock::today());
    showHint(tr("The start date was not a date; it is today now."));
}

void TfmSchedule::edDateEndGetValidDateString(QString &dateText)
{
    dateText.clear();
    showHint(tr("The end date was not a date; the schedule has no end date now."));
}

void TfmSchedule::closeWith(int modalResult)
{
    // The dates are committed first, so that a typed date updates the Save & Process button before
    // it is checked below.
    ui->edDate->commit();
    ui->edDateEnd->commit();
    if (!ui->edAmount->commit()) {
        // The hint came with the amount box's report; the box keeps the text for mending.
        ui->edAmount->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A date typed just before the click may have turned Save & Process off.
    if (modalResult == ModalResult::SaveAndProcess && !ui->btSaveAndProcess->isEnabled())
        return;
    done(modalResult);
}

QString TfmSchedule::hintText() const
{
    // A hidden label counts as no hint, whatever text it still holds.
    return ui->laHint->isHidden() ? QString() : ui->laHint->text();
}

void TfmSchedule::reject()
{
    done(ModalResult::Cancel);
}

void TfmSchedule::cbCategoryAddNew()
{
    // A category of the list the picker shows.
    CategoryPickerRules::AddNewFromDialog(m_dm, *ui->cbCategory, ui->cbCategory->Tag(), m_categoriesChanged);
}

void TfmSchedule::showHint(const QString &text)
{
    ui->laHint->setText(text);
    // An empty text hides the label.
    ui->laHint->setVisible(!text.isEmpty());
}

int ShowScheduleDialog(TSchedule &schedule, Tdm &dm, QWidget *parent,
                       CategoryPickerRules::CategoriesChangedFn categoriesChanged)
{
    // The dialog lives only for this call; the callback given is set before Execute.
    TfmSchedule dialog(dm, parent);
    dialog.setCategoriesChanged(std::move(categoriesChanged));
    return dialog.Execute(schedule);
}
