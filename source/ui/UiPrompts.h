#pragma once

#include <QColor>
#include <QString>
#include <optional>

// What the main window asks the user through its own dialogs (colour and file choosers, the error
// report). The program answers with real dialogs; GUI tests answer from a script.
class UiPrompts
{
public:
    struct FileRequest
    {
        QString caption;
        QString startPath;     // folder or file proposed
        QString filter;        // Qt filter text, e.g. "MDB files (*.mdb)"
        QString defaultSuffix; // without the dot
    };

    virtual ~UiPrompts() = default;

    // The colour dialog, fully expanded; nothing when cancelled.
    virtual std::optional<QColor> chooseColor(const QColor &initial) = 0;
    // File choosers; an empty text when cancelled.
    virtual QString chooseOpenFile(const FileRequest &request) = 0;
    virtual QString chooseSaveFile(const FileRequest &request) = 0;
    // The no-connection dialog: 1 Connect, 6 Change, 4 Restore, 2 closed.
    virtual int runNoConnectionDialog(const QString &databasePath) = 0;
    // An error that no operation handled: the error report (the program goes on running).
    virtual void reportError(const QString &message) = 0;
};
