/*
 * Keeps the rows of one Jet query, or of one whole table, in memory as a list with a cursor, and
 * writes single-row inserts, edits and deletes back to the base table through the Connection. The
 * select is prepared once and reused while the connection's open serial stays the same, and rows
 * are read into a side RowStore that replaces m_rows only after the read ends. m_visible maps
 * cursor positions to raw RowStore rows after filtering and sorting, and m_current indexes
 * m_visible. Editing runs append() or edit(), then setValue() into m_buffer, then post() or
 * cancel(). Notifications wait while disableControls() is in force, and a detail data set follows
 * its master through detailLinkChanged and a parameter.
 */
#include "DataSet.h"

#include "Connection.h"
#include "DbError.h"
#include "DeclaredType.h"
#include "FieldValue.h"
#include "JetDialect.h"
#include "Money.h"
#include "SqlIdentifier.h"
#include "Statement.h"
#include "dates.h"
#include "formats.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Parameter, column and size lookups all go through this lower-case form, so "Name" and "NAME"
// reach the same entry.
QString key(const QString &name)
{
    return name.toLower();
}

// The key column becomes AutoInc. Otherwise the first group of declared names that matches
// decides. With no match, such as a computed column with no declaration, the sample (the first
// row's value) decides, and an invalid sample, for example from an empty result, gives Unknown.
FieldType fieldTypeOf(const QString &declared, bool keyColumn, const QVariant &sample)
{
    if (keyColumn)
        return FieldType::AutoInc;
    const DeclaredType type = DeclaredType::parse(declared);
    if (type.isOneOf({"TEXT", "VARCHAR", "CHAR"}))
        return FieldType::Text;
    if (type.isOneOf({"MONEY", "CURRENCY"}))
        return FieldType::Money;
    if (type.isOneOf({"FLOAT", "DOUBLE", "REAL"}))
        return FieldType::Float;
    if (type.isOneOf({"DATETIME", "DATE"}))
        return FieldType::DateTime;
    if (type.isOneOf({"TINYINT", "SMALLINT", "BYTE"}))
        return FieldType::SmallInt;
    if (type.isOneOf({"INTEGER", "INT", "LONG"}))
        return FieldType::Integer;
    switch (sample.typeId()) {
    case QMetaType::LongLong: return FieldType::Integer;
    case QMetaType::Double: return FieldType::Float;
    case QMetaType::QString: return FieldType::Text;
    default: return FieldType::Unknown;
    }
}

} // namespace

// RowRef reads by raw RowStore row, past the filter, the sort and the edit buffer; filters, sort
// values and getText callbacks receive one.
QVariant RowRef::value(const QString &field) const
{
    return m_dataSet.rawValue(m_row, field);
}

QString RowRef::displayText(const QString &field) const
{
    return m_dataSet.rawDisplayText(m_row, field);
}

DataSet::DataSet(Connection &connection, QObject *parent) : QObject(parent), m_connection(connection)
{
    // A statement must be let go before its handle closes, so the kept select is dropped when the
    // connection announces it is closing.
    connect(&m_connection, &Connection::aboutToClose, this, &DataSet::dropStatement);
}

DataSet::~DataSet() = default;

void DataSet::setCommandText(const QString &jetSql)
{
    // A table name and a command text exclude each other: setting one closes the list, drops the
    // kept select and clears the other.
    close();
    dropStatement();
    m_commandText = jetSql;
    m_tableName.clear();
}

void DataSet::setTableName(const QString &table)
{
    close();
    dropStatement();
    m_tableName = table;
    m_commandText.clear();
}

QString DataSet::selectText() const
{
    if (!m_tableName.isEmpty()) {
        return QStringLiteral("SELECT * FROM ") + SqlIdentifier::quote(m_tableName);
    }
    return m_commandText;
}

// The hint changes the native text, so the kept select is dropped and the next load prepares the
// hinted text.
void DataSet::setIndexHint(const QString &table, const QString &jetIndexName)
{
    m_hintTable = table;
    m_hintIndex = jetIndexName;
    dropStatement();
}

void DataSet::dropStatement()
{
    m_statement.reset();
}

// Reuses the kept select only while the connection still has the handle it was prepared on (same
// openSerial), and resets it first to clear the previous run. Otherwise it prepares the hinted
// native text if there is one, falling back to the plain translation. m_statementHinted records
// which of the two is kept, so that load() knows whether a retry can help.
Statement &DataSet::preparedSelect()
{
    if (m_statement && m_statementSerial == m_connection.openSerial()) {
        m_statement->reset();
        return *m_statement;
    }
    m_statement.reset();
    m_statementHinted = false;
    const auto keep = [this](Statement statement) -> Statement & {
        m_statement = std::make_unique<Statement>(std::move(statement));
        m_statementSerial = m_connection.openSerial();
        return *m_statement;
    };
    if (!m_hintTable.isEmpty()) {
        const QString hinted = nativeSelectText();
        // The hinted text is tried only when withIndexHint actually changed the translated text;
        // an unchanged text goes straight to prepare().
        if (hinted != JetDialect::translate(selectText()).sql) {
            try {
                Statement &statement = keep(m_connection.prepareNative(hinted));
                m_statementHinted = true;
                return statement;
            } catch (const DbError &) {
                // The file lacks the index (or the query cannot use it): the plain text reads the same rows.
            }
        }
    }
    return keep(m_connection.prepare(selectText()));
}

// Only a translation of kind Statement gets the hint; with no hint table, or another kind, the
// plain translation comes back.
QString DataSet::nativeSelectText() const
{
    const JetDialect::Translation translation = JetDialect::translate(selectText());
    if (m_hintTable.isEmpty() || translation.kind != JetDialect::Translation::Kind::Statement)
        return translation.sql;
    return JetDialect::withIndexHint(translation.sql, m_hintTable, m_hintIndex);
}

// A non-empty list is kept across loads and only has its type and size filled in from each result;
// an empty list lets every load derive the fields anew.
void DataSet::setFields(const QVector<Field> &fields)
{
    m_fields = fields;
    m_persistentFields = !fields.isEmpty();
}

Field *DataSet::field(const QString &name)
{
    const int index = fieldIndex(name);
    return index >= 0 ? &m_fields[index] : nullptr;
}

const Field *DataSet::field(const QString &name) const
{
    const int index = fieldIndex(name);
    return index >= 0 ? &m_fields[index] : nullptr;
}

// Linear case-insensitive search where the first match wins. The pointers that field() returns
// stay valid only until m_fields is replaced by a load or by setFields().
int DataSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DataSet::setParam(const QString &name, const QVariant &value)
{
    // A leading colon is stripped, so ":id" and "id" set the same parameter, and the value is kept
    // in its stored form.
    QString bare = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    m_params.insert(key(bare), FieldValue::toStored(value));
}

QVariant DataSet::param(const QString &name) const
{
    return m_params.value(key(name.startsWith(QLatin1Char(':')) ? name.mid(1) : name));
}

// The fast path is a small cache indexed by the address of the name's characters. For example,
// characters at 0x1230 give 0x123 ^ 0x4 = 295, taken modulo the slot count. A hit needs the same
// buffer and length. A miss looks the name up as given, then lower-cased; an unknown name throws
// DbError.
int DataSet::columnOf(const QString &name) const
{
    // The same names are asked for row after row (a column walked, the cells painted), mostly as
    // the very same string: a name whose characters are the ones kept here is the name kept. A
    // kept copy holds on to those characters, so no other name can come to have them.
    const quintptr where = quintptr(name.constData());
    KnownColumn &known = m_knownColumns[((where >> 4) ^ (where >> 10)) % m_knownColumns.size()];
    // An empty slot holds a null name; the isNull test keeps a null name from matching it and
    // returning the slot's default column.
    if (known.name.constData() == name.constData() && known.name.size() == name.size() && !name.isNull())
        return known.column;
    // Names mostly come in lower case already: found without making a lower-case copy.
    auto it = m_columnIndex.constFind(name);
    if (it == m_columnIndex.constEnd())
        it = m_columnIndex.constFind(key(name));
    if (it == m_columnIndex.constEnd())
        throw DbError(QStringLiteral("The list has no field \"%1\".").arg(name));
    // Overwriting the slot releases the earlier kept copy; the new copy now pins this name's
    // characters.
    known = {name, it.value()};
    return it.value();
}

// Must run whenever column numbers change, or a cached name would still return a column of the old
// layout.
void DataSet::clearColumnIndex()
{
    m_columnIndex.clear();
    m_knownColumns.fill(KnownColumn{});
}

// Records each base-table column's text size (0 for other types) under its lower-case name, and
// takes the first primary-key column as the key. m_baseColumnSize also serves as the set of
// base-table columns: post() writes only columns found in it, and without a key column append,
// edit and delete refuse.
void DataSet::discoverBaseTable()
{
    m_baseColumnSize.clear();
    m_keyColumn.clear();
    if (m_baseTable.isEmpty())
        return;
    for (const ColumnInfo &column : m_connection.columns(m_baseTable)) {
        m_baseColumnSize.insert(key(column.name), column.type == ColumnType::Text ? column.size : 0);
        if (column.primaryKey && m_keyColumn.isEmpty())
            m_keyColumn = column.name;
    }
}

// A table data set reads only the catalogue here: m_fetched stays false, and the rows load on the
// first read that calls fetchIfNeeded(). A query data set loads at once. Both paths end with
// afterOpen, a full reset notification and afterScroll.
void DataSet::open()
{
    if (isOpen())
        return;
    if (!m_connection.isOpen())
        throw DbError(QCoreApplication::translate("Database", "The database is not open."));
    if (!m_tableName.isEmpty()) {
        // A table data set learns its columns from the catalogue and loads rows only when asked.
        const QVector<ColumnInfo> columns = m_connection.columns(m_tableName);
        // The catalogue returns no columns for a table that does not exist.
        if (columns.isEmpty())
            throw DbError(QStringLiteral("The table \"%1\" does not exist.").arg(m_tableName));
        m_columns.clear();
        clearColumnIndex();
        for (const ColumnInfo &column : columns) {
            m_columnIndex.insert(key(column.name), m_columns.size());
            m_columns << column.name;
        }
        m_baseTable = m_tableName;
        discoverBaseTable();
        if (!m_persistentFields) {
            m_fields.clear();
            for (const ColumnInfo &column : columns) {
                Field field;
                field.name = column.name;
                // Only a primary key the catalogue reports as AutoIncrement becomes AutoInc. No
                // rows are read yet, so there is no sample to type by.
                field.type = fieldTypeOf(column.declaredType, column.primaryKey && column.type == ColumnType::AutoIncrement, {});
                field.size = column.type == ColumnType::Text ? column.size : 0;
                field.readOnly = field.type == FieldType::AutoInc;
                m_fields << field;
            }
        }
        m_rows = RowStore(int(m_columns.size()));
        m_rows.finishLoad(); // rows appended before the first fetch need no shared texts
        m_visible.clear();
        m_fetched = false;
        m_state = State::Browse;
        m_current = -1;
        // The cursor starts before any row with both ends set until rows arrive; the requery count
        // still grows so that watchers see new content.
        m_bof = m_eof = true;
        ++m_requeryCount;
    } else {
        m_state = State::Browse;
        try {
            load();
        } catch (...) {
            m_state = State::Inactive;
            throw;
        }
    }
    Q_EMIT afterOpen();
    notifyReset();
    Q_EMIT afterScroll();
}

// A result source callback, when set and returning true, supplies columns and rows in place of the
// database; false sends load() to the statement. Every column it gives is read-only and typed by
// its first row's value. A kept field list must name only columns the source returned.
bool DataSet::loadFromSource()
{
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    if (!m_resultSource || !m_resultSource(*this, columns, rows))
        return false;
    m_columns = columns;
    clearColumnIndex();
    for (int c = 0; c < columns.size(); ++c) {
        // With duplicate column names the first one keeps the name.
        if (!m_columnIndex.contains(key(columns[c])))
            m_columnIndex.insert(key(columns[c]), c);
    }
    RowStore store(int(columns.size()));
    for (const QVector<QVariant> &row : std::as_const(rows))
        store.appendRow(row);
    store.finishLoad();
    m_rows = std::move(store);
    // Computed columns, as the query's own would be: typed by their values, never written back.
    QVector<Field> derived;
    for (int c = 0; c < columns.size(); ++c) {
        Field field;
        field.name = columns[c];
        field.type = fieldTypeOf(QString(), false, m_rows.value(0, c));
        field.readOnly = true;
        derived << field;
    }
    if (!m_persistentFields)
        m_fields = derived;
    for (const Field &field : std::as_const(m_fields)) {
        if (!m_columnIndex.contains(key(field.name)))
            throw DbError(QStringLiteral("The list has no field \"%1\".").arg(field.name));
    }
    finishLoad();
    return true;
}

// The rows are in: filter and sort them and put the cursor on the first one.
void DataSet::finishLoad()
{
    // Each load counts as a requery. The cursor goes to the first visible row, or to -1 with eof
    // set when nothing is visible.
    m_fetched = true;
    ++m_requeryCount;
    buildVisible();
    m_current = m_visible.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.isEmpty();
}

// A query data set tries the result source first. A DbError from a kept hinted select gets one
// retry with a freshly prepared one; any other failure propagates.
void DataSet::load()
{
    if (m_tableName.isEmpty() && loadFromSource())
        return;
    // Taken before the load because preparedSelect() may replace the statement during it.
    const bool kept = m_statement && m_statementSerial == m_connection.openSerial();
    try {
        loadFromStatement();
    } catch (const DbError &) {
        // A statement kept from an earlier load may read through an index the schema no longer
        // has: prepared anew, it finds its way without it.
        if (!kept || !m_statementHinted)
            throw;
        dropStatement();
        loadFromStatement();
    }
}

void DataSet::loadFromStatement()
{
    Statement &statement = preparedSelect();
    // The statement ends reset whatever happens, so that it holds no read lock between loads.
    struct ResetAtEnd
    {
        Statement &statement;
        ~ResetAtEnd() { statement.reset(); }
    } resetAtEnd{statement};
    // Parameters bind by name from m_params; a name with no value set binds an empty QVariant.
    for (int i = 1; i <= statement.parameterCount(); ++i)
        statement.bind(i, m_params.value(key(statement.parameterName(i))));

    m_columns.clear();
    clearColumnIndex();
    const int columnCount = statement.columnCount();
    for (int c = 0; c < columnCount; ++c) {
        const QString name = statement.columnName(c);
        // For duplicate names, as from a join with two "id" columns, the first column keeps the
        // name.
        if (!m_columnIndex.contains(key(name)))
            m_columnIndex.insert(key(name), c);
        m_columns << name;
    }
    // The base table is learned once per open, because close() clears it: a table data set uses
    // its own table, and a query uses the table of its first result column.
    if (m_baseTable.isEmpty()) {
        m_baseTable = m_tableName.isEmpty() ? statement.tableName(0) : m_tableName;
        discoverBaseTable();
    }

    // Read aside: a read that fails half-way (a file locked by another program) leaves the rows
    // in memory as they were, in step with the visible rows and the cursor.
    RowStore rows(columnCount);
    while (statement.step())
        rows.appendRow(statement);
    rows.finishLoad();

    QVector<Field> derived;
    for (int c = 0; c < columnCount; ++c) {
        Field field;
        field.name = m_columns[c];
        // A column belongs to the base table only when its origin table matches it; computed and
        // joined columns, and the key column, are read-only.
        const bool fromBase = !m_baseTable.isEmpty() &&
                              statement.tableName(c).compare(m_baseTable, Qt::CaseInsensitive) == 0;
        const bool keyColumn = fromBase && m_columns[c].compare(m_keyColumn, Qt::CaseInsensitive) == 0;
        field.type = fieldTypeOf(statement.declaredType(c), keyColumn, rows.value(0, c));
        field.size = fromBase ? m_baseColumnSize.value(key(m_columns[c])) : 0;
        field.readOnly = keyColumn || !fromBase;
        derived << field;
    }
    if (!m_persistentFields) {
        m_fields = derived;
    } else {
        // Kept fields keep their own settings; only an Unknown type or a zero size is filled in
        // from the result. A kept field the result lacks throws DbError before the new rows
        // replace the old ones.
        for (Field &field : m_fields) {
            const int c = m_columnIndex.value(key(field.name), -1);
            if (c < 0)
                throw DbError(QStringLiteral("The list has no field \"%1\".").arg(field.name));
            if (field.type == FieldType::Unknown)
                field.type = derived[c].type;
            if (field.size == 0)
                field.size = derived[c].size;
        }
    }
    m_rows = std::move(rows);
    finishLoad();
}

// Callable from const readers because it changes only the cached rows. It loads once, in Browse
// state, and only while nothing has been fetched.
void DataSet::fetchIfNeeded() const
{
    if (m_fetched || m_state == State::Inactive)
        return;
    // Loading changes only the cached rows, never what the data set means.
    auto *self = const_cast<DataSet *>(this);
    const State state = self->m_state;
    // A row being inserted or edited in a table not yet fetched is not replaced by a load; value()
    // then keeps showing it.
    if (state != State::Browse)
        return;
    self->load();
}

// Drops rows, buffers and cursor, and clears the base table so the next load finds it again; the
// prepared select is kept for reuse.
void DataSet::close()
{
    if (!isOpen())
        return;
    m_state = State::Inactive;
    m_rows = RowStore();
    m_visible.clear();
    m_buffer.clear();
    m_touched.clear();
    m_editRow = -1;
    m_current = -1;
    m_bof = m_eof = true;
    m_fetched = false;
    m_baseTable.clear();
    Q_EMIT afterClose();
    notifyReset();
}

// A closed list is opened. A pending insert or edit is cancelled, not saved. A table data set with
// nothing fetched only counts the requery, and its rows load when first read.
void DataSet::requery()
{
    if (!isOpen()) {
        open();
        return;
    }
    if (m_state != State::Browse)
        cancel();
    if (!m_tableName.isEmpty() && !m_fetched) {
        ++m_requeryCount;
    } else {
        load();
    }
    notifyReset();
    Q_EMIT afterScroll();
}

// Collects raw rows in storage order, passing them through the filter only while filtering is on
// and a filter is set, then sorts them. Sort keys on unknown fields are skipped. stable_sort keeps
// storage order among equal rows, and texts compare case-insensitively through QCollator. For
// example, with keys name ascending then id descending, rows with equal names fall to id, largest
// first.
void DataSet::buildVisible()
{
    m_visible.clear();
    m_visible.reserve(m_rows.rowCount());
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        if (!m_filtered || !m_filter || m_filter(RowRef(*this, r)))
            m_visible.append(r);
    }
    if (m_sort.isEmpty())
        return;
    struct Key { int column; bool descending; QVector<QVariant> computed; };
    QVector<Key> keys;
    for (const SortKey &sortKey : m_sort) {
        const auto it = m_columnIndex.constFind(key(sortKey.field));
        if (it == m_columnIndex.constEnd())
            continue; // a stored sort on a field this list lacks is skipped
        Key sortBy{it.value(), sortKey.descending, {}};
        // A computed figure is read once per row, not once per comparison.
        const Field *f = field(sortKey.field);
        if (f && f->sortValue) {
            sortBy.computed.resize(m_rows.rowCount());
            for (const int r : std::as_const(m_visible))
                sortBy.computed[r] = f->sortValue(RowRef(*this, r));
        }
        keys.append(std::move(sortBy));
    }
    if (keys.isEmpty())
        return;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(m_visible.begin(), m_visible.end(), [&](int a, int b) {
        for (const Key &k : keys) {
            // computed is indexed by raw row and sized to the whole store, so a and b, both raw
            // indices, index it directly.
            const int order = k.computed.isEmpty() ? m_rows.compare(a, b, k.column, collator)
                                                   : RowStore::compareValues(k.computed[a], k.computed[b], collator);
            if (order != 0)
                return k.descending ? order > 0 : order < 0;
        }
        return false;
    });
}

int DataSet::recordCount() const
{
    fetchIfNeeded();
    return m_visible.size();
}

int DataSet::recNo() const
{
    fetchIfNeeded();
    return m_current;
}

// No signal fires when the row is unchanged or notify is false. While controls are disabled, a
// pending full reset is recorded in place of currentRowChanged, but afterScroll still fires.
void DataSet::setCurrent(int row, bool notify)
{
    const int previous = m_current;
    m_current = row;
    if (previous == row || !notify)
        return;
    if (m_disableCount > 0) {
        m_pendingReset = true;
    } else {
        Q_EMIT currentRowChanged(row);
        masterNotify(false);
    }
    Q_EMIT afterScroll();
}

void DataSet::checkBrowse(const char *operation) const
{
    // Only a closed list is refused; callers in Insert or Edit post or cancel for themselves.
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("Cannot %1: the list is closed.").arg(QLatin1String(operation)));
}

// The moves do nothing on a closed list or during an insert or edit.
void DataSet::first()
{
    if (!isOpen() || m_state != State::Browse)
        return;
    fetchIfNeeded();
    m_bof = true;
    m_eof = m_visible.isEmpty();
    setCurrent(m_visible.isEmpty() ? -1 : 0);
}

void DataSet::last()
{
    if (!isOpen() || m_state != State::Browse)
        return;
    fetchIfNeeded();
    m_bof = m_visible.isEmpty();
    m_eof = true;
    setCurrent(m_visible.size() - 1);
}

void DataSet::next()
{
    if (!isOpen() || m_state != State::Browse)
        return;
    fetchIfNeeded();
    // At the last row the cursor stays put and only eof is set; prior() does the same at the first
    // row with bof.
    if (m_current + 1 < m_visible.size()) {
        m_bof = false;
        m_eof = false;
        setCurrent(m_current + 1);
    } else {
        m_eof = true;
    }
}

void DataSet::prior()
{
    if (!isOpen() || m_state != State::Browse)
        return;
    fetchIfNeeded();
    if (m_current > 0) {
        m_bof = false;
        m_eof = false;
        setCurrent(m_current - 1);
    } else {
        m_bof = true;
    }
}

void DataSet::moveTo(int row)
{
    if (!isOpen() || m_state != State::Browse)
        return;
    fetchIfNeeded();
    if (m_visible.isEmpty()) {
        m_bof = m_eof = true;
        setCurrent(-1);
        return;
    }
    // Out-of-range rows are clamped: with 3 visible rows, moveTo(10) goes to row 2 and moveTo(-5)
    // to row 0.
    row = std::clamp(row, 0, int(m_visible.size()) - 1);
    m_bof = m_eof = false;
    setCurrent(row);
}

// A pending insert or edit is posted first. The visible rows are then scanned in order, comparing
// stored forms, and the first match becomes current. When none matches, the result is false and
// the cursor stays.
bool DataSet::locate(const QString &fieldName, const QVariant &value)
{
    if (!isOpen())
        return false;
    if (m_state != State::Browse)
        post();
    fetchIfNeeded();
    const int column = columnOf(fieldName);
    const QVariant wanted = FieldValue::toStored(value);
    for (int i = 0; i < m_visible.size(); ++i) {
        if (FieldValue::sameValue(m_rows.value(m_visible[i], column), wanted)) {
            m_bof = m_eof = false;
            setCurrent(i);
            return true;
        }
    }
    return false;
}

QVariant DataSet::value(const QString &fieldName) const
{
    if (!isOpen())
        return {};
    const int column = columnOf(fieldName);
    // During an insert or edit the unsaved buffer is what the current row shows.
    if (m_state == State::Insert || m_state == State::Edit)
        return m_buffer.value(column);
    // A table that was only appended to keeps its new row current without loading the rest.
    if (m_current < 0)
        fetchIfNeeded();
    if (m_current < 0 || m_current >= m_visible.size())
        return {};
    return m_rows.value(m_visible[m_current], column);
}

bool DataSet::isNull(const QString &field) const
{
    return FieldValue::isNull(value(field));
}

QVariant DataSet::valueAt(int row, const QString &fieldName) const
{
    fetchIfNeeded();
    if (row < 0 || row >= m_visible.size())
        return {};
    // The row is a visible position; only the row under edit reads from the buffer.
    if ((m_state == State::Insert || m_state == State::Edit) && m_visible[row] == m_editRow)
        return m_buffer.value(columnOf(fieldName));
    return rawValue(m_visible[row], fieldName);
}

QVariant DataSet::rawValue(int rawRow, const QString &fieldName) const
{
    if (rawRow < 0 || rawRow >= m_rows.rowCount())
        return {};
    return m_rows.value(rawRow, columnOf(fieldName));
}

// A getText callback overrides every other rule, and a null value shows as empty text. Floats with
// no display format show 15 significant digits in the current locale, so 0.1 + 0.2 shows as 0.3.
// Integers with a display format go through the float formatter as doubles.
QString DataSet::formatValue(const Field &f, const QVariant &v, int rawRow) const
{
    if (f.getText)
        return f.getText(v, RowRef(*this, rawRow));
    if (FieldValue::isNull(v))
        return {};
    switch (f.type) {
    case FieldType::DateTime:
        return Formats::formatDate(v.toDouble());
    case FieldType::Money:
    case FieldType::Float:
        if (!f.displayFormat.isEmpty())
            return Formats::formatFloat(f.displayFormat, v.toDouble());
        return QLocale().toString(v.toDouble(), 'g', 15);
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        if (!f.displayFormat.isEmpty())
            return Formats::formatFloat(f.displayFormat, v.toDouble());
        return QString::number(v.toLongLong());
    default:
        return v.toString();
    }
}

QString DataSet::displayText(int row, const QString &fieldName) const
{
    fetchIfNeeded();
    if (row < 0 || row >= m_visible.size())
        return {};
    const Field *f = field(fieldName);
    const QVariant v = valueAt(row, fieldName);
    // A name with no Field is shown through a Field that has only its name set.
    if (!f) {
        Field plain;
        plain.name = fieldName;
        return formatValue(plain, v, m_visible[row]);
    }
    return formatValue(*f, v, m_visible[row]);
}

QString DataSet::rawDisplayText(int rawRow, const QString &fieldName) const
{
    const Field *f = field(fieldName);
    const QVariant v = rawValue(rawRow, fieldName);
    if (!f) {
        Field plain;
        plain.name = fieldName;
        return formatValue(plain, v, rawRow);
    }
    return formatValue(*f, v, rawRow);
}

// Checks run in order: editing state, known column, AutoInc refused, a Money amount rounded and
// range-checked, then text length. For example, "abcdef" in a TEXT(5) column is 6 > 5 characters
// and throws ValueTooLong. A null value skips both value checks. Columns outside the base table
// have no size and are not limited.
void DataSet::setValue(const QString &fieldName, const QVariant &input)
{
    if (m_state != State::Insert && m_state != State::Edit)
        throw DbError(QStringLiteral("The list is not being edited: \"%1\" cannot be set.").arg(fieldName));
    const int column = columnOf(fieldName);
    QVariant value = FieldValue::toStored(input);
    const Field *f = field(fieldName);
    const FieldType type = f ? f->type : FieldType::Unknown;
    if (type == FieldType::AutoInc)
        throw DbError(QStringLiteral("The field \"%1\" is numbered by the database and cannot be changed.").arg(fieldName));
    if (!FieldValue::isNull(value)) {
        if (type == FieldType::Money) {
            // Money keeps four decimals, like a currency column, and no amount beyond the largest.
            const std::optional<Money> amount = Money::fromDouble(value.toDouble());
            if (!amount)
                throw DbError(QCoreApplication::translate("DataSet", "The amount for \"%1\" is too large. %2")
                                  .arg(fieldName, Money::limitText()));
            value = amount->toDouble();
        }
        const int size = m_baseColumnSize.value(key(fieldName));
        if (size > 0 && value.toString().size() > size)
            throw DbError(DbError::Reason::ValueTooLong,
                          QCoreApplication::translate(
                              "Database", "The text for \"%1\" is too long: at most %2 characters are allowed.")
                              .arg(fieldName)
                              .arg(size));
    }
    m_buffer[column] = value;
    m_touched[column] = true;
    if (m_editRow >= 0) {
        const int row = m_visible.indexOf(m_editRow);
        if (row >= 0 && m_disableCount == 0)
            Q_EMIT rowChanged(row);
    }
}

// A pending edit is posted first. An empty row is added to the store at once and shown at the end
// between rowAboutToBeInserted and rowInserted, so views show it before it is saved; cancel()
// takes it out again.
void DataSet::append()
{
    checkBrowse("add a row");
    if (m_state != State::Browse)
        post();
    if (m_baseTable.isEmpty() || m_keyColumn.isEmpty())
        throw DbError(QCoreApplication::translate("Database", "Rows cannot be added to this list."));
    m_buffer = QVector<QVariant>(m_columns.size());
    m_touched = QVector<bool>(m_columns.size(), false);
    if (m_disableCount == 0)
        Q_EMIT rowAboutToBeInserted(int(m_visible.size()));
    m_rows.appendRow(m_buffer);
    m_editRow = m_rows.rowCount() - 1;
    m_visible.append(m_editRow);
    m_state = State::Insert;
    const int row = m_visible.size() - 1;
    if (m_disableCount == 0)
        Q_EMIT rowInserted(row);
    m_bof = m_eof = false;
    setCurrent(row);
    Q_EMIT afterInsert();
}

void DataSet::edit()
{
    checkBrowse("edit a row");
    // A second edit() during an insert or edit does nothing. The row is copied into the buffer,
    // and nothing reaches the database before post().
    if (m_state != State::Browse)
        return;
    fetchIfNeeded();
    if (m_current < 0)
        throw DbError(QCoreApplication::translate("Database", "There is no row to edit."));
    if (m_baseTable.isEmpty() || m_keyColumn.isEmpty())
        throw DbError(QCoreApplication::translate("Database", "This list cannot be edited."));
    m_editRow = m_visible[m_current];
    m_buffer = m_rows.row(m_editRow);
    m_touched = QVector<bool>(m_columns.size(), false);
    m_state = State::Edit;
}

// Writes only touched columns that belong to the base table, numbered ?1 to ?n; with none touched
// an insert uses DEFAULT VALUES and an update runs nothing. For example, touched a and b give
// "UPDATE OR FAIL t SET a=?1,b=?2 WHERE id=?3". The key value comes from the stored row, not the
// buffer. A failing statement, or an update that finds no row, throws before the state changes, so
// the buffer stays for another try.
void DataSet::post()
{
    if (m_state != State::Insert && m_state != State::Edit)
        return;
    QStringList names;
    QVariantList values;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_touched[c] || !m_baseColumnSize.contains(key(m_columns[c])))
            continue;
        names << SqlIdentifier::quote(m_columns[c]);
        values << m_buffer[c];
    }
    const QString table = SqlIdentifier::quote(m_baseTable);
    const int keyIndex = m_columnIndex.value(key(m_keyColumn), -1);

    if (m_state == State::Insert) {
        QString sql;
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?%1").arg(i + 1);
            // OR FAIL (one row: nothing else of the statement to keep): a statement that cannot
            // abort half-way needs no statement journal, which would encrypt every page it touches
            // once more when the table has triggers.
            sql = QStringLiteral("INSERT OR FAIL INTO ") + table + QStringLiteral(" (") + names.join(QLatin1Char(',')) +
                  QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        m_connection.executeNative(sql, values);
        // The database numbered the new row, so its key is copied into the buffer before the
        // buffer is stored.
        if (keyIndex >= 0)
            m_buffer[keyIndex] = m_connection.lastInsertId();
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (int i = 0; i < names.size(); ++i)
            sets << names[i] + QStringLiteral("=?") + QString::number(i + 1);
        values << m_rows.value(m_editRow, keyIndex);
        // Names are joined in rather than put in with arg(), which would read a "%1" inside a name.
        const int changed = m_connection.executeNative(QStringLiteral("UPDATE OR FAIL ") + table + QStringLiteral(" SET ") +
                                                           sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE ") +
                                                           SqlIdentifier::quote(m_keyColumn) + QStringLiteral("=?") +
                                                           QString::number(values.size()),
                                                       values);
        if (changed == 0)
            throw DbError(QCoreApplication::translate(
                "Database", "The row could not be saved: it no longer exists in the database."));
    }
    // The stored row changes only after the database accepted the statement.
    m_rows.setRow(m_editRow, m_buffer);
    const int row = m_visible.indexOf(m_editRow);
    m_state = State::Browse;
    m_editRow = -1;
    m_buffer.clear();
    m_touched.clear();
    if (m_disableCount == 0) {
        if (row >= 0)
            Q_EMIT rowChanged(row);
        Q_EMIT dataChanged();
    } else {
        m_pendingReset = true;
    }
    Q_EMIT afterPost();
}

void DataSet::cancel()
{
    // The inserted row was appended last, so removing it shifts no other raw index in m_visible.
    if (m_state == State::Insert) {
        const int row = m_visible.indexOf(m_editRow);
        if (m_disableCount == 0 && row >= 0)
            Q_EMIT rowAboutToBeRemoved(row);
        m_visible.removeAll(m_editRow);
        m_rows.removeRow(m_editRow);
        m_state = State::Browse;
        m_editRow = -1;
        if (m_disableCount == 0 && row >= 0)
            Q_EMIT rowRemoved(row);
        // The cursor is clamped: on the new row at position 3 of 4 it moves to 2, and with nothing
        // left it becomes -1.
        m_current = std::min(m_current, int(m_visible.size()) - 1);
        m_eof = m_visible.isEmpty();
        m_bof = m_visible.isEmpty();
        if (m_disableCount == 0)
            Q_EMIT currentRowChanged(m_current);
        Q_EMIT afterScroll();
    } else if (m_state == State::Edit) {
        // The buffer is dropped, and rowChanged lets views repaint the stored values.
        const int row = m_visible.indexOf(m_editRow);
        m_state = State::Browse;
        m_editRow = -1;
        if (m_disableCount == 0 && row >= 0)
            Q_EMIT rowChanged(row);
    }
    m_buffer.clear();
    m_touched.clear();
}

// A pending insert is only cancelled, since nothing of it is in the database, and a pending edit
// is discarded. The m_beforeDelete callback may veto. The row is deleted by key in the database
// first and removed from memory only after that succeeds.
void DataSet::deleteRecord()
{
    checkBrowse("delete a row");
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    fetchIfNeeded();
    if (m_current < 0)
        throw DbError(QCoreApplication::translate("Database", "There is no row to delete."));
    if (m_baseTable.isEmpty() || m_keyColumn.isEmpty())
        throw DbError(QCoreApplication::translate("Database", "Rows cannot be deleted from this list."));
    if (m_beforeDelete && !m_beforeDelete())
        return;
    const int keyIndex = m_columnIndex.value(key(m_keyColumn), -1);
    const int raw = m_visible[m_current];
    m_connection.executeNative(QStringLiteral("DELETE FROM ") + SqlIdentifier::quote(m_baseTable) +
                                   QStringLiteral(" WHERE ") + SqlIdentifier::quote(m_keyColumn) +
                                   QStringLiteral("=?1"),
                               {m_rows.value(raw, keyIndex)});
    const int row = m_current;
    if (m_disableCount == 0)
        Q_EMIT rowAboutToBeRemoved(row);
    m_rows.removeRow(raw);
    m_visible.removeAt(row);
    // Raw rows after the removed one move down by one: visible [4,1,7] with raw 4 deleted at
    // position 0 becomes [1,6].
    for (int &index : m_visible) {
        if (index > raw)
            --index;
    }
    if (m_disableCount == 0)
        Q_EMIT rowRemoved(row);
    // The cursor keeps its position, clamped to the new last row.
    m_current = m_visible.isEmpty() ? -1 : std::min(row, int(m_visible.size()) - 1);
    m_eof = m_visible.isEmpty();
    m_bof = m_visible.isEmpty();
    if (m_disableCount == 0) {
        Q_EMIT currentRowChanged(m_current);
        Q_EMIT dataChanged();
        masterNotify(false);
    } else {
        m_pendingReset = true;
    }
    Q_EMIT afterDelete();
    Q_EMIT afterScroll();
}

// A new filter takes effect at once only while filtering is on.
void DataSet::setRecordFilter(RecordFilter filter)
{
    m_filter = std::move(filter);
    if (m_filtered)
        refilter();
}

void DataSet::setFiltered(bool filtered)
{
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    refilter();
}

// Does nothing before rows are fetched, because the first load filters and sorts anyway. A pending
// edit is posted so the row is judged by its saved values. The current row stays current if still
// visible; otherwise the first row becomes current and bof is set.
void DataSet::refilter()
{
    if (!isOpen() || !m_fetched)
        return;
    if (m_state != State::Browse)
        post();
    const int currentRaw = (m_current >= 0 && m_current < m_visible.size()) ? m_visible[m_current] : -1;
    buildVisible();
    const int keep = currentRaw >= 0 ? m_visible.indexOf(currentRaw) : -1;
    m_current = keep >= 0 ? keep : (m_visible.isEmpty() ? -1 : 0);
    m_bof = keep < 0;
    m_eof = m_visible.isEmpty();
    notifyReset();
    Q_EMIT afterScroll();
}

// The new sort applies at once through refilter().
void DataSet::setSort(const QVector<SortKey> &keys)
{
    m_sort = keys;
    refilter();
}

// Disables nest by count; only the enable that brings the count back to zero sends the reset that
// is owed, and an extra enable is ignored.
void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingReset)
        notifyReset();
}

// Usable while unwinding: it emits only rowsReset and currentRowChanged, and swallows any
// exception a handler throws.
void DataSet::restoreControls() noexcept
{
    if (m_disableCount == 0 || --m_disableCount > 0 || !m_pendingReset)
        return;
    // m_pendingReset stays set: the full notification is still owed.
    try {
        Q_EMIT rowsReset();
        Q_EMIT currentRowChanged(m_current);
    } catch (...) {
    }
}

// The full notification covers rows, current row, data, and detail lists, with a master reset.
void DataSet::notifyReset()
{
    if (m_disableCount > 0) {
        m_pendingReset = true;
        return;
    }
    m_pendingReset = false;
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged(m_current);
    Q_EMIT dataChanged();
    masterNotify(true);
}

// The flag tells detail lists whether the master's rows were reset (true) or only its cursor moved
// (false).
void DataSet::masterNotify(bool masterReset)
{
    Q_EMIT detailLinkChanged(masterReset);
}

// The previous master is disconnected first, so a detail follows one master. The parameter is set
// on the master's next signal, not here.
void DataSet::setMaster(DataSet *master, const QString &masterField, const QString &paramName)
{
    if (m_master)
        disconnect(m_master, &DataSet::detailLinkChanged, this, nullptr);
    m_master = master;
    m_masterField = masterField;
    m_masterParam = paramName;
    if (m_master)
        connect(m_master, &DataSet::detailLinkChanged, this, &DataSet::masterChanged);
}

// With the master closed or on no row, the parameter becomes an empty QVariant. The parameter is
// stored even while the detail is closed, so a later open uses it. Moving between master rows with
// equal link values does not reload the detail.
void DataSet::masterChanged(bool masterReset)
{
    if (!m_master)
        return;
    QVariant masterValue;
    if (m_master->isOpen() && m_master->recNo() >= 0)
        masterValue = m_master->value(m_masterField);
    const QVariant current = param(m_masterParam);
    const bool changed = !FieldValue::sameValue(current, masterValue);
    setParam(m_masterParam, masterValue);
    if (!isOpen())
        return;
    // A requery of the master may have changed the detail rows even when the key stayed.
    if (changed || masterReset)
        requery();
}
