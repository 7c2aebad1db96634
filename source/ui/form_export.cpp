/*
 * A modal choice of what to export and, for the Range kind, between which dates. It has one radio
 * button per Kind, with Period as the fallback, and two date editors enabled only while Range is
 * ticked. Callers read kind, rangeFirst and rangeLast after exec; Export closes with Ok and Cancel
 * with Cancel.
 */
#include "form_export.h"

#include "CommandGuard.h"
#include "modal_results.h"
#include "ui_form_export.h"

TfmExport::TfmExport(const QDate &first, const QDate &last, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmExport>())
{
    ui->setupUi(this);
    setRange(first, last);
    connect(ui->rbRange, &QRadioButton::toggled, this, guarded(this, &TfmExport::updateRange));
    connect(ui->btExport, &QPushButton::clicked, this, guarded([this] {
        ui->edFirst->commit();
        ui->edLast->commit();
        done(ModalResult::Ok);
    }));
    connect(ui->btCancel, &QPushButton::clicked, this, &TfmExport::reject);
    // toggled fires only on a change, so this call sets the editors' state for the initial
    // selection.
    updateRange();
}

TfmExport::~TfmExport() = default;

TfmExport::Kind TfmExport::kind() const
{
    if (ui->rbRange->isChecked())
        return Kind::Range;
    if (ui->rbBook->isChecked())
        return Kind::Book;
    if (ui->rbSummary->isChecked())
        return Kind::Summary;
    if (ui->rbBudgets->isChecked())
        return Kind::Budgets;
    return Kind::Period;
}

void TfmExport::setKind(Kind kind)
{
    QRadioButton *button = kind == Kind::Range     ? ui->rbRange
                           : kind == Kind::Book    ? ui->rbBook
                           : kind == Kind::Summary ? ui->rbSummary
                           : kind == Kind::Budgets ? ui->rbBudgets
                                                   : ui->rbPeriod;
    button->setChecked(true);
}

QDate TfmExport::rangeFirst() const
{
    // qMin and qMax keep the range ordered. If the first editor shows a later day than the second,
    // the two dates are swapped.
    return qMin(ui->edFirst->date(), ui->edLast->date());
}

QDate TfmExport::rangeLast() const
{
    return qMax(ui->edFirst->date(), ui->edLast->date());
}

void TfmExport::setRange(const QDate &first, const QDate &last)
{
    ui->edFirst->setDate(first);
    ui->edLast->setDate(last);
}

void TfmExport::reject()
{
    done(ModalResult::Cancel);
}

void TfmExport::updateRange()
{
    for (QWidget *widget : {static_cast<QWidget *>(ui->edFirst), static_cast<QWidget *>(ui->edLast),
                            static_cast<QWidget *>(ui->laFirst), static_cast<QWidget *>(ui->laLast)})
        widget->setEnabled(ui->rbRange->isChecked());
}
