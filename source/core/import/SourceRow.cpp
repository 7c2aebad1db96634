/*
 * Puts account statements into words for people and gathers a reader's rows. accountTypeText
 * serves AccountStatement::text, RowList joins batches into one list, and RowTally keeps what is
 * needed to refuse a file none of whose rows can be read.
 */
#include "SourceRow.h"

namespace {

// The bank's word for an account, as a person reads it; a word we do not know as the file has it.
QString accountTypeText(const QString &type)
{
    // The texts are only marked for translation here and are translated, in the same "Import"
    // context, when returned.
    static const struct
    {
        const char *type;
        const char *text;
    } known[] = {
        {"CHECKING", QT_TRANSLATE_NOOP("Import", "Checking")},
        {"SAVINGS", QT_TRANSLATE_NOOP("Import", "Savings")},
        {"MONEYMRKT", QT_TRANSLATE_NOOP("Import", "Money market")},
        {"CREDITLINE", QT_TRANSLATE_NOOP("Import", "Credit line")},
        {"CD", QT_TRANSLATE_NOOP("Import", "Deposit")},
        {"CREDITCARD", QT_TRANSLATE_NOOP("Import", "Credit card")},
        {"INVESTMENT", QT_TRANSLATE_NOOP("Import", "Investment")},
    };
    for (const auto &entry : known) {
        if (type == QLatin1String(entry.type))
            return QCoreApplication::translate("Import", entry.text);
    }
    // An unknown word is shown as the file has it, and an empty one as a plain "Account".
    return type.isEmpty() ? QCoreApplication::translate("Import", "Account") : type;
}

} // namespace

QString AccountStatement::text() const
{
    QString name = accountTypeText(type);
    if (!account.isEmpty())
        name += QLatin1Char(' ') + account;
    const QString count = rows == 1 ? QCoreApplication::translate("Import", "1 row")
                                    : QCoreApplication::translate("Import", "%1 rows").arg(rows);
    // The period shows only when both dates are valid; with either missing, both are left out.
    if (first.isValid() && last.isValid())
        return QCoreApplication::translate("Import", "%1 (%2 to %3): %4")
            .arg(name, first.toString(Qt::ISODate), last.toString(Qt::ISODate), count);
    return QCoreApplication::translate("Import", "%1: %2").arg(name, count);
}

void RowList::take(QVector<SourceRow> &rows)
{
    // An empty list takes the first batch by move, and later batches are appended.
    if (m_rows.isEmpty())
        m_rows = std::move(rows);
    else
        m_rows.append(std::move(rows));
    // `rows` is left empty in both cases, ready for the reader's next batch.
    rows.clear();
}

void RowTally::add(const SourceRow &row)
{
    // Only the first row's error is kept, and it is empty when that row is readable; error() uses
    // it only when no row can be read.
    if (m_rows++ == 0)
        m_firstError = row.error;
    m_readable = m_readable || row.readable();
}

QString RowTally::error() const
{
    if (m_rows == 0)
        return QCoreApplication::translate("Import", "The file holds no rows to import.");
    if (!m_readable)
        return QCoreApplication::translate("Import", "No row of the file can be read. %1").arg(m_firstError);
    return {};
}
