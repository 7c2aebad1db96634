#pragma once

#include "model.h"
#include "prompts.h"

#include <QQueue>
#include <QStringList>
#include <functional>

// Answers the data module's questions from a script, and records what was asked, so tests drive
// every flow without a modal window.
class ScriptedPrompts final : public Prompts
{
public:
    struct WelcomeAnswer
    {
        int choice = 0;           // 0 exit, 1 create, 2 use, 3 restore
        QString path;             // empty: keep the path offered; with 0, the default the dialog filled in
        QString backupPath;
    };

    // Scripts, consumed in order. When a script runs dry the default answer is given.
    QQueue<WelcomeAnswer> welcomeAnswers;
    QQueue<QString> passwords;          // each one answers "Ok" with that text; dry: "Cancel"
    QQueue<bool> confirmations;         // dry: No
    std::function<bool(TCategory &)> categoryEditor;       // unset: cancel
    std::function<bool(TTransaction &)> transactionEditor; // unset: cancel
    std::function<int(TSchedule &)> scheduleEditor;        // unset: 2 (Cancel)
    std::function<void()> beforePasswordPrompt;            // set: runs first (a test may throw from it)
    std::function<void(const QString &)> onMessage;        // runs as each message is shown

    // What was asked.
    QStringList offeredWelcomePaths;
    QStringList messages;
    QStringList questions;
    int passwordPrompts = 0;
    QStringList passwordProblems; // what each password prompt said besides its question
    bool terminationRequested = false;

    int runWelcomeDialog(QString &path, QString &backupPath) override
    {
        offeredWelcomePaths << path;
        if (welcomeAnswers.isEmpty())
            return 0;
        const WelcomeAnswer answer = welcomeAnswers.dequeue();
        // The real dialog hands back the path it showed even on "Exit" (the default one at first start).
        if (!answer.path.isEmpty())
            path = answer.path;
        if (answer.choice == 0)
            return 0;
        backupPath = answer.backupPath;
        return answer.choice;
    }

    bool askDatabasePassword(QString &password, const QString &problem) override
    {
        ++passwordPrompts;
        passwordProblems << problem;
        if (beforePasswordPrompt)
            beforePasswordPrompt();
        if (passwords.isEmpty())
            return false;
        password = passwords.dequeue();
        return true;
    }

    void showMessage(const QString &text) override
    {
        messages << text;
        if (onMessage)
            onMessage(text);
    }

    bool confirm(const QString &question) override
    {
        questions << question;
        return !confirmations.isEmpty() && confirmations.dequeue();
    }

    bool editCategory(TCategory &category, const TUniStringList<TCategory> &) override
    {
        return categoryEditor && categoryEditor(category);
    }

    bool editTransaction(TTransaction &transaction) override
    {
        return transactionEditor && transactionEditor(transaction);
    }

    int editSchedule(TSchedule &schedule) override { return scheduleEditor ? scheduleEditor(schedule) : 2; }

    void requestTermination() override { terminationRequested = true; }
};
