#pragma once

#include "UiPrompts.h"
#include "prompts.h"

#include <QPointer>
#include <QWidget>

// The program's answers to every question: real dialogs, centred on the main window once it exists.
class DialogPrompts final : public Prompts, public UiPrompts
{
public:
    DialogPrompts() = default;
    DialogPrompts(const DialogPrompts &) = delete;
    DialogPrompts &operator=(const DialogPrompts &) = delete;

    void setParentWindow(QWidget *window) { m_parent = window; }
    bool terminationRequested() const { return m_terminate; }

    // Prompts
    int runWelcomeDialog(QString &path, QString &backupPath) override;
    bool askDatabasePassword(QString &password) override;
    void showMessage(const QString &text) override;
    bool confirm(const QString &question) override;
    bool editCategory(TCategory &category, const TUniStringList<TCategory> &existing) override;
    bool editTransaction(TTransaction &transaction) override;
    int editSchedule(TSchedule &schedule) override;
    void requestTermination() override { m_terminate = true; }

    // UiPrompts
    std::optional<QColor> chooseColor(const QColor &initial) override;
    QString chooseOpenFile(const FileRequest &request) override;
    QString chooseSaveFile(const FileRequest &request) override;
    int runNoConnectionDialog(const QString &databasePath) override;
    void reportError(const QString &message) override;

private:
    QPointer<QWidget> m_parent;
    bool m_terminate = false;
};
