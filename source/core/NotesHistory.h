#pragma once

#include "NotesDictionary.h"
#include "TransactionsFollower.h"
#include "TransactionsPass.h"

#include <QHash>
#include <QMetaObject>
#include <QString>

#include <functional>

class Connection;
class Statement;

// The book's notes as its transactions table holds them now (see NotesDictionary), for the notes
// completion and the import's suggestions. Read in one pass over the table, then kept current by
// the connection's row triggers (TransactionsFollower); anything they may have missed drops the
// dictionary, and the next question reads the table again.
//
// A large book is read on a worker (BackgroundPass), so that typing never waits: until the pass
// is in, the history answers nothing (the `ready` callback then runs).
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

    using Book = PassBook;
    void setBackgroundPass(std::function<Book()> book, std::function<void()> ready);
    void setBackgroundThreshold(qint64 bytes) { m_pass.schedule().setThreshold(bytes); }
    static constexpr qint64 DefaultBackgroundBytes = PassSchedule::DefaultThresholdBytes;

    // One pass's count of the table's rows (on the worker, or here).
    struct Tally
    {
        static const char *const Columns;
        NotesDictionary dictionary;
        QHash<QString, QString> folds; // texts beyond ASCII, each folded once
        void addRow(const Statement &row, int first);
        void finish() {}
    };

    // For tests: how often the table was read (here or on the worker).
    int passes() const { return m_passes; }

private:
    void build();
    void take(NotesDictionary dictionary);
    void passFinished();
    bool adoptPass();
    friend struct NotesHistoryCallbacks;

    Connection &m_connection;
    TransactionsFollower m_follower;
    QMetaObject::Connection m_closing;
    int m_passes = 0;
    NotesDictionary m_dictionary;
    QHash<QString, QString> m_folds; // text -> NotesDictionary::fold(text) of texts beyond ASCII, for the row triggers
    std::function<void()> m_ready;
    BackgroundPass<Tally> m_pass;
};
