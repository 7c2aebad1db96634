/*
 * Checks that CoreDumps::disable() succeeds and leaves the process non-dumpable through prctl,
 * with a soft core-file size limit of zero.
 */
#include "CoreDumps.h"

#include <QTest>

#include <sys/prctl.h>
#include <sys/resource.h>

class TestCoreDumps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void processLeavesNoCoreDump()
    {
        QVERIFY(CoreDumps::disable());
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_CORE, &limit), 0);
        QCOMPARE(limit.rlim_cur, rlim_t(0));
    }
};

QTEST_GUILESS_MAIN(TestCoreDumps)
#include "tst_core_dumps.moc"
