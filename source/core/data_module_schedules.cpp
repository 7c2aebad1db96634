// The recurring schedule engine: schedule types, storing schedules, due occurrences and approval.
#include "data_module.h"

#include "ControlsGuard.h"
#include "clock.h"
#include "dates.h"
#include "prompts.h"
#include "schedule_rules.h"

namespace {

double number(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? value.toDouble() : 0.0;
}

// Puts a data set back on its row and resumes its controls when the walk is over.
class PositionGuard final
{
public:
    // Takes the row number before the walk moves the cursor and disables controls for the whole
    // walk.
    explicit PositionGuard(DataSet &dataSet) : m_dataSet(dataSet), m_row(dataSet.recNo())
    {
        m_dataSet.disableControls();
    }
    ~PositionGuard()
    {
        // The row is restored only while the set is open and had a row (recNo not negative), and
        // controls are enabled again in every case.
        if (m_dataSet.isOpen() && m_row >= 0)
            m_dataSet.moveTo(m_row);
        m_dataSet.enableControls();
    }
    PositionGuard(const PositionGuard &) = delete;
    PositionGuard &operator=(const PositionGuard &) = delete;

private:
    DataSet &m_dataSet;
    int m_row;
};

} // namespace

void Tdm::LoadScheduleTypeNames()
{
    // The names are kept in list order, so the positions ScheduleTypeIndex returns can index this
    // list directly.
    ScheduleTypeNames = ScheduleTypeNamesInListOrder();
}

int Tdm::ScheduleTypeIndex(int code) const
{
    return ::ScheduleTypeIndex(code);
}

int Tdm::ScheduleTypeFromIndex(int index) const
{
    return ::ScheduleTypeFromIndex(index);
}

QString Tdm::ScheduleTypeNameAt(int index) const
{
    return index >= 0 && index < ScheduleTypeNames.size() ? ScheduleTypeNames.at(index) : QString();
}

QString Tdm::ScheduleTypeName(int code) const
{
    const int index = ScheduleTypeIndex(code);
    // A code with no list entry still shows something: an unknown code 42 is shown as "#42".
    return index < 0 ? QStringLiteral("#") + QString::number(code) : ScheduleTypeNameAt(index);
}

double Tdm::NextScheduleDate(int code, double date) const
{
    return ::NextScheduleDate(code, date);
}

QString Tdm::quSchedulestypeGetText(const QVariant &value, const RowRef &row) const
{
    if (!value.isValid() || value.isNull())
        return {};
    const int code = value.toInt();
    // A row whose atid is not positive yet (for example an appended row not yet posted) shows no
    // type name.
    if (code < 0 || row.value(QStringLiteral("atid")).toInt() <= 0)
        return {};
    const int index = ScheduleTypeIndex(code);
    if (index < 0)
        return QStringLiteral("Type #") + QString::number(code);
    return ScheduleTypeNameAt(index);
}

QString Tdm::quScheduletnextGetText(const QVariant &value, const RowRef &row) const
{
    if (!value.isValid() || value.isNull())
        return {};
    // Random schedules have no rhythm, so their next date is not shown.
    if (row.value(QStringLiteral("stype")).toInt() == ScheduleCode::Random)
        return {};
    const QVariant end = row.value(QStringLiteral("tend"));
    if (end.isValid() && !end.isNull() && end.toDouble() < value.toDouble())
        return {}; // finished: its end lies before its next date
    return Formats::formatDate(value.toDouble());
}

// Appends a schedule row, opening the set first if needed. On a failed write the append is
// cancelled. After the post, schedule.Id is filled from the atid the database assigned.
bool Tdm::InsertSchedule(TSchedule &schedule, DataSet *dataSet)
{
    if (!dataSet)
        dataSet = &quSchedule;
    if (!dataSet->isOpen())
        dataSet->open();
    dataSet->append();
    if (!WriteScheduleRow(schedule, dataSet)) {
        dataSet->cancel();
        return false;
    }
    dataSet->post();
    schedule.Id = dataSet->value(QStringLiteral("atid")).toInt();
    return true;
}

// Overwrites the data set's current row. schedule.Id is not used to find the row, so the caller
// must have positioned the set on the right schedule first.
bool Tdm::UpdateSchedule(const TSchedule &schedule, DataSet *dataSet)
{
    if (!IsConnected())
        return false;
    if (!dataSet)
        dataSet = &quSchedule;
    dataSet->edit();
    if (!WriteScheduleRow(schedule, dataSet)) {
        dataSet->cancel();
        return false;
    }
    dataSet->post();
    return true;
}

void Tdm::DeleteSchedule(int id)
{
    // The id goes into the statement through QString::number, so only digits reach the SQL text.
    dbConnection.execute(QStringLiteral("DELETE FROM schedule where atid=") + QString::number(id));
}

void Tdm::RefreshSchedules(int id)
{
    if (!IsConnected())
        return;
    ControlsGuard controls(quSchedule);
    // An id of 0 means the current row, read before the requery loses the cursor position; a
    // negative id requeries without relocating.
    if (id == 0)
        id = quSchedule.value(QStringLiteral("atid")).toInt();
    quSchedule.requery();
    if (id > 0)
        quSchedule.locate(QStringLiteral("atid"), id);
}

int Tdm::EditScheduleDialog(TSchedule &schedule)
{
    return m_prompts.editSchedule(schedule);
}

// Links the transaction to its schedule through ScheduleId; the transaction's own Id is not
// touched.
void Tdm::CopyScheduleToTransaction(const TSchedule &schedule, TTransaction &transaction)
{
    transaction.Date = schedule.Date;
    transaction.TypeId = schedule.TypeId;
    transaction.Inflow = schedule.Inflow;
    transaction.Outflow = schedule.Outflow;
    transaction.CategoryId = schedule.CategoryId;
    transaction.Notes = schedule.Notes;
    transaction.ScheduleId = schedule.Id;
}

// Copies the shared fields from a transaction into a schedule, with no end, not held and the
// Random type. Random is skipped by CollectDueOccurrences, so the copy yields no occurrences until
// its type is changed. schedule.Id is not set.
void Tdm::CopySchedule(const TBaseTransaction &source, TSchedule &schedule)
{
    schedule.Date = source.Date;
    schedule.TypeId = source.TypeId;
    schedule.Inflow = source.Inflow;
    schedule.Outflow = source.Outflow;
    schedule.CategoryId = source.CategoryId;
    schedule.Notes = source.Notes;
    schedule.EndDate = 0;
    schedule.Hold = false;
    schedule.ScheduleType = ScheduleCode::Random;
}

// Emits one transaction per due date of schedule id, walking from its next date through
// NextScheduleDate while the date is not after today and, when an end is set, not after the end.
// Returns the count; 0 when the row is not found, the type is Random or the schedule is held.
int Tdm::CollectDueOccurrences(DataSet &table, int id, const OccurrenceSink &sink)
{
    if (table.value(QStringLiteral("atid")).toInt() != id && !table.locate(QStringLiteral("atid"), id))
        return 0;
    const int code = table.value(QStringLiteral("stype")).toInt();
    if (code == ScheduleCode::Random || table.value(QStringLiteral("hold")).toInt() != 0)
        return 0;
    double next = Dates::wholeDays(number(table.value(QStringLiteral("tnext"))));
    const double end = Dates::wholeDays(number(table.value(QStringLiteral("tend"))));
    const double today = Dates::toDays(Clock::today());
    // A schedule without a next date has no occurrence (rather than one for every day since 1899).
    if (next <= 0)
        return 0;
    int count = 0;
    // Every step moves strictly later (or stops), so the walk ends at today or the end date.
    for (;;) {
        // Example: next 100, each step adding 30, today 140, no end: occurrences at 100 and 130
        // are emitted, then 160 lies past today and the walk stops with a count of 2.
        if (next > today || (end != 0 && next > end))
            break;
        const double following = NextScheduleDate(code, next);
        // A type the rule cannot advance stops the walk before any occurrence is made for this
        // date.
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
        // The type travels with the occurrence so ApproveOccurrence can compute the following date
        // without reading the schedule again.
        occurrence->ScheduleType = code;
        sink(std::move(occurrence));
        ++count;
        if (following <= next)
            break;
        next = following;
    }
    return count;
}

int Tdm::CollectDueSchedules(int id, const OccurrenceSink &sink)
{
    if (!IsConnected())
        return 0;
    // Reopening reads the table afresh, so the schedules seen are the stored ones rather than a
    // stale buffer.
    tbSchedule.close();
    tbSchedule.open();
    int sum = 0;
    {
        PositionGuard position(tbSchedule);
        tbSchedule.setFiltered(false);
        tbSchedule.first();
        // A positive id restricts the walk to that one schedule. If it is not found, the function
        // returns 0 and the guard puts the cursor back.
        if (id > 0 && !tbSchedule.locate(QStringLiteral("atid"), id))
            return 0;
        while (!tbSchedule.eof()) {
            sum += CollectDueOccurrences(tbSchedule, tbSchedule.value(QStringLiteral("atid")).toInt(), sink);
            // Any nonzero id handles one row only; 0 walks every schedule from the first.
            if (id != 0)
                break;
            tbSchedule.next();
        }
    }
    // The table is closed only after the guard's scope ends, so the position is restored while the
    // set is still open.
    tbSchedule.close();
    return sum;
}

// Stores an approved occurrence and moves its schedule's next date past it. Returns false when
// there is no connection or the append fails; the next date is not changed in either case.
bool Tdm::ApproveOccurrence(TTransaction &transaction)
{
    if (!IsConnected())
        return false;
    if (!AppendTransaction(transaction, &tbTransactions))
        return false;
    const double next = NextScheduleDate(transaction.ScheduleType, transaction.Date);
    if (next <= 0)
        return true; // a type without a rhythm does not move
    const QString literal = QStringLiteral("#") + Dates::toDate(next).toString(QStringLiteral("yyyy-MM-dd")) +
                            QStringLiteral("#");
    // The "tnext<" condition only ever moves the next date later. If a later occurrence has
    // already pushed tnext to day 160, approving the one from day 100 (following date 130) leaves
    // it at 160.
    dbConnection.execute(QStringLiteral("UPDATE schedule set tnext=") + literal + QStringLiteral(" where atid=") +
                         QString::number(transaction.ScheduleId) + QStringLiteral(" and tnext<") + literal);
    return true;
}
