#pragma once

#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// The lower bound of an operation: the same SQL, run on the bare SQLite C API with statements
// prepared once, every row stepped and every column read into plain values. No data-set layer,
// no translation at run time, no notifications.
class BareSqlite final
{
public:
    BareSqlite(const QString &path, const QString &password);
    ~BareSqlite();
    BareSqlite(const BareSqlite &) = delete;
    BareSqlite &operator=(const BareSqlite &) = delete;

    // Runs a query (native SQLite text) with named parameters; returns the number of rows read.
    // The statement is prepared at its first use and kept.
    using Parameters = std::vector<std::pair<const char *, QVariant>>;
    long long query(const QString &sql, const Parameters &parameters = {});
    // Runs a statement that returns no rows (prepared each time).
    void execute(const QString &sql, const Parameters &parameters = {});
    // Reads every transaction's date and amount once and keeps the sum per day: the least work
    // that gives the balance before any day. Returns the number of days.
    std::size_t balancePass();
    // The first column of the first row as a number.
    double scalar(const QString &sql, const Parameters &parameters = {});

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3_stmt *statement(const QString &sql);
    void bind(sqlite3_stmt *statement, const Parameters &parameters);

    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_statements;
    // Where the values read are put, so that reading them cannot be optimised away.
    std::vector<std::string> m_texts;
    double m_sink = 0;
};

// Writes the compacted copy with nothing but SQL: the lower bound of a backup.
void bareCompactCopy(const QString &source, const QString &password, const QString &destination);
