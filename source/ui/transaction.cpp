/*
 * Edits one TTransaction in a dialog with a date, three type radio buttons, a category picker, an
 * amount and notes. Execute calls prepare, which copies the transaction into the controls, then
 * runs the dialog, then calls finish, which writes the controls back through Tdm::FillTransaction
 * only when the result is Ok. The picker's entries depend on the checked type: a type click
 * refills them, and choosing the picker's last entry asks Tdm for a new category and refills with
 * it selected. A hint label shows problems reported by the amount box and the notes box.
 */
#include "transaction.h"

#include "application_schema.h"
#include "clock.h"
#include "data_module.h"
#include "dates.h"
#include "modal_results.h"
#include "model.h"
#include "ui_transaction.h"

#include <QFontMetrics>

namespace {

// The notes column of the transactions table decides how much a note may hold.
int notesColumnLength()
{
    const TApplicationSchema schema;
    if (const TTableStructure *table = schema.Tables.Find(QStringLiteral("transactions"))) {
        if (const TFieldDescription *notes = table->Fields.Find(QStringLiteral("notes")))
            return notes->Size;
    }
    // This is the size used when the schema has no transactions table or no notes field.
    return 51;
}

// Selects a type button in code so that its click handler runs exactly once.
void rbClicked(QAbstractButton &button)
{
    // click() checks an unchecked button and emits clicked; for a button that is already checked,
    // the signal is emitted directly instead.
    if (button.isChecked())
        Q_EMIT button.clicked(true);
    else
        button.click();
}

} // namespace

TfmTransaction::TfmTransaction(Tdm &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), ui(std::make_unique<Ui::TfmTransaction>()), m_notesLength(notesColumnLength())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ui->edDate->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 28);
    // When asked for a valid date string, the box is given today's date in its own format.
    ui->edDate->setValidDateString([this](QString &text) { edDateGetValidDateString(text); });
    ui->edNotes->setMaxLength(m_notesLength);
    // Three lines of notes, as many as fit the column comfortably.
    const QMargins frame = ui->edNotes->contentsMargins();
    // The height is three line spacings plus the frame's top and bottom and the document margin on
    // each side. With a spacing of 16, margins of 1 and a document margin of 4, that is 48 + 2 + 8
    // = 58.
    ui->edNotes->setFixedHeight(ui->edNotes->fontMetrics().lineSpacing() * 3 + frame.top() + frame.bottom() +
                                2 * int(ui->edNotes->document()->documentMargin()));
    ui->edNotes->setToolTip(QStringLiteral("At most %1 characters").arg(m_notesLength));

    // Outflow and refund both pass tag 1 and inflow passes 2, so refund shares the outflow tag.
    connect(ui->rbOutFlow, &QRadioButton::clicked, this, [this] { rbOutFlowClick(1); });
    connect(ui->rbInFlow, &QRadioButton::clicked, this, [this] { rbOutFlowClick(2); });
    connect(ui->rbRefund, &QRadioButton::clicked, this, [this] { rbOutFlowClick(1); });
    connect(ui->cbCategory, &QComboBox::activated, this, &TfmTransaction::cbCategorySelect);
    // The last entry and -1 are not recorded, so only a real category can be returned to.
    connect(ui->cbCategory, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The entry to return to when "Add new..." is cancelled.
        if (index >= 0 && index < ui->cbCategory->count() - 1)
            m_dropDownIndex = index;
    });
    connect(ui->btSave, &QPushButton::clicked, this, &TfmTransaction::btSaveClick);
    connect(ui->btCancel, &QPushButton::clicked, this, &TfmTransaction::reject);
    connect(ui->edAmount, &AmountEdit::invalidAmount, this, &TfmTransaction::showHint);
    connect(ui->edAmount, &QLineEdit::textEdited, this, [this] { showHint(QString()); });
    connect(ui->edNotes, &NotesEdit::textCut, this, &TfmTransaction::notesCut);
}

TfmTransaction::~TfmTransaction()
{
    // Closing the dialog below (in QDialog's destructor) makes the boxes finish their editing; by
    // then the form is gone, so none of their signals may reach it any more.
    ui->edDate->setValidDateString({});
    // Every child's connections to this form are cut, so nothing emitted during QDialog's teardown
    // reaches the destroyed form.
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
    // A Date of 0 means no date, and today is shown instead.
    ui->edDate->setDate(transaction.Date != 0 ? Dates::toDate(transaction.Date) : Clock::today());
    // Any type outside 1..ttRefund is edited as an expense, and is written back into the
    // transaction itself.
    if (transaction.TypeId <= 0 || transaction.TypeId > ttRefund)
        transaction.TypeId = ttExpense;
    // finish writes through this pointer, so the transaction must outlive the dialog run.
    Transaction = &transaction;
    // Selecting the button runs its click handler, which fills the picker; only after that can the
    // category's index be set below.
    SelectTypeButton(transaction.TypeId);
    ui->cbCategory->setCurrentIndex(m_dm.IndexOfCategory(transaction.TypeId, transaction.CategoryId));
    // An expense shows Outflow; income and refund show Inflow.
    ui->edAmount->setValue(transaction.TypeId == ttExpense ? transaction.Outflow : transaction.Inflow);
    ui->edNotes->setText(transaction.Notes);
    ui->edAmount->setFocus(Qt::OtherFocusReason);
}

bool TfmTransaction::finish(int modalResult)
{
    // A cancelled dialog, or one never prepared, leaves the transaction untouched.
    if (modalResult != ModalResult::Ok || !Transaction)
        return false;
    m_dm.FillTransaction(*Transaction, CheckedType(), Dates::toDays(ui->edDate->date()), ui->cbCategory->currentIndex(),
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
        rbClicked(*ui->rbInFlow);
    else if (typeId == ttRefund)
        rbClicked(*ui->rbRefund);
    else
        rbClicked(*ui->rbOutFlow);
}

void TfmTransaction::rbOutFlowClick(int tag)
{
    QComboBox &picker = *ui->cbCategory;
    m_pickerTag = tag;
    const int slot = tag == ttIncome ? 1 : 0;
    m_rememberedIndex[slot] = picker.currentIndex();
    replacePickerEntries(tag);
    int index = m_lastTag == 0 ? 0 : m_rememberedIndex[m_lastTag == ttIncome ? 1 : 0];
    m_lastTag = tag;
    if (index < 0)
        index = 0;
    if (index < picker.count() && picker.currentIndex() < 0)
        picker.setCurrentIndex(index);
}

void TfmTransaction::edDateGetValidDateString(QString &dateText) const
{
    dateText = ui->edDate->formatDate(Clock::today());
}

void TfmTransaction::btSaveClick()
{
    // The date is committed first; if the amount is rejected, the dialog stays open with the focus
    // in the amount box.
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
    // A hidden label counts as no hint, even if it still holds old text.
    return ui->laHint->isHidden() ? QString() : ui->laHint->text();
}

void TfmTransaction::reject()
{
    done(ModalResult::Cancel);
}

void TfmTransaction::FillCategoryCombo(int typeId, int fallbackIndex, int keyToSelect)
{
    QComboBox &picker = *ui->cbCategory;
    m_pickerTag = typeId;
    int rememberedKey = 0;
    // With no key requested, the key of the current entry is remembered so that the same category
    // can be selected again after refilling.
    if (picker.currentIndex() >= 0 && keyToSelect == 0)
        rememberedKey = m_dm.CategoryIdAt(typeId, picker.currentIndex());
    replacePickerEntries(typeId);
    if (keyToSelect >= 1)
        picker.setCurrentIndex(m_dm.IndexOfCategory(typeId, keyToSelect));
    else if (rememberedKey >= 1)
        picker.setCurrentIndex(m_dm.IndexOfCategory(typeId, rememberedKey));
    // The fallback applies only when nothing was selected: with 4 entries, a fallback of 2 selects
    // 2, and a fallback of 9 selects 0.
    if (picker.currentIndex() < 0 && fallbackIndex >= 0 && picker.count() > 0)
        picker.setCurrentIndex(fallbackIndex < picker.count() ? fallbackIndex : 0);
}

void TfmTransaction::replacePickerEntries(int typeId)
{
    QComboBox &picker = *ui->cbCategory;
    // Signals are blocked so that clearing and refilling do not reach the currentIndexChanged
    // handler that records m_dropDownIndex.
    const QSignalBlocker quiet(picker);
    picker.clear();
    if (const TUniStringList<TCategory> *list = m_dm.CategoryList(typeId)) {
        for (int i = 0; i < list->Count(); ++i)
            picker.addItem(list->Strings(i));
    }
    // New entries leave the picker without a selection.
    picker.setCurrentIndex(-1);
}

void TfmTransaction::cbCategorySelect(int index)
{
    QComboBox &picker = *ui->cbCategory;
    // Only the last entry acts; choosing any other entry is a plain selection.
    if (index < 0 || index != picker.count() - 1)
        return;
    const int typeId = CheckedType();
    const int key = m_dm.NewCategory(typeId);
    // A key of 0 or below means no category was made, so the entry chosen before returns.
    if (key <= 0) {
        picker.setCurrentIndex(m_dropDownIndex);
        return;
    }
    FillCategoryCombo(typeId, m_dropDownIndex, key);
    // The caller is told, if it gave a callback, that the category list has changed.
    if (m_categoriesChanged)
        m_categoriesChanged();
}

void TfmTransaction::showHint(const QString &text)
{
    ui->laHint->setText(text);
    ui->laHint->setVisible(!text.isEmpty());
}

void TfmTransaction::notesCut()
{
    showHint(QStringLiteral("Notes hold at most %1 characters; the rest was left out.").arg(m_notesLength));
}

bool ShowTransactionDialog(TTransaction &transaction, Tdm &dm, QWidget *parent, std::function<void()> categoriesChanged)
{
    // The dialog lives only for this call, and the callback is handed to it before it runs.
    TfmTransaction dialog(dm, parent);
    dialog.setCategoriesChanged(std::move(categoriesChanged));
    return dialog.Execute(transaction);
}
