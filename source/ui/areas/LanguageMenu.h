#pragma once

#include "LanguageChoice.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class Storage;
class UiPrompts;

// Settings > Language: the language of the program's texts (the desktop's, English, German or
// French), kept in the settings file and used from the next start on.
class LanguageMenu final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LanguageMenu)

public:
    // Adds the submenu to settingsMenu; the check mark shows the stored choice.
    LanguageMenu(Storage &storage, UiPrompts &prompts, QMenu &settingsMenu);
    ~LanguageMenu() override;

    // Stores the choice and tells the user when it takes effect.
    void LanguageClick(LanguageChoice::Language language);
    QMenu &menu() const { return *m_menu; }
    QAction *action(LanguageChoice::Language language) const;

private:
    Storage &m_storage;
    UiPrompts &m_prompts;
    QMenu *m_menu = nullptr; // owned by the Settings menu
    QActionGroup *m_group = nullptr;
};
