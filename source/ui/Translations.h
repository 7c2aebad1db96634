#pragma once

#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>

class Storage;

// The translators of the program's texts and of Qt's own (the standard dialogs' buttons and
// texts), installed on the application for as long as this object lives. The program's
// translations are carried inside it (:/translations); Qt's come from the system when installed.
class Translations final
{
    Q_DISABLE_COPY_MOVE(Translations)

public:
    Translations();
    ~Translations();

    // Installs the translators for the choice stored in settings and makes the chosen locale the
    // default one, so that dates and amounts follow it too. Call before any window is made.
    void installChosen(const Storage &settings);
    // Installs the translators for locale's languages, taken in the order the locale prefers them:
    // the first one the program has a translation for is used; English, the language the texts are
    // written in, or none found leaves the texts as they are. Qt's own translation of that same
    // language is read from qtDirectory when present.
    void install(const QLocale &locale,
                 const QString &qtDirectory = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

    // The language the program's texts are shown in ("de"); empty for English.
    QString language() const { return m_language; }
    bool qtTranslated() const { return m_qtInstalled; }

private:
    void remove();

    std::unique_ptr<QTranslator> m_program;
    std::unique_ptr<QTranslator> m_qt;
    QString m_language;
    bool m_qtInstalled = false;
};
