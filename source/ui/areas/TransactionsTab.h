#pragma once

#include <QObject>

class AreaHost;
class QAction;
class DataGrid;
class GridCommands;
class QLineEdit;
class QToolBar;
class QWidget;
class Storage;
class Tdm;

// The Transactions tab: the period's transactions in a grid, with the tool bar of commands on them
// (new, edit, delete, make recurring, print) and the search box that filters them.
class TransactionsTab final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TransactionsTab)

public:
    // Builds the tool bar and the grid into the tab's page.
    TransactionsTab(Tdm &dm, AreaHost &host, GridCommands &grids, QWidget &page);
    ~TransactionsTab() override;

    DataGrid &grid() const { return *grTransactions; }
    QLineEdit &searchBox() const { return *edSearchTransactions; }

    // Tool bar commands.
    void sbAddNewTransactionClick();
    void btTransactionEditClick();
    void btTransactionDeleteClick();
    void sbMakeRecurringClick();
    void sbPrintTransactionsClick();
    // The print command's option: the schedules' expected occurrences of the period printed after
    // the booked rows. Kept in the settings file.
    bool printsExpected() const;
    void setPrintsExpected(bool prints);
    void edSearchTransactionsChange();

    // The width that shows every column of the tab's grid.
    int columnsWidth() const;
    // The grid's colour, columns and sort in the settings file; pageWidth is what the tab's page
    // offers the columns at a first start.
    void saveLayout(Storage &storage) const;
    void restoreLayout(const Storage &storage, int pageWidth);

private:
    Tdm &m_dm;
    AreaHost &m_host;
    GridCommands &m_grids;
    QToolBar *tbTransactions = nullptr;
    QLineEdit *edSearchTransactions = nullptr;
    DataGrid *grTransactions = nullptr;
    QAction *m_printExpected = nullptr; // owned by the print button's menu
};
