#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement with a single owner. Text is native SQLite SQL (the Jet dialect is
// translated before it gets here). Values: NULL -> invalid QVariant, INTEGER -> qlonglong,
// REAL -> double, TEXT -> QString, BLOB -> QByteArray.
class Statement final
{
public:
    // Prepares the statement; throws DbError naming the problem when SQLite refuses it.
    Statement(sqlite3 *db, const QString &sql);
    Statement(Statement &&) noexcept;
    Statement &operator=(Statement &&) noexcept;
    ~Statement();

    // Binds by 1-based position or by name (":from_date" or "from_date"). Dates must already be
    // day counts. Unknown names throw DbError.
    void bind(int position, const QVariant &value);
    void bind(const QString &name, const QVariant &value);
    // Text without a QVariant or a copy of its own (an empty text binds '', not NULL).
    void bindText(int position, QStringView text);
    int parameterCount() const;
    QString parameterName(int position) const; // without the leading ':'

    // Runs one step: true while a row is available. Throws DbError on failure.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    QString declaredType(int column) const; // empty for expressions
    QString tableName(int column) const;    // base table of a plain column, empty for expressions
    QVariant value(int column) const;
    // The current row's cell without a QVariant: its storage class, and the value of that class.
    // utf8() stays valid until the next step or reset.
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QByteArrayView utf8(int column) const;

    sqlite3_stmt *handle() const { return m_stmt.get(); }

private:
    struct Finalizer { void operator()(sqlite3_stmt *stmt) const noexcept; };
    sqlite3 *m_db = nullptr;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_stmt;
};
