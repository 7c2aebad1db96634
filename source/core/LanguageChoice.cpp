/*
 * Maps the Language enum to stored codes and Qt languages through one table. It reads and writes
 * the choice under one settings key and derives the locale from it. read() compares the stored
 * text, trimmed and lowercased, with each code, so " DE " reads as German.
 */
#include "LanguageChoice.h"

#include "Storage.h"

namespace LanguageChoice {

namespace {

const QString Key = QStringLiteral("Settings\\Language");

struct Entry
{
    Language language;
    const char *code;
    QLocale::Language qtLanguage;
};

const Entry Entries[] = {{Language::System, "system", QLocale::AnyLanguage},
                         {Language::English, "en", QLocale::English},
                         {Language::German, "de", QLocale::German},
                         {Language::French, "fr", QLocale::French}};

const Entry &entryOf(Language language)
{
    for (const Entry &entry : Entries) {
        if (entry.language == language)
            return entry;
    }
    // A value the table lacks falls back to the first entry, System.
    return Entries[0];
}

} // namespace

Language read(const Storage &storage)
{
    const QString code = storage.readString(Key).trimmed().toLower();
    for (const Entry &entry : Entries) {
        if (code == QLatin1String(entry.code))
            return entry.language;
    }
    return Language::System;
}

bool write(Storage &storage, Language language)
{
    return storage.writeString(Key, QLatin1String(entryOf(language).code));
}

QLocale effectiveLocale(Language language, const QLocale &system)
{
    const QLocale::Language wanted = entryOf(language).qtLanguage;
    // System's entry carries AnyLanguage, so it always returns the desktop locale unchanged.
    if (language == Language::System || system.language() == wanted)
        return system;
    // English chosen on a de_DE desktop gives QLocale(English, Germany).
    return QLocale(wanted, system.territory());
}

} // namespace LanguageChoice
