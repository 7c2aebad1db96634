#include "Translations.h"

#include "LanguageChoice.h"

#include <QCoreApplication>

// Q_INIT_RESOURCE declares the resource's function: it must stand outside any namespace.
static void initResource()
{
    Q_INIT_RESOURCE(translations);
}

Translations::Translations() : m_program(std::make_unique<QTranslator>()), m_qt(std::make_unique<QTranslator>())
{
    initResource();
}

// A translator takes itself off the application when it is destroyed.
Translations::~Translations() = default;

void Translations::installChosen(const Storage &settings)
{
    const QLocale locale = LanguageChoice::effectiveLocale(LanguageChoice::read(settings), QLocale::system());
    QLocale::setDefault(locale);
    install(locale);
}

void Translations::install(const QLocale &locale, const QString &qtDirectory)
{
    remove();
    for (QString name : locale.uiLanguages()) {
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QLocale candidate(name);
        if (candidate.language() == QLocale::English || candidate.language() == QLocale::C)
            break;
        if (m_program->load(QStringLiteral("quillary_") + name, QStringLiteral(":/translations"))) {
            m_language = QLocale::languageToCode(candidate.language());
            break;
        }
    }
    if (m_language.isEmpty())
        return;
    QCoreApplication::installTranslator(m_program.get());
    // Qt's own texts in the same language only: a program in English with Qt's buttons in another
    // language would read worse than all in English.
    m_qtInstalled = m_qt->load(QStringLiteral("qtbase_") + m_language, qtDirectory) &&
                    QCoreApplication::installTranslator(m_qt.get());
}

void Translations::remove()
{
    QCoreApplication::removeTranslator(m_program.get());
    QCoreApplication::removeTranslator(m_qt.get());
    m_language.clear();
    m_qtInstalled = false;
}
