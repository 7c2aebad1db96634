// Every window in German and in French: no text of the program is left in English, and no text is
// cut short at the window's first-start size (a text wider than the control that shows it).
#include "EveryWindow.h"
#include "TranslationFile.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>

namespace {

// The English texts that have a translation of their own in the language: one of them on screen
// is a text the translator was not asked for or not given.
QSet<QString> translatedSources(const QString &language)
{
    QSet<QString> sources;
    // The path is built from the translations directory and the language code, for example "de".
    const QString path = QStringLiteral(QUILLARY_TRANSLATIONS_DIR "/quillary_%1.ts").arg(language);
    for (const TranslationFile::Entry &entry : TranslationFile::readEntries(path)) {
        // Entries with a type attribute set, and entries whose translation equals their source,
        // are left out, so only texts that should look different on screen count as English.
        if (entry.type.isEmpty() && !entry.translations.contains(entry.source))
            sources.insert(entry.source);
    }
    return sources;
}

QString plain(QString text)
{
    // Strips mnemonic ampersands while keeping a doubled one as a single literal: "Save && &Close"
    // becomes "Save & Close".
    return text.replace(QLatin1String("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QString describe(const QWidget &widget, const QString &text)
{
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName(), text);
}

struct Findings
{
    QStringList english;
    QStringList cut;
};

void walk(Findings &findings, const QSet<QString> &english, const QString &name, QWidget &window)
{
    // A text counts as English only when it exactly matches a translated source.
    const auto shown = [&](const QWidget &widget, const QString &text) {
        if (english.contains(text))
            findings.english << name + QStringLiteral(": ") + describe(widget, text);
    };
    shown(window, window.windowTitle());
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Skips widgets that belong to another top-level window, and hidden ones.
        if (widget->window() != &window || !widget->isVisibleTo(&window))
            continue;
        if (!widget->toolTip().isEmpty())
            shown(*widget, widget->toolTip());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            shown(*label, label->text());
            // A label that wraps or shows rich text lays itself out; a plain one must fit.
            const QString text = plain(label->text());
            // The one extra pixel allows for rounding; contentsRect leaves out the frame and
            // margins.
            if (!label->wordWrap() && Qt::mightBeRichText(text) == false && !text.contains(QLatin1Char('\n')) &&
                label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width() + 1)
                findings.cut << name + QStringLiteral(": ") + describe(*label, text);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            shown(*button, button->text());
            // Only check boxes, radio buttons and push buttons are measured, by their size hint
            // against their current width.
            if (!button->text().isEmpty() && button->sizeHint().width() > button->width() + 1 &&
                (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button) ||
                 qobject_cast<QPushButton *>(button)))
                findings.cut << name + QStringLiteral(": ") + describe(*button, plain(button->text()));
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            shown(*group, group->title());
        } else if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                shown(*tabs, tabs->tabText(tab));
                // Text width plus the icon width plus 8 pixels: a 60-pixel text with a 16-pixel
                // icon needs a tab at least 84 pixels wide.
                const int needed = tabs->fontMetrics().horizontalAdvance(plain(tabs->tabText(tab))) +
                                   (tabs->tabIcon(tab).isNull() ? 0 : tabs->iconSize().width()) + 8;
                if (needed > tabs->tabRect(tab).width())
                    findings.cut << name + QStringLiteral(": ") + describe(*tabs, plain(tabs->tabText(tab)));
            }
        } else if (auto *menus = qobject_cast<QMenuBar *>(widget)) {
            for (const QAction *menu : menus->actions()) {
                shown(*menus, menu->text());
                if (menu->menu())
                    for (const QAction *command : menu->menu()->actions())
                        shown(*menus, command->text());
            }
        } else if (auto *header = qobject_cast<QHeaderView *>(widget); header && header->model()) {
            for (int section = 0; section < header->count(); ++section)
                if (!header->isSectionHidden(section))
                    shown(*header, header->model()->headerData(section, header->orientation()).toString());
        } else if (auto *box = qobject_cast<QLineEdit *>(widget)) {
            shown(*box, box->placeholderText());
        }
    }
}

} // namespace

class TestTranslatedWindows final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyWindow_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de_DE"
                                << "de";
        QTest::newRow("French") << "fr_FR"
                                << "fr";
    }
    void everyWindow()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        // Keeps the default locale, so it can be restored after the windows are visited.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        Translations translations;
        translations.install(QLocale(locale));
        QCOMPARE(translations.language(), language);
        const QSet<QString> english = translatedSources(language);
        // A count of 500 or fewer means the translation file gave too few entries for the English
        // check to mean anything.
        QVERIFY(english.size() > 500);

        Findings findings;
        EveryWindow::visit([&](const QString &name, QWidget &window) { walk(findings, english, name, window); });
        // Restored before the checks, because a failing QVERIFY2 returns at once.
        QLocale::setDefault(before);
        for (const QString &text : std::as_const(findings.english))
            qWarning("still English: %s", qPrintable(text));
        for (const QString &text : std::as_const(findings.cut))
            qWarning("cut short: %s", qPrintable(text));
        QVERIFY2(findings.english.isEmpty(), "texts left in English (listed above)");
        QVERIFY2(findings.cut.isEmpty(), "texts cut short (listed above)");
    }
};

QTEST_MAIN(TestTranslatedWindows)
#include "tst_translated_windows.moc"
