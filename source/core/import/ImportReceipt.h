#pragma once

#include "TextStore.h"

#include <QString>
#include <QVector>

// What an import stored: the keys of its transactions with the values written (so that taking the
// import back can see a row changed since) and the keys of the categories it created.
struct ImportReceipt
{
    // Compact, for an import of a million rows; its notes are kept in `notesStore`.
    struct StoredTransaction
    {
        int key = 0;
        int categoryId = 0;
        double date = 0;
        qint64 units = 0; // the amount's Money units, in the column its type keeps it in
        TextStore::Place notesAt = 0;
        quint16 notesLength = 0;
        quint8 typeId = 0;
        double inflow() const;
        double outflow() const;
    };
    struct StoredCategory
    {
        int key = 0;
        QString name;
        int typeId = 0;
    };

    QVector<StoredTransaction> transactions;
    TextStore notesStore; // shares its blocks with the preview's
    QString notes(const StoredTransaction &stored) const { return notesStore.text(stored.notesAt, stored.notesLength); }
    QVector<StoredCategory> categories;
    bool cancelled = false; // the progress callback stopped it: nothing was stored
};
