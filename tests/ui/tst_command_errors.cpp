// An error thrown by a command ends that command where it started: the error report opens, Qt's
// own code that called the command finishes its work, and the program goes on.
#include "Application.h"
#include "MainWindowFixture.h"

#include "engine/Connection.h"
#include "engine/DbError.h"
#include "engine/Statement.h"

#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace {

Application &application()
{
    auto *app = qobject_cast<Application *>(QCoreApplication::instance());
    if (!app)
        qFatal("the test needs the program's application object");
    return *app;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites the type byte of a table's root page, as a damaged disk would.
void damageTable(const QString &path, const char *table)
{
    qint64 root = 0;
    qint64 pageSize = 0;
    {
        Connection connection;
        connection.open(path);
        Statement statement = connection.prepareNative(
            QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                .arg(QLatin1String(table)));
        QVERIFY(statement.step());
        root = statement.value(0).toLongLong();
        Statement size = connection.prepareNative(QStringLiteral("PRAGMA page_size"));
        QVERIFY(size.step());
        pageSize = size.value(0).toLongLong();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek((root - 1) * pageSize));
    QVERIFY(file.write(QByteArray(1, '\x42')) == 1);
}

} // namespace

class TestCommandErrors final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_reports.clear();
        application().setErrorHandler([this](const QString &message) { m_reports << message; });
    }
    void cleanup() { application().setErrorHandler(nullptr); }

    // A real click and a real menu command whose work throws: the error is reported once, and what
    // Qt does after the command (the handlers connected after it) still happens.
    void errorOfAClickOrMenuCommand_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<bool>("databaseError");
        QTest::newRow("button, database error") << false << true;
        QTest::newRow("button, other error") << false << false;
        QTest::newRow("menu, database error") << true << true;
        QTest::newRow("menu, other error") << true << false;
    }
    void errorOfAClickOrMenuCommand()
    {
        QFETCH(bool, fromMenu);
        QFETCH(bool, databaseError);
        MainWindowFixture f;
        TfmMain &window = *f.window;
        const auto fail = [databaseError] {
            if (databaseError)
                throw DbError(QStringLiteral("The disk is full."));
            throw std::runtime_error("The disk is full.");
        };
        f.prompts.scheduleEditor = [fail](TSchedule &) -> int {
            fail();
            return 2;
        };
        f.prompts.categoryEditor = [fail](TCategory &) -> bool {
            fail();
            return false;
        };
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        bool qtFinished = false;
        if (fromMenu) {
            QMenu *menu = &window.categoriesTab().newCategoryMenu();
            QAction *expense = menu->actions().first();
            // Connected after the window's own handler: it runs only when the command is not cut off.
            connect(expense, &QAction::triggered, this, [&qtFinished] { qtFinished = true; });
            menu->popup(window.mapToGlobal(QPoint(40, 40)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            menu->setActiveAction(expense);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            window.Overview1Click(TfmMain::TabSchedule);
            auto *button = window.findChild<QPushButton *>(QStringLiteral("btAddSchedule"));
            QVERIFY(button->isVisible());
            // Connected after the window's own handler: it runs only when the click is not cut off.
            connect(button, &QPushButton::clicked, this, [&qtFinished] { qtFinished = true; });
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(m_reports, QStringList({"The disk is full."}));
        QVERIFY(qtFinished);
        QVERIFY(f.dm->IsConnected());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // A book whose schedule table is damaged opens to the error report and a window without a
    // connection; the file stays as it was.
    void windowOverADamagedBook()
    {
        DataModuleFixture f;
        const QString book = f.databasePath();
        f.dm.reset();
        damageTable(book, "schedule");
        const QByteArray damaged = contentOf(book);
        {
            Tdm dm(f.prompts, f.settingsPath());
            dm.DataModuleCreate();
            ScriptedUiPrompts ui(f.prompts);
            TfmMain window(dm, ui);
            QCOMPARE(m_reports.size(), 1);
            QVERIFY2(m_reports.first().contains(QLatin1String("malformed")), qPrintable(m_reports.first()));
            QVERIFY(!dm.IsConnected());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.close();
            dm.DataModuleDestroy();
        }
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(contentOf(book), damaged);
    }

private:
    QStringList m_reports;
};

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestCommandErrors test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_command_errors.moc"
