#pragma once

#include "DataModuleFixture.h"
#include "ScriptedUiPrompts.h"
#include "areas/CategoriesTab.h"
#include "areas/GridCommands.h"
#include "areas/RecurringTab.h"
#include "areas/TransactionsTab.h"
#include "main.h"

#include <memory>

// The main window over a fresh database (see DataModuleFixture), with scripted answers for both the
// data module's and the window's questions. The window is created but not shown; call show() when
// a test needs it visible.
class MainWindowFixture : public DataModuleFixture
{
public:
    MainWindowFixture() { window = std::make_unique<TfmMain>(*dm, ui); }

    // Closes the window (saving its layout) and creates a new data module and window over the same
    // files, as a restart of the program would.
    void restart()
    {
        window->close();
        window.reset();
        dm.reset();
        dm = std::make_unique<Tdm>(prompts, settingsPath());
        dm->DataModuleCreate();
        window = std::make_unique<TfmMain>(*dm, ui);
    }

    ScriptedUiPrompts ui{prompts};
    std::unique_ptr<TfmMain> window;
};
