#pragma once

#include "model.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class DataSet;
class RowRef;
class Tdm;

// Receives each due occurrence of a schedule and takes ownership of it.
using OccurrenceSink = std::function<void(std::unique_ptr<TTransaction>)>;

// The recurring schedules: their types (names in the data module's ScheduleTypeNames), storing
// schedules, the texts of the schedule list, the due occurrences and their approval.
class Schedules final
{
public:
    explicit Schedules(Tdm &dm) : m_dm(dm) {}
    Schedules(const Schedules &) = delete;
    Schedules &operator=(const Schedules &) = delete;

    void LoadScheduleTypeNames();
    QString ScheduleTypeNameAt(int index) const;
    QString ScheduleTypeName(int code) const;
    // A null data set stands for quSchedule.
    bool InsertSchedule(TSchedule &schedule, DataSet *dataSet);
    bool UpdateSchedule(const TSchedule &schedule, DataSet *dataSet);
    void DeleteSchedule(int id);
    void RefreshSchedules(int id);
    void OpenSchedules();
    int EditScheduleDialog(TSchedule &schedule);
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

private:
    Tdm &m_dm;
};
