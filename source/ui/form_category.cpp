/*
 * A modal dialog that edits one category's name and colours. ShowCategoryDialog builds it, sets
 * the optional budget opener, calls prepare to copy the record into the controls, runs exec, and
 * then calls finish, which copies results back only on Ok. The colour check box, the colour grid
 * and the swatch Shape1 update each other through their handlers, and finish stores the swatch's
 * fill and outline. btOkClick checks the trimmed name and keeps it in NewName before closing with
 * Ok; refusals go through a replaceable message sink.
 */
#include "form_category.h"

#include "CommandGuard.h"
#include "application_schema.h"
#include "modal_results.h"
#include "model.h"
#include "ui_form_category.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {

// Trailing blanks and control characters go; leading blanks are part of the name.
QString trimRight(const QString &text)
{
    // Scans back from the end while the last character is at or below a space or is any other
    // whitespace. For "Food \t" end stops at 4 and "Food" is returned, while "  Food" comes back
    // unchanged.
    int end = int(text.size());
    while (end > 0 && (text.at(end - 1) <= QLatin1Char(' ') || text.at(end - 1).isSpace()))
        --end;
    return text.left(end);
}

void plainMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

TfmCategory::TfmCategory(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmCategory>()), m_showMessage(plainMessage)
{
    ui->setupUi(this);
    // FormCreate: the colour group.
    ui->ColorGroup->setColumnCount(9);
    ui->ColorGroup->setColors(GroupColors());

    // toggled, not clicked: ticking or clearing the box in code runs the handler as well.
    connect(ui->CheckBox1, &QCheckBox::toggled, this, guarded([this] { CheckBox1Click(); }));
    connect(ui->ColorGroup, &ColorGrid::changed, this, guarded(this, &TfmCategory::ColorGroupChange));
    connect(ui->btOk, &QPushButton::clicked, this, guarded(this, &TfmCategory::btOkClick));
    connect(ui->btCancel, &QPushButton::clicked, this, &TfmCategory::reject);
    connect(ui->btBudget, &QPushButton::clicked, this, guarded(this, &TfmCategory::btBudgetClick));
    // Stays off until setBudgetOpener or prepare finds both an opener and a stored id above zero.
    ui->btBudget->setEnabled(false);
}

void TfmCategory::setBudgetOpener(BudgetOpener opener)
{
    m_openBudget = std::move(opener);
    ui->btBudget->setEnabled(m_openBudget && m_categoryId > 0);
}

void TfmCategory::btBudgetClick()
{
    if (m_openBudget && m_categoryId > 0)
        m_openBudget(this, m_categoryId);
}

TfmCategory::~TfmCategory() = default;

QVector<TColor> TfmCategory::GroupColors()
{
    // The three levels per channel give 27 colours, with index = 9·blue level + 3·green level +
    // red level. So index 1 is red 204 over green and blue 153.
    static const int levels[] = {153, 204, 255};
    QVector<TColor> colors;
    for (const int blue : levels) {
        for (const int green : levels) {
            for (const int red : levels)
                colors << (0x04000000 | RGBColor(red, green, blue));
        }
    }
    return colors;
}

int TfmCategory::MaxNameLength()
{
    static const int length = TApplicationSchema::TextColumnSize(QStringLiteral("categories"), QStringLiteral("name"));
    return length;
}

void TfmCategory::prepare(const TCategory &category, const TUniStringList<TCategory> &names)
{
    // Trimmed the same way btOkClick trims the new name. A name that differs only by trailing
    // blanks is then not taken as a clash with itself.
    OriginalName = trimRight(category.Name);
    m_categoryId = category.Id;
    ui->btBudget->setEnabled(m_openBudget && m_categoryId > 0);
    Names = &names;
    ui->edName->setText(category.Name);
    // Ticking runs CheckBox1Click, which marks the white square while the grid has no selection.
    ui->CheckBox1->setChecked(category.BackColor != clWindow);
    // Set after the check box, whose handler may already have filled the swatch with the grid's
    // last colour. This way the swatch ends with the category's own colour.
    ui->Shape1->setFill(category.BackColor);
    ui->Shape1->setOutline(category.Color);
    // Selecting a matching grid colour runs ColorGroupChange, which fills the swatch with that
    // colour again and ticks the box.
    const int index = ui->ColorGroup->indexOf(category.BackColor);
    if (index >= 0)
        ui->ColorGroup->setSelectedIndex(index);
}

bool TfmCategory::finish(int modalResult, TCategory &category) const
{
    if (modalResult != ModalResult::Ok)
        return false;
    category.Name = NewName;
    category.BackColor = ui->Shape1->fill();
    category.Color = ui->Shape1->outline();
    return true;
}

void TfmCategory::CheckBox1Click()
{
    if (!ui->CheckBox1->isChecked()) {
        ui->Shape1->setFill(clWindow);
        return;
    }
    // The grid handler's setChecked(true) does not come back here, because the box is already
    // ticked and toggled fires only on a change.
    if (!ui->ColorGroup->hasSelection()) {
        // The grid's change handler fills the swatch.
        ui->ColorGroup->setSelectedIndex(ui->ColorGroup->colors().size() - 1);
        return;
    }
    ui->Shape1->setFill(ui->ColorGroup->selectedColor());
}

void TfmCategory::ColorGroupChange()
{
    if (!ui->ColorGroup->hasSelection())
        return;
    ui->Shape1->setFill(ui->ColorGroup->selectedColor());
    // If the box was clear, this tick runs CheckBox1Click, which finds the selection and sets the
    // same fill again.
    ui->CheckBox1->setChecked(true);
}

void TfmCategory::btOkClick()
{
    const QString name = trimRight(ui->edName->text());
    if (name.isEmpty()) {
        showMessage(tr("Category name should not be empty;"));
        return;
    }
    // The database refuses a longer name; say so here rather than lose the dialog to an error.
    if (name.size() > MaxNameLength()) {
        showMessage(tr("Category name should not be longer than %1 characters.").arg(MaxNameLength()));
        ui->edName->setFocus();
        return;
    }
    // Keeping the original name skips the lookup. Without a list of names, no clash is checked.
    if (name != OriginalName && Names && Names->IndexOf(name) >= 0) {
        showMessage(tr("Category \"%1\" already exist. Please use existing category or enter new one.").arg(name));
        ui->edName->setFocus();
        return;
    }
    NewName = name;
    // NewName is set only here, just before closing with Ok, the one result on which finish reads
    // it.
    done(ModalResult::Ok);
}

void TfmCategory::reject()
{
    done(ModalResult::Cancel);
}

void TfmCategory::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->edName->setFocus();
    ui->edName->selectAll();
}

void TfmCategory::showMessage(const QString &text)
{
    // Without a sink the message is dropped and the dialog stays open.
    if (m_showMessage)
        m_showMessage(this, text);
}

bool ShowCategoryDialog(TCategory &category, const TUniStringList<TCategory> &names, QWidget *parent,
                        TfmCategory::BudgetOpener openBudget)
{
    TfmCategory dialog(parent);
    dialog.setBudgetOpener(std::move(openBudget));
    dialog.prepare(category, names);
    return dialog.finish(dialog.exec(), category);
}
