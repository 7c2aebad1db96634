#pragma once

#include "ScriptedPrompts.h"
#include "data_module.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A data module over a fresh database in a temporary folder, created through the welcome dialog's
// "Create New Database", with scripted prompts and its own settings file.
class DataModuleFixture
{
public:
    DataModuleFixture()
    {
        QStandardPaths::setTestModeEnabled(true);
        prompts.welcomeAnswers.enqueue({1, databasePath(), {}});
        dm = std::make_unique<Tdm>(prompts, settingsPath());
        dm->DataModuleCreate();
    }

    QString databasePath() const { return m_dir.filePath(QStringLiteral("quillary.mdb")); }
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("quillary.ini")); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Runs one Jet statement on the open connection.
    void exec(const QString &sql) { dm->connection().execute(sql); }

    QTemporaryDir m_dir;
    ScriptedPrompts prompts;
    std::unique_ptr<Tdm> dm;
};
