#include "model.h"

QString TypeText(qint32 typeId)
{
    switch (typeId) {
    case ttExpense:
        return QStringLiteral("Expense");
    case ttIncome:
        return QStringLiteral("Income");
    default:
        return QString(); // refunds and unknown codes show empty
    }
}
