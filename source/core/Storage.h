#pragma once

#include <QCoreApplication>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// The per-user settings file: an INI file in UTF-8 with lines "key=value".
//
// Values are named by a path; the last backslash splits it into section and key ("Backup\Location"
// is key "Location" in section "Backup"), and a path without a backslash names a key in section "DM".
// A string list at path P lives in section P as "Count" and "Item0" ... "Item<Count-1>".
//
// The file is read once, when the store is created. Every write rewrites the whole file atomically
// (see AtomicFile), so a crash never leaves half a file.
// Nothing here throws: a failed write returns false, keeps the old file and sets lastError().
//
// A file that is not a settings file (binary bytes, invalid UTF-8 also when cut inside a character,
// lines that are not INI, a "<<<" block that is never closed, absurdly large) is not read at all: every
// key reads as absent. It is left untouched until the first write, which first copies it to
// "<name>.damaged" (or "<name>.damaged.1", ... so that no earlier copy is overwritten). A file that
// exists but cannot be read is never replaced: every write of this store fails, and the next start
// reads the file again. A file without write permission (mode 0444, say) is read as usual and never
// replaced either, even where the folder would allow it: the user made it read-only on purpose.
//
// A failed write keeps the new value in memory, so the session goes on with it; flush() retries.
class Storage final
{
    Q_DISABLE_COPY_MOVE(Storage)
    Q_DECLARE_TR_FUNCTIONS(Storage)

public:
    enum class Status {
        Ok,         // the file was read, or there was none yet
        Damaged,    // the file is not a settings file; it is kept aside on the first write
        Unreadable, // the file exists but could not be read; it is never overwritten
        ReadOnly    // the file was read but has no write permission; it is never overwritten
    };

    using SortField = QPair<QString, bool>; // field name, descending

    // The largest "Count" of a string list taken as it stands.
    static constexpr int kMaxListCount = 100000;

    // Reads the file at fileName if it exists. Never throws; see status() and lastError().
    explicit Storage(const QString &fileName);
    ~Storage();

    // ~/.config/quillary.ini (the user's configuration folder).
    static QString defaultPath();

    QString fileName() const { return m_fileName; }
    // What was found when the file was read.
    Status status() const { return m_status; }
    // The message of the last failure (reading at creation, or the last write); empty after a
    // successful write.
    QString lastError() const { return m_lastError; }
    // Where a damaged file was copied before it was replaced; empty when none was.
    QString damagedCopy() const { return m_damagedCopy; }

    // True when the key exists, whatever its value (also when it is empty).
    bool valueStored(const QString &path) const;

    // The stored text, or defaultValue when the key is absent.
    QString readString(const QString &path, const QString &defaultValue = QString()) const;
    // Stores value and writes the file. Returns false (lastError() says why) when the value cannot be
    // stored faithfully (a NUL or carriage return, a line reading "END_OF_TEXT", a leading "<<<"),
    // when the path is not a valid section and key, or when the file cannot be written.
    bool writeString(const QString &path, const QString &value);

    // The stored whole number. An empty value reads 0; defaultValue is returned when the key is absent
    // and also when the value is not a decimal whole number within int range ("12x", "1.5").
    int readInteger(const QString &path, int defaultValue = 0) const;
    bool writeInteger(const QString &path, int value);

    // "TRUE", "YES", "Y" read true and "FALSE", "NO", "N" false, in any letter case; an absent key or
    // any other value reads defaultValue.
    bool readBool(const QString &path, bool defaultValue = false) const;
    // Stores "TRUE" or "FALSE".
    bool writeBool(const QString &path, bool value);

    // Reads the list in section path: clears list first when clearFirst, then appends "Count" items
    // (an absent item reads as an empty text). When the section is absent, list is left as it was.
    // Returns the number of items read. A Count beyond any list of ours (more than kMaxListCount)
    // comes from a damaged file: it is cut to the highest item present, so it cannot exhaust memory.
    int readStringList(const QString &path, QStringList &list,
                       const QString &itemName = QStringLiteral("Item"), bool clearFirst = true) const;
    // Writes "Count" and the items into section path and removes the item keys beyond the new count
    // that an earlier, longer list left. One write of the file.
    bool writeStringList(const QString &path, const QStringList &list,
                         const QString &itemName = QStringLiteral("Item"));

    // Removes the key (and its section when that becomes empty). An absent key is no error.
    bool deleteKey(const QString &path);
    // Removes the section with all its keys. An absent section is no error.
    bool eraseSection(const QString &section);
    // The keys of section, in file order; empty when the section is absent.
    QStringList keys(const QString &section) const;

    // Writes the whole file again; also retries after a failed write.
    bool flush();

    // Grid sort orders as list items: "A" (ascending) or "D" (descending) followed by the field name.
    // Fields with an empty name are left out.
    static QStringList encodeSortList(const QVector<SortField> &fields);
    // The reverse: "D..." is descending, any other first character ascending; items without a field
    // name (empty or a single character) are skipped.
    static QVector<SortField> decodeSortList(const QStringList &items);

private:
    struct Ini;

    void load();
    bool save();
    bool keepDamagedCopy();
    QString readOnlyMessage() const;
    bool fail(const QString &message);

    QString m_fileName;
    std::unique_ptr<Ini> m_ini;
    Status m_status = Status::Ok;
    bool m_damagedKept = false;
    QString m_damagedCopy;
    QString m_lastError;
};
