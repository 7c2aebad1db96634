/*
 * Turns a transaction type code into its display text, translated under the "TransactionTypes"
 * context.
 */
#include "model.h"

#include <QCoreApplication>

QString TypeText(qint32 typeId)
{
    switch (typeId) {
    case ttExpense:
        return QCoreApplication::translate("TransactionTypes", "Expense");
    case ttIncome:
        return QCoreApplication::translate("TransactionTypes", "Income");
    default:
        return QString(); // refunds and unknown codes show empty
    }
}
