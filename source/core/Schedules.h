#pragma once

#include "engine/DataSet.h"
#include "model.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class CategoryCatalogue;
class Connection;
class Prompts;
class RowRef;
class TransactionStore;

// Receives each due occurrence of a schedule and takes ownership of it.
using OccurrenceSink = std::function<void(std::unique_ptr<TTransaction>)>;

// The recurring schedules: their types (names in ScheduleTypeNames), storing schedules, the texts
// of the schedule list, the due occurrences and their approval. Owns the schedule list
// (quSchedule, with each schedule's category name) and the schedule table (tbSchedule).
class Schedules final
{
public:
    // Everything given must outlive the schedules.
    Schedules(Connection &connection, Prompts &prompts, const CategoryCatalogue &categories,
              TransactionStore &transactions);
    Schedules(const Schedules &) = delete;
    Schedules &operator=(const Schedules &) = delete;

    void LoadScheduleTypeNames();
    // The type names in the order of the schedule dialog's list.
    const QStringList &ScheduleTypeNames() const { return m_typeNames; }
    QString ScheduleTypeNameAt(int index) const;
    QString ScheduleTypeName(int code) const;
    // A null data set stands for quSchedule.
    bool ReadScheduleRow(TSchedule &schedule, const DataSet *dataSet = nullptr) const;
    bool WriteScheduleRow(const TSchedule &schedule, DataSet *dataSet = nullptr);
    bool InsertSchedule(TSchedule &schedule, DataSet *dataSet = nullptr);
    bool UpdateSchedule(const TSchedule &schedule, DataSet *dataSet = nullptr);
    void DeleteSchedule(int id);
    // All of them or none, in one database transaction; transactions the schedules made stay.
    void DeleteSchedules(const QVector<int> &ids);
    void RefreshSchedules(int id);
    void OpenSchedules();
    int EditScheduleDialog(TSchedule &schedule);
    // Fills the record from the schedule dialog's entries: the category from the picker index in the
    // list of typeId, the type from the index in ScheduleTypeNames, the amount into Inflow for
    // incomes and refunds and into Outflow otherwise.
    void FillSchedule(TSchedule &schedule, int typeId, bool hold, const QString &notes, double amount,
                      int categoryIndex, int typeIndex, double endDate, double startDate) const;
    // "Save & Process" of a held or Random schedule: one transaction on the schedule's date, a held
    // schedule moved one step (unless it has ended), the schedule stored (inserted when adding,
    // otherwise the stored row with its key) and the transaction linked to it, all in one database
    // transaction. False, with nothing stored, when the edited schedule is no longer in the book.
    bool SaveAndProcessOnce(TSchedule &schedule, bool adding);
    static void CopyScheduleToTransaction(const TSchedule &schedule, TTransaction &transaction);
    static void CopySchedule(const TBaseTransaction &source, TSchedule &schedule);
    int CollectDueOccurrences(DataSet &table, int id, const OccurrenceSink &sink);
    int CollectDueSchedules(int id, const OccurrenceSink &sink);
    bool ApproveOccurrence(TTransaction &transaction);
    // Runs one approval (its ApproveOccurrence calls) as one database transaction: every approved
    // occurrence and schedule move is stored, or none when one fails (the error travels on).
    // Returns what approval returns.
    int ApproveOccurrences(const std::function<int()> &approval);

    // The display texts of quSchedule's columns.
    QString quScheduleholdGetText(const QVariant &value, const RowRef &row) const;
    QString quSchedulestypeGetText(const QVariant &value, const RowRef &row) const;
    QString quScheduletnextGetText(const QVariant &value, const RowRef &row) const;
    QString quScheduletendGetText(const QVariant &value, const RowRef &row) const;

    DataSet &quSchedule() { return m_quSchedule; }
    const DataSet &quSchedule() const { return m_quSchedule; }
    DataSet &tbSchedule() { return m_tbSchedule; }

private:
    Connection &m_connection;
    Prompts &m_prompts;
    const CategoryCatalogue &m_categories;
    TransactionStore &m_transactions;
    DataSet m_quSchedule;
    DataSet m_tbSchedule;
    QStringList m_typeNames;
    bool m_batchOpen = false; // inside ApproveOccurrences: its transaction holds each approval whole
};
