#pragma once

#include "widgets/DataGrid.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <functional>

class AreaHost;
class DataSet;
class QEvent;
class QLineEdit;
class QToolBar;
class ReportSource;
class Storage;
class Tdm;
class UiPrompts;

// What the three list tabs (Transactions, Recurring, Categories) share, kept once: how their tool
// bars, search boxes and grids are built, the search boxes' placeholder and typing, the commands on
// transaction rows (the Categories tab's lower list runs them as the Transactions tab does), the
// mouse wheel over the grid under the pointer, the grids' "Change Background" menu, the printed
// reports' preview and the grids' part of the layout in the settings file. The window owns it and
// lends it to each list tab.
class GridCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridCommands)

public:
    GridCommands(Tdm &dm, UiPrompts &prompts, AreaHost &host);
    ~GridCommands() override;

    // --- building a tab ----------------------------------------------------------------------------
    static GridColumn column(const char *field, const QString &title, int width, Qt::Alignment alignment = {},
                             const QStringList &samples = {});
    // An amount column: wide enough for 99999.99 at first sight, wider when the list loads a million.
    static GridColumn amount(const char *field, const QString &title, int width);
    // A date of every month, so that a date column fits at first sight in whatever font and locale.
    static QStringList dateSamples();
    // The tab's tool bar with its search box at the right end, added to the tab's layout.
    QToolBar *makeToolBar(QWidget &tab, const QString &name, const QString &searchName, QLineEdit *&search);
    // A grid over the data set with the category swatch in its "name" column and the context menu.
    DataGrid *makeGrid(QWidget &parent, const QString &name, DataSet &dataSet);
    // What a screen reader calls the grid of this object name.
    static QString gridTitle(const QString &gridName);
    // A command of a tool bar: before the search box, or after it ("Print").
    void addCommand(QToolBar &bar, bool beforeSearch, const char *name, const char *icon, const QString &caption,
                    const std::function<void()> &handler);
    // The grid moves with the mouse wheel while the pointer is over it.
    void followPointer(DataGrid &grid);
    // The width that shows every column of the grid, with its scroll bar and frame.
    static int columnsWidth(const DataGrid &grid);

    // --- search boxes ------------------------------------------------------------------------------
    // The placeholder on leaving an empty box, away on entering; typing filters.
    void edSearchTransactionsEnter(QLineEdit *box);
    void edSearchTransactionsExit(QLineEdit *box);
    // Typing in a box applies its search to the list of the data module's search slot.
    void searchTextChanged(QLineEdit *box, int slot, bool onlyConnected);
    static QString GetSearchText(const QLineEdit *box);

    // --- commands on transaction rows --------------------------------------------------------------
    void DeleteSelectedTransactions(DataGrid *grid);
    // Runs act over the keys of the grid's selected rows (or of its current one), after the
    // question when one is given; act does all of them or none. Then refresh, and the grid shows
    // the row after the current one. When act fails the list stays as it was.
    void actOnSelectedRows(DataGrid *grid, const QString &key, const QString &question,
                           const std::function<void(const QVector<int> &)> &act,
                           const std::function<void(DataSet &)> &refresh);
    void EditCurrentTransaction(DataSet &dataSet);

    // --- pointer, wheel and context menu -----------------------------------------------------------
    DataGrid *HoverGrid() const;
    // The window's event filter hands every event here: focus of the search boxes, the pointer
    // entering and leaving the grids, the wheel. True when the event was taken.
    bool gridEvent(QObject *watched, QEvent *event);
    // "Change Background" in a grid's context menu: picks the grid's alternate row color.
    void Change1Click(DataGrid *grid);

    // --- printed reports ---------------------------------------------------------------------------
    // The period the reports name: the month, or the day in single-day mode, and the Transactions
    // tab's search.
    QString GetReportPeriodText() const;
    // Prepares a built-in layout over the rows (with a progress window) and shows it in the preview.
    void previewReport(const QString &layoutName, ReportSource &rows);

    // --- the grids' part of the layout -------------------------------------------------------------
    // The window's keys in the settings file: "fmMain\<name>".
    static QString layoutKey(const QString &name);
    void saveColour(Storage &storage, const DataGrid &grid) const;
    // A colour that cannot be read leaves the grid in its design colour.
    void restoreColour(const Storage &storage, DataGrid &grid) const;
    void saveColumns(Storage &storage, const DataGrid &grid) const;
    // The stored columns; true when there were any (else the caller fits the design widths).
    bool restoreColumns(const Storage &storage, DataGrid &grid) const;
    void SaveGridSort(const DataGrid &grid, const QString &name);
    void RestoreGridSort(DataGrid &grid, const QString &name);

private:
    // The mouse wheel moves the current row of the grid under the pointer; true when handled.
    bool wheelTurned(int steps);
    void showGridMenu(DataGrid *grid, const QPoint &position);

    Tdm &m_dm;
    UiPrompts &m_prompts;
    AreaHost &m_host;
    QVector<QPointer<DataGrid>> m_grids;
    QVector<QPointer<DataGrid>> m_pointerGrids;
    QVector<QPointer<QLineEdit>> m_searchBoxes;
    QPointer<DataGrid> m_hoverGrid;
    int m_wheelDelta = 0; // wheel turns below one notch, kept until they add up
};
