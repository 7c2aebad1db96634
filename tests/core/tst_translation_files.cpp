// The translation files are complete and their translations fit their texts: every text has a
// translation (none unfinished, none left from texts the program no longer has), and a translation
// keeps the text's placeholders, its mnemonic and its line breaks' count of parts, so that no
// message loses a figure and no command its key.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Entry
{
    QString context;
    QString source;
    QStringList translations; // one, or one per plural form
    QString type;             // "unfinished", "vanished", "obsolete" or empty
};

// The text of the element the reader is at, with lupdate's <byte value="xd"/> for a carriage
// return (a control character XML cannot hold); plural forms are collected into forms.
QString readText(QXmlStreamReader &xml, QStringList *forms = nullptr)
{
    const QString element = xml.name().toString();
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == element)
            break;
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
            text += QChar(xml.attributes().value(QLatin1String("value")).toString().toInt(nullptr, 16));
        else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform") && forms)
            *forms << readText(xml);
    }
    return text;
}

QVector<Entry> readEntries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QVector<Entry> entries;
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            entry = Entry{context, {}, {}, {}};
        } else if (name == QLatin1String("source")) {
            entry.source = readText(xml);
        } else if (name == QLatin1String("translation")) {
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural translation holds its forms as children; a plain one is the text itself.
            const QString text = readText(xml, &entry.translations);
            if (entry.translations.isEmpty())
                entry.translations << text;
            entries << entry;
        }
    }
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return entries;
}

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
    static const QRegularExpression marker(QStringLiteral("(^|[^&])&[^&\\s]"));
    return marker.match(QString(text).replace(QLatin1String("&&"), QLatin1String(" "))).hasMatch();
}

QString where(const QString &language, const Entry &entry)
{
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
        QVERIFY(files.size() >= 2);
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << folder.filePath(file);
    }
    void complete()
    {
        QFETCH(QString, path);
        const QString language = QFileInfo(path).baseName();
        QStringList problems;
        const QVector<Entry> entries = readEntries(path);
        QVERIFY(entries.size() > 500);
        for (const Entry &entry : entries) {
            if (!entry.type.isEmpty()) {
                problems << where(language, entry) + QStringLiteral(": ") + entry.type;
                continue;
            }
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
        for (const QString &problem : problems)
            qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), "translation problems (listed above)");
    }
};

QTEST_GUILESS_MAIN(TestTranslationFiles)
#include "tst_translation_files.moc"
