#pragma once

#include "NotesDictionary.h"
#include "engine/Connection.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class NotesReader;
struct sqlite3;

// The book's notes as its transactions table holds them now (see NotesDictionary), for the notes
// completion and the import's suggestions. Read in one pass over the table, then kept current by
// row triggers that live only on this connection (TEMP, never in the file), so that a change by
// any path (a list, an undo, an import, plain SQL) is seen at the next question. Anything the
// triggers may have missed (a rollback, a failed write, a changed schema, another program's
// commit, another handle) drops the dictionary, and the next question reads the table again.
//
// A large book is read on a worker thread with a connection of its own, so that typing never
// waits: until the pass is in, the history answers nothing (the `ready` callback then runs).
class NotesHistory final
{
public:
    explicit NotesHistory(Connection &connection);
    ~NotesHistory();
    NotesHistory(const NotesHistory &) = delete;
    NotesHistory &operator=(const NotesHistory &) = delete;

    // The dictionary as the book holds it now, read here for a small book; null while a large
    // book is read on the worker, or when no book is open. Throws DbError when reading fails.
    const NotesDictionary *current();
    // As current, but waits for a pass on the worker (or reads here): for a caller that must
    // answer now, as the import's preview. Null only when no book is open.
    const NotesDictionary *currentOrWait();

    // Lets the dictionary go and takes the triggers off until the next question, which reads the
    // table again: for a write of many rows (a large import), which the triggers would slow
    // several times over and each of whose texts the dictionary would hold meanwhile.
    void drop();

    // Starts reading a large book on the worker now, so that the first keystroke or import
    // finds the history in; a small book is read when first asked.
    void prefetch();

    struct Book
    {
        QString path;
        QString password;
    };
    void setBackgroundPass(std::function<Book()> book, std::function<void()> ready);
    void setBackgroundThreshold(qint64 bytes) { m_backgroundBytes = bytes; }
    static constexpr qint64 DefaultBackgroundBytes = 4 * 1024 * 1024;

    // For tests: how often the table was read (here or on the worker).
    int passes() const { return m_passes; }

private:
    qint64 pragma(const char *sql) const;
    bool stillValid() const;
    bool prepareHandle();
    void install();
    void uninstall() noexcept;
    void build();
    void take(NotesDictionary dictionary);
    bool startPass();
    void passFinished(quint64 pass);
    bool adoptPass();
    friend struct NotesHistoryCallbacks;

    Connection &m_connection;
    QMetaObject::Connection m_failedWrites;
    QMetaObject::Connection m_rollbacks;
    QMetaObject::Connection m_closing;
    QByteArray m_name; // of the function and the triggers: each instance has its own
    sqlite3 *m_installedOn = nullptr;
    quint64 m_serial = 0;
    bool m_valid = false;
    qint64 m_schemaVersion = 0;
    qint64 m_dataVersion = 0;
    int m_passes = 0;
    NotesDictionary m_dictionary;
    QHash<QString, QString> m_folds; // text -> NotesDictionary::fold(text), for the row triggers

    std::function<Book()> m_book;
    std::function<void()> m_ready;
    qint64 m_backgroundBytes = DefaultBackgroundBytes;
    int m_failedPasses = 0;
    Connection::BookState m_passStart;
    quint64 m_passNumber = 0;
    std::unique_ptr<QObject> m_inbox; // outlives the worker that posts to it
    std::unique_ptr<NotesReader> m_reader;
};
