#pragma once

#include "NotesDictionary.h"

#include <QHash>
#include <QString>

#include <functional>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3;
class Statement;

// Reads the notes dictionary of a book on a worker thread, on a connection of its own, a slice of
// rows at a time so that a writer never waits long for the file. Says nothing of writes made while
// it read: whoever takes the result compares the book's state before and after.
class NotesReader final
{
public:
    // `finished` runs on the worker once the read ended, whatever its outcome.
    NotesReader(const QString &path, const QString &password, std::function<void()> finished);
    // Stops a read in progress and waits for the worker: nothing here can fail.
    ~NotesReader();
    NotesReader(const NotesReader &) = delete;
    NotesReader &operator=(const NotesReader &) = delete;

    // Waits for the worker; the dictionary, or nothing when the read failed or was stopped.
    std::optional<NotesDictionary> take();

    // The columns every read of the table selects, and how one of its rows is counted in (each
    // distinct text folded once, kept in `folds`).
    static const char *const Columns;
    using Folds = QHash<QString, QString>;
    static void addRow(NotesDictionary &dictionary, const Statement &row, int first, Folds &folds);

private:
    std::optional<NotesDictionary> read(const QString &path, const QString &password);

    std::mutex m_lock;
    sqlite3 *m_reading = nullptr;
    bool m_stopped = false;
    std::optional<NotesDictionary> m_result;
    std::function<void()> m_finished;
    std::thread m_worker; // last: it starts once everything above is in place
};
