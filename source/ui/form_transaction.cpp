/*
 * Edits one transaction record in a modal dialog. prepare copies the record into the type buttons,
 * date, category picker, amount and notes, and keeps a pointer to it. exec runs the modal loop,
 * and finish hands the entries to FillTransaction only for an Ok result. NotesFill watches the
 * notes, category, amount and type buttons and may fill them in, reading and setting the type
 * through the callbacks it is given. Hints under the amount come in two styles: warnings through
 * showHint, and quiet notes-completion messages through showQuietHint.
 */
#include "form_transaction.h"

#include "CommandGuard.h"
#include "NotesFill.h"
#include "application_schema.h"
#include "clock.h"
#include "data_module.h"
#include "dates.h"
#include "modal_results.h"
#include "model.h"
#include "ui_form_transaction.h"
#include "widgets/CategoryPicker.h"

#include <QFontMetrics>

// The notes column's size bounds the notes box, its tooltip and the cut-off hint alike.
TfmTransaction::TfmTransaction(Tdm &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), ui(std::make_unique<Ui::TfmTransaction>()),
      m_notesLength(TApplicationSchema::TextColumnSize(QStringLiteral("transactions"), QStringLiteral("notes")))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // This makes the date box wide enough for about 28 digit widths of the dialog font.
    ui->edDate->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 28);
    ui->edDate->setValidDateString([this](QString &text) { edDateGetValidDateString(text); });
    ui->edNotes->setMaxLength(m_notesLength);
    // Three lines of notes, as many as fit the column comfortably.
    ui->edNotes->setVisibleLines(3);
    ui->edNotes->setToolTip(tr("At most %1 characters").arg(m_notesLength));

    // Refund passes tag 1 like Expense, so the type switch treats both alike; only CheckedType
    // tells them apart.
    connect(ui->rbOutFlow, &QRadioButton::clicked, this, guarded([this] { rbOutFlowClick(1); }));
    connect(ui->rbInFlow, &QRadioButton::clicked, this, guarded([this] { rbOutFlowClick(2); }));
    connect(ui->rbRefund, &QRadioButton::clicked, this, guarded([this] { rbOutFlowClick(1); }));
    connect(ui->cbCategory, &CategoryPicker::addNewChosen, this, guarded(this, &TfmTransaction::cbCategoryAddNew));
    connect(ui->btSave, &QPushButton::clicked, this, guarded(this, &TfmTransaction::btSaveClick));
    connect(ui->btCancel, &QPushButton::clicked, this, &TfmTransaction::reject);
    // An unreadable amount shows the box's hint, and the next edit in the box clears it.
    connect(ui->edAmount, &AmountEdit::invalidAmount, this, guarded(this, &TfmTransaction::showHint));
    connect(ui->edAmount, &QLineEdit::textEdited, this, guarded([this] { showHint(QString()); }));
    connect(ui->edNotes, &NotesEdit::textCut, this, guarded(this, &TfmTransaction::notesCut));

    // NotesFill gets the picker index of a category key for a type from the categories list, and
    // reads and sets the type through this dialog.
    m_notesFill = std::make_unique<NotesFill>(
        *ui->edNotes, *ui->cbCategory, *ui->edAmount, m_dm.transactions().notesHistory(),
        NotesFill::Form{[this] { return CheckedType(); }, [this](int typeId) { SelectTypeButton(typeId); },
                        [this](int typeId, int key) { return m_dm.categories().IndexOfCategory(typeId, key); }});
    for (QRadioButton *button : {ui->rbOutFlow, ui->rbInFlow, ui->rbRefund})
        m_notesFill->watchTypeButton(*button);
    connect(m_notesFill.get(), &NotesFill::hint, this, &TfmTransaction::showQuietHint);
    // The style is taken after setupUi so that showHint can restore the form's warning style once
    // showQuietHint has cleared it.
    m_hintStyle = ui->laHint->styleSheet();
}

TfmTransaction::~TfmTransaction()
{
    // Closing the dialog below (in QDialog's destructor) makes the boxes finish their editing; by
    // then the form is gone, so none of their signals may reach it any more.
    ui->edDate->setValidDateString({});
    for (QObject *control : findChildren<QObject *>())
        control->disconnect(this);
}

bool TfmTransaction::Execute(TTransaction &transaction)
{
    prepare(transaction);
    return finish(exec());
}

void TfmTransaction::prepare(TTransaction &transaction)
{
    showHint(QString());
    // A date of 0 counts as unset, and the box then opens on today.
    ui->edDate->setDate(transaction.Date != 0 ? Dates::toDate(transaction.Date) : Clock::today());
    // For example, TypeId 0 or 5 becomes Expense (1) in the record itself, so both finish and the
    // caller see the corrected code.
    if (transaction.TypeId <= 0 || transaction.TypeId > ttRefund)
        transaction.TypeId = ttExpense;
    Transaction = &transaction;
    SelectTypeButton(transaction.TypeId);
    // The type is selected first because its handler works on the category picker; the index is
    // then looked up among the categories of the record's type.
    ui->cbCategory->setCurrentIndex(m_dm.categories().IndexOfCategory(transaction.TypeId, transaction.CategoryId));
    // Income and Refund both read Inflow; only Expense reads Outflow.
    ui->edAmount->setValue(transaction.TypeId == ttExpense ? transaction.Outflow : transaction.Inflow);
    ui->edNotes->setText(transaction.Notes);
    ui->edAmount->setFocus(Qt::OtherFocusReason);
    // A notes completion fills only what the record leaves empty.
    m_notesFill->startEntry();
    if (transaction.CategoryId > 0)
        m_notesFill->categoryTouched();
    if (transaction.Outflow != 0 || transaction.Inflow != 0)
        m_notesFill->amountTouched();
}

bool TfmTransaction::finish(int modalResult)
{
    // Without a prior prepare, Transaction is null and nothing is written.
    if (modalResult != ModalResult::Ok || !Transaction)
        return false;
    // FillTransaction receives the category as the picker's index and the date as the day count
    // from Dates::toDays.
    m_dm.transactions().FillTransaction(*Transaction, CheckedType(), Dates::toDays(ui->edDate->date()), ui->cbCategory->currentIndex(),
                         ui->edAmount->value(), ui->edNotes->text());
    return true;
}

int TfmTransaction::CheckedType() const
{
    if (ui->rbInFlow->isChecked())
        return ttIncome;
    if (ui->rbRefund->isChecked())
        return ttRefund;
    return ttExpense;
}

void TfmTransaction::SelectTypeButton(int typeId)
{
    if (typeId == ttIncome)
        CategoryPickerRules::rbClicked(*ui->rbInFlow);
    else if (typeId == ttRefund)
        CategoryPickerRules::rbClicked(*ui->rbRefund);
    else
        CategoryPickerRules::rbClicked(*ui->rbOutFlow);
}

void TfmTransaction::rbOutFlowClick(int tag)
{
    m_typeSwitch.rbOutFlowClick(m_dm, *ui->cbCategory, tag);
}

void TfmTransaction::edDateGetValidDateString(QString &dateText) const
{
    dateText = ui->edDate->formatDate(Clock::today());
}

void TfmTransaction::btSaveClick()
{
    // The date commits first, so unreadable date text has already become today before the dialog
    // can close; only the amount can block Save.
    ui->edDate->commit();
    if (!ui->edAmount->commit()) {
        // The hint came with the amount box's report; the box keeps the text for mending.
        ui->edAmount->setFocus(Qt::OtherFocusReason);
        return;
    }
    done(ModalResult::Ok);
}

QString TfmTransaction::hintText() const
{
    // A hidden label counts as no hint, even when it still holds text.
    return ui->laHint->isHidden() ? QString() : ui->laHint->text();
}

void TfmTransaction::reject()
{
    done(ModalResult::Cancel);
}

void TfmTransaction::cbCategoryAddNew()
{
    // A category of the type chosen in the dialog, refunds included.
    CategoryPickerRules::AddNewFromDialog(m_dm, *ui->cbCategory, CheckedType(), m_categoriesChanged);
}

void TfmTransaction::showHint(const QString &text)
{
    // This puts back the warning style that a quiet hint removed; empty text hides the label.
    ui->laHint->setStyleSheet(m_hintStyle);
    ui->laHint->setText(text);
    ui->laHint->setVisible(!text.isEmpty());
}

void TfmTransaction::showQuietHint(const QString &text)
{
    // What a notes completion filled in is no warning: it reads in the quiet grey of a placeholder.
    ui->laHint->setStyleSheet(QString());
    ui->laHint->setForegroundRole(QPalette::PlaceholderText);
    ui->laHint->setText(text);
    ui->laHint->setVisible(!text.isEmpty());
}

void TfmTransaction::notesCut()
{
    showHint(tr("Notes hold at most %1 characters; the rest was left out.").arg(m_notesLength));
}

bool ShowTransactionDialog(TTransaction &transaction, Tdm &dm, QWidget *parent,
                           CategoryPickerRules::CategoriesChangedFn categoriesChanged)
{
    // The dialog lives on the stack, so it is freed when the function returns, whether the user
    // saved or not.
    TfmTransaction dialog(dm, parent);
    dialog.setCategoriesChanged(std::move(categoriesChanged));
    return dialog.Execute(transaction);
}
