#pragma once

#include "Field.h"
#include "RowStore.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

class Connection;
class DataSet;
class Statement;

// A read-only view of one loaded row, handed to record filters.
class RowRef
{
public:
    RowRef(const DataSet &dataSet, int rawRow) : m_dataSet(dataSet), m_row(rawRow) {}
    QVariant value(const QString &field) const;
    QString displayText(const QString &field) const;
    const DataSet &dataSet() const { return m_dataSet; }

private:
    const DataSet &m_dataSet;
    int m_row;
};

// A query or table data set with a static cursor: the result rows are held in memory, filtered by
// an optional record filter and ordered by an optional in-memory sort list. Edits are written back
// to the base table at once on post(). Row numbers in the public interface count visible rows.
//
// Errors of the database travel out as DbError. Navigation on a closed data set is a no-op.
class DataSet final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataSet)

public:
    enum class State { Inactive, Browse, Insert, Edit };
    struct SortKey
    {
        QString field;
        bool descending = false;
        bool operator==(const SortKey &o) const { return field == o.field && descending == o.descending; }
    };
    using RecordFilter = std::function<bool(const RowRef &)>;
    // Rows the program can give without asking the database, for a query whose result it keeps
    // current itself. Fills the columns and rows and returns true, or returns false to let the
    // query run.
    using ResultSource = std::function<bool(const DataSet &, QStringList &columns, QVector<QVector<QVariant>> &rows)>;

    explicit DataSet(Connection &connection, QObject *parent = nullptr);
    ~DataSet() override;

    // A query over Jet SQL with :name parameters, or a whole table ("table data set"). A table data
    // set fetches its rows only when they are first needed, so appending to a large table is cheap.
    void setCommandText(const QString &jetSql);
    void setTableName(const QString &table);
    QString commandText() const { return m_commandText; }
    QString tableName() const { return m_tableName; }
    // Asks the query to read `table` through its index `jetIndexName` (a name as the schema gives it):
    // for queries whose filter the database would otherwise serve through a far less selective
    // index. The rows are the same either way; when the index is missing, or the query has no
    // condition it could serve, the query runs unhinted.
    void setIndexHint(const QString &table, const QString &jetIndexName);
    // The SQLite text the data set runs, its index hint included.
    QString nativeSelectText() const;
    // See ResultSource; consulted at every open and requery of a query data set.
    void setResultSource(ResultSource source) { m_resultSource = std::move(source); }

    // Persistent fields: when given, they decide the fields' order, titles and formats; every result
    // column stays readable by name. Without them each result column becomes a field.
    void setFields(const QVector<Field> &fields);
    const QVector<Field> &fields() const { return m_fields; }
    Field *field(const QString &name);
    const Field *field(const QString &name) const;
    int fieldIndex(const QString &name) const; // index in fields(), -1 when absent

    // Parameters keep their values across requery(). A QDate or QDateTime is bound as a day count.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;

    void open();
    void close();
    void requery(); // re-runs with the current parameters; cursor on the first row
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    int requeryCount() const { return m_requeryCount; } // opens and requeries since construction

    // Cursor over the visible rows.
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const; // -1 when there is no current row
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    // Moves to the first visible row whose field equals the value (FieldValue::sameValue).
    bool locate(const QString &field, const QVariant &value);

    // Values of the current row (the edit buffer while inserting or editing).
    QVariant value(const QString &field) const;
    bool isNull(const QString &field) const;
    QVariant valueAt(int row, const QString &field) const;
    QString displayText(int row, const QString &field) const;
    void setValue(const QString &field, const QVariant &value);

    // Editing: append() adds an empty row at the end and makes it current; post() writes it.
    void append();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // Before-delete hook (OnBeforeDelete): return false to cancel the deletion silently.
    void setBeforeDelete(std::function<bool()> hook) { m_beforeDelete = std::move(hook); }

    // Record filter (OnFilterRecord), used while filtered() is true.
    void setRecordFilter(RecordFilter filter);
    void setFiltered(bool filtered);
    bool filtered() const { return m_filtered; }
    void refilter(); // re-applies filter and sort, keeping the current row when it stays visible

    // In-memory sort list, applied to the loaded rows.
    void setSort(const QVector<SortKey> &keys);
    QVector<SortKey> sort() const { return m_sort; }

    // While disabled, no notification reaches views or detail data sets. enableControls() gives
    // back one suspension and, when the rows or the cursor changed meanwhile, resets the views and
    // requeries the detail data sets (which can throw DbError).
    void disableControls();
    void enableControls();
    // The clean-up twin of enableControls() for a command left by an error: gives back one
    // suspension doing nothing that can fail. The views are reset from the rows in memory; detail
    // data sets and data-change listeners hear of the change at the next enableControls(),
    // requery or refilter.
    void restoreControls() noexcept;
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Master-detail: this data set's parameter follows the master's current value of masterField.
    void setMaster(DataSet *master, const QString &masterField, const QString &paramName);

    // Raw access for filters and models.
    QVariant rawValue(int rawRow, const QString &field) const;
    QString rawDisplayText(int rawRow, const QString &field) const;
    QString formatValue(const Field &field, const QVariant &value, int rawRow) const;

Q_SIGNALS:
    void afterOpen();
    void afterClose();
    void afterInsert();
    void afterPost();
    void afterDelete();
    void afterScroll();          // the current row changed
    void dataChanged();          // rows or values changed (the data source's change notification)
    // For views: the row set changed (open, requery, filter, sort, enable controls) ...
    void rowsReset();
    // ... one visible row's values changed, or a row was added or removed.
    void rowChanged(int row);
    // Sent just before a row is added or removed, with the row it will have or has; each is followed
    // by rowInserted or rowRemoved for the same row once the row set has changed.
    void rowAboutToBeInserted(int row);
    void rowAboutToBeRemoved(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void currentRowChanged(int row);
    // Tells detail data sets that the master's current row changed (masterReset: its rows were reloaded).
    void detailLinkChanged(bool masterReset);

private:
    void fetchIfNeeded() const;
    void load();
    void finishLoad();
    void loadFromStatement();
    bool loadFromSource();
    Statement &preparedSelect();
    void dropStatement();
    void buildVisible();
    int columnOf(const QString &name) const;
    void clearColumnIndex();
    void setCurrent(int row, bool notify = true);
    void notifyReset();
    void masterNotify(bool masterReset);
    void masterChanged(bool masterReset);
    void discoverBaseTable();
    void checkBrowse(const char *operation) const;
    QString selectText() const;

    Connection &m_connection;
    QString m_commandText;
    QString m_tableName;
    QString m_hintTable;
    QString m_hintIndex;
    ResultSource m_resultSource;
    // The statement of the last load, run again by the next requery while the text and the
    // connection's handle stay the same.
    std::unique_ptr<Statement> m_statement;
    quint64 m_statementSerial = 0;
    bool m_statementHinted = false;
    QVector<Field> m_fields;
    bool m_persistentFields = false;
    QHash<QString, QVariant> m_params; // lower-case name -> value

    // Loaded result.
    mutable bool m_fetched = false;
    mutable QStringList m_columns;                  // result column names
    mutable QHash<QString, int> m_columnIndex;      // lower-case name -> column
    // The names asked for last, as given, with their columns (see columnOf).
    struct KnownColumn
    {
        QString name;
        int column = -1;
    };
    mutable std::array<KnownColumn, 32> m_knownColumns;
    mutable RowStore m_rows;                        // the loaded rows, column by column
    QVector<int> m_visible;                         // raw row indexes, in display order
    int m_current = -1;                             // index into m_visible
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    QVector<QVariant> m_buffer;                     // edit buffer
    QVector<bool> m_touched;
    int m_editRow = -1;                             // raw row being edited or inserted

    // Write-back target.
    QString m_baseTable;
    QString m_keyColumn;
    QHash<QString, int> m_baseColumnSize;           // lower-case base column -> text size (0: not text)

    RecordFilter m_filter;
    bool m_filtered = false;
    QVector<SortKey> m_sort;
    int m_disableCount = 0;
    bool m_pendingReset = false;
    int m_requeryCount = 0;
    std::function<bool()> m_beforeDelete;

    DataSet *m_master = nullptr;
    QString m_masterField;
    QString m_masterParam;
};
