#pragma once

#include "BenchPrompts.h"
#include "Storage.h"
#include "clock.h"
#include "data_module.h"
#include "dates.h"

#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

// A data module over an existing book, started the way the program starts: the settings name the
// file, the password prompt is answered, the schedule list is opened, the expected figures are
// computed and today's month is applied (what the main window's creation asks of the data module).
class ProgramSession final
{
public:
    ProgramSession(const QString &file, const QString &password) : m_prompts(password)
    {
        Storage settings(settingsPath());
        settings.writeString(QStringLiteral("DB"), file);
        if (!settings.flush())
            throw std::runtime_error("the settings file cannot be written");
    }

    // The start-up road up to a usable window's data; returns the data module.
    Tdm &start()
    {
        m_dm.reset();
        m_prompts.rearm();
        m_dm = std::make_unique<Tdm>(m_prompts, settingsPath());
        m_dm->DataModuleCreate();
        if (!m_dm->IsConnected())
            throw std::runtime_error(
                ("the book cannot be opened: " + m_prompts.messages().join(QLatin1Char(' '))).toStdString());
        const double today = Dates::toDays(Clock::today());
        m_dm->schedules().quSchedule().open();
        m_dm->period().ComputeExpected(today);
        m_dm->period().SetMonthPeriod(today);
        return *m_dm;
    }

    void stop() { m_dm.reset(); }
    Tdm &dm() { return *m_dm; }
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("quillary.ini")); }

private:
    QTemporaryDir m_dir;
    BenchPrompts m_prompts;
    std::unique_ptr<Tdm> m_dm;
};
