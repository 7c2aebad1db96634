#include "Application.h"
#include "engine/DbError.h"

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
};

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
