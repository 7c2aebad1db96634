#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// Where a file has an entry: its line, and for an OFX statement transaction also its number.
// Kept as numbers (a large file has a million of them); origin() names it for a person.
struct RowOrigin
{
    int line = 0;
    int statement = 0; // the STMTTRN's number in an OFX file; 0 for a line of CSV or QIF
    // "line 12", "STMTTRN 3 (line 40)"
    QString text() const
    {
        return statement > 0 ? QCoreApplication::translate("Import", "STMTTRN %1 (line %2)").arg(statement).arg(line)
                             : QCoreApplication::translate("Import", "line %1").arg(line);
    }
};

// One entry as a file gives it, before the book is looked at: a dated signed amount with its texts,
// or the reason it cannot be read.
struct SourceRow
{
    RowOrigin at;
    QDate date;
    double amount = 0;   // signed: negative spends, positive earns
    bool refund = false; // a file that says so (our own export) keeps a refund a refund
    // Beside the flag, where the row takes no room of its own:
    quint16 account = 0; // the file's account statement holding the row (from 1); 0 when it has none
    quint16 file = 0;    // the file among those imported together (from 0)
    QString notes;
    QString category;
    QString error; // empty when the row was read
    bool readable() const { return error.isEmpty(); }
    QString origin() const { return at.text(); }
};

// One account's list of transactions in a file that holds several (an OFX file with a bank
// account beside a credit card): what the person chooses among.
struct AccountStatement
{
    quint16 file = 0;   // as SourceRow::file
    quint16 number = 0; // as SourceRow::account
    QString account;    // the account's number as the file gives it (ACCTID)
    QString type;       // the bank's word for the account (CHECKING, SAVINGS, ...), CREDITCARD or INVESTMENT
    QDate first;        // the period the statement covers, when it says
    QDate last;
    int rows = 0; // its entries, readable or not
    // "Checking 1234 (2024-01-01 to 2024-01-31): 12 rows"
    QString text() const;
};

// Moved in memory as bytes: a million rows grow their list in place instead of through a copy.
Q_DECLARE_TYPEINFO(RowOrigin, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(SourceRow, Q_RELOCATABLE_TYPE);

// What a reader made of a whole file: its rows, or one message when the file as a whole cannot
// be read (nothing of it is offered then, or, when no row can be read, each row's reason).
struct SourceRows
{
    QVector<SourceRow> rows;
    QString error;
    bool cancelled = false; // the progress callback stopped the reading
    // The file's account statements, when it tells them apart (OFX); each row's `account`.
    QVector<AccountStatement> statements;
    // The names of the files read together; each row's `file` indexes them. Empty for one file
    // read alone.
    QStringList files;
    bool ok() const { return error.isEmpty() && !cancelled; }
};

// Takes a file's rows a batch at a time as they are read, so that a large file's rows need not
// all exist at once. A reader that refuses its file as a whole after rows were taken gives the
// rows back with truncate().
class RowSink
{
public:
    // Rows a reader hands over at once.
    static constexpr int BatchRows = 4096;

    virtual ~RowSink() = default;
    // Takes the rows over; `rows` may be left empty or moved from.
    virtual void take(QVector<SourceRow> &rows) = 0;
    // The rows taken so far.
    virtual int count() const = 0;
    // Forgets the rows taken after the first `count`.
    virtual void truncate(int count) = 0;
};

// Keeps every row it takes: the whole file's rows as one list.
class RowList final : public RowSink
{
public:
    void take(QVector<SourceRow> &rows) override;
    int count() const override { return int(m_rows.size()); }
    void truncate(int count) override { m_rows.resize(count); }
    QVector<SourceRow> takeRows() { return std::move(m_rows); }

private:
    QVector<SourceRow> m_rows;
};

// What a reader keeps of its rows to tell whether the file as a whole can be read: their number,
// whether any can be read and the first one's reason when none can.
class RowTally
{
public:
    void add(const SourceRow &row);
    int rows() const { return m_rows; }
    // The message for a file without readable rows; empty when some row can be read.
    QString error() const;

private:
    int m_rows = 0;
    bool m_readable = false;
    QString m_firstError;
};
