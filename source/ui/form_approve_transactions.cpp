#include "form_approve_transactions.h"

#include "CommandGuard.h"
#include "UiPrompts.h"
#include "data_module.h"
#include "formats.h"
#include "modal_results.h"
#include "prompts.h"
#include "ui_form_approve_transactions.h"

#include <QHash>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QVector>

#include <algorithm>
#include <array>

namespace {

enum Column { ColSchedule, ColDate, ColCategory, ColIn, ColOut, ColNotes, ColumnCount };
static_assert(std::tuple_size_v<TfmApproveTransactions::Cells> == ColumnCount);

// Paints each row on the background the dialog chooses for its list index.
class RowShadeDelegate final : public QStyledItemDelegate
{
public:
    explicit RowShadeDelegate(std::function<QColor(int)> shade, QObject *parent)
        : QStyledItemDelegate(parent), m_shade(std::move(shade))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = m_shade(index.row());
    }

private:
    std::function<QColor(int)> m_shade;
};

// Suspends a widget's repainting for a scope.
class UpdatesSuspended final
{
    Q_DISABLE_COPY_MOVE(UpdatesSuspended)

public:
    explicit UpdatesSuspended(QWidget &widget) : m_widget(widget), m_was(widget.updatesEnabled())
    {
        m_widget.setUpdatesEnabled(false);
    }
    ~UpdatesSuspended() { m_widget.setUpdatesEnabled(m_was); }

private:
    QWidget &m_widget;
    bool m_was;
};

} // namespace

TfmApproveTransactions::TfmApproveTransactions(Tdm &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), ui(std::make_unique<Ui::TfmApproveTransactions>())
{
    ui->setupUi(this);
    resize(562, 294);
    QHeaderView &header = *ui->lvApprove->horizontalHeader();
    // Widths are fitted to the rows once they are listed (FitColumns), not at every layout pass: a
    // long list would be measured again with each resize.
    header.setStretchLastSection(true);
    // Rows as high as a line of text, so that a long list shows as many as fit.
    ui->lvApprove->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    ui->lvApprove->setItemDelegate(
        new RowShadeDelegate([this](int row) { return lvApproveCustomDrawItem(row); }, ui->lvApprove));
    ui->lvApprove->setFocus();

    connect(ui->ckSelectAll, &QCheckBox::clicked, this, guarded([this] { ckSelectAllClick(); }));
    connect(ui->lvApprove, &QTableWidget::cellDoubleClicked, this, guarded([this] { lvApproveDblClick(); }));
    connect(ui->btProceed, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(ui->btCancel, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
}

TfmApproveTransactions::~TfmApproveTransactions() = default;

void TfmApproveTransactions::reject()
{
    done(ModalResult::Cancel);
}

void TfmApproveTransactions::AddOccurrence(std::unique_ptr<TTransaction> occurrence)
{
    QTableWidget &list = *ui->lvApprove;
    // Inserted after the rows whose type name sorts before or equal to its own, so the list stays
    // sorted without a sort per row and rows of one type keep the collection's order.
    const QString name = m_dm.schedules().ScheduleTypeName(occurrence->ScheduleType);
    int row = list.rowCount();
    while (row > 0 && name.compare(list.item(row - 1, ColSchedule)->text()) < 0)
        --row;
    list.insertRow(row);
    PlaceRow(row, *occurrence);
    m_occurrences.push_back(std::move(occurrence));
}

void TfmApproveTransactions::AddOccurrences(std::vector<std::unique_ptr<TTransaction>> occurrences)
{
    QTableWidget &list = *ui->lvApprove;
    if (list.rowCount() > 0) {
        for (auto &occurrence : occurrences)
            AddOccurrence(std::move(occurrence));
        return;
    }
    // An empty list takes all its rows at once, in the order AddOccurrence would give them: one
    // insertion for the list instead of one per row.
    const Schedules &schedules = m_dm.schedules();
    std::stable_sort(occurrences.begin(), occurrences.end(), [&schedules](const auto &a, const auto &b) {
        return schedules.ScheduleTypeName(a->ScheduleType).compare(schedules.ScheduleTypeName(b->ScheduleType)) < 0;
    });
    list.setRowCount(int(occurrences.size()));
    for (std::size_t row = 0; row < occurrences.size(); ++row) {
        PlaceRow(int(row), *occurrences[row]);
        m_occurrences.push_back(std::move(occurrences[row]));
    }
}

void TfmApproveTransactions::PlaceRow(int row, TTransaction &occurrence)
{
    // The cells are written before they join the list: a cell in the list tells the view of every
    // change, a cell on its own of none.
    QTableWidget &list = *ui->lvApprove;
    std::array<std::unique_ptr<QTableWidgetItem>, ColumnCount> cells;
    for (int column = 0; column < ColumnCount; ++column) {
        auto &cell = cells[std::size_t(column)];
        cell = std::make_unique<QTableWidgetItem>();
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (column == ColSchedule) {
            flags |= Qt::ItemIsUserCheckable;
            cell->setCheckState(Qt::Checked);
        }
        if (column == ColIn || column == ColOut)
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cell->setFlags(flags);
    }
    Cells written{};
    std::transform(cells.begin(), cells.end(), written.begin(), [](const auto &cell) { return cell.get(); });
    WriteRow(written, occurrence);
    for (int column = 0; column < ColumnCount; ++column)
        list.setItem(row, column, cells[std::size_t(column)].release());
}

void TfmApproveTransactions::WriteRow(const Cells &cells, TTransaction &occurrence) const
{
    cells[ColSchedule]->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(&occurrence)));
    cells[ColSchedule]->setText(m_dm.schedules().ScheduleTypeName(occurrence.ScheduleType));
    cells[ColDate]->setText(Formats::formatDate(occurrence.Date));
    cells[ColCategory]->setText(m_dm.categories().CategoryName(0, occurrence.CategoryId));
    cells[ColIn]->setText(Formats::formatFloat(Formats::ListMoney, occurrence.Inflow));
    cells[ColOut]->setText(Formats::formatFloat(Formats::ListMoney, occurrence.Outflow));
    cells[ColNotes]->setText(occurrence.Notes);
    // Long notes are cut in the column; the whole text shows on hovering.
    cells[ColNotes]->setToolTip(occurrence.Notes);
}

void TfmApproveTransactions::ShowOccurrence(int row, TTransaction *occurrence)
{
    const QTableWidget &list = *ui->lvApprove;
    Cells cells{};
    for (int column = 0; column < ColumnCount; ++column)
        cells[std::size_t(column)] = list.item(row, column);
    WriteRow(cells, *occurrence);
    KeepSorted(row);
}

void TfmApproveTransactions::KeepSorted(int row)
{
    const QTableWidget &list = *ui->lvApprove;
    const auto outOfOrder = [&list](int upper, int lower) {
        return list.item(upper, ColSchedule)->text().compare(list.item(lower, ColSchedule)->text()) > 0;
    };
    const bool inPlace =
        (row == 0 || !outOfOrder(row - 1, row)) && (row + 1 >= list.rowCount() || !outOfOrder(row, row + 1));
    // A stable sort: rows of one type keep the order the collection delivered (schedule, date).
    if (!inPlace)
        ui->lvApprove->sortItems(ColSchedule, Qt::AscendingOrder);
}

int TfmApproveTransactions::ApplyCheckedOccurrences(const ApplyFn &apply)
{
    int count = 0;
    for (int row = 0; row < RowCount(); ++row) {
        if (ui->lvApprove->item(row, ColSchedule)->checkState() != Qt::Checked)
            continue;
        apply(*OccurrenceAt(row));
        ++count;
    }
    return count;
}

void TfmApproveTransactions::ClearOccurrences()
{
    ui->lvApprove->setRowCount(0);
    m_occurrences.clear();
}

void TfmApproveTransactions::ckSelectAllClick()
{
    const UpdatesSuspended quiet(*ui->lvApprove);
    const Qt::CheckState state = ui->ckSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < RowCount(); ++row)
        ui->lvApprove->item(row, ColSchedule)->setCheckState(state);
}

QColor TfmApproveTransactions::lvApproveCustomDrawItem(int row) const
{
    return row % 2 != 0 ? QColor(204, 255, 204) : ui->lvApprove->palette().color(QPalette::Base);
}

void TfmApproveTransactions::lvApproveDblClick()
{
    const QList<QTableWidgetItem *> selected = ui->lvApprove->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    TTransaction *occurrence = OccurrenceAt(row);
    // Edited on a copy, so that a cancelled dialog leaves the row as it was.
    TTransaction edited = *occurrence;
    if (!m_dm.prompts().editTransaction(edited))
        return;
    *occurrence = edited;
    ShowOccurrence(row, occurrence);
    FitColumns();
}

void TfmApproveTransactions::FitColumns()
{
    // The columns before Notes take their texts' width and Notes the rest of the list. Notes is
    // stretched again here: the header stretches it only when the list is resized, so a fit
    // after an edit would otherwise leave an empty strip beside it.
    QTableWidget &list = *ui->lvApprove;
    QHeaderView &header = *list.horizontalHeader();
    // The cells of a column are drawn alike (one font, a check box in each Schedule cell), so a
    // cell's width follows its text's: of the texts about as wide as the widest, one of each width
    // is measured the way the view draws it, not every row of a long list.
    // Many rows repeat a text (a schedule's type, category and amount): each text is measured once.
    const QFontMetricsF metrics(list.font());
    QVector<qreal> widths(list.rowCount());
    QHash<QString, qreal> textWidths;
    for (int column = 0; column < ColNotes; ++column) {
        qreal widest = 0;
        textWidths.clear();
        for (int row = 0; row < list.rowCount(); ++row) {
            const QTableWidgetItem *cell = list.item(row, column);
            if (!cell) {
                widths[row] = 0;
                continue;
            }
            const QString text = cell->text();
            auto known = textWidths.constFind(text);
            if (known == textWidths.cend())
                known = textWidths.insert(text, metrics.horizontalAdvance(text));
            widths[row] = *known;
            widest = std::max(widest, widths[row]);
        }
        int content = 0;
        QVector<qreal> measured;
        for (int row = 0; row < list.rowCount(); ++row) {
            if (widths[row] + 2 < widest || measured.contains(widths[row]))
                continue;
            measured.append(widths[row]);
            content = std::max(content, list.sizeHintForIndex(list.model()->index(row, column)).width());
        }
        if (list.rowCount() > 0 && list.showGrid())
            ++content;
        header.resizeSection(column, std::max(content, header.isHidden() ? 0 : header.sectionSizeHint(column)));
    }
    header.setStretchLastSection(false);
    header.setStretchLastSection(true);
}

int TfmApproveTransactions::RowCount() const
{
    return ui->lvApprove->rowCount();
}

TTransaction *TfmApproveTransactions::OccurrenceAt(int row) const
{
    const QTableWidgetItem *item = ui->lvApprove->item(row, ColSchedule);
    return item ? reinterpret_cast<TTransaction *>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

QTableWidget *TfmApproveTransactions::lvApprove() const
{
    return ui->lvApprove;
}

QCheckBox *TfmApproveTransactions::ckSelectAll() const
{
    return ui->ckSelectAll;
}

int ApproveDue(Tdm &dm, UiPrompts &prompts, int scheduleId, QWidget *parent)
{
    TfmApproveTransactions dialog(dm, parent);
    // The dialog owns the listed occurrences and frees them with its rows on every way out, the
    // stored ones included (they were copied); emptying the list first would only tell the view of
    // every row removed.
    {
        std::vector<std::unique_ptr<TTransaction>> due;
        dm.schedules().CollectDueSchedules(
            scheduleId, [&due](std::unique_ptr<TTransaction> occurrence) { due.push_back(std::move(occurrence)); });
        const UpdatesSuspended quiet(*dialog.lvApprove());
        dialog.AddOccurrences(std::move(due));
    }
    dialog.ckSelectAll()->setChecked(true);
    dialog.ckSelectAllClick();
    if (dialog.RowCount() == 0)
        return 0;
    dialog.FitColumns();
    if (prompts.runApproveDialog(dialog) != ModalResult::Ok)
        return 0;
    return dm.schedules().ApproveOccurrences([&dialog, &dm] {
        return dialog.ApplyCheckedOccurrences(
            [&dm](TTransaction &occurrence) { return dm.schedules().ApproveOccurrence(occurrence); });
    });
}
