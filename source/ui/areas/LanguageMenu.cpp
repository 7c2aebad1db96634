// The main window's Settings > Language submenu.
#include "LanguageMenu.h"

#include "CommandGuard.h"
#include "Storage.h"
#include "UiPrompts.h"

#include <QActionGroup>
#include <QMenu>

using LanguageChoice::Language;

LanguageMenu::LanguageMenu(Storage &storage, UiPrompts &prompts, QMenu &settingsMenu)
    : m_storage(storage), m_prompts(prompts)
{
    m_menu = settingsMenu.addMenu(tr("Language"));
    m_menu->setObjectName(QStringLiteral("mnLanguage"));
    // Parented to the submenu, so the menu owns it; a QActionGroup is exclusive by default, so one
    // check mark shows at a time.
    m_group = new QActionGroup(m_menu);
    // Each language is named in itself, so that a user who cannot read the current one finds theirs.
    const struct
    {
        Language language;
        QString text;
    } entries[] = {{Language::System, tr("System")},
                   {Language::English, QStringLiteral("English")},
                   {Language::German, QStringLiteral("Deutsch")},
                   {Language::French, QStringLiteral("Fran\u00e7ais")}};
    // Read once: the check marks show the stored choice when the menu is built.
    const Language stored = LanguageChoice::read(m_storage);
    for (const auto &entry : entries) {
        QAction *item = m_menu->addAction(entry.text);
        item->setCheckable(true);
        item->setChecked(entry.language == stored);
        // The language is kept as an int in the item's data, which action() matches against.
        item->setData(static_cast<int>(entry.language));
        m_group->addAction(item);
        const Language language = entry.language;
        // The language is captured by value, since entry belongs to the loop.
        connect(item, &QAction::triggered, this, guarded([this, language] { LanguageClick(language); }));
    }
}

LanguageMenu::~LanguageMenu() = default;

QAction *LanguageMenu::action(Language language) const
{
    // A linear search over the group's items; nullptr when no item carries that language.
    for (QAction *item : m_group->actions()) {
        if (item->data().toInt() == static_cast<int>(language))
            return item;
    }
    return nullptr;
}

void LanguageMenu::LanguageClick(Language language)
{
    // Choosing the stored language writes nothing and shows no message.
    if (LanguageChoice::read(m_storage) == language)
        return;
    // A failed write names the settings file's last error and leaves the stored choice as it was.
    if (!LanguageChoice::write(m_storage, language)) {
        m_prompts.showMessage(tr("The language could not be stored: %1").arg(m_storage.lastError()));
        return;
    }
    // The texts change only at the next start; the running window keeps its language.
    m_prompts.showMessage(tr("The new language is used from the next start of Quillary."));
}
