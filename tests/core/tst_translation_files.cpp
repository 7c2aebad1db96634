// The translation files are complete and their translations fit their texts: every text has a
// translation (none unfinished, none left from texts the program no longer has), and a translation
// keeps the text's placeholders and its mnemonic, so that no message loses a figure and no
// command its key.
#include "TranslationFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using TranslationFile::Entry;

namespace {

// Collects the distinct markers as a set, so order and repeats do not matter: "%2 of %1, %1" gives
// {"%1", "%2"}, and so does "%1 %2". The regex matches "%" followed by digits or "n".
QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%(\\d+|n)"));
    QSet<QString> found;
    for (auto match = marker.globalMatch(text); match.hasNext();)
        found.insert(match.next().captured(0));
    return found;
}

bool hasMnemonic(const QString &text)
{
    // Every "&&" is first replaced by a space, so an escaped ampersand never counts. Then the
    // regex looks for a single "&" at the start or after a non-"&", followed by a character that
    // is neither "&" nor white space. "&File" and "Save && &Quit" match; "Save && Quit" and "A &
    // B" do not.
    static const QRegularExpression marker(QStringLiteral("(^|[^&])&[^&\\s]"));
    return marker.match(QString(text).replace(QLatin1String("&&"), QLatin1String(" "))).hasMatch();
}

QString where(const QString &language, const Entry &entry)
{
    // Builds the prefix of each warning: language, context and at most the first 60 characters of
    // the source, so long texts keep the output readable.
    return QStringLiteral("%1 %2 \"%3\"").arg(language, entry.context, entry.source.left(60));
}

} // namespace

class TestTranslationFiles final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void complete_data()
    {
        QTest::addColumn<QString>("path");
        const QDir folder(QStringLiteral(QUILLARY_TRANSLATIONS_DIR));
        const QStringList files = folder.entryList({QStringLiteral("quillary_*.ts")}, QDir::Files);
        // Requiring two or more files makes a wrong or empty folder fail here, instead of passing
        // with no rows at all.
        QVERIFY(files.size() >= 2);
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << folder.filePath(file);
    }
    void complete()
    {
        QFETCH(QString, path);
        const QString language = QFileInfo(path).baseName();
        QStringList problems;
        const QVector<Entry> entries = TranslationFile::readEntries(path);
        // A floor of more than 500 entries catches a file that reads as almost empty, which would
        // otherwise pass every check below.
        QVERIFY(entries.size() > 500);
        for (const Entry &entry : entries) {
            // Any entry whose type is not empty is reported with that type as the problem, and its
            // translations are not checked further.
            if (!entry.type.isEmpty()) {
                problems << where(language, entry) + QStringLiteral(": ") + entry.type;
                continue;
            }
            // A plural entry gives one translation per form, and each one is checked. A form may
            // drop "%n" when the source has it: for source {"%n", "%1"} and translation {"%1"},
            // adding "%n" makes the sets equal, so a singular form such as "one file in %1"
            // passes.
            for (const QString &translation : entry.translations) {
                if (translation.isEmpty()) {
                    problems << where(language, entry) + QStringLiteral(": empty");
                } else if (placeholders(translation) != placeholders(entry.source) &&
                           !(placeholders(entry.source).contains(QStringLiteral("%n")) &&
                             placeholders(translation) + QSet<QString>{QStringLiteral("%n")} ==
                                 placeholders(entry.source))) {
                    problems << where(language, entry) + QStringLiteral(": placeholders differ in \"") + translation +
                                    QLatin1Char('"');
                } else if (hasMnemonic(entry.source) != hasMnemonic(translation)) {
                    problems << where(language, entry) + QStringLiteral(": mnemonic lost or added in \"") +
                                    translation + QLatin1Char('"');
                }
            }
        }
        // All problems are printed before the single check below, so one run lists every faulty
        // entry rather than stopping at the first.
        for (const QString &problem : problems)
            qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), "translation problems (listed above)");
    }
};

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translation_files.moc"
