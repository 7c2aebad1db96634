#pragma once

#include "MainWindowFixture.h"
#include "clock.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QTest>

// Freezes "today" for as long as it lives.
class FrozenToday
{
public:
    explicit FrozenToday(const QDate &today) { Clock::setToday(today); }
    ~FrozenToday() { Clock::setToday(QDate()); }
    FrozenToday(const FrozenToday &) = delete;
    FrozenToday &operator=(const FrozenToday &) = delete;
};

// The main window on a frozen date, showing the month of "today". Write the rows first (through
// dm()), then open() the window, which refreshes its lists and shows it active.
class GridWindowFixture
{
public:
    explicit GridWindowFixture(const QDate &today = QDate(2024, 3, 10)) : m_today(today) {}

    void open()
    {
        dm().schedules().RefreshSchedules(-1);
        main().RefreshAfterChange();
        main().resize(1100, 640);
        main().show();
        QApplication::setActiveWindow(&main());
        QVERIFY(QTest::qWaitForWindowActive(&main()));
    }

    Tdm &dm() { return *m_window.dm; }
    ScriptedPrompts &prompts() { return m_window.prompts; }
    ScriptedUiPrompts &ui() { return m_window.ui; }
    TfmMain &main() { return *m_window.window; }

private:
    FrozenToday m_today; // before the window, whose calendar starts on today
    MainWindowFixture m_window;
};
