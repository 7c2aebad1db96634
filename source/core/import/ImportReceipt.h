#pragma once

#include <QString>
#include <QVector>

// What an import stored: the keys of its transactions with the values written (so that taking the
// import back can see a row changed since) and the keys of the categories it created.
struct ImportReceipt
{
    struct StoredTransaction
    {
        int key = 0;
        double date = 0;
        int typeId = 0;
        double inflow = 0;
        double outflow = 0;
        int categoryId = 0;
        QString notes;
    };
    struct StoredCategory
    {
        int key = 0;
        QString name;
        int typeId = 0;
    };

    QVector<StoredTransaction> transactions;
    QVector<StoredCategory> categories;
    bool cancelled = false; // the progress callback stopped it: nothing was stored
};
