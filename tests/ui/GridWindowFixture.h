#pragma once

#include "DataModuleFixture.h"
#include "UiPrompts.h"
#include "clock.h"
#include "main.h"
#include "widgets/DataGrid.h"

#include <QApplication>
#include <QQueue>
#include <QTest>
#include <memory>

// Answers the main window's own questions from a script and records them.
class ScriptedUiPrompts final : public UiPrompts
{
public:
    QQueue<std::optional<QColor>> colors; // dry: cancelled
    QQueue<QString> files;                // dry: cancelled
    QQueue<int> noConnectionAnswers;      // dry: 2 (closed)
    QStringList errors;
    int noConnectionDialogs = 0;

    std::optional<QColor> chooseColor(const QColor &) override
    {
        return colors.isEmpty() ? std::nullopt : colors.dequeue();
    }
    QString chooseOpenFile(const FileRequest &) override { return files.isEmpty() ? QString() : files.dequeue(); }
    QString chooseSaveFile(const FileRequest &) override { return files.isEmpty() ? QString() : files.dequeue(); }
    int runNoConnectionDialog(const QString &) override
    {
        ++noConnectionDialogs;
        return noConnectionAnswers.isEmpty() ? 2 : noConnectionAnswers.dequeue();
    }
    void reportError(const QString &message) override { errors << message; }
};

// The main window over a fresh database, on a frozen date. Write the rows first (through dm()),
// then open() the window, which shows the month of "today".
class GridWindowFixture
{
public:
    explicit GridWindowFixture(const QDate &today = QDate(2024, 3, 10)) : m_today((Clock::setToday(today), today)) {}
    ~GridWindowFixture()
    {
        window.reset();
        Clock::setToday(QDate());
    }
    GridWindowFixture(const GridWindowFixture &) = delete;
    GridWindowFixture &operator=(const GridWindowFixture &) = delete;

    void open()
    {
        window = std::make_unique<TfmMain>(dm(), ui);
        window->resize(1100, 640);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    Tdm &dm() { return *data.dm; }
    ScriptedPrompts &prompts() { return data.prompts; }
    TfmMain &main() { return *window; }

    QDate m_today;
    DataModuleFixture data;
    ScriptedUiPrompts ui;
    std::unique_ptr<TfmMain> window;
};
