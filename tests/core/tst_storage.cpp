/*
 * Tests Storage, an INI settings store addressed by backslash paths, against real files in a
 * temporary folder. Before each slot the folder is emptied, and Storage objects are built on
 * cfg/quillary.ini. Many tests write with one instance and read with a fresh one, which proves
 * what reached the disk. Raw bytes are read and written with plain QFile helpers, so the
 * expectations do not depend on Storage's own parser. The slots fix the byte layout, round trips
 * of values and lists, refused writes, and how damaged, unreadable, read-only, linked or
 * unwritable files keep their content.
 */
#include "FileSizeLimit.h"
#include "Storage.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using SortFields = QVector<Storage::SortField>;

namespace
{

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// equal to empty content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE mark the test failed and return only from this helper, so the caller goes
// on after a failed open or a short write.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), qint64(data.size()));
}

// Lists hidden entries too, sorted by name, so a leftover temporary or backup file next to the
// settings file shows up in the comparisons.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestStorage final : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole test object; init() empties it before each slot.
    QTemporaryDir m_dir;
    // Recomputed in init(). Tests that plant raw files first create its folder with mkpath,
    // because no folder exists at the start of a slot.
    QString m_file;

private Q_SLOTS:
    // Test mode points QStandardPaths at test locations, so the real user's configuration is never
    // touched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("cfg/quillary.ini")); // folder made by the first write
        // Deleting and recreating the folder gives each slot an empty tree, including the missing
        // cfg subfolder.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    // Each row maps a path to the section and key it lands under. The split is at the last
    // backslash, and a path without one goes to section DM.
    void pathsSplitAtLastBackslash_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("no backslash") << "DB"
                                      << "DM"
                                      << "DB";
        QTest::newRow("one backslash") << "Backup\\Location"
                                       << "Backup"
                                       << "Location";
        QTest::newRow("two backslashes") << "Backup\\HistoryList\\Count"
                                         << "Backup\\HistoryList"
                                         << "Count";
    }
    void pathsSplitAtLastBackslash()
    {
        QFETCH(QString, path);
        QFETCH(QString, section);
        QFETCH(QString, key);
        Storage storage(m_file);
        QVERIFY2(storage.writeString(path, QStringLiteral("v")), qPrintable(storage.lastError()));
        QCOMPARE(storage.keys(section), QStringList{key});
        // The exact bytes show one section header followed by its key line, with no blank lines
        // around a lone section.
        QCOMPARE(readFile(m_file), QByteArray("[" + section.toUtf8() + "]\n" + key.toUtf8() + "=v\n"));
    }

    void fileLayout()
    {
        Storage storage(m_file);
        QVERIFY(storage.writeString(QStringLiteral("DB"), QStringLiteral("/data/quillary.mdb")));
        QVERIFY(storage.writeString(QStringLiteral("Backup\\Location"), QStringLiteral("/backups/")));
        QVERIFY(storage.writeInteger(QStringLiteral("Backup\\Histories"), 3));
        QVERIFY(storage.writeStringList(QStringLiteral("Backup\\HistoryList"), {QStringLiteral("/b/1.mdb")}));
        // Rewriting DB keeps it in first place rather than appending it again. The expected bytes
        // also show two empty lines between sections and a list stored as Count plus ItemN keys
        // under a section named after the list path.
        QVERIFY(storage.writeString(QStringLiteral("DB"), QStringLiteral("/data/other.mdb")));
        QCOMPARE(readFile(m_file), QByteArray("[DM]\nDB=/data/other.mdb\n\n\n"
                                              "[Backup]\nLocation=/backups/\nHistories=3\n\n\n"
                                              "[Backup\\HistoryList]\nCount=1\nItem0=/b/1.mdb\n"));
    }

    void stringsSurviveANewStore_data()
    {
        // Each row is a value that a naive INI writer could garble: non-ASCII text, nothing, INI
        // punctuation, blanks at either end, and line breaks inside or at the end.
        QTest::addColumn<QString>("value");
        QTest::newRow("non-ASCII path") << QStringLiteral("/home/zoë/Документы/budget €.mdb");
        QTest::newRow("empty") << QString();
        QTest::newRow("INI punctuation") << QStringLiteral("a=b;c #d [e]");
        QTest::newRow("leading blank") << QStringLiteral(" /backups");
        QTest::newRow("trailing blanks") << QStringLiteral("/backups \t");
        QTest::newRow("line break") << QStringLiteral("/home/x/odd\nname.mdb");
        QTest::newRow("ends with line break") << QStringLiteral("/home/x/odd\n");
    }
    void stringsSurviveANewStore()
    {
        QFETCH(QString, value);
        {
            // This instance is gone before the read below, so the reread values can only come from
            // the file.
            Storage storage(m_file);
            QVERIFY2(storage.writeString(QStringLiteral("DB"), value), qPrintable(storage.lastError()));
            // A later section after DB checks that a multi-line value neither swallows nor breaks
            // the lines that follow it.
            QVERIFY(storage.writeString(QStringLiteral("Backup\\Location"), QStringLiteral("after")));
        }
        const Storage reread(m_file);
        QCOMPARE(reread.status(), Storage::Status::Ok);
        // An empty stored value still counts as stored, and readString returns it instead of the
        // "default" fallback.
        QVERIFY(reread.valueStored(QStringLiteral("DB")));
        QCOMPARE(reread.readString(QStringLiteral("DB"), QStringLiteral("default")), value);
        QCOMPARE(reread.readString(QStringLiteral("Backup\\Location")), QStringLiteral("after"));
        // DM holds only DB, so a line break inside the value must not produce extra keys.
        QCOMPARE(reread.keys(QStringLiteral("DM")), QStringList{QStringLiteral("DB")});
    }

    void writesThatCannotBeStoredAreRefused_data()
    {
        // The value rows carry characters or markers that cannot be stored. The path rows carry
        // the harmless value x with an empty key, an empty section, a bracket in the section or an
        // equals sign in the key.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("value");
        QTest::newRow("carriage return") << "DB"
                                         << "a\rb";
        QTest::newRow("NUL") << "DB" << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        QTest::newRow("block start") << "DB"
                                     << "<<<EOT";
        QTest::newRow("block end line") << "DB"
                                        << "a\nend_of_text \nb";
        QTest::newRow("empty key") << "Backup\\"
                                   << "x";
        QTest::newRow("empty section") << "\\DB"
                                       << "x";
        QTest::newRow("bracket in section") << "a]b\\Key"
                                            << "x";
        QTest::newRow("equals in key") << "Backup\\a=b"
                                       << "x";
    }
    void writesThatCannotBeStoredAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(QString, value);
        Storage storage(m_file);
        QVERIFY(storage.writeString(QStringLiteral("DB"), QStringLiteral("/kept.mdb")));
        // Snapshot after a good write; every refused call below must leave these bytes as they
        // are.
        const QByteArray before = readFile(m_file);

        // A refused write returns false and must leave a non-empty lastError.
        QVERIFY(!storage.writeString(path, value));
        QVERIFY(!storage.lastError().isEmpty());
        // The path rows use the valid value x, so only the value rows also try the bad value
        // inside an otherwise fine list.
        if (value != QLatin1String("x")) // the same value as a list item
            QVERIFY(!storage.writeStringList(QStringLiteral("L"), {QStringLiteral("fine"), value}));
        // Neither the file nor the in-memory DB value changes, and the refused list leaves no L
        // section even in memory.
        QCOMPARE(readFile(m_file), before);
        QCOMPARE(storage.readString(QStringLiteral("DB")), QStringLiteral("/kept.mdb"));
        QVERIFY(storage.keys(QStringLiteral("L")).isEmpty());
    }

    void shorterListLeavesNoOldItems()
    {
        const QString section = QStringLiteral("Backup\\HistoryList");
        {
            Storage storage(m_file);
            QVERIFY(storage.writeStringList(section, {"/b/1.mdb", "/b/2.mdb", "/b/3.mdb", "/b/4.mdb"}));
            // The second, shorter list is written by the same instance, over the four items.
            QVERIFY(storage.writeStringList(section, {"/b/3.mdb", "/b/4.mdb"}));
        }
        const Storage reread(m_file);
        // Item2 and Item3 from the four-item write are removed from the file, not just hidden by
        // the smaller Count.
        QCOMPARE(reread.keys(section), (QStringList{"Count", "Item0", "Item1"}));
        // The -1 fallback would expose a missing Count key.
        QCOMPARE(reread.readInteger(section + QStringLiteral("\\Count"), -1), 2);
        QStringList list;
        QCOMPARE(reread.readStringList(section, list), 2);
        QCOMPARE(list, (QStringList{"/b/3.mdb", "/b/4.mdb"}));
    }

    void strayItemsBeyondAWrongCountAreRemoved()
    {
        QDir().mkpath(QFileInfo(m_file).path());
        // Count says 1, but item keys lie beyond it: a lower-case item1, Item2, a zero-padded
        // Item02 and a non-numeric ItemX.
        writeFile(m_file, "[L]\nCount=1\nItem0=a\nitem1=b\nItem2=c\nItem02=other\nItemX=other\n");
        Storage storage(m_file);
        QVERIFY(storage.writeStringList(QStringLiteral("L"), {QStringLiteral("z")}));
        // item1 and Item2 are removed even though Count never covered them, so letter case does
        // not matter for item keys. Item02 and ItemX are not a bare prefix plus number, so they
        // stay.
        QCOMPARE(storage.keys(QStringLiteral("L")), (QStringList{"Count", "Item0", "Item02", "ItemX"}));
    }

    void readingLists_data()
    {
        // Columns: the raw file, whether the list is cleared before reading, the expected return
        // value, and the list afterwards. Every read starts from {"kept"}.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("clearFirst");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("list");
        const QStringList kept{"kept"};
        // Without an L section the result is 0 and the list stays untouched, even with clearFirst
        // set.
        QTest::newRow("section absent") << QByteArray("[Other]\nCount=2\n") << true << 0 << kept;
        QTest::newRow("in order") << QByteArray("[L]\nCount=2\nItem1=b\nItem0=a\n") << true << 2
                                  << QStringList{"a", "b"};
        // With clearFirst false, the read items are appended after the existing entries.
        QTest::newRow("appended") << QByteArray("[L]\nCount=1\nItem0=a\n") << false << 1
                                  << QStringList{"kept", "a"};
        QTest::newRow("absent item is empty")
            << QByteArray("[L]\nCount=3\nItem0=a\nItem2=c\n") << true << 3 << QStringList{"a", "", "c"};
        // A missing, non-numeric or negative Count reads as zero items. The list is still cleared,
        // because the L section exists.
        QTest::newRow("no count") << QByteArray("[L]\nItem0=a\n") << true << 0 << QStringList{};
        QTest::newRow("count not a number")
            << QByteArray("[L]\nCount=two\nItem0=a\n") << true << 0 << QStringList{};
        QTest::newRow("negative count") << QByteArray("[L]\nCount=-5\n") << true << 0 << QStringList{};
        // Count says how long the list is, whatever items are missing in the middle or at the end.
        QTest::newRow("several absent items")
            << QByteArray("[L]\nCount=5\nItem0=a\nItem4=e\n") << true << 5 << QStringList{"a", "", "", "", "e"};
        QTest::newRow("only the last item")
            << QByteArray("[L]\nCount=3\nItem2=c\n") << true << 3 << QStringList{"", "", "c"};
        QTest::newRow("absent items at the end")
            << QByteArray("[L]\nCount=3\nItem0=a\n") << true << 3 << QStringList{"a", "", ""};
        // A count no list of ours reaches is damage: the items present are kept, memory is not exhausted.
        QTest::newRow("absurd count") << QByteArray("[L]\nCount=2000000000\nItem0=a\nItem3=d\n") << true << 4
                                      << QStringList{"a", "", "", "d"};
    }
    void readingLists()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, clearFirst);
        QFETCH(int, count);
        QFETCH(QStringList, list);
        QDir().mkpath(QFileInfo(m_file).path());
        writeFile(m_file, file);
        const Storage storage(m_file);
        // The list starts non-empty, so clearing and appending can be observed.
        QStringList read{"kept"};
        // The prefix and clearFirst are passed explicitly here; the other calls rely on the
        // defaults.
        QCOMPARE(storage.readStringList(QStringLiteral("L"), read, QStringLiteral("Item"), clearFirst),
                 count);
        QCOMPARE(read, list);
    }

    void integers_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("expected");
        // An absent key gives the default 7 and an empty value gives 0. Text that is not wholly an
        // int (trailing letters, a fraction, beyond int range) falls back to 7.
        QTest::newRow("absent") << QByteArray() << 7;
        QTest::newRow("empty") << QByteArray("Histories=") << 0;
        QTest::newRow("number") << QByteArray("Histories=42") << 42;
        QTest::newRow("negative") << QByteArray("Histories=-3") << -3;
        QTest::newRow("trailing letters") << QByteArray("Histories=12x") << 7;
        QTest::newRow("fraction") << QByteArray("Histories=1.5") << 7;
        QTest::newRow("too large") << QByteArray("Histories=99999999999") << 7;
    }
    void integers()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, expected);
        QDir().mkpath(QFileInfo(m_file).path());
        // Prefix=p keeps the Backup section present in the absent row, so the default comes from a
        // missing key, not a missing section.
        writeFile(m_file, "[Backup]\nPrefix=p\n" + line + "\n");
        const Storage storage(m_file);
        QCOMPARE(storage.readInteger(QStringLiteral("Backup\\Histories"), 7), expected);
        // valueStored depends only on whether the line exists, not on whether its value parses.
        QCOMPARE(storage.valueStored(QStringLiteral("Backup\\Histories")), !line.isEmpty());
    }

    void booleans_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("expected"); // 1 true, 0 false, -1 the default
        // TRUE/YES/Y and FALSE/NO/N count in any letter case; every other text, digits and the
        // empty string included, gives the caller's default.
        for (const char *text : {"TRUE", "true", "Yes", "YES", "y", "Y"})
            QTest::newRow(text) << QByteArray(text) << 1;
        for (const char *text : {"FALSE", "False", "no", "NO", "n", "N"})
            QTest::newRow(text) << QByteArray(text) << 0;
        for (const char *text : {"", "1", "0", "maybe", "yess"})
            QTest::newRow(qPrintable(QStringLiteral("other '%1'").arg(QLatin1String(text))))
                << QByteArray(text) << -1;
    }
    void booleans()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, expected);
        QDir().mkpath(QFileInfo(m_file).path());
        writeFile(m_file, "[fmMain]\ngrSchedule.AlternateRowColor=" + stored + "\n");
        const Storage storage(m_file);
        const QString path = QStringLiteral("fmMain\\grSchedule.AlternateRowColor");
        // Reading with both defaults tells a parsed value from a fallback: only a fallback follows
        // the default.
        QCOMPARE(storage.readBool(path, false), expected == -1 ? false : expected == 1);
        QCOMPARE(storage.readBool(path, true), expected == -1 ? true : expected == 1);
    }

    void booleansAreWrittenAsTrueFalse()
    {
        Storage storage(m_file);
        QVERIFY(storage.writeBool(QStringLiteral("fmMain\\a"), true));
        QVERIFY(storage.writeBool(QStringLiteral("fmMain\\b"), false));
        // Booleans are written in upper case as TRUE and FALSE.
        QCOMPARE(readFile(m_file), QByteArray("[fmMain]\na=TRUE\nb=FALSE\n"));
        // An absent key returns the default false.
        QVERIFY(!storage.readBool(QStringLiteral("fmMain\\absent"), false));
    }

    void sortListDecoding_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<SortFields>("fields");
        const QString tdate = QStringLiteral("tdate");
        // The first character is the direction: only an upper-case D gives true, and any other
        // letter gives false. The empty item and the bare D are skipped, and the rest of the item
        // is the field name, non-ASCII letters included.
        QTest::newRow("descending") << QStringList{"Dtdate"} << SortFields{{tdate, true}};
        QTest::newRow("ascending") << QStringList{"Atdate"} << SortFields{{tdate, false}};
        QTest::newRow("other letter") << QStringList{"xtdate"} << SortFields{{tdate, false}};
        QTest::newRow("lower-case d") << QStringList{"dtdate"} << SortFields{{tdate, false}};
        QTest::newRow("empty and bare items skipped")
            << QStringList{"", "D", "Aamount", "Dtdate"} << SortFields{{"amount", false}, {tdate, true}};
        QTest::newRow("non-ASCII field") << QStringList{"Dnotizen_ü"} << SortFields{{"notizen_ü", true}};
    }
    void sortListDecoding()
    {
        QFETCH(QStringList, items);
        QFETCH(SortFields, fields);
        QCOMPARE(Storage::decodeSortList(items), fields);
    }

    void sortListRoundTripThroughTheFile()
    {
        // The third field has an empty name and is dropped by encoding. That leaves two items,
        // which is why only the first two fields come back below.
        const SortFields fields{{"tdate", true}, {"amount", false}, {"", true}};
        const QStringList items = Storage::encodeSortList(fields);
        QCOMPARE(items, (QStringList{"Dtdate", "Aamount"}));
        {
            Storage storage(m_file);
            QVERIFY(storage.writeStringList(QStringLiteral("grTransactions_sort"), items));
        }
        QStringList read;
        // A fresh instance reads the list from the file and reports both items.
        QCOMPARE(Storage(m_file).readStringList(QStringLiteral("grTransactions_sort"), read), 2);
        QCOMPARE(Storage::decodeSortList(read), fields.mid(0, 2));
    }

    void everyWriteIsOnDiskAtOnce()
    {
        Storage storage(m_file);
        // Each call builds a fresh Storage, so every check sees only what the file holds at that
        // moment.
        const auto onDisk = [&](const QString &path) { return Storage(m_file).readString(path, "absent"); };
        const QString folder = QFileInfo(m_file).path();

        QVERIFY(storage.writeString(QStringLiteral("DB"), QStringLiteral("/a.mdb")));
        QCOMPARE(onDisk(QStringLiteral("DB")), QStringLiteral("/a.mdb"));
        QVERIFY(storage.writeInteger(QStringLiteral("Backup\\Histories"), 5));
        QCOMPARE(onDisk(QStringLiteral("Backup\\Histories")), QStringLiteral("5"));
        QVERIFY(storage.writeBool(QStringLiteral("fmMain\\x"), true));
        QCOMPARE(onDisk(QStringLiteral("fmMain\\x")), QStringLiteral("TRUE"));
        QVERIFY(storage.writeStringList(QStringLiteral("L"), {QStringLiteral("one")}));
        QCOMPARE(onDisk(QStringLiteral("L\\Item0")), QStringLiteral("one"));
        QVERIFY(storage.deleteKey(QStringLiteral("Backup\\Histories")));
        QCOMPARE(onDisk(QStringLiteral("Backup\\Histories")), QStringLiteral("absent"));
        // Once its only key is deleted, the Backup section has no keys left in the file.
        QVERIFY(Storage(m_file).keys(QStringLiteral("Backup")).isEmpty());
        QVERIFY(storage.eraseSection(QStringLiteral("fmMain")));
        QCOMPARE(onDisk(QStringLiteral("fmMain\\x")), QStringLiteral("absent"));
        // Deleting a key that does not exist still reports success.
        QVERIFY(storage.deleteKey(QStringLiteral("Nothing\\here")));
        QVERIFY(storage.flush());

        // After all the writes the folder holds only the settings file, with no temporary or
        // backup files beside it.
        QCOMPARE(folderEntries(folder), QStringList{QStringLiteral("quillary.ini")});
    }

    void symbolicLinkStaysALink()
    {
        const QString target = m_dir.filePath(QStringLiteral("dotfiles/quillary.ini"));
        QDir().mkpath(QFileInfo(target).path());
        QDir().mkpath(QFileInfo(m_file).path());
        writeFile(target, "[DM]\nDB=/a.mdb\n");
        // The settings path becomes a symbolic link to a file in another folder.
        QVERIFY(QFile::link(target, m_file));
        Storage storage(m_file);
        QCOMPARE(storage.readString(QStringLiteral("DB")), QStringLiteral("/a.mdb"));
        QVERIFY(storage.writeString(QStringLiteral("DB"), QStringLiteral("/b.mdb")));
        // The write reaches the target through the link, and the link itself is not replaced by a
        // regular file.
        QVERIFY(QFileInfo(m_file).isSymLink());
        QCOMPARE(readFile(target), QByteArray("[DM]\nDB=/b.mdb\n"));
        // No extra files appear next to the target either.
        QCOMPARE(folderEntries(QFileInfo(target).path()), QStringList{QStringLiteral("quillary.ini")});
    }

    void damagedFileIsKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("earlierCopy");
        // 512 bytes from a fixed formula, meant to be unreadable as settings text.
        QByteArray binary;
        for (int i = 0; i < 512; ++i)
            binary.append(char((i * 37 + 11) % 256));
        QTest::newRow("binary") << binary << false;
        // The explicit length of 17 keeps the embedded NUL and the newline after it, which a C
        // string would cut off.
        QTest::newRow("NUL in text") << QByteArray("[DM]\nDB=/a.mdb\n\0\n", 17) << false;
        QTest::newRow("not UTF-8") << QByteArray("[DM]\nDB=/home/zo\xEB/a.mdb\n") << false;
        // The first write would move the lone byte into the middle of the file.
        QTest::newRow("ends inside a character") << QByteArray("[DM]\nDB=/home/zo\xC3") << false;
        QTest::newRow("comment ends inside a character") << QByteArray("[DM]\nDB=/a.mdb\n; 5 \xE2\x82") << false;
        QTest::newRow("block never closed") << QByteArray("[DM]\nDB=<<<END_OF_TEXT\n/home/x/odd\nname.mdb\n") << false;
        QTest::newRow("not INI") << QByteArray("Dear diary,\ntoday I bought bread.\n") << false;
        // 4 bytes repeated 1200 * 1024 times gives 4,915,200 bytes. The file must count as damaged
        // even though every line is valid.
        QTest::newRow("too large") << QByteArray("k=v\n").repeated(1200 * 1024) << false;
        // An existing .damaged file must not be overwritten by the new copy.
        QTest::newRow("earlier copy kept too") << QByteArray("garbage without equals") << true;
    }
    void damagedFileIsKept()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, earlierCopy);
        QDir().mkpath(QFileInfo(m_file).path());
        writeFile(m_file, content);
        // Name of the copy that the first write makes of damaged content.
        const QString earlier = m_file + QStringLiteral(".damaged");
        if (earlierCopy)
            writeFile(earlier, "older");

        Storage storage(m_file);
        // A damaged file reads as empty: nothing counts as stored and every read returns its
        // default.
        QCOMPARE(storage.status(), Storage::Status::Damaged);
        QVERIFY(!storage.lastError().isEmpty());
        QVERIFY(!storage.valueStored(QStringLiteral("DB")));
        QCOMPARE(storage.readString(QStringLiteral("DB"), QStringLiteral("default")),
                 QStringLiteral("default"));
        QCOMPARE(readFile(m_file), content); // reading alone changes nothing

        QVERIFY2(storage.writeString(QStringLiteral("DB"), QStringLiteral("/new.mdb")),
                 qPrintable(storage.lastError()));
        // When the .damaged name is taken, ".1" is added to it.
        const QString copy = earlierCopy ? earlier + QStringLiteral(".1") : earlier;
        QCOMPARE(storage.damagedCopy(), copy);
        QCOMPARE(readFile(copy), content);
        if (earlierCopy)
            QCOMPARE(readFile(earlier), QByteArray("older"));
        // The rewritten file holds only the new value; nothing of the damaged content is carried
        // over.
        QCOMPARE(readFile(m_file), QByteArray("[DM]\nDB=/new.mdb\n"));

        QVERIFY(storage.writeInteger(QStringLiteral("Backup\\Histories"), 1));
        // 2 is the settings file plus one copy, and 3 includes the earlier copy.
        QCOMPARE(folderEntries(QFileInfo(m_file).path()).size(), earlierCopy ? 3 : 2); // no second copy
        // A fresh instance reads the rewritten file as Ok.
        QCOMPARE(Storage(m_file).status(), Storage::Status::Ok);
    }

    void unreadableFileIsNeverReplaced()
    {
        // A folder where the file should be: reading and writing fail, nothing is thrown.
        QVERIFY(QDir().mkpath(m_file));
        Storage onFolder(m_file);
        // A folder at the file path gives status Unreadable. Reads return their defaults, and the
        // refused write leaves the folder in place.
        QCOMPARE(onFolder.status(), Storage::Status::Unreadable);
        QCOMPARE(onFolder.readInteger(QStringLiteral("Backup\\Histories"), 4), 4);
        QVERIFY(!onFolder.writeString(QStringLiteral("DB"), QStringLiteral("/a.mdb")));
        QVERIFY(!onFolder.lastError().isEmpty());
        QVERIFY(QFileInfo(m_file).isDir());
        QVERIFY(QDir().rmdir(m_file));

        // Without this skip the permission check below would not hold, since root reads the file
        // anyway.
        if (::geteuid() == 0)
            QSKIP("root reads files without read permission");
        writeFile(m_file, "[DM]\nDB=/secret.mdb\n");
        // Write-only for the owner: the test user can no longer read the file.
        QFile::setPermissions(m_file, QFileDevice::WriteOwner);
        Storage storage(m_file);
        QCOMPARE(storage.status(), Storage::Status::Unreadable);
        // An unreadable file is not overwritten, so its content survives.
        QVERIFY(!storage.writeString(QStringLiteral("DB"), QStringLiteral("/other.mdb")));
        // Read permission comes back so the content can be compared.
        QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(readFile(m_file), QByteArray("[DM]\nDB=/secret.mdb\n"));
    }

    // A file the user made read-only is read as usual, and the session's changes stay in memory.
    void readOnlyFileIsRespected_data()
    {
        QTest::addColumn<bool>("beforeStart"); // false: made read-only while the store is in use
        QTest::newRow("read-only at start") << true;
        QTest::newRow("made read-only later") << false;
    }
    void readOnlyFileIsRespected()
    {
        QFETCH(bool, beforeStart);
        QDir().mkpath(QFileInfo(m_file).path());
        const QByteArray content("[DM]\nDB=/a.mdb\n");
        writeFile(m_file, content);
        // Read bits for owner, group and others, and no write bit at all.
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if (beforeStart)
            QVERIFY(QFile::setPermissions(m_file, readOnly));

        Storage storage(m_file);
        // Status is ReadOnly only when the file was read-only at construction. When it is made
        // read-only later, the writes below find out.
        QCOMPARE(storage.status(), beforeStart ? Storage::Status::ReadOnly : Storage::Status::Ok);
        QCOMPARE(storage.readString(QStringLiteral("DB")), QStringLiteral("/a.mdb"));
        if (!beforeStart)
            QVERIFY(QFile::setPermissions(m_file, readOnly));

        // The write, the list write and flush all fail with "read-only" in the error. The new
        // value still stays in memory for this session.
        QVERIFY(!storage.writeString(QStringLiteral("DB"), QStringLiteral("/b.mdb")));
        QVERIFY2(storage.lastError().contains(QStringLiteral("read-only")), qPrintable(storage.lastError()));
        QVERIFY(!storage.writeStringList(QStringLiteral("L"), {QStringLiteral("x")}));
        QVERIFY(!storage.flush());
        QCOMPARE(storage.readString(QStringLiteral("DB")), QStringLiteral("/b.mdb"));

        QCOMPARE(readFile(m_file), content);
        // The store does not change the permissions to force its write.
        QCOMPARE(QFile::permissions(m_file) & ~QFileDevice::Permissions(0x0F00), readOnly); // without the user's view
        QCOMPARE(folderEntries(QFileInfo(m_file).path()), QStringList{QStringLiteral("quillary.ini")});
        // Restores owner write permission before the next slot.
        QFile::setPermissions(m_file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void failedWriteKeepsTheOldFile()
    {
        Storage storage(m_file);
        QVERIFY(storage.writeString(QStringLiteral("DB"), QStringLiteral("/old.mdb")));
        const QByteArray before = readFile(m_file);
        // 8192 characters, eight times the 1024-byte limit set below.
        const QString big(8192, QLatin1Char('x'));
        {
            // The limit lasts only for this block. isActive confirms it was applied before the
            // failure below is relied on.
            FileSizeLimit fullDisk(1024);
            QVERIFY(fullDisk.isActive());
            QVERIFY(!storage.writeString(QStringLiteral("Backup\\Location"), big));
            QVERIFY(storage.lastError().contains(QStringLiteral("left unchanged")));
        }
        // The old bytes survive, and the failed attempt leaves no partial file in the folder.
        QCOMPARE(readFile(m_file), before);
        QCOMPARE(folderEntries(QFileInfo(m_file).path()), QStringList{QStringLiteral("quillary.ini")});

        // The value stays in memory; the next write carries it to the disk.
        QVERIFY(storage.flush());
        // The value held in memory from the failed write reached the file with flush.
        QCOMPARE(Storage(m_file).readString(QStringLiteral("Backup\\Location")), big);

        // A folder that cannot be made: a file stands where it should be.
        const QString blocked = m_dir.filePath(QStringLiteral("cfg/quillary.ini/sub/quillary.ini"));
        Storage nowhere(blocked);
        QVERIFY(!nowhere.writeString(QStringLiteral("DB"), QStringLiteral("/a.mdb")));
        QVERIFY(!nowhere.lastError().isEmpty());
        // The failed write did not replace or remove the file standing in the way.
        QVERIFY(QFileInfo(m_file).isFile());
    }
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TestStorage)
#include "tst_storage.moc"
