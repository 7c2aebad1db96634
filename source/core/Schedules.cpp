#include "Schedules.h"

#include <optional>

#include "CategoryCatalogue.h"
#include "ControlsGuard.h"
#include "ListFields.h"
#include "PendingRow.h"
#include "RequeryAndLocate.h"
#include "TransactionStore.h"
#include "clock.h"
#include "dates.h"
#include "engine/Connection.h"
#include "engine/FieldValue.h"
#include "engine/Transaction.h"
#include "formats.h"
#include "prompts.h"
#include "schedule_rules.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

using FieldValue::number;

// A stored day count, or 0 for NULL; 0 stands for "no date" in both date columns.
double storedDay(const QVariant &value)
{
    return Dates::wholeDays(number(value));
}

} // namespace

Schedules::Schedules(Connection &connection, Prompts &prompts, const CategoryCatalogue &categories,
                     TransactionStore &transactions)
    : m_connection(connection), m_prompts(prompts), m_categories(categories), m_transactions(transactions),
      m_quSchedule(connection), m_tbSchedule(connection)
{
    using namespace ListFields;
    const QString money = Formats::ListMoney;
    m_quSchedule.setCommandText(
        QStringLiteral("select s.*, c.name from schedule s left join categories c on c.catid=s.catid"));
    Field stype =
        field(QStringLiteral("stype"), FieldType::SmallInt, QCoreApplication::translate("ListFields", "Schedule"));
    stype.getText = [this](const QVariant &value, const RowRef &row) { return quSchedulestypeGetText(value, row); };
    Field tnext =
        field(QStringLiteral("tnext"), FieldType::DateTime, QCoreApplication::translate("ListFields", "Next Date"), 10);
    tnext.getText = [this](const QVariant &value, const RowRef &row) { return quScheduletnextGetText(value, row); };
    Field tend =
        field(QStringLiteral("tend"), FieldType::DateTime, QCoreApplication::translate("ListFields", "End Date"), 10);
    tend.getText = [this](const QVariant &value, const RowRef &row) { return quScheduletendGetText(value, row); };
    Field hold = field(QStringLiteral("hold"), FieldType::SmallInt);
    hold.getText = [this](const QVariant &value, const RowRef &row) { return quScheduleholdGetText(value, row); };
    Field name =
        field(QStringLiteral("name"), FieldType::Text, QCoreApplication::translate("ListFields", "Category"), 15);
    name.size = 31;
    Field notes =
        field(QStringLiteral("notes"), FieldType::Text, QCoreApplication::translate("ListFields", "Notes"), 15);
    notes.size = 50;
    m_quSchedule.setFields(
        {field(QStringLiteral("atid"), FieldType::AutoInc),
         typeColumn(
             field(QStringLiteral("typeid"), FieldType::SmallInt, QCoreApplication::translate("ListFields", "Type"))),
         name, stype, tnext, tend, notes,
         field(QStringLiteral("inflow"), FieldType::Money, QCoreApplication::translate("ListFields", "In"), 10, money),
         field(QStringLiteral("outflow"), FieldType::Money, QCoreApplication::translate("ListFields", "Out"), 10,
               money),
         field(QStringLiteral("catid"), FieldType::Integer), hold});
    m_tbSchedule.setTableName(QStringLiteral("schedule"));
}

void Schedules::LoadScheduleTypeNames()
{
    m_typeNames = ScheduleTypeNamesInListOrder();
}

bool Schedules::ReadScheduleRow(TSchedule &schedule, const DataSet *dataSet) const
{
    if (!dataSet)
        dataSet = &m_quSchedule;
    if (!m_transactions.ReadCommonFields(schedule, dataSet))
        return false;
    schedule.ScheduleType = dataSet->value(QStringLiteral("stype")).toInt();
    schedule.Hold = dataSet->value(QStringLiteral("hold")).toInt() > 0;
    schedule.EndDate = number(dataSet->value(QStringLiteral("tend")));
    return true;
}

bool Schedules::WriteScheduleRow(const TSchedule &schedule, DataSet *dataSet)
{
    if (!dataSet)
        dataSet = &m_quSchedule;
    if (!m_transactions.WriteCommonFields(schedule, dataSet))
        return false;
    dataSet->setValue(QStringLiteral("stype"), schedule.ScheduleType);
    dataSet->setValue(QStringLiteral("hold"), schedule.Hold ? 1 : 0);
    dataSet->setValue(QStringLiteral("tend"), schedule.EndDate != 0 ? QVariant(schedule.EndDate) : QVariant());
    return true;
}

QString Schedules::ScheduleTypeNameAt(int index) const
{
    return index >= 0 && index < m_typeNames.size() ? m_typeNames.at(index) : QString();
}

QString Schedules::ScheduleTypeName(int code) const
{
    const int index = ScheduleTypeIndex(code);
    return index < 0 ? QStringLiteral("#") + QString::number(code) : ScheduleTypeNameAt(index);
}

QString Schedules::quScheduleholdGetText(const QVariant &value, const RowRef &) const
{
    // The grid draws this column in a symbol font, where 0xD6 is a check mark.
    return value.toInt() > 0 ? QString(QChar(0xD6)) : QString();
}

QString Schedules::quSchedulestypeGetText(const QVariant &value, const RowRef &row) const
{
    if (!value.isValid() || value.isNull())
        return {};
    const int code = value.toInt();
    // A row not yet stored (no key) shows no type.
    if (code < 0 || row.value(QStringLiteral("atid")).toInt() <= 0)
        return {};
    const int index = ScheduleTypeIndex(code);
    if (index < 0)
        return QCoreApplication::translate("Schedules", "Type #%1").arg(code);
    return ScheduleTypeNameAt(index);
}

QString Schedules::quScheduletnextGetText(const QVariant &value, const RowRef &row) const
{
    const double next = storedDay(value);
    if (next == 0)
        return {};
    if (row.value(QStringLiteral("stype")).toInt() == ScheduleCode::Random)
        return {};
    // Whole days, as the due collection compares them: an end later on the same day still runs.
    const double end = storedDay(row.value(QStringLiteral("tend")));
    if (end != 0 && end < next)
        return {}; // finished
    return Formats::formatDate(next);
}

QString Schedules::quScheduletendGetText(const QVariant &value, const RowRef &) const
{
    // A stored 0 means no end date to every reader of the row, so it shows as none too.
    const double end = storedDay(value);
    return end == 0 ? QString() : Formats::formatDate(end);
}

bool Schedules::InsertSchedule(TSchedule &schedule, DataSet *dataSet)
{
    if (!dataSet)
        dataSet = &m_quSchedule;
    if (!dataSet->isOpen())
        dataSet->open();
    if (!PendingRow::store(*dataSet, PendingRow::Mode::Append,
                           [&](DataSet &row) { return WriteScheduleRow(schedule, &row); }))
        return false;
    schedule.Id = dataSet->value(QStringLiteral("atid")).toInt();
    return true;
}

bool Schedules::UpdateSchedule(const TSchedule &schedule, DataSet *dataSet)
{
    if (!m_connection.isOpen())
        return false;
    if (!dataSet)
        dataSet = &m_quSchedule;
    return PendingRow::store(*dataSet, PendingRow::Mode::Edit,
                             [&](DataSet &row) { return WriteScheduleRow(schedule, &row); });
}

void Schedules::DeleteSchedule(int id)
{
    m_connection.execute(QStringLiteral("DELETE FROM schedule where atid=") + QString::number(id));
}

void Schedules::DeleteSchedules(const QVector<int> &ids)
{
    Transaction action(m_connection);
    for (const int id : ids)
        DeleteSchedule(id);
    action.commit();
}

void Schedules::RefreshSchedules(int id)
{
    if (!m_connection.isOpen())
        return;
    requeryAndLocate(m_quSchedule, QStringLiteral("atid"), id);
}

void Schedules::OpenSchedules()
{
    m_quSchedule.open();
}

int Schedules::EditScheduleDialog(TSchedule &schedule)
{
    return m_prompts.editSchedule(schedule);
}

void Schedules::FillSchedule(TSchedule &schedule, int typeId, bool hold, const QString &notes, double amount,
                             int categoryIndex, int typeIndex, double endDate, double startDate) const
{
    schedule.Date = startDate;
    schedule.EndDate = endDate;
    schedule.TypeId = typeId;
    schedule.ScheduleType = ScheduleTypeFromIndex(typeIndex);
    schedule.CategoryId = m_categories.CategoryIdAt(typeId, categoryIndex);
    schedule.SetAmount(typeId, amount);
    schedule.Notes = notes;
    schedule.Hold = hold;
}

bool Schedules::SaveAndProcessOnce(TSchedule &schedule, bool adding)
{
    if (!m_connection.isOpen())
        return false;
    TTransaction occurrence;
    CopyScheduleToTransaction(schedule, occurrence);
    TSchedule stored = schedule;
    const bool ended = stored.EndDate != 0 && stored.Date > stored.EndDate;
    if (stored.Hold && stored.ScheduleType != ScheduleCode::Random && !ended) {
        const double next = NextScheduleDate(stored.ScheduleType, stored.Date);
        if (next > 0)
            stored.Date = next;
    }

    // Written through the tables, whose rows in memory are dropped when the transaction is undone;
    // the lists the user sees are read anew by the caller once it is stored.
    Transaction action(m_connection);
    auto dropRows = qScopeGuard([this] {
        m_tbSchedule.close();
        m_transactions.tbTransactions().close();
    });
    m_tbSchedule.close();
    m_tbSchedule.open();
    m_tbSchedule.setFiltered(false);
    if (adding) {
        if (!InsertSchedule(stored, &m_tbSchedule))
            return false;
    } else {
        if (stored.Id <= 0 || !m_tbSchedule.locate(QStringLiteral("atid"), stored.Id) ||
            !UpdateSchedule(stored, &m_tbSchedule))
            return false;
    }
    occurrence.ScheduleId = stored.Id;
    if (!m_transactions.AppendTransaction(occurrence, &m_transactions.tbTransactions()))
        return false;
    action.commit();
    dropRows.dismiss();
    m_tbSchedule.close();
    schedule = stored;
    return true;
}

// What a schedule and the transactions it makes have in common; the key is never copied.
static void copyEntries(const TBaseTransaction &source, TBaseTransaction &target)
{
    target.Date = source.Date;
    target.TypeId = source.TypeId;
    target.Inflow = source.Inflow;
    target.Outflow = source.Outflow;
    target.CategoryId = source.CategoryId;
    target.Notes = source.Notes;
}

void Schedules::CopyScheduleToTransaction(const TSchedule &schedule, TTransaction &transaction)
{
    copyEntries(schedule, transaction);
    transaction.ScheduleId = schedule.Id;
}

void Schedules::CopySchedule(const TBaseTransaction &source, TSchedule &schedule)
{
    copyEntries(source, schedule);
    schedule.EndDate = 0;
    schedule.Hold = false;
    schedule.ScheduleType = ScheduleCode::Random;
}

int Schedules::CollectDueOccurrences(DataSet &table, int id, const OccurrenceSink &sink)
{
    const bool onRow = table.recNo() >= 0 && table.value(QStringLiteral("atid")).toInt() == id;
    if (!onRow && !table.locate(QStringLiteral("atid"), id))
        return 0;
    const int code = table.value(QStringLiteral("stype")).toInt();
    if (code == ScheduleCode::Random || table.value(QStringLiteral("hold")).toInt() != 0)
        return 0;
    double next = storedDay(table.value(QStringLiteral("tnext")));
    const double end = storedDay(table.value(QStringLiteral("tend")));
    const double today = Dates::toDays(Clock::today());
    // A schedule without a next date has no occurrence (rather than one for every day since 1899).
    if (next <= 0)
        return 0;
    int count = 0;
    // Every round either stops or moves next strictly later by whole days, and next never passes
    // today, so the walk ends.
    for (;;) {
        if (next > today || (end != 0 && next > end))
            break;
        const double following = NextScheduleDate(code, next);
        if (following <= 0)
            break;
        auto occurrence = std::make_unique<TTransaction>();
        occurrence->Date = next;
        occurrence->Inflow = number(table.value(QStringLiteral("inflow")));
        occurrence->Outflow = number(table.value(QStringLiteral("outflow")));
        occurrence->CategoryId = table.value(QStringLiteral("catid")).toInt();
        occurrence->TypeId = table.value(QStringLiteral("typeid")).toInt();
        occurrence->Notes = table.value(QStringLiteral("notes")).toString();
        occurrence->ScheduleId = table.value(QStringLiteral("atid")).toInt();
        occurrence->ScheduleType = code;
        sink(std::move(occurrence));
        ++count;
        if (following <= next)
            break;
        next = following;
    }
    return count;
}

int Schedules::CollectDueSchedules(int id, const OccurrenceSink &sink)
{
    if (!m_connection.isOpen())
        return 0;
    // Reopened so that it shows the stored rows, walked with its controls suspended, and closed
    // on every way out (closing drops rows in memory only), so there is no position worth restoring.
    m_tbSchedule.close();
    m_tbSchedule.open();
    ControlsGuard controls(m_tbSchedule);
    const auto closeTable = qScopeGuard([this] { m_tbSchedule.close(); });
    m_tbSchedule.setFiltered(false);
    m_tbSchedule.first();
    int sum = 0;
    if (id <= 0 || m_tbSchedule.locate(QStringLiteral("atid"), id)) {
        while (!m_tbSchedule.eof()) {
            sum += CollectDueOccurrences(m_tbSchedule, m_tbSchedule.value(QStringLiteral("atid")).toInt(), sink);
            if (id != 0)
                break;
            m_tbSchedule.next();
        }
    }
    m_tbSchedule.close();
    controls.enable();
    return sum;
}

bool Schedules::ApproveOccurrence(TTransaction &transaction)
{
    if (!m_connection.isOpen())
        return false;
    // The new transaction and the schedule's move are stored together or not at all: a transaction
    // stored without the move would be offered again. Inside ApproveOccurrences its transaction
    // holds them together already: whatever fails there travels out and undoes the whole batch,
    // and a savepoint per occurrence would only journal every touched page once more.
    std::optional<Transaction> action;
    if (!m_batchOpen)
        action.emplace(m_connection);
    // Undone, the new row would still stand in the table's rows in memory: they are dropped and
    // read anew at the next open.
    auto dropRows = qScopeGuard([this, &transaction] {
        m_transactions.tbTransactions().close();
        transaction.Id = 0;
    });
    if (!m_transactions.AppendTransaction(transaction, &m_transactions.tbTransactions()))
        return false;
    const QDate next = Dates::toDate(NextScheduleDate(transaction.ScheduleType, transaction.Date));
    // A type without a rhythm does not move (and a date past the calendar's end has no literal).
    if (next.isValid() && Dates::toDays(next) > 0) {
        // One text for every occurrence: the statement stays prepared.
        m_connection.executeNative(QStringLiteral("UPDATE schedule SET tnext=?1 WHERE atid=?2 AND tnext<?1"),
                                   {Dates::toDays(next), transaction.ScheduleId});
    }
    if (action)
        action->commit();
    dropRows.dismiss();
    return true;
}

int Schedules::ApproveOccurrences(const std::function<int()> &approval)
{
    // Without a connection every ApproveOccurrence declines by itself.
    if (!m_connection.isOpen())
        return approval();
    Transaction action(m_connection);
    // Undone, the rows stored before the failure would still stand in the table's rows in memory.
    auto dropRows = qScopeGuard([this] { m_transactions.tbTransactions().close(); });
    const bool outer = !m_batchOpen;
    m_batchOpen = true;
    const auto batchOver = qScopeGuard([this, outer] {
        if (outer)
            m_batchOpen = false;
    });
    const int count = approval();
    action.commit();
    dropRows.dismiss();
    return count;
}
