/*
 * Wraps one prepared SQLite statement owned through a unique_ptr whose Finalizer calls
 * sqlite3_finalize, so moving a Statement moves the handle and destroying it finalizes once. The
 * constructor prepares the text and rejects empty or multi-statement input. After that, bind or
 * bindText fill parameters, each step advances to the next row, and kind, integer, real, utf8 or
 * value read cells of the row the last step returned. Every SQLite failure is thrown as a DbError
 * built by SqliteErrors::error from m_db and the result code.
 */
#include "Statement.h"

#include "DbError.h"
#include "FieldValue.h"
#include "SqliteErrors.h"

#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>

void Statement::Finalizer::operator()(sqlite3_stmt *stmt) const noexcept
{
    sqlite3_finalize(stmt);
}

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db)
{
    if (!db)
        throw DbError(QCoreApplication::translate("Database", "The database is not open."));
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    // Passing the length with the terminating NUL lets SQLite read the whole text and set tail to
    // the byte just after the first statement.
    const int rc = sqlite3_prepare_v2(db, text.constData(), text.size() + 1, &stmt, &tail);
    // Owned before any check, so a handle SQLite returned is finalized by the member's destructor
    // when the constructor throws.
    m_stmt.reset(stmt);
    if (rc != SQLITE_OK)
        throw SqliteErrors::error(db, rc, sql);
    // SQLite reports success with no statement when the text holds only blanks or comments.
    if (!stmt)
        throw DbError(DbError::Reason::Syntax, QStringLiteral("The statement is empty."));
    // Anything after the first statement other than blanks or ';' is a second statement: "SELECT
    // 1; SELECT 2" throws at the second 'S', while "SELECT 1;  " passes.
    for (; tail && *tail; ++tail) {
        if (!QChar::isSpace(static_cast<uchar>(*tail)) && *tail != ';')
            throw DbError(DbError::Reason::Syntax,
                          QStringLiteral("Only one statement may be run at a time: %1").arg(sql.left(200)));
    }
}

Statement::Statement(Statement &&) noexcept = default;
Statement &Statement::operator=(Statement &&) noexcept = default;
Statement::~Statement() = default;

void Statement::bind(int position, const QVariant &value)
{
    sqlite3_stmt *stmt = m_stmt.get();
    int rc = SQLITE_OK;
    // Null as FieldValue::isNull judges it binds SQL NULL before the type is looked at.
    if (FieldValue::isNull(value)) {
        rc = sqlite3_bind_null(stmt, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::ULongLong:
            // Bool binds as 0 or 1.
            rc = sqlite3_bind_int64(stmt, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because bytes is destroyed when
            // this case ends.
            rc = sqlite3_bind_blob(stmt, position, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Every other type binds as the UTF-8 of its toString().
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, position, text.constData(), text.size(), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        throw SqliteErrors::error(m_db, rc, QStringLiteral("binding parameter %1").arg(position));
}

void Statement::bindText(int position, QStringView text)
{
    static const char16_t empty[] = u"";
    // A null view has no utf16() pointer, and binding a null pointer gives NULL, so empty text
    // points at a static empty array to bind ''.
    const void *data = text.isEmpty() ? static_cast<const void *>(empty) : static_cast<const void *>(text.utf16());
    // The length is in bytes: two per UTF-16 unit.
    const int rc = sqlite3_bind_text16(m_stmt.get(), position, data, int(text.size() * 2), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throw SqliteErrors::error(m_db, rc, QStringLiteral("binding parameter %1").arg(position));
}

void Statement::bind(const QString &name, const QVariant &value)
{
    // "from_date" and ":from_date" both look up ":from_date"; a parameter written with '@' or '$'
    // is not found by name here.
    QString key = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    const int position = sqlite3_bind_parameter_index(m_stmt.get(), key.toUtf8().constData());
    // SQLite gives index 0 for a name the statement lacks.
    if (position == 0)
        throw DbError(QStringLiteral("The statement has no parameter \"%1\".").arg(name));
    bind(position, value);
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt.get());
}

QString Statement::parameterName(int position) const
{
    const char *name = sqlite3_bind_parameter_name(m_stmt.get(), position);
    // An unnamed '?' parameter has no name and returns empty text.
    if (!name)
        return {};
    QString text = QString::fromUtf8(name);
    if (text.startsWith(QLatin1Char(':')) || text.startsWith(QLatin1Char('@')) || text.startsWith(QLatin1Char('$')))
        text.remove(0, 1);
    return text;
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The text is taken before the reset so the error message names the statement; the reset
    // leaves it ready to run again.
    const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt.get()));
    sqlite3_reset(m_stmt.get());
    throw SqliteErrors::error(m_db, rc, sql);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt.get());
    // Clearing sets every parameter back to NULL, so a rerun must bind all of them again.
    sqlite3_clear_bindings(m_stmt.get());
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt.get());
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt.get(), column));
}

QString Statement::declaredType(int column) const
{
    const char *type = sqlite3_column_decltype(m_stmt.get(), column);
    return type ? QString::fromUtf8(type) : QString();
}

QString Statement::tableName(int column) const
{
    const char *table = sqlite3_column_table_name(m_stmt.get(), column);
    return table ? QString::fromUtf8(table) : QString();
}

Statement::Kind Statement::kind(int column) const
{
    // The storage class is that of the current row's cell; values of one column may differ from
    // row to row.
    switch (sqlite3_column_type(m_stmt.get(), column)) {
    case SQLITE_INTEGER: return Kind::Integer;
    case SQLITE_FLOAT: return Kind::Real;
    case SQLITE_TEXT: return Kind::Text;
    case SQLITE_BLOB: return Kind::Blob;
    default: return Kind::Null;
    }
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt.get(), column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt.get(), column);
}

QByteArrayView Statement::utf8(int column) const
{
    // The text first, then its length: asked the other way round, SQLite may convert twice.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt.get(), column));
    // A NULL cell gives a null pointer and length 0, so an empty view.
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt.get(), column));
}

QVariant Statement::value(int column) const
{
    sqlite3_stmt *stmt = m_stmt.get();
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        // The length is asked after the text, as in utf8(), and passed on, so text with embedded
        // NULs is kept whole.
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                                          sqlite3_column_bytes(stmt, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default:
        return QVariant();
    }
}
