/*
 * Drives the main window through MainWindowFixture, mostly by calling its handlers directly and
 * then comparing widgets, data sets or stored settings. The fixture's scripted prompts and UI
 * answer dialogs from queues (colours, file names, no-connection answers) that a test fills before
 * the call that asks. Settings can be written straight into the fixture's Storage and read back
 * with RestoreLayout. f.restart() builds the window again over the same settings to check what
 * survives a restart. Several tests show the window and wait for it to be exposed, because
 * placement, size and column layout are only settled then.
 */
#include "MainWindowFixture.h"

#include "Storage.h"
#include "areas/DatabaseMenu.h"
#include "areas/OverviewTab.h"
#include "areas/SideBar.h"
#include "ui_main.h"
#include "widgets/AmountEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/TotalShape.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // Builds a Key_F press with text "f" and hands it straight to the window's shortcut handler.
    // The return value tells whether the handler consumed it, without going through focus or the
    // event loop.
    static bool press(TfmMain &window, Qt::KeyboardModifiers modifiers)
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_F, modifiers, QStringLiteral("f"));
        return window.ApplicationEvents1ShortCut(event);
    }

private Q_SLOTS:
    // With prompts left at their defaults, the welcome dialog ends in "Exit", termination is
    // requested and nothing connects. The search boxes then have neither text nor placeholder, the
    // transactions query stays closed with no from_date parameter, and the Transactions tab is
    // active.
    void startsWithoutConnection()
    {
        QTemporaryDir dir;
        // Test mode is switched on before the Tdm is built, so any standard path it looks up is a
        // test location.
        QStandardPaths::setTestModeEnabled(true);
        ScriptedPrompts prompts; // the welcome dialog is left with "Exit"
        ScriptedUiPrompts ui(prompts);
        Tdm dm(prompts, dir.filePath("quillary.ini"));
        dm.DataModuleCreate();
        TfmMain window(dm, ui);
        QVERIFY(!dm.IsConnected());
        QVERIFY(prompts.terminationRequested);
        QCOMPARE(window.transactionsTab().searchBox().text(), QString());
        QCOMPARE(window.transactionsTab().searchBox().placeholderText(), QString());
        QVERIFY(!dm.transactions().quTransactions().isOpen());
        QVERIFY(!dm.transactions().quTransactions().param("from_date").isValid());
        QCOMPARE(window.activeTab(), int(TfmMain::TabTransactions));
        // FormActivate clears the first-activation flag even without a connection.
        window.FormActivate();
        QVERIFY(!window.FirstActivation());
    }

    // With a connection all three search boxes show the "Search..." placeholder and both queries
    // are open. FirstActivation is true until the first FormActivate and stays false afterwards.
    void startsWithConnection()
    {
        MainWindowFixture f;
        QVERIFY(f.dm->IsConnected());
        for (const QLineEdit *box : {&f.window->transactionsTab().searchBox(), &f.window->recurringTab().searchBox(),
                                     &f.window->categoriesTab().searchBox()}) {
            QCOMPARE(box->placeholderText(), QString("Search..."));
            QCOMPARE(box->text(), QString());
        }
        QVERIFY(f.dm->transactions().quTransactions().isOpen());
        QVERIFY(f.dm->schedules().quSchedule().isOpen());
        QVERIFY(f.window->FirstActivation());
        f.window->FormActivate();
        QVERIFY(!f.window->FirstActivation());
        f.window->FormActivate(); // a later activation does nothing
        QVERIFY(!f.window->FirstActivation());
    }

    void ctrlF_data()
    {
        // The tab column is the window's tab index: 0 transactions, 1 recurring, 2 categories, 3
        // overview. Rows with an empty box expect no box to take the key.
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("box");
        QTest::newRow("transactions") << 0 << int(Qt::ControlModifier) << true << "edSearchTransactions";
        QTest::newRow("recurring") << 1 << int(Qt::ControlModifier) << true << "edSearchSchedule";
        QTest::newRow("categories") << 2 << int(Qt::ControlModifier) << true << "edSearchCategories";
        QTest::newRow("overview: not consumed") << 3 << int(Qt::ControlModifier) << false << "";
        QTest::newRow("ctrl+shift+F acts the same")
            << 0 << int(Qt::ControlModifier | Qt::ShiftModifier) << true << "edSearchTransactions";
        QTest::newRow("F alone") << 0 << int(Qt::NoModifier) << false << "";
    }

    void ctrlF()
    {
        QFETCH(int, tab);
        QFETCH(int, modifiers);
        QFETCH(bool, handled);
        QFETCH(QString, box);
        MainWindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The tab is chosen after the window is exposed, then the key is sent to the shortcut
        // handler.
        f.window->Overview1Click(tab);
        QCOMPARE(press(*f.window, Qt::KeyboardModifiers(modifiers)), handled);
        if (!box.isEmpty()) {
            auto *edit = f.window->findChild<QLineEdit *>(box);
            QVERIFY(edit);
            QCOMPARE(edit->text(), QString()); // the placeholder made way for typing
        }
    }

    // Choosing Overview while it is already active redraws it once more; choosing another tab does
    // not. For example, with n redraws counted after the first click, a second click gives n + 1
    // and the click on Schedule leaves n + 1.
    void viewItemRedrawsTheOverview()
    {
        MainWindowFixture f;
        f.window->Overview1Click(TfmMain::TabOverview);
        const int redraws = f.window->overviewTab().overviewRedraws();
        f.window->Overview1Click(TfmMain::TabOverview);
        QCOMPARE(f.window->overviewTab().overviewRedraws(), redraws + 1);
        QCOMPARE(f.window->activeTab(), int(TfmMain::TabOverview));
        f.window->Overview1Click(TfmMain::TabSchedule);
        QCOMPARE(f.window->overviewTab().overviewRedraws(), redraws + 1);
    }

    void gridColours()
    {
        MainWindowFixture f;
        const QColor design = f.window->transactionsTab().grid().alternateRowColor();
        QCOMPARE(design, QColor(0xCC, 0xFF, 0xCC));
        // No colour is queued, so the colour dialog counts as cancelled and the grid keeps its
        // design colour.
        f.window->GridColor1Click(); // cancelled
        QCOMPARE(f.window->transactionsTab().grid().alternateRowColor(), design);
        // The four queued colours are taken in call order: transactions, recurring, category
        // transactions, categories.
        f.ui.colors << QColor(10, 20, 30) << QColor(40, 50, 60) << QColor(70, 80, 90) << QColor(1, 2, 3);
        f.window->GridColor1Click();
        f.window->gridCommands().Change1Click(&f.window->recurringTab().grid());
        f.window->gridCommands().Change1Click(&f.window->categoriesTab().transactionsGrid());
        f.window->gridCommands().Change1Click(&f.window->categoriesTab().grid());
        QCOMPARE(f.window->transactionsTab().grid().alternateRowColor(), QColor(10, 20, 30));
        QCOMPARE(f.window->categoriesTab().grid().alternateRowColor(), QColor(1, 2, 3));

        // After the restart the colours are restored only once the window is first shown; the
        // categories grid's colour is not kept and comes back in the design colour.
        f.restart();
        QCOMPARE(f.window->transactionsTab().grid().alternateRowColor(), design); // restored when first shown
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(f.window->transactionsTab().grid().alternateRowColor(), QColor(10, 20, 30));
        QCOMPARE(f.window->recurringTab().grid().alternateRowColor(), QColor(40, 50, 60));
        QCOMPARE(f.window->categoriesTab().transactionsGrid().alternateRowColor(), QColor(70, 80, 90));
        QCOMPARE(f.window->categoriesTab().grid().alternateRowColor(), design); // not kept
    }

    void layoutSurvivesARestart()
    {
        MainWindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Only the size is compared after the restart, not the position.
        f.window->setGeometry(60, 70, 900, 640);
        f.restart();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(f.window->geometry().size(), QSize(900, 640));
    }

    // First start: at least the design size, no wider than the desktop, centred on it.
    void firstStartIsCentred()
    {
        MainWindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        // 591 is the design height; the width is at least the design width 767 and at most the
        // desktop's width, or 767 if the desktop is narrower.
        QCOMPARE(f.window->height(), 591);
        QVERIFY(f.window->width() >= 767 && f.window->width() <= std::max(767, desktop.width()));
        const QRect frame = f.window->frameGeometry();
        // The frame is not known before the window is shown: centred within its few pixels.
        QVERIFY2((frame.center() - desktop.center()).manhattanLength() <= 8,
                 qPrintable(QStringLiteral("window %1,%2 %3x%4 on %5,%6 %7x%8")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(desktop.x())
                                .arg(desktop.y())
                                .arg(desktop.width())
                                .arg(desktop.height())));
    }

    // At the design size the Transactions and Recurring grids show every column, without a
    // horizontal scroll bar, on an empty book.
    void firstStartShowsEveryColumn()
    {
        MainWindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The Transactions grid must show 5 visible columns and the Recurring grid 9.
        for (const int tab : {int(TfmMain::TabTransactions), int(TfmMain::TabSchedule)}) {
            f.window->Overview1Click(tab);
            DataGrid *grid = tab == TfmMain::TabTransactions ? &f.window->transactionsTab().grid()
                                                             : &f.window->recurringTab().grid();
            QTRY_VERIFY(grid->isVisible());
            const QHeaderView *header = grid->horizontalHeader();
            QCOMPARE(header->count() - header->hiddenSectionCount(), tab == TfmMain::TabTransactions ? 5 : 9);
            // A header no longer than the viewport means every visible column fits without
            // scrolling.
            QVERIFY2(header->length() <= grid->viewport()->width(),
                     qPrintable(QStringLiteral("%1: columns %2 wide in %3 pixels")
                                    .arg(grid->objectName())
                                    .arg(header->length())
                                    .arg(grid->viewport()->width())));
            QVERIFY(!grid->horizontalScrollBar()->isVisible());
        }
    }

    // On a large desktop the first start is wide enough for every column of every tab at its
    // design width (the test runs on a full HD screen).
    void firstStartShowsEveryTabWhole()
    {
        // Column widths are recorded before the first show and must be the same after showing and
        // visiting the tabs, so the wider first start fits every column at its design width.
        MainWindowFixture f;
        TfmMain &window = *f.window;
        const QVector<DataGrid *> grids = {&window.transactionsTab().grid(), &window.recurringTab().grid(),
                                           &window.categoriesTab().grid(), &window.categoriesTab().transactionsGrid()};
        const auto widths = [](const DataGrid *grid) {
            QVector<int> sizes;
            for (int i = 0; i < grid->horizontalHeader()->count(); ++i)
                sizes << grid->horizontalHeader()->sectionSize(i);
            return sizes;
        };
        QVector<QVector<int>> design;
        for (const DataGrid *grid : grids)
            design << widths(grid);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(desktop.width() >= 1600, "needs the full HD screen of the test's platform");
        QVERIFY(window.width() > 767 && window.width() <= desktop.width());
        // The tab number doubles as an index into grids: 1 is the recurring grid, 2 the categories
        // grid, matching the list's order.
        for (const int tab : {int(TfmMain::TabSchedule), int(TfmMain::TabCategories)}) {
            window.Overview1Click(tab);
            QTRY_VERIFY(grids[tab]->isVisible());
        }
        for (int i = 0; i < grids.size(); ++i)
            QCOMPARE(widths(grids[i]), design[i]);
    }

    // On a small desktop the first start keeps the design size, or takes the desktop's width.
    void firstStartSizeOnSmallDesktops_data()
    {
        QTest::addColumn<QRect>("desktop");
        QTest::addColumn<int>("width");
        // On a 640-pixel desktop the design width 767 is kept; on an 800-pixel desktop the
        // expected width is 784.
        QTest::newRow("smaller than the design") << QRect(0, 0, 640, 480) << 767;
        QTest::newRow("a little wider") << QRect(0, 0, 800, 560) << 784;
    }

    void firstStartSizeOnSmallDesktops()
    {
        QFETCH(QRect, desktop);
        QFETCH(int, width);
        MainWindowFixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // firstStartSize is given the desktop rectangle directly, so the result does not depend on
        // the real screen.
        QCOMPARE(f.window->firstStartSize(desktop), QSize(width, 591));
    }

    // The side bar's controls never overlap: the window cannot get smaller than they need, and a
    // stored size below that is ignored.
    void sideBarKeepsItsRoom_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::newRow("too low") << QSize(767, 480);
        QTest::newRow("too narrow and low") << QSize(320, 220);
    }

    // A stored size below the side bar's needs is ignored: after the first show the window keeps
    // the size it had before. Resizing to that size is then held at the minimum size. Last, the
    // add button and the amount box must end above the figures panel, and the running-total shape
    // inside it.
    void sideBarKeepsItsRoom()
    {
        QFETCH(QSize, stored);
        MainWindowFixture f;
        Storage &settings = f.dm->storage();
        // The placement is written into storage before the first show, since it is read when the
        // window is shown.
        settings.writeInteger("fmMain\\Left", 40);
        settings.writeInteger("fmMain\\Top", 30);
        settings.writeInteger("fmMain\\Width", stored.width());
        settings.writeInteger("fmMain\\Height", stored.height());
        const QSize before = f.window->size();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QCOMPARE(f.window->size(), before);

        f.window->resize(stored);
        QVERIFY(f.window->width() >= f.window->minimumWidth() && f.window->height() >= f.window->minimumHeight());
        // QTRY because the minimum height comes from the layout, which settles only after events
        // are processed.
        QTRY_VERIFY(f.window->minimumHeight() > stored.height());
        const auto bottomOf = [&](QWidget *widget) {
            return widget->mapTo(f.window.get(), widget->rect().bottomLeft()).y();
        };
        const auto topOf = [&](QWidget *widget) { return widget->mapTo(f.window.get(), QPoint(0, 0)).y(); };
        const auto named = [&](const char *name) {
            auto *widget = f.window->findChild<QWidget *>(QLatin1String(name));
            if (!widget)
                qFatal("no widget %s", name);
            return widget;
        };
        QWidget *figures = named("Panel5");
        QVERIFY(bottomOf(named("btAddTransaction")) < topOf(figures));
        QVERIFY(bottomOf(&f.window->sideBar().amountBox()) < topOf(figures));
        QVERIFY(bottomOf(named("ShapeRunningTotal")) <= bottomOf(figures));
    }

    // An unreadable stored colour leaves the grid in its design colour; readable ones, names of
    // colours included, are taken.
    void storedGridColours_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QColor>("shown");
        const QColor design(0xCC, 0xFF, 0xCC);
        QTest::newRow("not a colour") << "notacolour" << design;
        QTest::newRow("empty") << "" << design;
        // 16711680 is 0xFF0000 and shows as blue, so a stored number keeps red in its lowest byte;
        // the "$" hex form uses the same order, and "$0000FF00" gives green.
        QTest::newRow("number") << "16711680" << QColor(0, 0, 255);
        QTest::newRow("hex") << "$0000FF00" << QColor(0, 255, 0);
        QTest::newRow("name") << "clYellow" << QColor(255, 255, 0);
        // "clNone", like an unreadable value, leaves the design colour.
        QTest::newRow("none") << "clNone" << design;
    }

    void storedGridColours()
    {
        QFETCH(QString, stored);
        QFETCH(QColor, shown);
        MainWindowFixture f;
        // Written straight into storage and read back by RestoreLayout, with no restart.
        f.dm->storage().writeString("fmMain\\grTransactions.AlternateRowColor", stored);
        f.window->RestoreLayout();
        QCOMPARE(f.window->transactionsTab().grid().alternateRowColor(), shown);
    }

    void badPlacementIsIgnored_data()
    {
        QTest::addColumn<QRect>("placement");
        QTest::newRow("off every screen") << QRect(-30000, -30000, 800, 600);
        QTest::newRow("absurdly small") << QRect(10, 10, 5, 5);
        QTest::newRow("absurdly large") << QRect(0, 0, 900000, 900000);
    }

    void badPlacementIsIgnored()
    {
        QFETCH(QRect, placement);
        MainWindowFixture f;
        Storage &settings = f.dm->storage();
        settings.writeInteger("fmMain\\Left", placement.x());
        settings.writeInteger("fmMain\\Top", placement.y());
        settings.writeInteger("fmMain\\Width", placement.width());
        settings.writeInteger("fmMain\\Height", placement.height());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Whatever was stored, the shown window must have a sane width and lie at least partly
        // within the first 4000 × 4000 pixels.
        QVERIFY(f.window->width() >= 300 && f.window->width() < 20000);
        QVERIFY(f.window->geometry().intersects(QRect(0, 0, 4000, 4000)));
    }

    void gridSortsAreStoredAndRestored()
    {
        MainWindowFixture f;
        // Each stored key is a letter followed by a field name: "Dname" gives name with true. From
        // the transactions list only "Xtdate" survives, as tdate with false, while the unknown
        // field and the empty entry are dropped.
        f.dm->storage().writeStringList("grSchedule_sort", {"Dname"});
        f.dm->storage().writeStringList("grTransactions_sort", {"Anosuchfield", "", "Xtdate"});
        f.window->RestoreLayout();
        QCOMPARE(f.window->recurringTab().grid().sortList(), (QVector<DataSet::SortKey>{{"name", true}}));
        QCOMPARE(f.window->transactionsTab().grid().sortList(), (QVector<DataSet::SortKey>{{"tdate", false}}));
        // Saving writes true as a leading "D" and false as "A".
        f.window->categoriesTab().grid().setSortList({{"outflow", true}, {"name", false}});
        f.window->SaveLayout();
        QStringList items;
        f.dm->storage().readStringList("grCategories_sort", items);
        QCOMPARE(items, QStringList({"Doutflow", "Aname"}));
    }

    void reconnectRefreshesEverything()
    {
        MainWindowFixture f;
        // A row is inserted behind the program's back, dated on the calendar's day, written as a
        // whole number.
        f.exec("INSERT INTO transactions (tdate, outflow, typeid) VALUES (" +
               QString::number(f.window->CalendarDate(), 'f', 0) + ", 12.5, 1)");
        f.window->databaseMenu().DisableDataControls();
        // Reconnect must re-enable the data controls that were just disabled and read the new row
        // again, so the period's expenses become 12.5.
        f.window->Reconnect();
        QVERIFY(f.dm->IsConnected());
        QVERIFY(!f.dm->transactions().quTransactions().controlsDisabled());
        QCOMPARE(f.dm->transactions().quTransactions().recordCount(), 1);
        QCOMPARE(f.dm->period().expenses(), 12.5);
    }

    void fileMenuFollowsTheConnection()
    {
        MainWindowFixture f;
        // Connected: Backup is enabled and Connect is hidden. After CloseDataSets, Backup and Save
        // As are disabled while Restore and Change To stay enabled.
        f.window->databaseMenu().File1Click();
        QVERIFY(f.window->databaseMenu().actions().Backup1->isEnabled());
        QVERIFY(!f.window->databaseMenu().actions().Connect1->isVisible());
        f.dm->CloseDataSets();
        f.window->databaseMenu().File1Click();
        QVERIFY(!f.window->databaseMenu().actions().Backup1->isEnabled());
        QVERIFY(!f.window->databaseMenu().actions().SaveAs1->isEnabled());
        QVERIFY(f.window->databaseMenu().actions().Restore1->isEnabled());
        QVERIFY(f.window->databaseMenu().actions().ChangeTo1->isEnabled());
        // The queued answer 1 picks "Connect" in the no-connection dialog, so EnsureConnected
        // reconnects.
        f.ui.noConnectionAnswers << 1; // "Connect"
        f.window->EnsureConnected();
        QVERIFY(f.dm->IsConnected());
    }

    // Database > Restore says what happened, also why a restore failed.
    void restoreFromMenuSaysWhatHappened()
    {
        MainWindowFixture f;
        // Restoring from a missing file reports the missing path in native separators and leaves
        // the connection in place.
        f.ui.openFiles << f.path("missing.mdb");
        f.window->databaseMenu().Restore1Click();
        QCOMPARE(f.prompts.messages.last(), QStringLiteral("The database was not restored. The backup file %1 does "
                                                           "not exist.")
                                                .arg(QDir::toNativeSeparators(f.path("missing.mdb"))));
        QVERIFY(f.dm->IsConnected());

        f.dm->CloseDataSets();
        // The backup is copied while the data sets are closed, and the window reconnects before
        // the restore from that copy, whose message must begin with the success text.
        QVERIFY(QFile::copy(f.databasePath(), f.path("backup.mdb")));
        f.window->Reconnect();
        f.ui.openFiles << f.path("backup.mdb");
        f.window->databaseMenu().Restore1Click();
        QVERIFY2(f.prompts.messages.last().startsWith("The database was restored from selected source."),
                 qPrintable(f.prompts.messages.last()));
        QVERIFY(f.dm->IsConnected());
    }
};

// QTEST_MAIN provides the application object and runs every slot of TestMainWindow.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
