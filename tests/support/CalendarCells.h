#pragma once

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QRect>
#include <QtGlobal>

// The cell rectangle of a day of the month the calendar shows, for clicks in GUI tests.
inline QRect dayCell(QCalendarWidget &calendar, int dayOfMonth)
{
    auto *view = calendar.findChild<QAbstractItemView *>();
    const QAbstractItemModel *model = view->model();
    bool inMonth = false;
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const int shown = model->data(index).toInt();
            inMonth = inMonth || shown == 1;
            if (inMonth && shown == dayOfMonth)
                return view->visualRect(index);
        }
    }
    qFatal("day %d not shown", dayOfMonth);
    return {};
}
