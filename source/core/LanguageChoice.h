#pragma once

#include <QLocale>
#include <QString>

class Storage;

// The language of the program's texts, chosen under Settings > Language and kept in the settings
// file as a language code ("Settings\Language": "de", "en", "fr"; absent or "system" for the
// desktop's language). A change takes effect at the next start.
namespace LanguageChoice {

enum class Language { System, English, German, French };

// The stored choice; System when the key is absent or holds an unknown code.
Language read(const Storage &storage);
// Stores the choice and writes the file; false when it cannot be written (storage.lastError()).
bool write(Storage &storage, Language language);

// The locale the program follows for its texts, dates and amounts: the desktop's for System. For a
// chosen language, the desktop's locale when it already speaks that language; otherwise that
// language in the desktop's country (where Qt knows no such pair it takes the language's main
// country), so that English chosen on a German desktop keeps the decimal comma.
QLocale effectiveLocale(Language language, const QLocale &system);

} // namespace LanguageChoice
