#include "TransactionsTab.h"

#include "AreaHost.h"
#include "CommandGuard.h"
#include "ControlsGuard.h"
#include "GridCommands.h"
#include "Storage.h"
#include "data_module.h"
#include "reports/DataSetReportSource.h"
#include "reports/ExpectedRowsSource.h"
#include "widgets/DataGrid.h"

#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// The print command's option in the settings file.
const QString PrintExpectedKey = QStringLiteral("Print\\IncludeExpected");

} // namespace

TransactionsTab::TransactionsTab(Tdm &dm, AreaHost &host, GridCommands &grids, QWidget &page)
    : m_dm(dm), m_host(host), m_grids(grids)
{
    tbTransactions = m_grids.makeToolBar(page, QStringLiteral("tbTransactions"), QStringLiteral("edSearchTransactions"),
                                         edSearchTransactions);
    grTransactions = m_grids.makeGrid(page, QStringLiteral("grTransactions"), m_dm.transactions().quTransactions());
    page.layout()->addWidget(grTransactions);

    const QStringList dates = GridCommands::dateSamples();
    grTransactions->setColumns(
        {GridCommands::column("tdate", tr("Date"), 71, {}, dates), GridCommands::column("name", tr("Category"), 168),
         GridCommands::amount("inflow", tr("In"), 55), GridCommands::amount("outflow", tr("Out"), 56),
         GridCommands::column("notes", tr("Notes"), 109)});
    grTransactions->setSelectionMode(QAbstractItemView::SingleSelection);
    // Transactions made by a schedule are written in italics.
    grTransactions->setCellStyler([this](int row, const QString &, bool, CellStyle &style) {
        if (m_dm.transactions().quTransactions().valueAt(row, QStringLiteral("atid")).toInt() > 0)
            style.font.setItalic(true);
    });
    m_grids.followPointer(*grTransactions);

    // Double-clicks and the Delete key, only while the connection is open.
    connect(grTransactions, &DataGrid::rowDoubleClicked, this, guarded([this] {
                if (m_dm.IsConnected())
                    m_grids.EditCurrentTransaction(m_dm.transactions().quTransactions());
            }));
    connect(grTransactions, &DataGrid::deleteKeyReleased, this, guarded([this] {
                if (m_dm.IsConnected())
                    m_grids.DeleteSelectedTransactions(grTransactions);
            }));
    connect(edSearchTransactions, &QLineEdit::textChanged, this,
            guarded(this, &TransactionsTab::edSearchTransactionsChange));

    // The commands go before the search box, inserted one by one before the first item, so listed
    // last to first; "Print" after it.
    m_grids.addCommand(*tbTransactions, true, "sbMakeRecurring", "recur", tr("Recur"),
                       [this] { sbMakeRecurringClick(); });
    m_grids.addCommand(*tbTransactions, true, "btTransactionDelete", "delete", tr("Delete"),
                       [this] { btTransactionDeleteClick(); });
    m_grids.addCommand(*tbTransactions, true, "btTransactionEdit", "edit", tr("Edit"),
                       [this] { btTransactionEditClick(); });
    m_grids.addCommand(*tbTransactions, true, "sbAddNewTransaction", "new", tr("New"),
                       [this] { sbAddNewTransactionClick(); });
    m_grids.addCommand(*tbTransactions, false, "sbPrintTransactions", "print", tr("Print"),
                       [this] { sbPrintTransactionsClick(); });
    // A click prints; the arrow beside it holds the option.
    if (auto *button = tbTransactions->findChild<QToolButton *>(QStringLiteral("sbPrintTransactions"))) {
        auto *options = new QMenu(button);
        m_printExpected = options->addAction(tr("Include Expected Transactions"));
        m_printExpected->setObjectName(QStringLiteral("mnPrintExpected"));
        m_printExpected->setCheckable(true);
        m_printExpected->setChecked(m_dm.storage().readInteger(PrintExpectedKey, 0) != 0);
        connect(m_printExpected, &QAction::toggled, this,
                [this](bool prints) { m_dm.storage().writeInteger(PrintExpectedKey, prints ? 1 : 0); });
        button->setMenu(options);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

bool TransactionsTab::printsExpected() const
{
    return m_printExpected && m_printExpected->isChecked();
}

void TransactionsTab::setPrintsExpected(bool prints)
{
    if (m_printExpected)
        m_printExpected->setChecked(prints);
}

TransactionsTab::~TransactionsTab() = default;

void TransactionsTab::edSearchTransactionsChange()
{
    m_grids.searchTextChanged(edSearchTransactions, 0, true);
}

void TransactionsTab::sbAddNewTransactionClick()
{
    m_host.EnsureConnected();
    if (!m_dm.IsConnected())
        return;
    TTransaction transaction;
    if (!m_dm.transactions().ShowTransactionDialog(transaction) ||
        !m_dm.transactions().AppendTransaction(transaction, &m_dm.transactions().quTransactions()))
        return;
    // The new row stays where it is until the next requery, which would read its category name
    // through the join: until then it shows the name the category list has. Only the row in
    // memory changes; nothing of it is written again.
    DataSet &list = m_dm.transactions().quTransactions();
    const TCategory *category = m_dm.categories().FindCategory(0, transaction.CategoryId);
    if (category && list.field(QStringLiteral("name")) && list.isNull(QStringLiteral("name"))) {
        list.edit();
        list.setValue(QStringLiteral("name"), category->Name);
        list.post();
    }
}

void TransactionsTab::btTransactionEditClick()
{
    if (m_dm.IsConnected())
        m_grids.EditCurrentTransaction(m_dm.transactions().quTransactions());
}

void TransactionsTab::btTransactionDeleteClick()
{
    if (m_dm.IsConnected())
        m_grids.DeleteSelectedTransactions(grTransactions);
}

void TransactionsTab::sbMakeRecurringClick()
{
    if (!m_dm.IsConnected())
        return;
    TTransaction transaction;
    // With no transaction listed there is nothing to repeat.
    if (!m_dm.transactions().ReadTransactionRow(transaction, &m_dm.transactions().quTransactions()))
        return;
    m_host.MakeRecurring(transaction);
}

void TransactionsTab::sbPrintTransactionsClick()
{
    if (!m_dm.IsConnected())
        return;
    DataSet &list = m_dm.transactions().quTransactions();
    ControlsGuard controls(list);
    DataSetReportSource rows(list, QStringLiteral("quTransactions"));
    const QVariant from = list.param(QStringLiteral("from_date"));
    const QVariant to = list.param(QStringLiteral("to_date"));
    if (printsExpected() && !from.isNull() && !to.isNull()) {
        // The list's bounds run from its first day to the day after its last.
        ExpectedRowsSource withExpected(rows, QStringLiteral("quTransactions"),
                                        m_dm.period().ExpectedRows(from.toDouble(), to.toDouble() - 1));
        m_grids.previewReport(QStringLiteral("transactions"), withExpected);
    } else {
        m_grids.previewReport(QStringLiteral("transactions"), rows);
    }
    controls.enable();
}

// --- layout ----------------------------------------------------------------------------------------

int TransactionsTab::columnsWidth() const
{
    return GridCommands::columnsWidth(*grTransactions);
}

void TransactionsTab::saveLayout(Storage &storage) const
{
    m_grids.saveColour(storage, *grTransactions);
    m_grids.saveColumns(storage, *grTransactions);
    m_grids.SaveGridSort(*grTransactions, grTransactions->objectName());
}

void TransactionsTab::restoreLayout(const Storage &storage, int pageWidth)
{
    m_grids.restoreColour(storage, *grTransactions);
    // First start: the design widths, narrowed where the window is too small for all of them.
    if (!m_grids.restoreColumns(storage, *grTransactions))
        grTransactions->fitColumnsToWidth(pageWidth);
    m_grids.RestoreGridSort(*grTransactions, grTransactions->objectName());
}
