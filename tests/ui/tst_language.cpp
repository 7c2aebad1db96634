// The program's language: the stored choice, the translators it installs, the window's texts and
// the amounts and dates of a German desktop.
#include "BudgetRows.h"
#include "GridWindowFixture.h"
#include "ReportTexts.h"

#include "LanguageChoice.h"
#include "Storage.h"
#include "Translations.h"
#include "areas/LanguageMenu.h"
#include "areas/SideBar.h"
#include "reports/LayoutTexts.h"
#include "reports/PreparedReport.h"
#include "reports/ReportLayout.h"

#include <QAction>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using LanguageChoice::Language;

Q_DECLARE_METATYPE(Language)

namespace {

// Sets the default locale for as long as it lives.
class DefaultLocale
{
public:
    explicit DefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(m_before); }
    DefaultLocale(const DefaultLocale &) = delete;
    DefaultLocale &operator=(const DefaultLocale &) = delete;

private:
    QLocale m_before;
};

QString menuTitle(const QWidget &window, const char *name)
{
    const auto *menu = window.findChild<QMenu *>(QLatin1String(name));
    return menu ? menu->title() : QStringLiteral("(no menu %1)").arg(QLatin1String(name));
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The choice survives the settings file; what the file holds otherwise means the desktop's.
    void choiceIsStoredAndRead_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("stored");
        QTest::newRow("system") << Language::System << "system";
        QTest::newRow("English") << Language::English << "en";
        QTest::newRow("German") << Language::German << "de";
        QTest::newRow("French") << Language::French << "fr";
    }
    void choiceIsStoredAndRead()
    {
        QFETCH(Language, language);
        QFETCH(QString, stored);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quillary.ini"));
        {
            Storage settings(path);
            QVERIFY(LanguageChoice::write(settings, language));
        }
        const Storage settings(path);
        QCOMPARE(settings.readString(QStringLiteral("Settings\\Language")), stored);
        QCOMPARE(LanguageChoice::read(settings), language);
    }

    void unknownChoiceMeansTheDesktops_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("absent") << QString();
        QTest::newRow("unknown code") << "es";
        QTest::newRow("a name") << "Deutsch";
    }
    void unknownChoiceMeansTheDesktops()
    {
        QFETCH(QString, stored);
        QTemporaryDir dir;
        Storage settings(dir.filePath(QStringLiteral("quillary.ini")));
        if (!stored.isEmpty())
            QVERIFY(settings.writeString(QStringLiteral("Settings\\Language"), stored));
        QCOMPARE(LanguageChoice::read(settings), Language::System);
    }

    // A chosen language keeps the desktop's country where it can: English on a German desktop
    // still writes the decimal comma.
    void effectiveLocale_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("system") << Language::System << "de_AT"
                                << "de_AT";
        QTest::newRow("the desktop's own language") << Language::German << "de_CH"
                                                    << "de_CH";
        QTest::newRow("English on a German desktop") << Language::English << "de_DE"
                                                     << "en_DE";
        QTest::newRow("French on a Swiss German desktop") << Language::French << "de_CH"
                                                          << "fr_CH";
        // Qt knows no German of the United States: Germany's.
        QTest::newRow("German on a US desktop") << Language::German << "en_US"
                                                << "de_DE";
    }
    void effectiveLocale()
    {
        QFETCH(Language, language);
        QFETCH(QString, system);
        QFETCH(QString, expected);
        QCOMPARE(LanguageChoice::effectiveLocale(language, QLocale(system)).name(), expected);
    }

    // Under a German locale the window's texts come from the program's German translation;
    // English, the language the texts are written in, and a language without a translation
    // install nothing.
    void windowTextsFollowTheTranslator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QString>("connect"); // a command of the Database menu
        QTest::newRow("German") << "de_DE"
                                << "de" << QStringList{"Datenbank", "Bearbeiten", "Einstellungen", "Hilfe", "Sprache"}
                                << "Verbinden";
        QTest::newRow("French") << "fr_CA"
                                << "fr"
                                << QStringList{"Base de donn\u00e9es", "\u00c9dition", "Param\u00e8tres", "Aide",
                                               "Langue"}
                                << "Connecter";
        QTest::newRow("English") << "en_GB"
                                 << "" << QStringList{"Database", "Edit", "Settings", "Help", "Language"} << "Connect";
        QTest::newRow("no translation") << "es_ES"
                                        << "" << QStringList{"Database", "Edit", "Settings", "Help", "Language"}
                                        << "Connect";
    }
    void windowTextsFollowTheTranslator()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(QStringList, menus);
        QFETCH(QString, connect);
        const DefaultLocale chosen{QLocale(locale)};
        Translations translations;
        translations.install(QLocale(locale));
        QCOMPARE(translations.language(), language);

        MainWindowFixture f;
        QCOMPARE((QStringList{menuTitle(*f.window, "File1"), menuTitle(*f.window, "Edit1"),
                              menuTitle(*f.window, "Settings1"), menuTitle(*f.window, "Help1"),
                              menuTitle(*f.window, "mnLanguage")}),
                 menus);
        QCOMPARE(f.window->findChild<QAction *>(QStringLiteral("Connect1"))->text(), connect);
    }

    // The stored choice "Deutsch" on a German desktop, as the program starts: German texts, and
    // Qt's own (the standard buttons) where the system has their translation.
    void chosenLanguageAtStart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quillary.ini"));
        {
            Storage settings(path);
            QVERIFY(LanguageChoice::write(settings, Language::German));
        }
        const DefaultLocale restore{QLocale()};
        Translations translations;
        translations.installChosen(Storage(path));
        QCOMPARE(QLocale().language(), QLocale::German);
        QCOMPARE(translations.language(), QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("TfmMain", "Database"), QStringLiteral("Datenbank"));
        if (!translations.qtTranslated())
            QSKIP("Qt's German translation (qt6-translations-l10n) is not installed");
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    }

    // Qt's own translation is read from the given folder; without it the program's texts are
    // translated all the same.
    void qtTranslationMissing()
    {
        const DefaultLocale chosen{QLocale(QStringLiteral("de_DE"))};
        QTemporaryDir empty;
        Translations translations;
        translations.install(QLocale(), empty.path());
        QCOMPARE(translations.language(), QStringLiteral("de"));
        QVERIFY(!translations.qtTranslated());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    // Settings > Language stores the choice, says when it takes effect and shows it checked at
    // the next start; choosing the current one again says nothing.
    void languageMenuStoresTheChoice()
    {
        MainWindowFixture f;
        LanguageMenu &menu = f.window->languageMenu();
        QVERIFY(menu.action(Language::System)->isChecked());
        QCOMPARE(menu.action(Language::French)->text(), QStringLiteral("Fran\u00e7ais"));

        menu.action(Language::German)->trigger();
        QCOMPARE(LanguageChoice::read(f.dm->storage()), Language::German);
        QCOMPARE(f.prompts.messages,
                 QStringList{QStringLiteral("The new language is used from the next start of Quillary.")});
        menu.action(Language::German)->trigger();
        QCOMPARE(f.prompts.messages.size(), 1);

        f.restart();
        QVERIFY(f.window->languageMenu().action(Language::German)->isChecked());
        QVERIFY(!f.window->languageMenu().action(Language::System)->isChecked());
    }

    // On a German desktop the side bar and the printed reports write amounts with the decimal
    // comma and dates the German way; the report's own texts come from the translation.
    void germanAmountsAndDates()
    {
        const DefaultLocale german{QLocale(QStringLiteral("de_DE"))};
        Translations translations;
        translations.install(QLocale());
        GridWindowFixture f(QDate(2008, 2, 14));
        const int food = BudgetRows::addCategory(f.dm(), QStringLiteral("Food"), ttExpense);
        const int pay = BudgetRows::addCategory(f.dm(), QStringLiteral("Pay"), ttIncome);
        BudgetRows::addTransaction(f.dm(), QDate(2008, 2, 14), ttExpense, 1234567.891, food,
                                   QStringLiteral("Big shop"));
        BudgetRows::addTransaction(f.dm(), QDate(2008, 2, 1), ttIncome, 2500.5, pay, QStringLiteral("Salary"));
        f.open();

        const auto label = [&f](const char *name) { return f.main().findChild<QLabel *>(QLatin1String(name))->text(); };
        QCOMPARE(label("laExpenses"), QStringLiteral("1.234.567,89"));
        QCOMPARE(label("laIncome"), QStringLiteral("2.500,50"));
        QCOMPARE(label("laNetIncome"), QStringLiteral("-1.232.067,39"));

        f.main().transactionsTab().sbPrintTransactionsClick();
        QCOMPARE(f.ui().previewTitles, QStringList{QStringLiteral("Vorschau - Buchungsbericht")});
        const PreparedReport &report = f.ui().previews.first();
        QCOMPARE(ReportTexts::rowTexts(report, QStringLiteral("Big shop")),
                 (QStringList{QStringLiteral("14.02.2008"), QStringLiteral("Food"), QStringLiteral("Big shop"),
                              QString(), QStringLiteral("1.234.567,89")}));
        QVERIFY(ReportTexts::textsOf(report).contains(QStringLiteral("Februar 2008")));
    }

    // Every text a reader sees in a built-in report layout is offered to the translators.
    void layoutTextsAreListed()
    {
        const QDir layouts(QStringLiteral(":/reports"));
        const QStringList listed = LayoutTexts::all();
        static const QRegularExpression marks(QStringLiteral("\\[[^\\]]*\\]"));
        static const QRegularExpression letter(QStringLiteral("\\p{L}"));
        int files = 0;
        for (const QString &name : layouts.entryList({QStringLiteral("*.json")})) {
            ++files;
            QFile file(layouts.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
            QStringList texts{root.value(QStringLiteral("title")).toString()};
            for (const QJsonValue &band : root.value(QStringLiteral("bands")).toArray())
                for (const QJsonValue &cell : band.toObject().value(QStringLiteral("cells")).toArray())
                    texts << cell.toObject().value(QStringLiteral("text")).toString();
            for (const QString &text : texts) {
                if (QString(text).remove(marks).contains(letter))
                    QVERIFY2(listed.contains(text), qPrintable(name + QStringLiteral(": ") + text));
            }
        }
        QVERIFY(files >= 3);
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
