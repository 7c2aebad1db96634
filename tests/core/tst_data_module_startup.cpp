#include "DataModuleFixture.h"

#include "Storage.h"

#include <QTest>

class TestDataModuleStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createsTheDatabaseAtFirstStart()
    {
        DataModuleFixture f;
        QVERIFY(f.dm->IsConnected());
        QCOMPARE(f.dm->dbConnection.tableNames(), QStringList({"categories", "schedule", "transactions"}));
        QCOMPARE(f.dm->ScheduleTypeNames.size(), 11);
        QCOMPARE(f.dm->ExpenseCategories.Count(), 2);
        QCOMPARE(f.dm->DataChanged, false);
        Storage settings(f.settingsPath());
        QCOMPARE(settings.readString("DB"), f.databasePath());
        f.exec("INSERT INTO transactions (tdate) VALUES (#2009-01-01#)");
        QVERIFY(f.dm->DataChanged);
        f.dm->OpenData();
        QVERIFY(!f.dm->DataChanged);
    }
};

QTEST_GUILESS_MAIN(TestDataModuleStartup)
#include "tst_data_module_startup.moc"
