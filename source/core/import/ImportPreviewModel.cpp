/*
 * Presents an ImportPreview as a flat Qt table and passes the view's edits back to it. setPreview
 * resets the whole model around a new copy that the model owns. The tick helpers, setData and
 * flags leave the rules to the preview (only readable rows, only categories that fit) and then
 * announce just the cells that changed. Each cell asks for its row again through rows().at, so the
 * model keeps no state per row. Without a preview every count is zero and every lookup returns
 * nothing.
 */
#include "ImportPreviewModel.h"

#include "formats.h"
#include "model.h"

#include <QCoreApplication>
#include <QStringList>

void ImportPreviewModel::setPreview(const ImportPreview &preview)
{
    // A reset rather than row signals: the new preview may have any number of rows, and views must
    // drop every index into the old one.
    beginResetModel();
    m_preview = std::make_unique<ImportPreview>(preview);
    endResetModel();
}

void ImportPreviewModel::setPreview(ImportPreview &&preview)
{
    beginResetModel();
    m_preview = std::make_unique<ImportPreview>(std::move(preview));
    endResetModel();
}

void ImportPreviewModel::setAllTicked(bool ticked)
{
    // With no rows, rowCount() - 1 is -1, so the dataChanged below would name invalid indexes.
    if (!m_preview || m_preview->rows().isEmpty())
        return;
    m_preview->setAllTicked(ticked);
    // Only the Import column's check state changes; the preview decides which rows actually turn.
    Q_EMIT dataChanged(index(0, Import), index(rowCount() - 1, Import), {Qt::CheckStateRole});
}

void ImportPreviewModel::invertTicks()
{
    if (!m_preview || m_preview->rows().isEmpty())
        return;
    m_preview->invertTicks();
    Q_EMIT dataChanged(index(0, Import), index(rowCount() - 1, Import), {Qt::CheckStateRole});
}

int ImportPreviewModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: child indexes have no rows, and a missing preview shows as an empty table.
    return parent.isValid() || !m_preview ? 0 : int(m_preview->rows().size());
}

int ImportPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ImportPreviewModel::stateText(const ImportRow &row)
{
    // An unreadable row shows only its problem; no other state is listed for it.
    if (!row.readable())
        return QCoreApplication::translate("Import", "Unreadable: %1").arg(row.problem);
    QStringList states;
    if (row.duplicate)
        states.append(QCoreApplication::translate("Import", "Duplicate"));
    if (row.newCategory)
        states.append(QCoreApplication::translate("Import", "New category"));
    if (row.notesShortened)
        states.append(QCoreApplication::translate("Import", "Notes shortened"));
    // A duplicate row with a new category reads "Duplicate, New category"; a plain readable row
    // gives an empty text.
    return states.join(QStringLiteral(", "));
}

QVariant ImportPreviewModel::data(const QModelIndex &index, int role) const
{
    // Checking against rowCount() keeps rows().at from being asked for a row past the end.
    if (!m_preview || !index.isValid() || index.row() >= rowCount())
        return {};
    // rows().at returns a new ImportRow by value; binding it to a const reference keeps that
    // temporary alive for the whole call.
    const ImportRow &row = m_preview->rows().at(index.row());
    if (role == Qt::CheckStateRole && index.column() == Import)
        return row.ticked ? Qt::Checked : Qt::Unchecked;
    // The editor reads and writes the category's key (0 for none), not its name.
    if (role == Qt::EditRole && index.column() == Category)
        return row.categoryId;
    if (role == Qt::TextAlignmentRole && index.column() == Amount)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const bool readable = row.readable();
    switch (index.column()) {
    case Date:
        return readable ? Formats::formatDate(row.date) : QString();
    case Type:
        // A refund is named here directly; other types take TypeText's name.
        return !readable                ? QString()
               : row.typeId == ttRefund ? QCoreApplication::translate("TransactionTypes", "Refund")
                                        : TypeText(row.typeId);
    case Amount:
        return readable ? Formats::formatFloat(Formats::Money, row.amount) : QString();
    case Category:
        // A suggested category is marked so that it reads apart from one the file named.
        return row.suggested ? QCoreApplication::translate("Import", "Suggested: %1").arg(row.category) : row.category;
    case Notes:
        return readable ? row.notes : row.origin();
    case State:
        return stateText(row);
    case File:
        return m_preview->fileOf(row);
    default:
        return {};
    }
}

bool ImportPreviewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (m_preview && index.isValid() && index.column() == Category && role == Qt::EditRole) {
        // The preview refuses a row or category that does not fit; the view then keeps the old
        // value.
        if (!m_preview->setCategory(index.row(), value.toInt()))
            return false;
        // The range runs from Category to State, taking in Notes, because a new choice can change
        // both the category text and the "New category" state.
        Q_EMIT dataChanged(index, this->index(index.row(), State));
        return true;
    }
    if (!m_preview || !index.isValid() || index.column() != Import || role != Qt::CheckStateRole)
        return false;
    const bool ticked = value.toInt() == Qt::Checked;
    // setTicked leaves unreadable rows unticked, so the row is read back: a refused tick returns
    // false and emits nothing.
    m_preview->setTicked(index.row(), ticked);
    if (m_preview->rows().at(index.row()).ticked != ticked)
        return false;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only readable rows get a checkbox, so the view offers no tick for the others.
    if (m_preview && index.isValid() && index.column() == Import && m_preview->rows().at(index.row()).readable())
        flags |= Qt::ItemIsUserCheckable;
    // The category is chosen per row among the book's own, the suggested one included.
    if (m_preview && index.isValid() && index.column() == Category && m_preview->rows().at(index.row()).readable())
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Import:
        return QCoreApplication::translate("Import", "Import");
    case Date:
        return QCoreApplication::translate("Import", "Date");
    case Type:
        return QCoreApplication::translate("Import", "Type");
    case Amount:
        return QCoreApplication::translate("Import", "Amount");
    case Category:
        return QCoreApplication::translate("Import", "Category");
    case Notes:
        return QCoreApplication::translate("Import", "Notes");
    case State:
        return QCoreApplication::translate("Import", "State");
    case File:
        return QCoreApplication::translate("Import", "File");
    default:
        return {};
    }
}
