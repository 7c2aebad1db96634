// The Database menu's commands and their two dialogs, driven through the scripted prompts: what
// each command asks, what it says and that the window is connected again afterwards.
#include "BudgetRows.h"
#include "IsolatedHome.h"
#include "MainWindowFixture.h"
#include "ProgressWindow.h"
#include "Storage.h"
#include "TestDatabase.h"
#include "clock.h"
#include "engine/DbError.h"
#include "engine/Statement.h"
#include "form_backup_setup.h"
#include "form_set_db_password.h"
#include "modal_results.h"
#include "ui_main.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Window sets the clock to this moment, and the backup file name is built from it. For example, 5
// March 2024 14:07:09 gives quillary_backup_20240305_140709.mdb in firstBackupAsksForSettings.
const QDateTime backupMoment(QDate(2024, 3, 5), QTime(14, 7, 9));

// Opens its own connection and counts rows in the file on disk, apart from the window's
// connection. Returns -1 when the count query gives no row.
qint64 transactionsIn(const QString &path, const QString &password = {})
{
    Connection connection;
    connection.open(path, password);
    Statement statement = connection.prepareNative(QStringLiteral("SELECT count(*) FROM transactions"));
    return statement.step() ? statement.value(0).toLongLong() : -1;
}

// The window over a book with two transactions.
struct Window : MainWindowFixture
{
    Window()
    {
        // One income category and two transactions of 10 and 20, dated 1 and 2 March 2024. Every
        // later count of the book therefore expects 2.
        const int category = BudgetRows::addCategory(*dm, QStringLiteral("Salary"), ttIncome);
        BudgetRows::addTransaction(*dm, QDate(2024, 3, 1), ttIncome, 10, category);
        BudgetRows::addTransaction(*dm, QDate(2024, 3, 2), ttIncome, 20, category);
        // Reconnect makes the window load the rows added straight to the data module.
        window->Reconnect();
        Clock::setNow(backupMoment);
    }
    // Clears the fixed time so it does not reach the next test's fixture.
    ~Window() { Clock::setNow({}); }

    // Runs a Database menu command by name, with the file or password it asks for queued.
    void run(const QString &command)
    {
        // Queues what each command's dialog will take before calling it: save as writes new.mdb,
        // change to opens other.mdb and set password enters kiwi. Backup and compact queue
        // nothing, and any other name runs a restore from backup.mdb.
        if (command == QLatin1String("backup")) {
            window->Backup1Click();
        } else if (command == QLatin1String("compact")) {
            window->Compact1Click();
        } else if (command == QLatin1String("save as")) {
            ui.saveFiles << path(QStringLiteral("new.mdb"));
            window->SaveAs1Click();
        } else if (command == QLatin1String("change to")) {
            ui.openFiles << path(QStringLiteral("other.mdb"));
            window->ChangeTo1Click();
        } else if (command == QLatin1String("set password")) {
            ui.newPasswords << QStringLiteral("kiwi");
            window->SetPassword1Click();
        } else {
            ui.openFiles << path(QStringLiteral("backup.mdb"));
            window->Restore1Click();
        }
    }
};

} // namespace

class TestDatabaseMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The first "Backup" opens the settings with their defaults; "Cancel" makes no copy, "Save"
    // stores the settings and the copy is made.
    void firstBackupAsksForSettings_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("cancel") << false;
        QTest::newRow("save") << true;
    }
    void firstBackupAsksForSettings()
    {
        QFETCH(bool, save);
        Window f;
        const QString folder = f.path(QStringLiteral("copies"));
        if (save) {
            // Only the save row scripts an answer for the settings dialog. The cancel row then
            // expects no stored location, no copy and no message.
            f.ui.backupSetups << [&folder](TBackupSettings &settings) {
                settings.Location = folder;
                settings.Histories = 2;
                return true;
            };
        }
        f.window->Backup1Click();

        // The dialog is offered exactly once, with defaults: the book's folder with a trailing
        // separator, the quillary_backup prefix and 0 histories.
        QCOMPARE(f.ui.offeredBackupSettings.size(), 1);
        const TBackupSettings offered = f.ui.offeredBackupSettings.constFirst();
        QCOMPARE(offered.Location, QFileInfo(f.databasePath()).absolutePath() + QDir::separator());
        QCOMPARE(offered.Prefix, QStringLiteral("quillary_backup"));
        QCOMPARE(offered.Histories, 0);
        // Backup\Location is stored only when the dialog was saved, and that stored value marks
        // backups as configured.
        QCOMPARE(f.dm->storage().valueStored(QStringLiteral("Backup\\Location")), save);
        const QString copy = QDir(folder).filePath(QStringLiteral("quillary_backup_20240305_140709.mdb"));
        QCOMPARE(QFileInfo::exists(copy), save);
        QCOMPARE(f.prompts.messages,
                 save ? QStringList({QStringLiteral("The backup for your database is complete.")}) : QStringList());
        if (save) {
            QCOMPARE(f.dm->storage().readInteger(QStringLiteral("Backup\\Histories")), 2);
            QCOMPARE(transactionsIn(copy), 2);
            // Configured now: the next backup asks nothing.
            f.window->Backup1Click();
            QCOMPARE(f.ui.offeredBackupSettings.size(), 1);
        }
        // Whether cancelled or saved, the window ends connected, its lists enabled and no override
        // cursor left.
        QVERIFY(f.dm->IsConnected());
        QCOMPARE(f.dm->transactions().quTransactions().controlsDisabled(), false);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void compactFromMenu()
    {
        Window f;
        f.window->Compact1Click();
        QCOMPARE(f.prompts.messages, QStringList({QStringLiteral("The database is compacted.")}));
        QVERIFY(f.dm->IsConnected());
        QCOMPARE(f.dm->transactions().quTransactions().controlsDisabled(), false);
        QCOMPARE(transactionsIn(f.databasePath()), 2);
    }

    // "Save As..." asks before it replaces another file, and refuses the book itself.
    void saveAsFromMenu_data()
    {
        QTest::addColumn<QString>("target");
        // answers are the confirmations queued for the replace question. question is a text the
        // single question must contain, and an empty one means no question may be asked.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("saved");
        QTest::newRow("new file") << "new.mdb" << QList<bool>() << "" << true;
        QTest::newRow("existing file, replace") << "other.mdb" << QList<bool>{true} << "other.mdb" << true;
        QTest::newRow("existing file, keep") << "other.mdb" << QList<bool>{false} << "other.mdb" << false;
        // Choosing the open book as the target is refused with a message instead of a question.
        QTest::newRow("the book itself") << "quillary.mdb" << QList<bool>() << "" << false;
    }
    void saveAsFromMenu()
    {
        QFETCH(QString, target);
        QFETCH(QList<bool>, answers);
        QFETCH(QString, question);
        QFETCH(bool, saved);
        Window f;
        makeDatabase(f.path(QStringLiteral("other.mdb")), budgetTables());
        // other.mdb is read before the command, so the "keep" row can prove the file is byte for
        // byte untouched.
        const QByteArray other = [&] {
            QFile file(f.path(QStringLiteral("other.mdb")));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        for (bool answer : answers)
            f.prompts.confirmations << answer;
        f.ui.saveFiles << f.path(target);
        f.window->SaveAs1Click();

        // The save dialog starts at the book's own path.
        QCOMPARE(f.ui.fileRequests.constFirst().startPath, f.databasePath());
        QCOMPARE(f.prompts.questions.size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty())
            QVERIFY(f.prompts.questions.constFirst().contains(question));
        // After a save the connection has moved to the new file; otherwise it stays on the book.
        QCOMPARE(f.dm->connection().fileName(), saved ? f.path(target) : f.databasePath());
        QVERIFY(f.dm->IsConnected());
        if (saved) {
            QCOMPARE(f.prompts.messages.last(), QStringLiteral("The database was saved to the new location."));
            QCOMPARE(transactionsIn(f.path(target)), 2);
        } else if (target == QLatin1String("other.mdb")) {
            QCOMPARE(f.prompts.messages, QStringList());
            QFile file(f.path(target));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), other);
        } else {
            QCOMPARE(f.prompts.messages.size(), 1);
            QVERIFY(f.prompts.messages.constFirst().contains(QStringLiteral("is the database in use")));
        }
        // The original book keeps its two rows in every row of the data.
        QCOMPARE(transactionsIn(f.databasePath()), 2);
    }

    // "Set Password...": set, then removed with empty entries; "Cancel" only reconnects.
    void setPasswordFromMenu()
    {
        Window f;
        // No password is queued, so the dialog ends cancelled and the command only reconnects.
        f.window->SetPassword1Click(); // cancelled
        QCOMPARE(f.prompts.messages, QStringList());
        QVERIFY(f.dm->IsConnected());

        f.ui.newPasswords << QStringLiteral("kiwi");
        f.window->SetPassword1Click();
        QCOMPARE(f.prompts.messages, QStringList({QStringLiteral("New password has been set for current database.")}));
        QVERIFY(f.dm->IsConnected());
        // The reconnect after setting the password must not ask the person for it.
        QCOMPARE(f.prompts.passwordPrompts, 0);
        QCOMPARE(Connection::classifyFile(f.databasePath()), DatabaseFileKind::Encrypted);

        // An empty entry removes the password, turning the file back into a plain one.
        f.ui.newPasswords << QString();
        f.window->SetPassword1Click();
        QCOMPARE(Connection::classifyFile(f.databasePath()), DatabaseFileKind::Plain);
        QCOMPARE(transactionsIn(f.databasePath()), 2);
        QCOMPARE(f.dm->transactions().quTransactions().controlsDisabled(), false);
    }

    // Cancelling the open dialog of a restore says nothing and leaves the window connected.
    void cancelledRestoreSaysNothing()
    {
        Window f;
        f.window->Restore1Click();
        QCOMPARE(f.prompts.messages, QStringList());
        QVERIFY(f.dm->IsConnected());
    }

    // Without a connection only "Connect", "Restore from backup...", "Change To..." and "Exit" are
    // usable, and the commands that need the book do nothing.
    void menuWithoutConnection()
    {
        Window f;
        // CloseDataSets drops the connection. File1Click runs before the actions are read, and the
        // checks rely on it to refresh their states.
        f.dm->CloseDataSets();
        f.window->File1Click();
        const Ui::TfmMain &form = f.window->form();
        for (const QAction *action : {form.Backup1, form.Compact1, form.SaveAs1, form.SetPassword1})
            QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        for (const QAction *action : {form.Restore1, form.ChangeTo1, form.Exit1})
            QVERIFY2(action->isEnabled(), qPrintable(action->text()));
        QVERIFY(form.Connect1->isVisible());
        // A password is queued so that a set-password command that wrongly asked would have an
        // answer; newPasswordRequests staying 0 proves it asked nothing.
        f.ui.newPasswords << QStringLiteral("kiwi");
        f.window->Backup1Click();
        f.window->Compact1Click();
        f.window->SaveAs1Click();
        f.window->SetPassword1Click();
        QCOMPARE(f.ui.offeredBackupSettings.size(), 0);
        QCOMPARE(f.ui.fileRequests.size(), 0);
        QCOMPARE(f.ui.newPasswordRequests, 0);
        QCOMPARE(f.prompts.messages, QStringList());
    }

    // Each command's message is shown over the suspended window, without the hourglass, and the
    // reconnect follows; a restore speaks only after the reconnect.
    void commandsSpeakBeforeTheReconnect_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("suspended"); // the lists are still suspended while it is shown
        QTest::newRow("backup") << "backup"
                                << "The backup for your database is complete." << true;
        QTest::newRow("compact") << "compact"
                                 << "The database is compacted." << true;
        QTest::newRow("save as") << "save as"
                                 << "The database was saved to the new location." << true;
        QTest::newRow("change to") << "change to"
                                   << "The application has switched to selected source." << true;
        QTest::newRow("set password") << "set password"
                                      << "New password has been set for current database." << true;
        // The restore message comes after the reconnect, so the lists are no longer suspended when
        // it shows.
        QTest::newRow("restore") << "restore"
                                 << "The database was restored from selected source. Previous database is "
                                    "moved to the Trash."
                                 << false;
    }
    void commandsSpeakBeforeTheReconnect()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        QFETCH(bool, suspended);
        Window f;
        // Backup settings are stored so the backup asks nothing, and other.mdb exists for "change
        // to".
        f.dm->maintenance().setBackupSettings({f.path(QStringLiteral("copies")), {}, 0});
        makeDatabase(f.path(QStringLiteral("other.mdb")), budgetTables());
        // The data sets are closed while the book is copied to backup.mdb for the restore row,
        // then the window reconnects.
        f.dm->CloseDataSets();
        QVERIFY(QFile::copy(f.databasePath(), f.path(QStringLiteral("backup.mdb"))));
        f.window->Reconnect();

        bool listsSuspended = false;
        // This starts true, so the check below passes only if onMessage ran and saw no override
        // cursor.
        bool hourglass = true;
        // Samples the lists' state and the cursor at the moment the message is shown, not after
        // the command returns.
        f.prompts.onMessage = [&](const QString &) {
            listsSuspended = f.dm->transactions().quTransactions().controlsDisabled();
            hourglass = QApplication::overrideCursor() != nullptr;
        };
        f.run(command);
        f.prompts.onMessage = nullptr;
        QCOMPARE(f.prompts.messages, QStringList{message});
        QCOMPARE(listsSuspended, suspended);
        QVERIFY(!hourglass);
        QVERIFY(f.dm->IsConnected());
        QCOMPARE(f.dm->transactions().quTransactions().controlsDisabled(), false);
    }

    // An error that escapes a command travels on to the error report, but only after the window
    // was connected again; no success is reported.
    void escapingErrorStillReconnects_data()
    {
        QTest::addColumn<QString>("command");
        // Restore and "change to" are not among the rows; each listed command runs its work
        // through the long-work runner replaced below.
        for (const char *command : {"backup", "compact", "save as", "set password"})
            QTest::newRow(command) << command;
    }
    void escapingErrorStillReconnects()
    {
        QFETCH(QString, command);
        Window f;
        f.dm->maintenance().setBackupSettings({f.path(QStringLiteral("copies")), {}, 0});
        const int shown = f.dm->transactions().quTransactions().recordCount();
        // Every long work now throws bad_alloc, which is not a database error, before any work is
        // done.
        f.dm->maintenance().setLongWorkRunner(
            [](const QString &, const std::function<void()> &) { throw std::bad_alloc(); });
        // The error leaves the command uncaught, while the checks after it show the window was
        // reconnected first and no success message was shown.
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, f.run(command));
        QCOMPARE(f.prompts.messages, QStringList());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(f.dm->IsConnected());
        QCOMPARE(f.dm->transactions().quTransactions().controlsDisabled(), false);
        // The reloaded list shows the same number of rows as before the failed command.
        QCOMPARE(f.dm->transactions().quTransactions().recordCount(), shown);
        QCOMPARE(transactionsIn(f.databasePath()), 2);
    }

    // Restore's open dialog starts in the folder the backups are written to; a relative location
    // is taken from the book's folder, as the backup does.
    void restoreStartsInTheBackupFolder_data()
    {
        // "-" means nothing is stored. <abs> is replaced by f.path of an empty name, which gives
        // an absolute location.
        QTest::addColumn<QString>("location"); // "-": none stored
        QTest::addColumn<QString>("expected"); // relative to the book's folder
        QTest::newRow("none stored") << "-"
                                     << ".";
        QTest::newRow("empty") << ""
                               << ".";
        QTest::newRow("relative") << "copies"
                                  << "copies";
        // "./copies/old/" is joined to the book's folder and cleaned, ending as copies/old without
        // the dot or trailing separator.
        QTest::newRow("relative with a separator") << "./copies/old/"
                                                   << "copies/old";
        QTest::newRow("absolute") << "<abs>/elsewhere/"
                                  << "elsewhere";
    }
    void restoreStartsInTheBackupFolder()
    {
        QFETCH(QString, location);
        QFETCH(QString, expected);
        Window f;
        if (location != QLatin1String("-"))
            f.dm->storage().writeString(QStringLiteral("Backup\\Location"),
                                       QString(location).replace(QStringLiteral("<abs>"), f.path(QString())));
        f.window->Restore1Click();
        QCOMPARE(f.ui.fileRequests.size(), 1);
        // The expected start path is the book's folder joined with expected and cleaned, so "." is
        // the book's folder itself.
        QCOMPARE(f.ui.fileRequests.constFirst().startPath,
                 QDir::cleanPath(QDir(QFileInfo(f.databasePath()).absolutePath()).filePath(expected)));
        QCOMPARE(f.prompts.messages, QStringList());
    }

    // Different entries keep the dialog open with a message; equal ones (also both empty) set.
    void setPasswordDialog_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("closes");
        QTest::newRow("different") << "kiwi"
                                   << "Kiwi" << false;
        QTest::newRow("equal") << "kiwi"
                               << "kiwi" << true;
        QTest::newRow("both empty") << ""
                                    << "" << true;
    }
    void setPasswordDialog()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, closes);
        TfmSetDBPassword dialog;
        QStringList said;
        // Messages go to this function instead of a message box, so a mismatch can be checked
        // without a modal window.
        dialog.setMessageFunction([&said](const QString &text) { said << text; });
        dialog.open();
        dialog.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(first);
        dialog.findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(second);
        // The dialog stays open and shows its message when the entries differ; equal entries close
        // it.
        dialog.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QCOMPARE(dialog.isVisible(), !closes);
        QCOMPARE(said,
                 closes ? QStringList() : QStringList({QStringLiteral("Passwords in both text boxes should match.")}));
        QString password = QStringLiteral("unchanged");
        // finish reports whether a password was accepted, and it writes password only then;
        // otherwise "unchanged" is kept.
        QCOMPARE(dialog.finish(dialog.result(), password), closes);
        QCOMPARE(password, closes ? first : QStringLiteral("unchanged"));
    }

    // Long work runs off the window's thread: the window's events keep coming meanwhile, and what
    // the work threw arrives at the caller. The work waits for an event the window's loop handles
    // after the work began, so the order shows it, not a timing on a busy machine.
    void progressWindowKeepsTheLoopRunning()
    {
        std::atomic<bool> workStarted{false};
        std::atomic<bool> loopTurned{false};
        bool visible = false;
        QTimer poll;
        // The timer runs on the window's thread. It records, once, whether a modal window was
        // showing after the work had started, and that turn is the event the work waits for.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!workStarted || loopTurned)
                return;
            visible = QApplication::activeModalWidget() != nullptr;
            loopTurned = true;
        });
        // A 1 ms interval lets the loop turn often while the work waits.
        poll.start(1);
        bool sawTheLoop = false;
        ProgressWindow::run(QStringLiteral("Copying the database..."), [&] {
            workStarted = true;
            // Bounded, so a loop that never turns fails the test instead of hanging it.
            for (int i = 0; i < 2000 && !loopTurned; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            sawTheLoop = loopTurned;
        });
        QVERIFY(sawTheLoop);
        QVERIFY(visible);
        // An error thrown on the work's thread must reach the caller of run as the same exception
        // type.
        QVERIFY_THROWS_EXCEPTION(DbError, ProgressWindow::run(QStringLiteral("Copying the database..."), [] {
                                     throw DbError(QStringLiteral("The disk is full."));
                                 }));
        // The progress window is gone after both the normal end and the thrown one.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The settings dialog shows the record and hands back what was entered; "Cancel" changes nothing.
    void backupSetupDialog()
    {
        TBackupSettings settings{QStringLiteral("/srv/copies/"), QStringLiteral("book"), 3};
        TfmBackupSetup dialog;
        dialog.load(settings);
        auto *number = dialog.findChild<QSpinBox *>(QStringLiteral("edNumber"));
        QCOMPARE(number->value(), 3);
        // The spin box allows at most 20 copies, so setValue(25) below is clamped to 20.
        QCOMPARE(number->maximum(), 20);
        dialog.findChild<QLineEdit *>(QStringLiteral("edPrefix"))->setText(QStringLiteral("home"));
        number->setValue(25);
        TBackupSettings cancelled = settings;
        // Cancel returns false and leaves the record as it was, even though the fields were
        // edited.
        QVERIFY(!dialog.finish(ModalResult::Cancel, cancelled));
        QCOMPARE(cancelled.Prefix, QStringLiteral("book"));
        // Ok copies the fields back: the untouched location keeps its loaded value, the prefix
        // changes and histories holds the clamped 20.
        QVERIFY(dialog.finish(ModalResult::Ok, settings));
        QCOMPARE(settings.Location, QStringLiteral("/srv/copies/"));
        QCOMPARE(settings.Prefix, QStringLiteral("home"));
        QCOMPARE(settings.Histories, 20);
    }
};

int main(int argc, char *argv[])
{
    // The home is set up before the application exists and, declared first, is destroyed after it.
    const IsolatedHome home;
    QApplication app(argc, argv);
    TestDatabaseMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_database_menu.moc"
