/*
 * Qt Test cases for the program's help: the HTML Help viewer's address building and file
 * filtering, the sitemap parser, the built CHM file read through its archive and window, F1 topic
 * lookup, help window placement, modal-dialog and exit behaviour, menu paths named by the guide,
 * the about box and the vendor links. RecordingHelp logs each request the viewer or
 * ApplicationHelp makes so a test can compare the whole list. UrlCatcher takes over the desktop
 * URL handlers, so links are recorded instead of opened. BuiltHelp copies the built help file into
 * a temporary folder and wires a ChmHelpSystem over it into ApplicationHelp. An ApplicationHelp
 * must exist before F1 or a menu item is used, since the tests reach it through
 * ApplicationHelp::current().
 */
#include "MainWindowFixture.h"
#include "ShellOpen.h"
#include "Storage.h"
#include "Vendor.h"
#include "areas/HelpMenu.h"
#include "form_about.h"
#include "help/ApplicationHelp.h"
#include "help/ChmArchive.h"
#include "help/ChmHelpSystem.h"
#include "help/HTMLHelpViewer2005.h"
#include "help/HelpSitemap.h"
#include "help/HelpWindow.h"
#include "help/HtmlHelp.h"
#include "ui_main.h"
#include "widgets/LinkLabel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

namespace {

// Records what the viewer asks of the help system.
class RecordingHelp final : public HtmlHelp
{
public:
    // One line per request, in call order; tests compare the whole list, so an extra or reordered
    // call fails them.
    QStringList calls;
    void displayTopic(const QString &address, QWidget *) override { calls << "topic " + address; }
    void displayTableOfContents(const QString &file, QWidget *) override { calls << "contents " + file; }
    void keywordLookup(const QString &file, const QString &keyword, bool showIndex, QWidget *) override
    {
        // showIndex is written as "index" or "-", e.g. ShowHelp("backup") on quillary.chm is
        // expected to record "keyword quillary.chm backup index".
        calls << QStringLiteral("keyword %1 %2 %3").arg(file, keyword, showIndex ? "index" : "-");
    }
    void displayContext(const QString &file, int context, QWidget *) override
    {
        // The file recorded is the one passed in, not the manager's: DisplayHelpByContext(1090,
        // "other.chm") records "context other.chm 1090".
        calls << QStringLiteral("context %1 %2").arg(file).arg(context);
    }
    void closeAll() override { calls << "close"; }
};

// Reports a fixed help file and no window handle; the viewer decides what to serve and builds its
// addresses from this file.
class FixedManager final : public HelpManager
{
public:
    explicit FixedManager(QString file) : m_file(std::move(file)) {}
    QString GetHelpFile() const override { return m_file; }
    QWidget *GetHandle() const override { return nullptr; }

private:
    QString m_file;
};

// Catches what the program hands to the desktop to open.
class UrlCatcher final : public QObject
{
    Q_OBJECT

public:
    // Registers the slot "open" for http, https and file, so QDesktopServices::openUrl lands in
    // open() and no browser or file viewer starts.
    UrlCatcher()
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Unregisters the same three schemes so QDesktopServices no longer routes to this object after
    // it is gone.
    ~UrlCatcher() override
    {
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    // Keeps every URL in arrival order; duplicates are kept.
    void open(const QUrl &url) { opened << url; }
};

// Path of the help file the build produces, taken from the QUILLARY_HELP_FILE macro.
const QString builtHelpFile = QStringLiteral(QUILLARY_HELP_FILE);

// The application's help over a copy of the built help file in a folder of its own.
struct BuiltHelp
{
    // Members initialise in declaration order: the folder exists before the copy, and chm is bound
    // before help takes ownership of made.
    QTemporaryDir folder;
    // Copied under the lower-case name that ApplicationHelp addresses ("quillary.chm"); tests
    // check this flag before relying on the file.
    bool copied = QFile::copy(builtHelpFile, folder.filePath("quillary.chm"));
    std::unique_ptr<ChmHelpSystem> made = searchingIn(folder.path());
    // Bound before the move: moving the unique_ptr hands over ownership without moving the object,
    // so chm keeps referring to the system that help now owns.
    ChmHelpSystem &chm = *made;
    ApplicationHelp help{std::move(made)};

    // Builds a help system that looks for help files only in the given folder.
    static std::unique_ptr<ChmHelpSystem> searchingIn(const QString &path)
    {
        auto system = std::make_unique<ChmHelpSystem>();
        system->setSearchFolders({path});
        return system;
    }
};

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void topicAddress_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("address");
        QTest::newRow("leading slash") << "/faq.htm"
                                       << "quillary.chm::/faq.htm";
        QTest::newRow("plain name") << "faq.htm"
                                    << "quillary.chm::/faq.htm";
        QTest::newRow("default topic") << ""
                                       << "quillary.chm";
        QTest::newRow("anchor") << "shortcuts.htm#top"
                                << "quillary.chm::/shortcuts.htm#top";
    }
    // The viewer turns a topic into "file::/topic": a leading slash is not doubled, one is added
    // to a plain name, an empty topic gives the bare file name, and an anchor is kept.
    void topicAddress()
    {
        QFETCH(QString, topic);
        QFETCH(QString, address);
        RecordingHelp system;
        FixedManager manager(QStringLiteral("quillary.chm"));
        THTMLHelpViewer viewer(system);
        // The manager must be set before DisplayTopic, since the address is built from the
        // manager's file.
        viewer.setHelpManager(&manager);
        viewer.DisplayTopic(topic);
        QCOMPARE(system.calls, QStringList("topic " + address));
    }

    // Only a help file (".chm" in any case) is served; any other file is declined everywhere.
    void servesOnlyHelpFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("served");
        QTest::newRow("chm") << "quillary.chm" << true;
        // The extension test ignores case, so a full path ending in ".CHM" is served.
        QTest::newRow("capitals") << "/opt/Q/QUILLARY.CHM" << true;
        QTest::newRow("old help") << "quillary.hlp" << false;
        // Only the end of the name counts: ".chm" inside the name is not enough.
        QTest::newRow("chm inside the name") << "quillary.chm.txt" << false;
        QTest::newRow("none") << "" << false;
    }
    void servesOnlyHelpFiles()
    {
        QFETCH(QString, file);
        QFETCH(bool, served);
        RecordingHelp system;
        FixedManager manager(file);
        THTMLHelpViewer viewer(system);
        viewer.setHelpManager(&manager);
        QCOMPARE(viewer.GetViewerName(), QStringLiteral("HTMLHelp Viewer"));
        // UnderstandsKeyword returns a count, 1 when served and 0 otherwise, not a bool.
        QCOMPARE(viewer.UnderstandsKeyword("backup"), served ? 1 : 0);
        QCOMPARE(viewer.GetHelpStrings("backup"), served ? QStringList("backup") : QStringList());
        QCOMPARE(viewer.CanShowTableOfContents(), served);
        QCOMPARE(viewer.UnderstandsTopic("faq.htm"), served);
        // Whether a context is understood depends on the manager's file, even though another file
        // is named here.
        QCOMPARE(viewer.UnderstandsContext(1090, "other.chm"), served);
        viewer.ShowHelp("backup");
        viewer.ShowTableOfContents();
        viewer.DisplayHelpByContext(1090, "other.chm");
        const QStringList expected{"keyword " + file + " backup index", "contents " + file, "context other.chm 1090"};
        // A declined file leads to no request at all, not even the table of contents.
        QCOMPARE(system.calls, served ? expected : QStringList());
        // ShutDown drops the help manager in both cases.
        viewer.ShutDown();
        QVERIFY(!viewer.helpManager());
    }

    void sitemapNesting()
    {
        // Mixes upper and lower case tags, quoted, single-quoted and unquoted attributes, an
        // entity, a nested list and an object of another type, so the parser is checked on each
        // form.
        const QByteArray html = R"(<UL>
            <LI><OBJECT type="text/sitemap"><param name="Name" value="A &amp; B"><param name="Local" value="a.htm"></OBJECT>
            <UL><LI><OBJECT type="text/sitemap"><param name="Name" value="Child"><param name="Local" value="c.htm"></OBJECT></UL>
            <LI><object TYPE='text/sitemap'><PARAM NAME=Name VALUE=Second></object>
            <LI><OBJECT type="text/site properties"><param name="Name" value="skipped"></OBJECT>
            </UL>)";
        const QList<HelpSitemapEntry> entries = HelpSitemap::parse(html);
        // Two top-level entries: the nested list becomes the children of the entry before it, and
        // the "site properties" object is skipped.
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].name, QStringLiteral("A & B"));
        QCOMPARE(entries[0].local, QStringLiteral("a.htm"));
        QCOMPARE(entries[0].children.size(), 1);
        QCOMPARE(entries[0].children[0].local, QStringLiteral("c.htm"));
        QCOMPARE(entries[1].name, QStringLiteral("Second"));
        // An entry without a "Local" param keeps an empty local.
        QVERIFY(entries[1].local.isEmpty());
    }

    // The help file built with the program: not empty, with its contents, index, topics and
    // context numbers readable through chmlib.
    void builtHelpFileIsComplete()
    {
        // On failure the path of the file is printed.
        QVERIFY2(QFileInfo(builtHelpFile).size() > 0, qPrintable(builtHelpFile));
        // Held in a unique_ptr because HelpWindow takes ownership of the archive below.
        auto archive = std::make_unique<ChmArchive>();
        QVERIFY(archive->open(builtHelpFile));
        QCOMPARE(archive->defaultTopic(), QStringLiteral("/index.htm"));
        QCOMPARE(archive->topicForContext(1090), QStringLiteral("/faq.htm"));
        QCOMPARE(archive->topicForContext(1030), QStringLiteral("/transactions.htm"));
        QCOMPARE(archive->topicForContext(1045), QStringLiteral("/budgets.htm"));
        QVERIFY(archive->read("/budgets.htm").contains("Budget left"));
        // An unknown context number gives an empty topic rather than a failure.
        QVERIFY(archive->topicForContext(7).isEmpty());
        // Reading finds the page even when the path's case differs from the stored name.
        QVERIFY(archive->read("/FAQ.HTM").contains("Questions and answers"));

        HelpWindow window(std::move(archive));
        QVERIFY(window.contents()->topLevelItemCount() >= 5);
        // Keywords map to names without a leading slash, while currentTopic below reports one;
        // lookup ignores case.
        QCOMPARE(window.topicForKeyword("backup"), QStringLiteral("backups.htm"));
        QCOMPARE(window.topicForKeyword("BACKUP SETTINGS"), QStringLiteral("backups.htm"));
        QCOMPARE(window.topicForKeyword("Budget left"), QStringLiteral("budgets.htm"));
        QVERIFY(window.topicForKeyword("no such keyword").isEmpty());

        // The text shown for "/faq.htm" is kept to compare with the page reached by the plain
        // name.
        window.showTopic("/faq.htm");
        const QString viaSlash = window.page()->toPlainText();
        // An empty topic shows the archive's default topic.
        window.showTopic(QString());
        QCOMPARE(window.currentTopic(), QStringLiteral("/index.htm"));
        window.showTopic("faq.htm");
        QCOMPARE(window.currentTopic(), QStringLiteral("/faq.htm"));
        QCOMPARE(window.page()->toPlainText(), viaSlash);
        QVERIFY(viaSlash.contains("Questions and answers"));

        // A keyword that is not in the index opens the index with the keyword typed in.
        QVERIFY(!window.showKeyword("zebra", true));
        // Index 1 of the navigation tabs is the index page.
        QCOMPARE(window.navigation()->currentIndex(), 1);
        QCOMPARE(window.findChild<QLineEdit *>()->text(), QStringLiteral("zebra"));
    }

    // The program's help system finds a file by name in its folders, accepts capitals in the
    // extension, and reports a missing file instead of failing silently.
    void helpSystemOpensFilesByName()
    {
        QTemporaryDir folder;
        // Copied under a name with capitals to check that lookup by name and extension accepts
        // them.
        QVERIFY(QFile::copy(builtHelpFile, folder.filePath("Quillary.CHM")));
        ChmHelpSystem system;
        system.setSearchFolders({folder.path()});
        QStringList problems;
        // Problems go to this handler as text, so the test can see them instead of a silent
        // failure.
        system.setProblemHandler([&problems](const QString &text) { problems << text; });

        system.displayTopic("Quillary.CHM::/faq.htm", nullptr);
        // The window for a file is reused: the context and keyword calls below change its current
        // topic.
        HelpWindow *window = system.window("Quillary.CHM", nullptr);
        QVERIFY(window);
        QCOMPARE(window->currentTopic(), QStringLiteral("/faq.htm"));
        // Context number 1020 opens /sidebar.htm, and the keyword "password" opens /backups.htm.
        system.displayContext("Quillary.CHM", 1020, nullptr);
        QCOMPARE(window->currentTopic(), QStringLiteral("/sidebar.htm"));
        system.keywordLookup("Quillary.CHM", "password", true, nullptr);
        QCOMPARE(window->currentTopic(), QStringLiteral("/backups.htm"));
        QVERIFY(problems.isEmpty());

        // A file that is not in the search folders produces exactly one message naming it.
        system.displayTopic("missing.chm::/faq.htm", nullptr);
        QCOMPARE(problems, QStringList("The help file missing.chm was not found."));
        system.closeAll();
        // closeAll hides the window that was opened for the file.
        QVERIFY(!window->isVisible());
    }

    // F1 opens the topic of the window that has the focus; the main window's follows its tab.
    void f1OpensTheTopicOfTheWindow()
    {
        // The reference is taken before ownership moves into ApplicationHelp, so the recorded
        // calls stay readable.
        auto recording = std::make_unique<RecordingHelp>();
        RecordingHelp &calls = *recording;
        ApplicationHelp help(std::move(recording));
        // Constructing ApplicationHelp makes it the current one, which F1 and the menus use.
        QCOMPARE(ApplicationHelp::current(), &help);

        QDialog dialog;
        // The topic is chosen by the window's object name: "TfmCategory" gives categories.htm,
        // "TfmBudgets" gives budgets.htm.
        dialog.setObjectName("TfmCategory");
        QLineEdit edit(&dialog);
        dialog.show();
        edit.setFocus();
        // F1 is pressed on the child edit, yet the topic comes from the dialog that holds it.
        QTest::keyClick(&edit, Qt::Key_F1);
        QCOMPARE(calls.calls, QStringList("topic quillary.chm::/categories.htm"));
        dialog.setObjectName("TfmBudgets");
        QCOMPARE(ApplicationHelp::topicFor(&dialog), QStringLiteral("budgets.htm"));

        QMainWindow main;
        main.setObjectName("TfmMain");
        auto *tabs = new QTabWidget(&main);
        tabs->setObjectName("pcMain");
        for (int i = 0; i < 4; ++i)
            tabs->addTab(new QWidget(tabs), QString::number(i));
        // For the main window the "pcMain" tab decides: tab 1 gives recurring.htm.
        tabs->setCurrentIndex(1);
        QCOMPARE(ApplicationHelp::topicFor(&main), QStringLiteral("recurring.htm"));

        help.showDocumentation();
        // The documentation opens the bare file name, i.e. its default topic.
        QCOMPARE(calls.calls.last(), QStringLiteral("topic quillary.chm"));
    }

    // The help window goes beside the window that asked: right, left, below, above; else smaller
    // in the largest room; else over its edge on the side with more room; always on the screen.
    void placedBesideTheAskingWindow_data()
    {
        QTest::addColumn<QRect>("asker");
        QTest::addColumn<QRect>("placed");
        const QSize help(900, 620);
        // Screen 1920x1040: the asker ends at x=700, and 700+900=1600 fits, so the help goes right
        // at the same top.
        QTest::newRow("room on the right") << QRect(100, 100, 600, 400) << QRect(QPoint(700, 100), help);
        QTest::newRow("room on the left only") << QRect(1000, 200, 600, 400) << QRect(QPoint(100, 200), help);
        QTest::newRow("room below only") << QRect(200, 50, 1500, 300) << QRect(QPoint(200, 350), help);
        // Right of the asker at x=400, but 900+620 would pass the bottom, so the top is pulled up
        // to 1040-620=420.
        QTest::newRow("low on the screen") << QRect(100, 900, 300, 100) << QRect(QPoint(400, 420), help);
        QTest::newRow("a dialog in the middle: narrower on the right")
            << QRect(700, 400, 460, 240) << QRect(1160, 400, 760, 620);
        // Below has 1040-610=430, the largest room, so the help is 430 high under the asker.
        QTest::newRow("a large window: lower below it") << QRect(300, 50, 1500, 560) << QRect(300, 610, 900, 430);
        // No side fits; the right has 420 against 200 on the left, so the help overlaps the asker,
        // its right edge at 1920 (x=1020).
        QTest::newRow("no room: over the right edge") << QRect(200, 50, 1300, 900) << QRect(QPoint(1020, 50), help);
        QTest::newRow("no room: over the left edge") << QRect(470, 50, 1400, 900) << QRect(QPoint(0, 50), help);
        // On an 800x600 screen the help is cut down to the whole screen.
        QTest::newRow("a small screen") << QRect(0, 0, 700, 500) << QRect(0, 0, 800, 600);
    }

    void placedBesideTheAskingWindow()
    {
        QFETCH(QRect, asker);
        QFETCH(QRect, placed);
        // Only the small-screen row expects a width of 800, so it alone gets the 800x600 screen.
        const QRect screen = placed.width() == 800 ? QRect(0, 0, 800, 600) : QRect(0, 0, 1920, 1040);
        QCOMPARE(HelpWindow::placeBeside(asker, QSize(900, 620), screen), placed);
    }

    // F1 in a modal dialog opens the help in front of the dialog and usable while the dialog
    // waits; the help file's window is not closed with the dialog.
    void helpFromAModalDialogCanBeUsed()
    {
        // The real help system over a copy of the built file, owned by an ApplicationHelp.
        BuiltHelp built;
        QVERIFY(built.copied);
        ChmHelpSystem &chm = built.chm;
        ApplicationHelp &help = built.help;
        QMainWindow main;
        main.setObjectName("TfmMain");
        main.setGeometry(20, 20, 400, 300);
        help.setOwner(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        HelpWindow *shown = nullptr;
        {
            // The dialog lives in this block, so the check after it runs once the dialog is
            // destroyed.
            QDialog dialog(&main);
            dialog.setObjectName("TfmSchedule");
            QLineEdit edit(&dialog);
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            edit.setFocus();
            QTest::keyClick(&edit, Qt::Key_F1);
            // "TfmSchedule" leads to recurring.htm, checked below.
            shown = chm.window("quillary.chm", nullptr);
            QVERIFY(shown && shown->isVisible());
            QCOMPARE(shown->currentTopic(), QStringLiteral("/recurring.htm"));
            // The dialog is the help window's transient parent, which keeps the help in front of
            // it.
            QCOMPARE(shown->windowHandle()->transientParent(), dialog.windowHandle());
            QTabBar *tabs = shown->navigation()->tabBar();
            // A click on the index tab must work while the application-modal dialog is open.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QCOMPARE(shown->navigation()->currentIndex(), 1);
        }
        QVERIFY(shown->isVisible());
    }

    // Database > Exit with the help open closes the help too: no window of the program stays, so
    // the program ends and writes its exit backup.
    void exitClosesEveryWindow()
    {
        BuiltHelp built;
        QVERIFY(built.copied);
        ChmHelpSystem &chm = built.chm;
        ApplicationHelp &help = built.help;
        MainWindowFixture f;
        // The main window owns the help, so closing the program must close the help window too.
        help.setOwner(f.window.get());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->helpMenu().actions().Documentation1->trigger();
        QVERIFY(chm.window("quillary.chm", nullptr)->isVisible());
        f.window->form().Exit1->trigger();
        // Every top-level widget must be hidden, the help window included; the name of any that is
        // still visible is printed.
        for (const QWidget *window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }

    // Every menu path the guide names ("Database > Backup") is an item of that menu.
    void guideNamesMenuItemsThatExist()
    {
        MainWindowFixture f;
        // Matches bold "Menu &gt; Item" as written in the guide's HTML, with the ">" escaped.
        const QRegularExpression path(QStringLiteral("<b>([^<]+) &gt; ([^<]+)</b>"));
        int named = 0;
        QStringList missing;
        for (const QFileInfo &page : QDir(QStringLiteral(QUILLARY_HELP_SOURCES)).entryInfoList({"*.htm"})) {
            QFile file(page.filePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(file.readAll());
            for (auto it = path.globalMatch(html); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                ++named;
                bool found = false;
                for (const QAction *menu : f.window->menuBar()->actions()) {
                    // Menu and item texts are compared with their '&' mnemonic markers removed.
                    if (!menu->menu() || QString(menu->text()).remove('&') != match.captured(1))
                        continue;
                    for (const QAction *item : menu->menu()->actions()) {
                        const QString text = QString(item->text()).remove('&');
                        // The Edit menu names the step: "Undo Delete 3 Transactions".
                        found = found || text == match.captured(2) || text.startsWith(match.captured(2) + ' ');
                    }
                }
                if (!found)
                    missing << page.fileName() + ": " + match.captured(1) + " > " + match.captured(2);
            }
        }
        // Guards against the pattern matching nothing, which would let the test pass without
        // checking anything.
        QVERIFY(named > 0);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join("; ")));
    }

    // The about box: the version in its caption and in the vendor link; a click opens the link's
    // target, or its caption when it has none; hovering underlines.
    void aboutBoxLinks()
    {
        // Created before the clicks so the links land in catcher.opened.
        UrlCatcher catcher;
        TfmAbout box(QStringLiteral("https://www.quillary.example"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        QCOMPARE(box.findChild<QLabel *>("Version")->text(), QStringLiteral("Version 1.3.1"));
        LinkLabel *www = box.link("www");
        LinkLabel *maker = box.link("Label1");
        QVERIFY(www && maker);
        QCOMPARE(www->text(), QStringLiteral("www.quillary.example"));
        QVERIFY(www->font().bold());
        QCOMPARE(www->cursor().shape(), Qt::PointingHandCursor);
        box.show();
        // The "www" link opens the site with "?version=1.3.1" added; the maker link opens
        // Vendor::makerSite().
        QTest::mouseClick(www, Qt::LeftButton);
        QTest::mouseClick(maker, Qt::LeftButton);
        for (const char *credit : {"IconCredit", "ToolbarCredit", "ReportCredit"})
            QVERIFY(!box.link(credit)->destination().isEmpty());
        QCOMPARE(catcher.opened,
                 (QList<QUrl>{QUrl("https://www.quillary.example/?version=1.3.1"), QUrl(Vendor::makerSite())}));

        // Local, scene and global positions at (1,1), inside the label.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(www, &enter);
        QVERIFY(www->font().underline());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(www, &leave);
        QVERIFY(!www->font().underline());
    }

    void linksUseHttps_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("built in") << Vendor::builtInSite() << "/support?version=1.3.1"
                                  << "https://www.quillary.example/support?version=1.3.1";
        // An http site is upgraded to https with its path and query kept.
        QTest::newRow("plain http upgraded") << "http://example.org"
                                             << "/download?version=1.3.1"
                                             << "https://example.org/download?version=1.3.1";
        // A bare host gets https.
        QTest::newRow("host only") << "example.org"
                                   << "/lib/bugreport.php"
                                   << "https://example.org/lib/bugreport.php";
        // The loopback address keeps http and its port.
        QTest::newRow("loopback stays") << "http://127.0.0.1:8080"
                                        << "/lib/bugreport.php"
                                        << "http://127.0.0.1:8080/lib/bugreport.php";
    }
    void linksUseHttps()
    {
        QFETCH(QString, site);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(Vendor::link(site, path).toString(), expected);
    }

    // The Help menu opens the vendor's pages in the browser (the settings file may name the site)
    // and hands the report and the about box to the window's prompts.
    void helpMenuCommands()
    {
        MainWindowFixture f;
        UrlCatcher catcher;
        const HelpMenu::Actions &menu = f.window->helpMenu().actions();
        menu.OnlineHelp1->trigger();
        menu.Checkforupdates1->trigger();
        // A site written to the settings under "Support\Site" is used by later Online Help, again
        // upgraded to https.
        QVERIFY(f.dm->storage().writeString("Support\\Site", "http://mirror.example.net"));
        menu.OnlineHelp1->trigger();
        QCOMPARE(catcher.opened, (QList<QUrl>{QUrl("https://www.quillary.example/support?version=1.3.1"),
                                              QUrl("https://www.quillary.example/download?version=1.3.1"),
                                              QUrl("https://mirror.example.net/support?version=1.3.1")}));
        auto recording = std::make_unique<RecordingHelp>();
        RecordingHelp &help = *recording;
        // Created after the menu exists; Documentation1 reaches it through
        // ApplicationHelp::current().
        ApplicationHelp applicationHelp(std::move(recording));
        menu.Documentation1->trigger();
        QCOMPARE(help.calls, QStringList("topic quillary.chm"));
        menu.SubmitBugReport1->trigger();
        menu.About1->trigger();
        // The report and the about box go to the fixture's counters, one each, and no prompt
        // message is left.
        QCOMPARE(f.ui.bugReports, 1);
        QCOMPARE(f.ui.aboutBoxes, 1);
        QVERIFY(f.prompts.messages.isEmpty());
    }
};

// Creates the application object and runs each private slot as a test.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
