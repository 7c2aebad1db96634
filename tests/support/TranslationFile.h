#pragma once

#include <QFile>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

// Reads a translation file (.ts) as lupdate writes it: each text with its context, translations
// and state.
namespace TranslationFile {

struct Entry
{
    QString context;
    QString source;
    QStringList translations; // one, or one per plural form
    QString type;             // "unfinished", "vanished", "obsolete" or empty
};

// The text of the element the reader is at, with lupdate's <byte value="xd"/> for a carriage
// return (a control character XML cannot hold); plural forms are collected into forms.
inline QString readText(QXmlStreamReader &xml, QStringList *forms = nullptr)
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

inline QVector<Entry> readEntries(const QString &path)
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

} // namespace TranslationFile
