/*
 * Starts the built program twice under a private temporary HOME, config folder and user name. It
 * checks that the second start ends with exit code 0 while the first keeps running. First it
 * creates an empty database and writes a settings file naming it. Then it starts the first process
 * and polls the single-instance server name until a local socket connects. Only then does it
 * launch the second process, and at the end it stops the first.
 */
#include "SingleInstance.h"
#include "Storage.h"
#include "engine/Connection.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Two real processes of the program: the second start leaves one window and one process running.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondStartEndsAndLeavesOneProcess()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString database = home.filePath("book.mdb");
        Connection::createDatabase(database);
        QDir().mkpath(home.filePath(".config"));
        {
            Storage settings(home.filePath(".config/quillary.ini"));
            QVERIFY(settings.writeString("DB", database));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        environment.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        // The offscreen platform lets the child processes create windows without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        // USER is set in this process too before serverName() is computed, so the name here is
        // computed under the same USER the children get, and the pid keeps it apart from other
        // runs.
        const QString user = QStringLiteral("quillary-test-%1").arg(QCoreApplication::applicationPid());
        environment.insert("USER", user);
        qputenv("USER", user.toUtf8());
        const QString serverName = SingleInstance(QStringLiteral(QUILLARY_BINARY)).serverName();

        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(QStringLiteral(QUILLARY_BINARY), {});
        QVERIFY(first.waitForStarted(10000));
        // Wait until the first instance listens.
        bool listening = false;
        // At most 100 tries, each a 100 ms connect wait plus a 100 ms pause, so roughly 20 seconds
        // before the check below fails.
        for (int i = 0; i < 100 && !listening; ++i) {
            QLocalSocket probe;
            probe.connectToServer(serverName);
            listening = probe.waitForConnected(100);
            if (!listening)
                QTest::qWait(100);
        }
        QVERIFY2(listening, "the first instance never started listening");

        QProcess second;
        second.setProcessEnvironment(environment);
        // The unknown argument checks that extra arguments do not keep the second start from
        // ending normally.
        second.start(QStringLiteral(QUILLARY_BINARY), {QStringLiteral("--ignored-argument")});
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // Terminate and then, after 5 seconds, kill, so the first instance does not outlive the
        // test.
        first.terminate();
        if (!first.waitForFinished(5000)) {
            first.kill();
            first.waitForFinished(5000);
        }
    }
};

// Without a GUI application, since only the child processes show windows.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
