#pragma once

#include "BookChange.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class Connection;
struct sqlite3;

// Records which rows of the book's tables (transactions, schedules, categories) each user action
// changes, and puts them back. Row triggers that live only on this connection (TEMP, never in the
// file) note the row as it was before its first change; takeChange() then reads the same rows as
// they are now. Whatever path a write takes (data sets, statements by key, approvals, imports,
// plain SQL) is seen, and a change that was rolled back, wholly or in part, leaves no trace.
class ChangeJournal final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangeJournal)

public:
    explicit ChangeJournal(Connection &connection, QObject *parent = nullptr);
    ~ChangeJournal() override;

    // Puts the triggers on the connection's current handle and forgets what was recorded (the
    // book was opened anew). False when the handle is closed or the triggers cannot be made.
    bool install();
    // True while the triggers sit on the connection's current handle.
    bool isInstalled() const;

    // Forgets the rows recorded so far (changes the person did not make, or no longer can undo).
    void forget();
    // True when rows were changed since the last takeChange().
    bool hasChanges() const { return !m_rows.isEmpty() || !m_newRuns.isEmpty(); }
    // True while the action that changes the rows is still inside its database transaction, so
    // its step is not over yet.
    bool actionOpen() const;
    // The rows changed since the last call, as a step called `name` (or a name from its rows);
    // rows that are as they were again are left out. Reads the rows as they are now; throws
    // DbError, and the recorded rows are then gone.
    BookChange takeChange(const QString &name = {});

    enum class Direction { Undo, Redo };
    struct Outcome
    {
        bool applied = false;
        bool cancelled = false;
        QString refusal; // why it was not applied
    };
    // Puts the rows of a change back as they were before it (Undo) or after it (Redo), all in one
    // database transaction, the keys included. Refused, changing nothing, when a row is not as the
    // change left it (Undo) or found it (Redo). Throws DbError; the book is then unchanged.
    // `progress` (when set) hears now and then how many of the rows' reads and writes are done;
    // false from it stops, and nothing is changed (`cancelled` is then set).
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    Outcome apply(const BookChange &change, Direction direction, const Progress &progress = {});

Q_SIGNALS:
    // The first row of a new change was recorded. Emitted from inside SQLite: handlers must not
    // use the database.
    void changeStarted();
    // install() ran: the book was opened anew (or could not be), earlier changes no longer apply.
    void reinstalled();

private:
    struct Callbacks;
    void record(int table, qint64 key, RowValues before);
    void uninstall() noexcept;
    // False when `progress` stopped it.
    bool readRows(int table, const QVector<qint64> &keys, QHash<qint64, QVector<QVariant>> &found,
                  const std::function<bool(int read)> &progress = {}) const;
    // The rows a change names, as the book holds them now.
    struct CurrentRows
    {
        QVector<QHash<qint64, QVector<QVariant>>> tables;
        RowValues of(const BookChange::Row &row) const; // no value: no such row now
    };
    CurrentRows currentRows(const QVector<BookChange::Row> &rows, const std::function<bool(int read)> &progress = {},
                            bool *stopped = nullptr) const;

    Connection &m_connection;
    JournalTables m_tables;
    QByteArray m_name;
    sqlite3 *m_installedOn = nullptr;
    quint64 m_serial = 0;
    bool m_paused = false;
    // New rows of consecutive keys, as an import writes them, kept as runs rather than a row
    // each: a million of them take a few bytes. Each comes before the row of m_rows at `position`.
    struct NewRun
    {
        int table = 0;
        qint64 first = 0;
        qint64 last = 0;
        int position = 0;
    };
    bool recorded(int table, qint64 key) const;
    // The rows recorded, the runs written out, in the order they were recorded.
    QVector<BookChange::Row> takeRows();

    QVector<BookChange::Row> m_rows;
    QVector<NewRun> m_newRuns;
    QHash<QPair<int, qint64>, int> m_rowIndex;
};
