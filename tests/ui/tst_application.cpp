#include "Application.h"
#include "engine/DbError.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

// An error thrown by a command inside the event loop is caught by the application object, reported,
// and the program goes on.
class TestApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The platform adds an explicitly set display name to every window title; the program's
    // titles are its own texts, so the display name is only ever the application's name.
    void windowTitlesGetNoSuffix()
    {
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Quillary"));
        QCoreApplication::setApplicationName(QStringLiteral("Renamed"));
        const QString followed = QGuiApplication::applicationDisplayName();
        QCoreApplication::setApplicationName(QStringLiteral("Quillary"));
        QCOMPARE(followed, QStringLiteral("Renamed"));
    }

    void errorsOfACommandAreReportedAndTheLoopGoesOn()
    {
        auto *app = qobject_cast<Application *>(QCoreApplication::instance());
        QVERIFY(app);
        QStringList reports;
        app->setErrorHandler([&reports](const QString &message) { reports << message; });

        QTimer failing;
        failing.setSingleShot(true);
        connect(&failing, &QTimer::timeout, this, [] { throw DbError(QStringLiteral("The disk is full.")); });
        failing.start(0);
        QTRY_COMPARE(reports, QStringList("The disk is full."));

        bool ranLater = false;
        QTimer::singleShot(0, this, [&ranLater] { ranLater = true; });
        QTRY_VERIFY(ranLater);

        QTimer other;
        other.setSingleShot(true);
        connect(&other, &QTimer::timeout, this, [] { throw std::runtime_error("plain failure"); });
        other.start(0);
        QTRY_COMPARE(reports.size(), 2);
        QCOMPARE(reports.last(), QString("plain failure"));
        app->setErrorHandler(nullptr);
    }

    // An error while the report is open (a paint handler failing again and again) goes to a plain
    // message box; one while that box is open too goes only to the log, so windows never stack up.
    void errorsDuringAReportDoNotNest()
    {
        auto *app = qobject_cast<Application *>(QCoreApplication::instance());
        QVERIFY(app);
        const auto failSoon = [this](const char *text) {
            QTimer::singleShot(0, this, [text] { throw DbError(QString::fromLatin1(text)); });
        };
        const auto runLoopBriefly = [] {
            QEventLoop loop;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
        };
        QStringList reports, plain;
        app->setErrorHandler([&](const QString &message) {
            reports << message;
            failSoon("second");
            runLoopBriefly(); // the report dialog's own loop
        });
        app->setPlainErrorHandler([&](const QString &message) {
            plain << message;
            failSoon("third");
            runLoopBriefly();
        });
        QTest::ignoreMessage(QtWarningMsg, "Error while an error was being reported: third");
        failSoon("first");
        QTRY_COMPARE(plain.size(), 1);
        QCOMPARE(reports, QStringList("first"));
        QCOMPARE(plain, QStringList("second"));

        // Once they are closed the next error gets a report dialog again.
        app->setErrorHandler([&](const QString &message) { reports << message; });
        failSoon("later");
        QTRY_COMPARE(reports.size(), 2);
        QCOMPARE(plain.size(), 1);
        app->setErrorHandler(nullptr);
        app->setPlainErrorHandler(nullptr);
    }
};

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
