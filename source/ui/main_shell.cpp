// The main window's shell: creation, first activation, reconnect, tabs, Ctrl+F, grid colours and
// the layout kept in the settings file.
#include "main.h"

#include "CategoryChart.h"
#include "CommandGuard.h"
#include "Icons.h"
#include "Storage.h"
#include "UiPrompts.h"
#include "areas/DatabaseMenu.h"
#include "areas/HelpMenu.h"
#include "areas/ImportExport.h"
#include "areas/UndoCommands.h"
#include "category_picker_rules.h"
#include "clock.h"
#include "areas/OverviewTab.h"
#include "areas/SideBar.h"
#include "colors.h"
#include "data_module.h"
#include "dates.h"
#include "form_approve_transactions.h"
#include "ui_main.h"
#include "widgets/ColorMapping.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace {

// The chart beside the category's transactions and the panel below the categories, in the
// design's pixels.
constexpr int DesignChartWidth = 178;
// Both design sizes go through grTransCat->scaledWidth before use, so they grow with the grid's
// scaling; RestoreLayout falls back to them only when no positive size is stored.
constexpr int DesignBottomHeight = 201;

// Only red, green and blue are carried over; the alpha channel is dropped. SaveLayout uses this to
// write the grids' alternate row colours as integers.
TColor toTColor(const QColor &color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}

} // namespace

TfmMain::TfmMain(Tdm &dm, UiPrompts &prompts, QWidget *parent)
    : QMainWindow(parent), m_dm(dm), m_prompts(prompts), m_ui(std::make_unique<Ui::TfmMain>())
{
    // setupUi creates the actions, tab pages and side bar panel that every later build step
    // reaches through m_ui, so it must come first.
    m_ui->setupUi(this);
    // Taken straight after setupUi, before anything resizes the window: firstStartSize never
    // returns a width below this and always returns this height.
    m_designSize = size();
    setWindowIcon(Icons::programIcon());
    // buildMenus must run before buildTabs' callers need the area objects, and buildTabs must run
    // before the side bar area and before FormCreate, which touch the search boxes and grids it
    // creates.
    buildIcons();
    buildMenus();
    buildTabs();
    m_sideBarArea = std::make_unique<SideBarArea>(m_dm, m_prompts, *this, *m_ui->paSideBar);
    // Ctrl+F is seen before the focused control gets the key.
    qApp->installEventFilter(this);
    // A book that opened but cannot be read (a damaged table) goes the way of a failed connect:
    // the error report, then the window without a connection.
    if (!CommandGuard::run([this] { FormCreate(); })) {
        // The data sets are closed before FormCreate runs a second time; the second run's result
        // is not checked.
        m_dm.CloseDataSets();
        CommandGuard::run([this] { FormCreate(); });
    }
    // Placed last, so that minimumSizeHint already includes the side bar and the tabs built above.
    placeOnDesktop();
}

void TfmMain::placeOnDesktop()
{
    // The side bar's controls need their full height; a window never gets smaller than that.
    setMinimumSize(minimumSizeHint());
    // Centred on the desktop, until the stored placement (if any) says otherwise.
    centreOnDesktop();
}

// Centres on the primary screen's available area. Example: an area of 1920x1040 at the origin has
// its centre at (959,519); a 1200x800 window moves to (359,119). Without a primary screen the
// window stays where it is.
void TfmMain::centreOnDesktop()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// True only when all four placement keys are stored; one missing key means a first start for
// showEvent, which then sizes the window itself.
bool TfmMain::placementStored() const
{
    const Storage &storage = m_dm.storage();
    for (const char *name : {"Left", "Top", "Width", "Height"}) {
        if (!storage.valueStored(layoutKey(QLatin1String(name))))
            return false;
    }
    return true;
}

// Width is max(design width, min(around + page, desktop width - 16)). Example: around 300 and page
// 900 give 1200; on a 1920-wide desktop the limit is 1904, so 1200 wins over a design width of
// 1000. On a 1024-wide desktop the limit 1008 still beats 1000.
QSize TfmMain::firstStartSize(const QRect &desktop) const
{
    // The window as laid out gives what surrounds the grids; the tabs share one page area.
    const int around = width() - grTransactions->width();
    // Each grid's full width is its header length plus a vertical scroll bar and its frame on both
    // sides.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const auto columns = [scrollBar](const DataGrid *grid) {
        return grid->horizontalHeader()->length() + scrollBar + 2 * grid->frameWidth();
    };
    // If Chart1's parent is not a splitter the cast yields null and no handle width is added.
    const auto *chartSplit = qobject_cast<const QSplitter *>(Chart1->parentWidget());
    const int besideChart = grTransCat->scaledWidth(DesignChartWidth) + (chartSplit ? chartSplit->handleWidth() : 0);
    // The four tabs share one page area, so the page must hold the widest of them; the
    // Transactions-by-category grid also needs room for the chart beside it.
    const int page = std::max(
        {columns(grTransactions), columns(grSchedule), columns(grCategories), columns(grTransCat) + besideChart});
    // Room is kept for the window's frame.
    const int widest = desktop.width() - 16;
    return QSize(std::max(m_designSize.width(), std::min(around + page, widest)), m_designSize.height());
}

TfmMain::~TfmMain()
{
    // The filter was installed on the whole application; removing it stops qApp from calling
    // eventFilter on a window being destroyed.
    qApp->removeEventFilter(this);
}

void TfmMain::buildIcons()
{
    // Each action is paired with an icon name looked up through Icons::get.
    const struct
    {
        QAction *action;
        const char *icon;
    } actions[] = {{m_ui->Connect1, "connect"},
                   {m_ui->Backup1, "backup"},
                   {m_ui->Compact1, "compact"},
                   {m_ui->Restore1, "restore"},
                   {m_ui->SaveAs1, "saveas"},
                   {m_ui->ChangeTo1, "open"},
                   {m_ui->SetPassword1, "password"},
                   {m_ui->Exit1, "exit"},
                   {m_ui->Transactions1, "transactions"},
                   {m_ui->Schedule1, "recurring"},
                   {m_ui->Categories1, "categories"},
                   {m_ui->Overview1, "overview"},
                   {m_ui->GridColor1, "gridcolor"},
                   {m_ui->mnBackupSettings, "settings"},
                   {m_ui->OnlineHelp1, "help"},
                   {m_ui->Documentation1, "documentation"},
                   {m_ui->SubmitBugReport1, "bug"},
                   {m_ui->Checkforupdates1, "update"},
                   {m_ui->About1, "about"}};
    for (const auto &entry : actions)
        entry.action->setIcon(Icons::get(QLatin1String(entry.icon)));
    // Index i is the tab's position in pcMain, so the names follow the tab order: transactions,
    // schedule, categories, overview.
    const char *tabIcons[] = {"transactions", "recurring", "categories", "overview"};
    for (int i = 0; i < 4; ++i)
        m_ui->pcMain->setTabIcon(i, Icons::get(QLatin1String(tabIcons[i])));
}

void TfmMain::buildMenus()
{
    // Exit goes through close, so closeEvent saves the layout and closes the other windows as for
    // any other close.
    connect(m_ui->Exit1, &QAction::triggered, this, &QWidget::close);
    const QAction *views[] = {m_ui->Transactions1, m_ui->Schedule1, m_ui->Categories1, m_ui->Overview1};
    // Each View item passes its index as tag; Overview1Click uses it directly as the tab index, so
    // this array must follow pcMain's page order.
    for (int tag = 0; tag < 4; ++tag)
        connect(views[tag], &QAction::triggered, this, guarded([this, tag] { Overview1Click(tag); }));
    connect(m_ui->GridColor1, &QAction::triggered, this, guarded(this, &TfmMain::GridColor1Click));
    connect(m_ui->pcMain, &QTabWidget::currentChanged, this, guarded([this] { pcMainChange(); }));
    // The menu areas own the wiring of the actions they are given; the Import, Undo Import and
    // Export actions are handed both to DatabaseMenu and to ImportExport.
    m_helpMenu = std::make_unique<HelpMenu>(
        m_dm, m_prompts,
        HelpMenu::Actions{m_ui->OnlineHelp1, m_ui->Documentation1, m_ui->SubmitBugReport1, m_ui->Checkforupdates1,
                          m_ui->About1});
    m_databaseMenu = std::make_unique<DatabaseMenu>(
        m_dm, m_prompts, *this,
        DatabaseMenu::Actions{m_ui->File1, m_ui->Connect1, m_ui->Backup1, m_ui->Compact1, m_ui->Restore1,
                              m_ui->SaveAs1, m_ui->ChangeTo1, m_ui->SetPassword1, m_ui->mnBackupSettings,
                              m_ui->Import1, m_ui->UndoImport1, m_ui->Export1});
    m_undoCommands = std::make_unique<UndoCommands>(m_dm, m_prompts, *this, *m_ui->Edit1);
    // ImportExport receives the undo history owned by m_undoCommands, so UndoCommands must be
    // created first.
    m_importExport = std::make_unique<ImportExport>(
        m_dm, m_prompts, *this, ImportExport::Actions{m_ui->Import1, m_ui->UndoImport1, m_ui->Export1},
        m_undoCommands->undoHistory());
}

// These three calls forward to the area objects built in buildMenus; calling them before
// buildMenus would dereference empty pointers.
void TfmMain::EnsureConnected()
{
    m_databaseMenu->EnsureConnected();
}

bool TfmMain::canUndoImport() const
{
    return m_importExport->canUndoImport();
}

void TfmMain::forgetLastImport()
{
    m_importExport->forgetLastImport();
}

void TfmMain::buildTabs()
{
    // The spacer takes all spare width, which pushes the search box to the right end of the bar;
    // search is a reference to the caller's member pointer, so the box is stored there.
    const auto makeToolBar = [](QWidget *tab, QLineEdit *&search, const QString &name) {
        auto *bar = new QToolBar(tab);
        bar->setObjectName(name);
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->setFixedHeight(26);
        auto *spacer = new QWidget(bar);
        spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        bar->addWidget(spacer);
        search = new QLineEdit(bar);
        // Any bar name other than the two tested ones gives the categories' search box name.
        search->setObjectName(name == QLatin1String("tbTransactions") ? QStringLiteral("edSearchTransactions")
                              : name == QLatin1String("tbSchedule")   ? QStringLiteral("edSearchSchedule")
                                                                      : QStringLiteral("edSearchCategories"));
        search->setFixedWidth(160);
        search->setClearButtonEnabled(true);
        bar->addWidget(search);
        tab->layout()->addWidget(bar);
        return bar;
    };
    // The grid is created with the window as parent and moved into its page when added to a
    // layout; every grid gets the same Change Background context menu through showGridMenu.
    const auto makeGrid = [this](const QString &name, DataSet &dataSet) {
        auto *grid = new DataGrid(this);
        grid->setObjectName(name);
        grid->setDataSet(&dataSet);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                guarded([this, grid](const QPoint &position) { showGridMenu(grid, position); }));
        return grid;
    };

    tbTransactions = makeToolBar(m_ui->tsAllTransactions, edSearchTransactions, QStringLiteral("tbTransactions"));
    grTransactions = makeGrid(QStringLiteral("grTransactions"), m_dm.transactions().quTransactions());
    m_ui->tsAllTransactions->layout()->addWidget(grTransactions);

    tbSchedule = makeToolBar(m_ui->tsSchedule, edSearchSchedule, QStringLiteral("tbSchedule"));
    grSchedule = makeGrid(QStringLiteral("grSchedule"), m_dm.schedules().quSchedule());
    m_ui->tsSchedule->layout()->addWidget(grSchedule);

    tbCategories = makeToolBar(m_ui->tsTransactionsByCategory, edSearchCategories, QStringLiteral("tbCategories"));
    // The Transactions-by-category page stacks the categories grid above a bottom panel; stretch
    // factor 1 on the grid gives it all extra height, and neither pane can be collapsed to
    // nothing.
    auto *split = new QSplitter(Qt::Vertical, m_ui->tsTransactionsByCategory);
    grCategories = makeGrid(QStringLiteral("grCategories"), m_dm.categories().quCategories());
    split->addWidget(grCategories);
    paCategoriesBottom = new QWidget(split);
    paCategoriesBottom->setObjectName(QStringLiteral("paCategoriesBottom"));
    auto *bottom = new QHBoxLayout(paCategoriesBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    // grTransCat exists before buildCategoriesBottom is called with the bottom row's layout.
    grTransCat = makeGrid(QStringLiteral("grTransCat"), m_dm.categories().quTransCat());
    buildCategoriesBottom(*bottom);
    split->addWidget(paCategoriesBottom);
    split->setStretchFactor(0, 1);
    split->setChildrenCollapsible(false);
    m_ui->tsTransactionsByCategory->layout()->addWidget(split);

    // buildGrids and the Overview and Categories tab setup run only after all four grids exist.
    buildGrids();
    m_overviewTab = std::make_unique<OverviewTab>(m_dm, *this, *m_ui->tsTotal);
    buildCategoriesTab();
}

QVector<DataGrid *> TfmMain::grids() const
{
    // This fixed order is the order in which SaveLayout and RestoreLayout walk the grids for
    // columns and sort.
    return {grTransactions, grCategories, grTransCat, grSchedule};
}

int TfmMain::activeTab() const
{
    return m_ui->pcMain->currentIndex();
}

void TfmMain::FormCreate()
{
    // Set here so that the first WindowActivate, seen in event, runs FormActivate once.
    m_firstActivation = true;
    for (QLineEdit *box : {edSearchTransactions, edSearchCategories, edSearchSchedule})
        edSearchTransactionsExit(box);
    m_sideBarArea->showToday();
    // Schedules, expected amounts and the month period are set up only with a connection; without
    // one the side bar still shows today and starts in month mode.
    if (m_dm.IsConnected()) {
        m_dm.schedules().OpenSchedules();
        ShowExpected();
        m_dm.period().SetMonthPeriod(CalendarDate());
    }
    m_sideBarArea->startInMonthMode();
    if (m_ui->pcMain->currentIndex() != TabTransactions) {
        // Signals are blocked so pcMainChange does not run; its two refreshes are called directly
        // below.
        const QSignalBlocker quiet(m_ui->pcMain);
        m_ui->pcMain->setCurrentIndex(TabTransactions);
    }
    RefreshOverview();
    SyncAddPage();
}

void TfmMain::FormActivate()
{
    if (!m_firstActivation)
        return;
    // Cleared before anything else, so a failing approval is not attempted again on the next
    // activation.
    m_firstActivation = false;
    if (!m_dm.IsConnected())
        return;
    // ApproveDue returns a count; only when at least one item was approved are schedules and
    // totals refreshed.
    if (ApproveDue(m_dm, m_prompts, 0, this) > 0)
        RefreshAfterApproval();
}

void TfmMain::RefreshAfterApproval()
{
    m_dm.schedules().RefreshSchedules(0);
    RefreshAfterChange();
}

void TfmMain::Reconnect()
{
    // The lists a database command suspended resume here. When reopening fails half-way they get
    // back what they hold in memory and the error travels on; the next refresh or reconnect
    // brings them up to date.
    const QVector<DataSet *> lists = {&m_dm.transactions().quTransactions(), &m_dm.categories().quCategories(), &m_dm.categories().quTransCat(), &m_dm.schedules().quSchedule()};
    int resumed = 0;
    // On normal exit resumed equals the list count and the guard does nothing. If OpenData throws,
    // resumed is 0 and all four lists get restoreControls. Because resumed++ is applied before
    // each enableControls call, a throw from the third list's call leaves resumed at 3.
    const auto resume = qScopeGuard([&lists, &resumed] {
        for (int i = resumed; i < lists.size(); ++i)
            lists[i]->restoreControls();
    });

    // The connection's own failures end as a message and no connection; then the side bar and
    // the lists show that nothing is open.
    m_dm.OpenData();
    if (m_dm.IsConnected()) {
        m_dm.OpenMainLists();
        m_dm.period().SetMonthPeriod(CalendarDate());
    }
    // Categories and totals are refreshed even without a connection, so the side bar and lists
    // show that nothing is open.
    CategoriesChanged();
    m_dm.period().ComputeTotals(true);
    while (resumed < lists.size())
        lists[resumed++]->enableControls();
    ShowExpected();
    RefreshOverview();
    SyncAddPage();
}

// --- the side bar's period and the refreshes over several areas ---------------------------------------

void TfmMain::RefreshAfterChange()
{
    // Without a connection nothing is refreshed and the grids keep what they show.
    if (!m_dm.IsConnected())
        return;
    m_dm.transactions().RefreshTransactions(0);
    m_dm.categories().RefreshCategories(0);
    m_dm.period().ComputeTotals(true);
    ShowExpected();
    RefreshOverview();
}

void TfmMain::RefreshOverview()
{
    // The overview chart is drawn only while its tab is shown.
    if (activeTab() == TabOverview)
        m_overviewTab->DrawOverviewChart();
}

void TfmMain::CategoriesChanged(const CategoryPicker *source, int key)
{
    m_sideBarArea->CategoriesChanged(source, key);
}

void TfmMain::ShowExpected()
{
    m_sideBarArea->ShowExpected();
}

void TfmMain::SyncAddPage()
{
    m_sideBarArea->SyncAddPage();
}

// The period and entry-type state is read from the side bar area on each call.
int TfmMain::CheckedType() const
{
    return m_sideBarArea->CheckedType();
}

double TfmMain::CalendarDate() const
{
    return m_sideBarArea->CalendarDate();
}

double TfmMain::MonthFirstDay() const
{
    return m_sideBarArea->MonthFirstDay();
}

double TfmMain::MonthLastDay() const
{
    return m_sideBarArea->MonthLastDay();
}

bool TfmMain::DayMode() const
{
    return m_sideBarArea->DayMode();
}

double TfmMain::ModeDay() const
{
    return m_sideBarArea->ModeDay();
}

// The categories tab clears grTransCat; any other tab value clears grTransactions.
void TfmMain::ClearTransactionsSelection(int tab)
{
    (tab == TabCategories ? grTransCat : grTransactions)->clearSelection();
}

void TfmMain::ShowQuickEntryCategory(int type, int key)
{
    m_sideBarArea->ShowQuickEntryCategory(type, key);
}

// Runs the same two refreshes as pcMainChange, which the blocked signal would otherwise have
// triggered.
void TfmMain::Overview1Click(int tag)
{
    {
        // A View item selects the tab itself; the tab-change handler must not run twice.
        const QSignalBlocker quiet(m_ui->pcMain);
        m_ui->pcMain->setCurrentIndex(tag);
    }
    SyncAddPage();
    RefreshOverview();
}

void TfmMain::pcMainChange()
{
    RefreshOverview();
    SyncAddPage();
}

bool TfmMain::ApplicationEvents1ShortCut(const QKeyEvent &event)
{
    // The modifier test only checks the Control bit, so Ctrl+Shift+F also matches.
    if (event.key() != Qt::Key_F || !(event.modifiers() & Qt::ControlModifier))
        return false;
    QLineEdit *box = nullptr;
    switch (activeTab()) {
    case TabTransactions:
        box = edSearchTransactions;
        break;
    case TabSchedule:
        box = edSearchSchedule;
        break;
    case TabCategories:
        box = edSearchCategories;
        break;
    // The Overview tab has no search box; returning false lets the key go on to its target.
    default:
        return false;
    }
    box->setFocus(Qt::ShortcutFocusReason);
    // Focus is set first, then the box gets the same handling as when it is entered.
    edSearchTransactionsEnter(box);
    return true;
}

bool TfmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Only notes that the bottom panel has been shown; the event is not consumed, so SaveLayout
    // knows its sizes are real.
    if (watched == paCategoriesBottom && event->type() == QEvent::Show)
        m_categoriesLaidOut = true;
    // The filter sees every object's events in the application; Ctrl+F is taken only when this
    // window is active and the target widget belongs to it, so other windows keep the key.
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && ApplicationEvents1ShortCut(*static_cast<QKeyEvent *>(event)))
            return true;
    }
    // Returning true consumes the event; otherwise the base class decides.
    if (gridEvent(watched, event) || m_undoCommands->undoKeyForBook(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool TfmMain::event(QEvent *event)
{
    // The base class handles the activation first, so the window is active before FormActivate may
    // open approval dialogs.
    if (event->type() == QEvent::WindowActivate && m_firstActivation) {
        const bool handled = QMainWindow::event(event);
        CommandGuard::run([this] { FormActivate(); });
        return handled;
    }
    return QMainWindow::event(event);
}

void TfmMain::GridColor1Click()
{
    // Only the Transactions grid's colour is changed here; an empty result from chooseColor leaves
    // it as it was.
    if (const auto color = m_prompts.chooseColor(grTransactions->alternateRowColor()))
        grTransactions->setAlternateRowColor(*color);
}

void TfmMain::Change1Click(DataGrid *grid)
{
    if (!grid)
        return;
    if (const auto color = m_prompts.chooseColor(grid->alternateRowColor()))
        grid->setAlternateRowColor(*color);
}

void TfmMain::showGridMenu(DataGrid *grid, const QPoint &position)
{
    QMenu menu(this);
    QAction *change = menu.addAction(QStringLiteral("Change Background"));
    change->setObjectName(QStringLiteral("Change1"));
    // The position arrives in viewport coordinates and is mapped to the screen for the menu.
    if (menu.exec(grid->viewport()->mapToGlobal(position)) == change)
        Change1Click(grid);
}

void TfmMain::CloseOtherWindows()
{
    // The help viewer is shut down first, then the loop closes the rest.
    m_helpMenu->CloseHelp();
    // Any other window of ours that is not waiting for an answer (a modal one ends with its own
    // question).
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        // Only visible, non-modal windows of types Window, Dialog or Tool are closed; popups, tool
        // tips and other window types are left alone.
        if (window != this && window->isVisible() && !window->isModal() &&
            (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
            window->close();
    }
}

void TfmMain::ApplicationEvents1Exception(const QString &message)
{
    m_prompts.reportError(message);
}

// --- layout ----------------------------------------------------------------------------------------

QString TfmMain::layoutKey(const QString &name) const
{
    // For example "Left" becomes "fmMain\Left". The grid sort keys do not use this prefix: they
    // are stored as the grid name plus "_sort".
    return QStringLiteral("fmMain\\") + name;
}

void TfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Done once per window: later show events after a hide do not restore again.
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        // A first start takes the width that shows every column, now that the window is laid
        // out and before the columns are fitted to it.
        if (!placementStored()) {
            if (const QScreen *screen = QGuiApplication::primaryScreen()) {
                resize(firstStartSize(screen->availableGeometry()));
                centreOnDesktop();
            }
        }
        // Runs after the first-start resize, so columns are fitted to the new viewport width.
        RestoreLayout();
    }
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    // The layout is saved before the base class runs, so it is written even if the close is later
    // refused.
    SaveLayout();
    QMainWindow::closeEvent(event);
    // Closing this window ends the program: the windows it opened beside it go too, so that the
    // event loop ends and the exit backup is written.
    if (event->isAccepted())
        CloseOtherWindows();
}

void TfmMain::SaveLayout()
{
    Storage &storage = m_dm.storage();
    // normalGeometry keeps the restored size and position even while the window is maximized.
    const QRect normal = normalGeometry();
    // Maximized is written as 2, minimized as 1, otherwise 0; RestoreLayout acts only on 2, so a
    // window closed minimized reopens in its normal state.
    const int state = isMaximized() ? 2 : (isMinimized() ? 1 : 0);
    storage.writeInteger(layoutKey(QStringLiteral("WindowState")), state);
    storage.writeInteger(layoutKey(QStringLiteral("Left")), normal.x());
    storage.writeInteger(layoutKey(QStringLiteral("Top")), normal.y());
    storage.writeInteger(layoutKey(QStringLiteral("Width")), normal.width());
    storage.writeInteger(layoutKey(QStringLiteral("Height")), normal.height());
    // Alternate row colours are stored for three of the four grids; grCategories has none.
    storage.writeInteger(layoutKey(QStringLiteral("grSchedule.AlternateRowColor")),
                         toTColor(grSchedule->alternateRowColor()));
    storage.writeInteger(layoutKey(QStringLiteral("grTransactions.AlternateRowColor")),
                         toTColor(grTransactions->alternateRowColor()));
    storage.writeInteger(layoutKey(QStringLiteral("grTransCat.AlternateRowColor")),
                         toTColor(grTransCat->alternateRowColor()));
    // A tab never shown was never laid out: its sizes mean nothing, and what was read (or the
    // design) stays.
    if (m_categoriesLaidOut) {
        storage.writeInteger(layoutKey(QStringLiteral("Chart1.Width")), Chart1->width());
        storage.writeInteger(layoutKey(QStringLiteral("paCategoriesBottom.Height")), paCategoriesBottom->height());
    }
    // One key per grid, for example "fmMain\grTransCat.Columns", holding the grid's column layout
    // in base64.
    for (DataGrid *grid : grids())
        storage.writeString(layoutKey(grid->objectName() + QStringLiteral(".Columns")),
                            QString::fromLatin1(grid->columnLayout().toBase64()));
    for (DataGrid *grid : grids())
        SaveGridSort(*grid, grid->objectName());
}

void TfmMain::RestoreLayout()
{
    const Storage &storage = m_dm.storage();
    const auto stored = [&](const char *name) { return storage.valueStored(layoutKey(QLatin1String(name))); };
    const auto integer = [&](const char *name) { return storage.readInteger(layoutKey(QLatin1String(name))); };

    // The stored placement is used only if all four values exist and it passes both checks below.
    if (stored("Width") && stored("Height") && stored("Left") && stored("Top")) {
        const QRect placement(integer("Left"), integer("Top"), integer("Width"), integer("Height"));
        // A placement off every screen or of an absurd size is ignored.
        bool visible = false;
        for (const QScreen *screen : QGuiApplication::screens()) {
            const QRect shared = screen->availableGeometry().intersected(placement);
            // At least one screen must share an area of 80 by 40 pixels. Example: a 1200-wide
            // placement at x = -1150 on a single screen starting at 0 shares only 50 pixels of
            // width, so it is ignored.
            visible = visible || (shared.width() >= 80 && shared.height() >= 40);
        }
        // A size below the window's minimum would squeeze the side bar: the design size stays.
        const bool sane = placement.width() >= minimumWidth() && placement.height() >= minimumHeight() &&
                          placement.width() <= 20000 && placement.height() <= 20000;
        if (visible && sane)
            setGeometry(placement);
    }
    // Only the maximized state is restored; minimized and normal leave the window as placed.
    if (stored("WindowState") && integer("WindowState") == 2)
        setWindowState(windowState() | Qt::WindowMaximized);

    const struct
    {
        const char *key;
        DataGrid *grid;
    } colours[] = {{"grSchedule.AlternateRowColor", grSchedule},
                   {"grTransactions.AlternateRowColor", grTransactions},
                   {"grTransCat.AlternateRowColor", grTransCat}};
    for (const auto &entry : colours) {
        if (!stored(entry.key))
            continue;
        // A colour that cannot be read leaves the grid in its design colour.
        bool readable = false;
        const TColor color = StringToColor(storage.readString(layoutKey(QLatin1String(entry.key))), &readable);
        // clNone and clDefault are rejected like an unreadable string; the grid's palette is
        // handed to toQColor for the conversion.
        if (readable && color != clNone && color != clDefault)
            entry.grid->setAlternateRowColor(toQColor(color, entry.grid->palette()));
    }
    // The chart and the bottom panel sit in splitters: their stored sizes (or the design sizes,
    // scaled like the grids' columns) become the splitters' shares.
    const bool chartWidthStored = stored("Chart1.Width") && integer("Chart1.Width") > 0;
    // A stored width of zero or less falls back to the scaled design width; either is clamped to
    // 50..2000.
    const int chartWidth =
        qBound(50, chartWidthStored ? integer("Chart1.Width") : grTransCat->scaledWidth(DesignChartWidth), 2000);
    auto *chartSplit = qobject_cast<QSplitter *>(Chart1->parentWidget());
    if (chartSplit)
        chartSplit->setSizes({qMax(50, chartSplit->width() - chartWidth - chartSplit->handleWidth()), chartWidth});
    if (auto *split = qobject_cast<QSplitter *>(paCategoriesBottom->parentWidget())) {
        const bool heightStored = stored("paCategoriesBottom.Height") && integer("paCategoriesBottom.Height") > 0;
        // The bottom height is clamped to 40..4000, and the rest of the splitter, at least 40,
        // goes to the categories grid.
        const int bottom = qBound(
            40, heightStored ? integer("paCategoriesBottom.Height") : grTransCat->scaledWidth(DesignBottomHeight),
            4000);
        split->setSizes({qMax(40, split->height() - bottom - split->handleWidth()), bottom});
    }
    for (DataGrid *grid : grids()) {
        const QString key = layoutKey(grid->objectName() + QStringLiteral(".Columns"));
        if (storage.valueStored(key)) {
            // A stored column layout is restored as saved; without one, the grid's columns are
            // fitted to the width the Transactions grid's viewport offers.
            grid->restoreColumnLayout(QByteArray::fromBase64(storage.readString(key).toLatin1()));
        } else if (grid == grTransactions || grid == grSchedule || grid == grCategories) {
            // First start: the design widths, narrowed where the window is too small for all of
            // them. The tabs share one page area; the Transactions grid is the one laid out.
            grid->fitColumnsToWidth(grTransactions->viewport()->width() -
                                    style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        } else if (grid == grTransCat) {
            // Beside the chart.
            grid->fitColumnsToWidth(grTransactions->viewport()->width() - chartWidth -
                                    (chartSplit ? chartSplit->handleWidth() : 0) -
                                    style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        }
    }
    // Sort orders are applied after the columns are restored.
    for (DataGrid *grid : grids())
        RestoreGridSort(*grid, grid->objectName());
}

void TfmMain::SaveGridSort(const DataGrid &grid, const QString &name)
{
    QVector<Storage::SortField> fields;
    // Each sort key keeps its field and its descending flag; Storage encodes the list into
    // strings.
    for (const DataSet::SortKey &key : grid.sortList())
        fields.append({key.field, key.descending});
    m_dm.storage().writeStringList(name + QStringLiteral("_sort"), Storage::encodeSortList(fields));
}

void TfmMain::RestoreGridSort(DataGrid &grid, const QString &name)
{
    QStringList items;
    m_dm.storage().readStringList(name + QStringLiteral("_sort"), items);
    QVector<DataSet::SortKey> keys;
    const DataSet *dataSet = grid.dataSet();
    // A missing data set drops every stored field, and setSortList then receives an empty list.
    for (const Storage::SortField &field : Storage::decodeSortList(items)) {
        // A stored sort on a field the grid does not have is skipped.
        if (dataSet && dataSet->field(field.first))
            keys.append({field.first, field.second});
    }
    grid.setSortList(keys);
}
