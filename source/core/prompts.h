#pragma once

#include <QString>

struct TCategory;
struct TTransaction;
struct TSchedule;
template <typename T> class TUniStringList;

// Everything the data module needs to ask the user. The program answers with real dialogs; tests
// answer with scripted replies, so no flow ever waits on a modal window.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // The welcome dialog: may change both paths; returns the choice 0 (none/exit), 1 create,
    // 2 use existing, 3 restore.
    virtual int runWelcomeDialog(QString &path, QString &backupPath) = 0;
    // The password prompt: true and the entered password on "Ok". problem, when not empty, says why
    // the prompt is back (the password given before was refused).
    virtual bool askDatabasePassword(QString &password, const QString &problem) = 0;
    // A plain message box.
    virtual void showMessage(const QString &text) = 0;
    // A confirmation with Yes and No; true only for Yes.
    virtual bool confirm(const QString &question) = 0;
    // The category dialog over a working record; existing holds every category (for the name rules).
    virtual bool editCategory(TCategory &category, const TUniStringList<TCategory> &existing) = 0;
    // The transaction dialog; true when the user saved (the record then holds the entries).
    virtual bool editTransaction(TTransaction &transaction) = 0;
    // The schedule dialog; returns its modal result: 1 Save, 6 Save & Process, 2 Cancel.
    virtual int editSchedule(TSchedule &schedule) = 0;
    // Ends the application once start-up has run to its end (the welcome dialog's "Exit").
    virtual void requestTermination() = 0;
};
