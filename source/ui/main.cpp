// The main window as a frame: creation, first activation, reconnect, the tabs, Ctrl+F, the
// AreaHost forwards to the areas, the refreshes over several areas and the window's layout kept in
// the settings file.
#include "main.h"

#include "CommandGuard.h"
#include "Icons.h"
#include "Storage.h"
#include "UiPrompts.h"
#include "areas/CategoriesTab.h"
#include "areas/DatabaseMenu.h"
#include "areas/GridCommands.h"
#include "areas/HelpMenu.h"
#include "areas/ImportExport.h"
#include "areas/LanguageMenu.h"
#include "areas/OverviewTab.h"
#include "areas/RecurringTab.h"
#include "areas/SideBar.h"
#include "areas/TransactionsTab.h"
#include "areas/UndoCommands.h"
#include "category_picker_rules.h"
#include "clock.h"
#include "colors.h"
#include "data_module.h"
#include "form_approve_transactions.h"
#include "ui_main.h"
#include "widgets/ColorMapping.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

#include <algorithm>

TfmMain::TfmMain(Tdm &dm, UiPrompts &prompts, QWidget *parent)
    : QMainWindow(parent), m_dm(dm), m_prompts(prompts), m_ui(std::make_unique<Ui::TfmMain>())
{
    m_ui->setupUi(this);
    m_designSize = size();
    setWindowIcon(Icons::programIcon());
    buildIcons();
    buildMenus();
    buildTabs();
    m_sideBarArea = std::make_unique<SideBarArea>(m_dm, m_prompts, *this, *m_ui->paSideBar);
    // Ctrl+F is seen before the focused control gets the key.
    qApp->installEventFilter(this);
    // A book that opened but cannot be read (a damaged table) goes the way of a failed connect:
    // the error report, then the window without a connection.
    if (!CommandGuard::run([this] { FormCreate(); })) {
        m_dm.CloseDataSets();
        CommandGuard::run([this] { FormCreate(); });
    }
    placeOnDesktop();
}

void TfmMain::placeOnDesktop()
{
    // The side bar's controls need their full height; a window never gets smaller than that.
    setMinimumSize(minimumSizeHint());
    // Centred on the desktop, until the stored placement (if any) says otherwise.
    centreOnDesktop();
}

void TfmMain::centreOnDesktop()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

bool TfmMain::placementStored() const
{
    const Storage &storage = m_dm.storage();
    for (const char *name : {"Left", "Top", "Width", "Height"}) {
        if (!storage.valueStored(layoutKey(QLatin1String(name))))
            return false;
    }
    return true;
}

QSize TfmMain::firstStartSize(const QRect &desktop) const
{
    // The window as laid out gives what surrounds the grids; the tabs share one page area.
    const int around = width() - m_transactionsTab->grid().width();
    const int page =
        std::max({m_transactionsTab->columnsWidth(), m_recurringTab->columnsWidth(), m_categoriesTab->columnsWidth()});
    // Room is kept for the window's frame.
    const int widest = desktop.width() - 16;
    return QSize(std::max(m_designSize.width(), std::min(around + page, widest)), m_designSize.height());
}

TfmMain::~TfmMain()
{
    qApp->removeEventFilter(this);
}

void TfmMain::buildIcons()
{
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
    const char *tabIcons[] = {"transactions", "recurring", "categories", "overview"};
    for (int i = 0; i < 4; ++i)
        m_ui->pcMain->setTabIcon(i, Icons::get(QLatin1String(tabIcons[i])));
}

void TfmMain::buildMenus()
{
    connect(m_ui->Exit1, &QAction::triggered, this, &QWidget::close);
    const QAction *views[] = {m_ui->Transactions1, m_ui->Schedule1, m_ui->Categories1, m_ui->Overview1};
    for (int tag = 0; tag < 4; ++tag)
        connect(views[tag], &QAction::triggered, this, guarded([this, tag] { Overview1Click(tag); }));
    connect(m_ui->GridColor1, &QAction::triggered, this, guarded(this, &TfmMain::GridColor1Click));
    connect(m_ui->pcMain, &QTabWidget::currentChanged, this, guarded([this] { pcMainChange(); }));
    m_helpMenu =
        std::make_unique<HelpMenu>(m_dm, m_prompts,
                                   HelpMenu::Actions{m_ui->OnlineHelp1, m_ui->Documentation1, m_ui->SubmitBugReport1,
                                                     m_ui->Checkforupdates1, m_ui->About1});
    m_databaseMenu = std::make_unique<DatabaseMenu>(
        m_dm, m_prompts, *this,
        DatabaseMenu::Actions{m_ui->File1, m_ui->Connect1, m_ui->Backup1, m_ui->Compact1, m_ui->Restore1, m_ui->SaveAs1,
                              m_ui->ChangeTo1, m_ui->SetPassword1, m_ui->mnBackupSettings, m_ui->Import1,
                              m_ui->UndoImport1, m_ui->Export1});
    m_languageMenu = std::make_unique<LanguageMenu>(m_dm.storage(), m_prompts, *m_ui->Settings1);
    m_undoCommands = std::make_unique<UndoCommands>(m_dm, m_prompts, *this, *m_ui->Edit1);
    m_importExport = std::make_unique<ImportExport>(
        m_dm, m_prompts, *this, ImportExport::Actions{m_ui->Import1, m_ui->UndoImport1, m_ui->Export1},
        m_undoCommands->undoHistory());
}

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
    m_gridCommands = std::make_unique<GridCommands>(m_dm, m_prompts, *this);
    m_transactionsTab = std::make_unique<TransactionsTab>(m_dm, *this, *m_gridCommands, *m_ui->tsAllTransactions);
    m_recurringTab = std::make_unique<RecurringTab>(m_dm, m_prompts, *this, *m_gridCommands, *m_ui->tsSchedule);
    m_categoriesTab =
        std::make_unique<CategoriesTab>(m_dm, m_prompts, *this, *m_gridCommands, *m_ui->tsTransactionsByCategory);
    m_overviewTab = std::make_unique<OverviewTab>(m_dm, *this, *m_ui->tsTotal);
}

int TfmMain::activeTab() const
{
    return m_ui->pcMain->currentIndex();
}

void TfmMain::FormCreate()
{
    m_firstActivation = true;
    for (QLineEdit *box :
         {&m_transactionsTab->searchBox(), &m_categoriesTab->searchBox(), &m_recurringTab->searchBox()})
        m_gridCommands->edSearchTransactionsExit(box);
    m_sideBarArea->showToday();
    if (m_dm.IsConnected()) {
        m_dm.schedules().OpenSchedules();
        ShowExpected();
        m_dm.period().SetMonthPeriod(CalendarDate());
    }
    m_sideBarArea->startInMonthMode();
    if (m_ui->pcMain->currentIndex() != TabTransactions) {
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
    m_firstActivation = false;
    if (!m_dm.IsConnected())
        return;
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
    const QVector<DataSet *> lists = {&m_dm.transactions().quTransactions(), &m_dm.categories().quCategories(),
                                      &m_dm.categories().quTransCat(), &m_dm.schedules().quSchedule()};
    int resumed = 0;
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

void TfmMain::ClearTransactionsSelection(int tab)
{
    (tab == TabCategories ? m_categoriesTab->transactionsGrid() : m_transactionsTab->grid()).clearSelection();
}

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
    if (event.key() != Qt::Key_F || !(event.modifiers() & Qt::ControlModifier))
        return false;
    QLineEdit *box = nullptr;
    switch (activeTab()) {
    case TabTransactions:
        box = &m_transactionsTab->searchBox();
        break;
    case TabSchedule:
        box = &m_recurringTab->searchBox();
        break;
    case TabCategories:
        box = &m_categoriesTab->searchBox();
        break;
    default:
        return false;
    }
    box->setFocus(Qt::ShortcutFocusReason);
    m_gridCommands->edSearchTransactionsEnter(box);
    return true;
}

bool TfmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && ApplicationEvents1ShortCut(*static_cast<QKeyEvent *>(event)))
            return true;
    }
    if (m_gridCommands->gridEvent(watched, event) || m_undoCommands->undoKeyForBook(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool TfmMain::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && m_firstActivation) {
        const bool handled = QMainWindow::event(event);
        CommandGuard::run([this] { FormActivate(); });
        return handled;
    }
    return QMainWindow::event(event);
}

void TfmMain::GridColor1Click()
{
    m_gridCommands->Change1Click(&m_transactionsTab->grid());
}

// --- the list tabs' part of the host ---------------------------------------------------------------

QString TfmMain::TransactionsSearchText() const
{
    return GridCommands::GetSearchText(&m_transactionsTab->searchBox());
}

void TfmMain::AddNewSchedule()
{
    m_recurringTab->sbAddNewScheduleClick();
}

void TfmMain::MakeRecurring(const TTransaction &source)
{
    m_recurringTab->EditOrAddSchedule(m_dm.schedules().quSchedule(), true, &source);
}

void TfmMain::OfferCategory(int type, int key)
{
    m_sideBarArea->ShowQuickEntryCategory(type, key);
}

void TfmMain::CloseOtherWindows()
{
    m_helpMenu->CloseHelp();
    // Any other window of ours that is not waiting for an answer (a modal one ends with its own
    // question).
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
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
    return QStringLiteral("fmMain\\") + name;
}

void TfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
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
        RestoreLayout();
    }
}

void TfmMain::closeEvent(QCloseEvent *event)
{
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
    const QRect normal = normalGeometry();
    const int state = isMaximized() ? 2 : (isMinimized() ? 1 : 0);
    storage.writeInteger(layoutKey(QStringLiteral("WindowState")), state);
    storage.writeInteger(layoutKey(QStringLiteral("Left")), normal.x());
    storage.writeInteger(layoutKey(QStringLiteral("Top")), normal.y());
    storage.writeInteger(layoutKey(QStringLiteral("Width")), normal.width());
    storage.writeInteger(layoutKey(QStringLiteral("Height")), normal.height());
    m_transactionsTab->saveLayout(storage);
    m_recurringTab->saveLayout(storage);
    m_categoriesTab->saveLayout(storage);
}

void TfmMain::RestoreLayout()
{
    const Storage &storage = m_dm.storage();
    const auto stored = [&](const char *name) { return storage.valueStored(layoutKey(QLatin1String(name))); };
    const auto integer = [&](const char *name) { return storage.readInteger(layoutKey(QLatin1String(name))); };

    if (stored("Width") && stored("Height") && stored("Left") && stored("Top")) {
        const QRect placement(integer("Left"), integer("Top"), integer("Width"), integer("Height"));
        // A placement off every screen or of an absurd size is ignored.
        bool visible = false;
        for (const QScreen *screen : QGuiApplication::screens()) {
            const QRect shared = screen->availableGeometry().intersected(placement);
            visible = visible || (shared.width() >= 80 && shared.height() >= 40);
        }
        // A size below the window's minimum would squeeze the side bar: the design size stays.
        const bool sane = placement.width() >= minimumWidth() && placement.height() >= minimumHeight() &&
                          placement.width() <= 20000 && placement.height() <= 20000;
        if (visible && sane)
            setGeometry(placement);
    }
    if (stored("WindowState") && integer("WindowState") == 2)
        setWindowState(windowState() | Qt::WindowMaximized);

    // The tabs share one page area; the Transactions grid is the one laid out.
    const int page = m_transactionsTab->grid().viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_transactionsTab->restoreLayout(storage, page);
    m_recurringTab->restoreLayout(storage, page);
    m_categoriesTab->restoreLayout(storage, page);
}
