#pragma once

#include "model.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QTableWidget;
class QTableWidgetItem;
class Tdm;
class UiPrompts;

namespace Ui {
class TfmApproveTransactions;
}

// Lists the due occurrences of the schedules, one checked row each, for the user to approve. Every
// row owns its occurrence until the list is cleared; a double click edits a row's occurrence in
// the transaction dialog.
class TfmApproveTransactions final : public QDialog
{
    Q_OBJECT

public:
    // Stores one occurrence; false when it was not stored.
    using ApplyFn = std::function<bool(TTransaction &)>;

    explicit TfmApproveTransactions(Tdm &dm, QWidget *parent = nullptr);
    ~TfmApproveTransactions() override;

    // The cells of one row, Schedule to Notes.
    using Cells = std::array<QTableWidgetItem *, 6>;

    // Adds a checked row for the occurrence, in the place of its type name.
    void AddOccurrence(std::unique_ptr<TTransaction> occurrence);
    // Adds a checked row for each occurrence, as AddOccurrence one by one would.
    void AddOccurrences(std::vector<std::unique_ptr<TTransaction>> occurrences);
    // Attaches the occurrence to the row and writes the row's six texts from it.
    void ShowOccurrence(int row, TTransaction *occurrence);
    // Calls apply on the occurrence of every checked row, in list order; returns the number of
    // calls, whatever apply answered.
    int ApplyCheckedOccurrences(const ApplyFn &apply);
    // Frees every occurrence and empties the list.
    void ClearOccurrences();
    // Gives every row the check state of "Select All".
    void ckSelectAllClick();
    // The background of the row at a list index: light green for odd indexes.
    QColor lvApproveCustomDrawItem(int row) const;
    // Edits the selected row's occurrence; the row is rewritten when the user saved.
    void lvApproveDblClick();

    // Fits the columns to the texts of the listed rows.
    void FitColumns();

    int RowCount() const;
    TTransaction *OccurrenceAt(int row) const;
    QTableWidget *lvApprove() const;
    QCheckBox *ckSelectAll() const;

public Q_SLOTS:
    // The close box and Escape count as Cancel.
    void reject() override;

private:
    // Sorts the list again when the rewritten row no longer sits in order.
    void KeepSorted(int row);
    // Puts new cells for the occurrence into the empty row.
    void PlaceRow(int row, TTransaction &occurrence);
    // Writes the occurrence's texts into a row's cells and attaches it to the first.
    void WriteRow(const Cells &cells, TTransaction &occurrence) const;

    Tdm &m_dm;
    std::unique_ptr<Ui::TfmApproveTransactions> ui;
    std::vector<std::unique_ptr<TTransaction>> m_occurrences;
};

// Collects the due occurrences of the schedules (scheduleId 0: all), lets the user approve them
// through prompts and stores the checked ones with their schedules' next dates in one database
// transaction. Returns the number of rows applied; 0 when nothing was due or the user cancelled.
int ApproveDue(Tdm &dm, UiPrompts &prompts, int scheduleId, QWidget *parent = nullptr);
