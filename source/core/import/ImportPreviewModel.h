#pragma once

#include "ImportPreview.h"

#include <QAbstractTableModel>

// Shows a preview in a table: a tick per row (unreadable rows cannot be ticked), what will be
// stored (date, type, amount, category, notes) and the row's state ("Duplicate",
// "Unreadable: reason", "New category", "Notes shortened") and, of several files, the row's file.
// Ticking a row changes the preview; so does a category chosen for a row (the Category column's
// edit value is the category's key, 0 for none). A category the book's history suggested reads
// "Suggested: name".
class ImportPreviewModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportPreviewModel)

public:
    enum Column { Import, Date, Type, Amount, Category, Notes, State, File, ColumnCount };

    explicit ImportPreviewModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows another preview (after the options changed); the model keeps its own copy.
    void setPreview(const ImportPreview &preview);
    void setPreview(ImportPreview &&preview);
    const ImportPreview *preview() const { return m_preview.get(); }
    // Select all, Select none and Invert selection over the readable rows.
    void setAllTicked(bool ticked);
    void invertTicks();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString stateText(const ImportRow &row);

private:
    std::unique_ptr<ImportPreview> m_preview;
};
