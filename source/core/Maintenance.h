#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

class Connection;
class Prompts;
class Storage;

// The backup settings of the user (kept in the settings file under "Backup").
struct TBackupSettings
{
    QString Location;
    QString Prefix;
    int Histories = 0;
};

// The book's maintenance: backup settings, backups and their history, restore, compaction, save as,
// change to, the password and the leftovers a killed run left. It works on the book in use but does
// not own it: the owner hands in the connection (read only to know whether the book is open), the
// settings store, the prompts and a few functions that reach the book's name, its password and its
// closing and reopening.
class Maintenance final
{
    Q_DECLARE_TR_FUNCTIONS(Maintenance)

public:
    // What maintenance needs of the book's owner. Every function must be set.
    struct Book
    {
        std::function<QString()> fileName;                    // the book's path
        std::function<QString()> password;                    // the password it is open with
        std::function<void(const QString &)> setPassword;     // the password to open it with next
        std::function<bool()> changed;                        // changed since it was opened
        std::function<void()> close;                          // closes the data sets and the connection
        std::function<void()> open;                           // opens the book the settings name
        std::function<void(const QString &)> settingsProblem; // a settings file that cannot be written
    };

    // All references must outlive the object.
    Maintenance(const Connection &connection, Storage &storage, Prompts &prompts, Book book);
    Maintenance(const Maintenance &) = delete;
    Maintenance &operator=(const Maintenance &) = delete;

    // The number of older copies a rotation may keep.
    static constexpr int MaxHistories = 20;

    // Reads the backup settings from the settings file, once until forgetBackupSettings().
    void LoadBackupSettings();
    // The backup settings in use, and whether the user has set them (a location is stored).
    const TBackupSettings &backupSettings() const { return m_settings; }
    bool backupConfigured() const { return m_configured; }
    // Takes settings the user chose (Histories clamped to 0..MaxHistories) without writing them.
    void setBackupSettings(const TBackupSettings &settings);
    // Takes settings as setBackupSettings() does and writes them to the settings file.
    void SaveBackupSettings(const TBackupSettings &settings);
    // The next LoadBackupSettings() reads the settings file again (a new session).
    void forgetBackupSettings();

    // Writes a checked backup copy of the book into the backup folder, then rotates the copies of
    // this book beyond Histories. Only with force or after a change, and only while connected;
    // closes the connection. False when no copy was made (a failure was shown to the user).
    bool BackupDatabase(bool force);
    // The folder backups go to: Location, or the database file's folder when Location is empty.
    QString BackupFolder() const;
    // A checked, compacted copy of source (closed) in the new file destination under the book's
    // password. False after a failure, which was shown to the user.
    bool CompactCopy(const QString &source, const QString &destination);
    // Replaces the book by a checked compacted copy of itself; the book is at its path at every
    // moment. Closes the connection; false after a failure (shown), the book unchanged.
    bool CompactInPlace();
    // Writes a checked copy of the book to destination (replacing a file there, never the book
    // itself) and continues with it. False after a failure (shown).
    bool SaveDatabaseAs(const QString &destination);
    // Sets, changes or (empty) removes the book's password. False after a failure (shown); the
    // book then keeps its old password.
    bool SetDatabasePassword(const QString &newPassword);
    // True when path names the database file in use (also through another name of it).
    bool IsCurrentDatabase(const QString &path) const;
    // Runs the long file work of the operations above (copies and conversions only: no data set, no
    // prompt); the window runs it off its thread behind a progress window. Inline when unset. The
    // runner hands back whatever the work threw.
    using LongWorkRunner = std::function<void(const QString &caption, const std::function<void()> &work)>;
    void setLongWorkRunner(LongWorkRunner runner) { m_longWork = std::move(runner); }
    // Runs long file work through the runner (inline when unset); rethrows what the work threw.
    void runLongWork(const QString &caption, const std::function<void()> &work);
    // Copies backup over the book's file; the replaced file goes to the Trash as "<name>.~<ext>".
    // Returns false when the database file was left as it was; RestoreNote() then says why.
    bool RestoreDatabase(const QString &backup);
    // Why the last restore failed, or after a restore what could not be tidied up; empty otherwise.
    QString RestoreNote() const { return m_restoreNote; }
    // Makes file the book in use and opens it; true when it is connected.
    bool ChangeDatabase(const QString &file);
    // Removes the temporary files that a killed run of the program left beside the settings file and
    // the book (a replaced book goes to the Trash instead; a restore's copy of a backup that is still
    // there is removed), and mends the backup history a killed backup or change of book left.
    // Call only while no other instance runs.
    void RemoveLeftovers();

private:
    bool isConnected() const;
    // The one place that takes settings in: Histories is clamped here, so the rotation never sees
    // a count outside 0..MaxHistories.
    void keepSettings(const TBackupSettings &settings);
    QString checkBackupFile(const QString &backup, QString &password);
    void forgetBackupEntry(const QString &path);
    // Drops from the backup history the copies that are gone (their folder is there) and the entry
    // naming book, the book in use.
    void mendBackupHistory(const QString &book);

    const Connection &m_connection;
    Storage &m_storage;
    Prompts &m_prompts;
    Book m_book;
    TBackupSettings m_settings;
    bool m_configured = false;
    bool m_loaded = false;
    QString m_restoreNote;
    LongWorkRunner m_longWork;
};
