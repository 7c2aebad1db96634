/*
 * Tests which leftover temporaries are removed beside a book and a settings file. The data-driven
 * test writes the book, the settings and one candidate name into a fresh folder. It then runs both
 * removals and expects only a candidate matching a known pattern to go, listed once in the result,
 * while the book and settings stay. The second test checks that every name the makers produce, and
 * its journal, passes the matchers the cleanup uses.
 */
#include "TestDatabase.h"

#include "Leftovers.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <QTest>

class TestLeftovers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void removesOnlyTheProgramsOwnNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::newRow("converted book") << ".budget.mdb.new-0123abcd" << true;
        QTest::newRow("previous book") << ".budget.mdb.old-89abcdef" << true;
        QTest::newRow("journal of a converted book") << ".budget.mdb.new-0123abcd-journal" << true;
        QTest::newRow("compacted copy") << ".budget.mdb.part-deadbeef" << true;
        QTest::newRow("journal of another compacted copy") << ".backup.mdb.part-deadbeef-journal" << true;
        QTest::newRow("settings being written") << ".quillary.ini.AbC123" << true;
        QTest::newRow("the book") << "budget.mdb" << false;
        QTest::newRow("the book's own journal") << "budget.mdb-journal" << false;
        QTest::newRow("another book's conversion") << ".other.mdb.new-0123abcd" << false;
        // Seven hex digits after "new-" where the removed rows have eight, so this name must
        // survive.
        QTest::newRow("not our number") << ".budget.mdb.new-0123abc" << false;
        QTest::newRow("not hidden") << "budget.mdb.new-0123abcd" << false;
        QTest::newRow("the user's settings copy") << ".quillary.ini.bak" << false;
        QTest::newRow("the settings") << "quillary.ini" << false;
    }

    void removesOnlyTheProgramsOwnNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        TestFolder folder;
        const QString book = folder.writeFile("budget.mdb", "book");
        const QString settings = folder.writeFile("quillary.ini", "[x]\n");
        const QString file = folder.writeFile(name, "leftover");

        // Both removals run on every row and their lists are joined, so a name matched by neither
        // stays and a matched one is reported exactly once across both.
        const QStringList gone = Leftovers::removeBesideBook(book) + Leftovers::removeBesideRewrittenFile(settings);
        QCOMPARE(QFileInfo::exists(file), !removed);
        QCOMPARE(gone, removed ? QStringList(file) : QStringList());
        QVERIFY(QFileInfo::exists(book));
        QVERIFY(QFileInfo::exists(settings));
    }

    // The names the makers of temporaries get are the ones the cleanup knows.
    void makersUseTheNamesTheCleanupKnows()
    {
        TestFolder folder;
        // A book name with a space checks that the makers and the matcher treat it the same way.
        const QString book = folder.path("my budget.mdb");
        for (Leftovers::Kind kind : {Leftovers::Kind::Compaction, Leftovers::Kind::NewBook, Leftovers::Kind::OldBook}) {
            const QString name = QFileInfo(Leftovers::temporaryFor(book, kind)).fileName();
            QVERIFY2(Leftovers::isBookLeftover(name, "my budget.mdb"), qPrintable(name));
            QVERIFY(Leftovers::isBookLeftover(name + "-journal", "my budget.mdb"));
        }
        // Opening the QTemporaryFile creates a file from the template, so the generated name is
        // the one checked.
        QTemporaryFile rewrite(Leftovers::atomicWriteTemplate(folder.path("quillary.ini")));
        QVERIFY(rewrite.open());
        QVERIFY2(Leftovers::isAtomicWriteLeftover(QFileInfo(rewrite.fileName()).fileName(), "quillary.ini"),
                 qPrintable(rewrite.fileName()));
    }
};

QTEST_GUILESS_MAIN(TestLeftovers)
#include "tst_leftovers.moc"
