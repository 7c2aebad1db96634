#pragma once

#include "CategoryCatalogue.h"
#include "Maintenance.h"
#include "PeriodFigures.h"
#include "Schedules.h"
#include "SearchFilters.h"
#include "TransactionStore.h"
#include "engine/Connection.h"
#include "engine/DataSet.h"
#include "import/BookImport.h"
#include "undo/ChangeJournal.h"
#include "formats.h"
#include "model.h"
#include "schedule_rules.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class Prompts;
class Storage;

// The data module: owns the one database connection, every data set, the settings store and the
// concerns that carry the data operations (CategoryCatalogue, TransactionStore, SearchFilters,
// Schedules, PeriodFigures). Each public operation keeps its name here as a forward, so windows
// reach the data only through the data module. The book's maintenance (Maintenance) and the import
// with its undo and the CSV export (BookImport) are classes of their own, owned here and handed out
// by maintenance() and imports().
//
// Data operations do not catch database errors: a DbError travels to the application's handler.
class Tdm final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Tdm)

public:
    // settingsPath empty: the user's settings file. The prompts must outlive the data module.
    Tdm(Prompts &prompts, const QString &settingsPath = {}, QObject *parent = nullptr);
    ~Tdm() override;

    // --- start-up and connection -------------------------------------------------------------
    void DataModuleCreate();
    void DataModuleDestroy();
    void OpenData();
    void Connect(); // a database error ends as a message and no connection; callers test IsConnected()
    int ChooseDatabase(QString path);
    bool CreateDatabase(const QString &path);
    bool IsPasswordError() const { return m_lastOpenWasPasswordError; }
    void UpgradeSchema();
    bool IsConnected() const { return dbConnection.isOpen(); }
    void CloseDataSets();
    // Opens the lists the main window shows (transactions, categories, the category's transactions,
    // schedules) that are not open yet; after a reconnect they read the new connection.
    void OpenMainLists();
    void dbConnectionExecuteComplete(int recordsAffected);
    bool TerminationRequested() const { return m_terminationRequested; }

    // --- budget records (TransactionStore) -----------------------------------------------------
    // The column names follow the record's class: "tdate"/"tid" for transactions, "tnext"/"atid"
    // for schedules, whatever data set the row comes from.
    static QString DateFieldName(const TTransaction &t) { return TransactionStore::DateFieldName(t); }
    static QString DateFieldName(const TSchedule &s) { return TransactionStore::DateFieldName(s); }
    static QString IdFieldName(const TTransaction &t) { return TransactionStore::IdFieldName(t); }
    static QString IdFieldName(const TSchedule &s) { return TransactionStore::IdFieldName(s); }
    template <typename Record> bool ReadCommonFields(Record &record, const DataSet *dataSet) const
    {
        return m_transactions.ReadCommonFields(record, dataSet);
    }
    template <typename Record> bool WriteCommonFields(const Record &record, DataSet *dataSet) const
    {
        return m_transactions.WriteCommonFields(record, dataSet);
    }
    bool ReadTransactionRow(TTransaction &transaction, const DataSet *dataSet = nullptr) const
    {
        return m_transactions.ReadTransactionRow(transaction, dataSet);
    }
    bool WriteTransactionRow(const TTransaction &transaction, DataSet *dataSet = nullptr)
    {
        return m_transactions.WriteTransactionRow(transaction, dataSet);
    }
    bool ReadScheduleRow(TSchedule &schedule, const DataSet *dataSet = nullptr) const
    {
        return m_transactions.ReadScheduleRow(schedule, dataSet);
    }
    bool WriteScheduleRow(const TSchedule &schedule, DataSet *dataSet = nullptr)
    {
        return m_transactions.WriteScheduleRow(schedule, dataSet);
    }
    void FillTransaction(TTransaction &transaction, int typeId, double date, int categoryIndex, double amount,
                         const QString &notes) const
    {
        m_transactions.FillTransaction(transaction, typeId, date, categoryIndex, amount, notes);
    }

    // --- categories (CategoryCatalogue) --------------------------------------------------------
    TUniStringList<TCategory> *CategoryList(int typeId) { return m_categories.CategoryList(typeId); }
    const TUniStringList<TCategory> *CategoryList(int typeId) const { return m_categories.CategoryList(typeId); }
    int IndexOfCategory(int typeId, int key) const { return m_categories.IndexOfCategory(typeId, key); }
    TCategory *CategoryAt(int typeId, int index) { return m_categories.CategoryAt(typeId, index); }
    int CategoryIdAt(int typeId, int index) const { return m_categories.CategoryIdAt(typeId, index); }
    const TCategory *FindCategory(int typeId, int key) const { return m_categories.FindCategory(typeId, key); }
    QString CategoryName(int typeId, int key) const { return m_categories.CategoryName(typeId, key); }
    int CategoryTypeId(int typeId, int key) const { return m_categories.CategoryTypeId(typeId, key); }
    qint32 CategoryBackColor(int typeId, int key) const { return m_categories.CategoryBackColor(typeId, key); }
    void LoadCategories() { m_categories.LoadCategories(); }
    int NewCategory(int typeId) { return m_categories.NewCategory(typeId); }
    void UpdateCategory(const TCategory &category) { m_categories.UpdateCategory(category); }
    bool CategoryHasTransactions(int key) { return m_categories.CategoryHasTransactions(key); }
    void DeleteCategory(int key) { m_categories.DeleteCategory(key); }
    void SetTransactionCategory(int transactionKey, int categoryKey)
    {
        m_categories.SetTransactionCategory(transactionKey, categoryKey);
    }
    // Moves several transactions to a category in one database transaction: all of them or, when
    // one move fails, none (the error, DbError, travels on).
    void SetTransactionsCategory(const QVector<int> &transactionKeys, int categoryKey)
    {
        m_categories.SetTransactionsCategory(transactionKeys, categoryKey);
    }
    void RefreshCategories(int key) { m_categories.RefreshCategories(key); }
    bool ShowCategoryDialog(TCategory &category) { return m_categories.ShowCategoryDialog(category); }

    // The first value of a query's first row (or of columnName); invalid without a connection or a row.
    QVariant ExecScalar(const QString &commandText, const QString &columnName = {});

    // --- transactions (TransactionStore) -------------------------------------------------------
    bool AppendTransaction(TTransaction &transaction, DataSet *dataSet = nullptr)
    {
        return m_transactions.AppendTransaction(transaction, dataSet);
    }
    bool UpdateTransaction(const TTransaction &transaction, DataSet *dataSet = nullptr)
    {
        return m_transactions.UpdateTransaction(transaction, dataSet);
    }
    bool ShowTransactionDialog(TTransaction &transaction) { return m_transactions.ShowTransactionDialog(transaction); }
    void DeleteTransaction(int key) { m_transactions.DeleteTransaction(key); }
    void DeleteTransactions(const QVector<int> &keys) { m_transactions.DeleteTransactions(keys); }
    static int NeighbourId(DataSet &dataSet, const QString &keyColumn)
    {
        return TransactionStore::NeighbourId(dataSet, keyColumn);
    }
    void RefreshTransactions(int key) { m_transactions.RefreshTransactions(key); }

    // --- search (SearchFilters) ----------------------------------------------------------------
    void ApplySearch(int slot, const QString &text) { m_search.ApplySearch(slot, text); }
    QString SearchText(int slot) const { return m_search.SearchText(slot); }

    // --- schedules (Schedules) -----------------------------------------------------------------
    void LoadScheduleTypeNames() { m_schedules.LoadScheduleTypeNames(); }
    int ScheduleTypeIndex(int code) const { return ::ScheduleTypeIndex(code); }
    int ScheduleTypeFromIndex(int index) const { return ::ScheduleTypeFromIndex(index); }
    QString ScheduleTypeNameAt(int index) const { return m_schedules.ScheduleTypeNameAt(index); }
    QString ScheduleTypeName(int code) const { return m_schedules.ScheduleTypeName(code); }
    double NextScheduleDate(int code, double date) const { return ::NextScheduleDate(code, date); }
    bool InsertSchedule(TSchedule &schedule, DataSet *dataSet = nullptr)
    {
        return m_schedules.InsertSchedule(schedule, dataSet);
    }
    bool UpdateSchedule(const TSchedule &schedule, DataSet *dataSet = nullptr)
    {
        return m_schedules.UpdateSchedule(schedule, dataSet);
    }
    void DeleteSchedule(int id) { m_schedules.DeleteSchedule(id); }
    void DeleteSchedules(const QVector<int> &ids) { m_schedules.DeleteSchedules(ids); }
    void RefreshSchedules(int id) { m_schedules.RefreshSchedules(id); }
    // Opens the schedule list (an open list stays as it is).
    void OpenSchedules() { m_schedules.OpenSchedules(); }
    int EditScheduleDialog(TSchedule &schedule) { return m_schedules.EditScheduleDialog(schedule); }
    void FillSchedule(TSchedule &schedule, int typeId, bool hold, const QString &notes, double amount,
                      int categoryIndex, int typeIndex, double endDate, double startDate) const
    {
        m_schedules.FillSchedule(schedule, typeId, hold, notes, amount, categoryIndex, typeIndex, endDate, startDate);
    }
    bool SaveAndProcessOnce(TSchedule &schedule, bool adding)
    {
        return m_schedules.SaveAndProcessOnce(schedule, adding);
    }
    static void CopyScheduleToTransaction(const TSchedule &schedule, TTransaction &transaction)
    {
        Schedules::CopyScheduleToTransaction(schedule, transaction);
    }
    static void CopySchedule(const TBaseTransaction &source, TSchedule &schedule)
    {
        Schedules::CopySchedule(source, schedule);
    }
    int CollectDueOccurrences(DataSet &table, int id, const OccurrenceSink &sink)
    {
        return m_schedules.CollectDueOccurrences(table, id, sink);
    }
    int CollectDueSchedules(int id, const OccurrenceSink &sink) { return m_schedules.CollectDueSchedules(id, sink); }
    bool ApproveOccurrence(TTransaction &transaction) { return m_schedules.ApproveOccurrence(transaction); }
    int ApproveOccurrences(const std::function<int()> &approval) { return m_schedules.ApproveOccurrences(approval); }

    // --- import and export (BookImport) --------------------------------------------------------
    BookImport &imports() { return m_imports; }

    // --- period and totals (PeriodFigures) -----------------------------------------------------
    void SetMonthPeriod(double date) { m_period.SetMonthPeriod(date); }
    void SetDayPeriod(double firstDay, double lastDay) { m_period.SetDayPeriod(firstDay, lastDay); }
    void SetPeriod(double from, double to) { m_period.SetPeriod(from, to); }
    void ApplyPeriod(DataSet &dataSet, bool reopen, double from, double to)
    {
        m_period.ApplyPeriod(dataSet, reopen, from, to);
    }
    static bool SetParam(DataSet &dataSet, const QString &name, const QVariant &value)
    {
        return PeriodFigures::SetParam(dataSet, name, value);
    }
    void ComputeTotals(bool requery) { m_period.ComputeTotals(requery); }
    void ComputeExpected(double date) { m_period.ComputeExpected(date); }
    CalendarMonthDays DayActuals(double date) const { return m_period.DayActuals(date); }
    CalendarMonthDays DayExpected(double date) { return m_period.DayExpected(date); }
    double InitialRunningTotal(double from) { return m_period.InitialRunningTotal(from); }
    void LocateTransactionDate(double day) { m_period.LocateTransactionDate(day); }
    double RunningTotal() { return m_period.RunningTotal(); } // "amount" of quRunningTotal; 0 when NULL or closed
    bool RunningTotalPending() const { return m_period.RunningTotalPending(); }
    // Month numbers, the "ym" of the monthly summaries: year * 12 + month - 1 (January 2008 is
    // 24096). MonthFirstDay gives the day count of the first day of a month number's month.
    static int MonthNumber(double date) { return PeriodFigures::MonthNumber(date); }
    static double MonthFirstDay(int monthNumber) { return PeriodFigures::MonthFirstDay(monthNumber); }
    // The balances that quRunningTotal and quInitialRunning read (kept in memory).
    const RunningTotals &runningTotals() const { return m_period.runningTotals(); }
    RunningTotals &runningTotals() { return m_period.runningTotals(); }
    // The overview's twelve months ending with the month of `date` (PeriodFigures::OverviewMonths).
    QVector<OverviewMonth> OverviewMonths(double date) { return m_period.OverviewMonths(date); }
    // The six months of a category's chart up to the month of date (see PeriodFigures).
    QVector<PeriodFigures::MonthAmount> CategoryChartMonths(int key, double date)
    {
        return m_period.CategoryChartMonths(key, date);
    }

    // --- maintenance ---------------------------------------------------------------------------
    // Backups, restore, compaction, save as, change to, the password and the leftovers.
    Maintenance &maintenance() { return m_maintenance; }
    const Maintenance &maintenance() const { return m_maintenance; }

private:
    // Declared before the list aliases below, which refer to its lists.
    CategoryCatalogue m_categories;

public:
    // --- state ---------------------------------------------------------------------------------
    Connection dbConnection;
    std::unique_ptr<Storage> storage;
    QString DBFileName;
    QString DBPassword;
    bool DataChanged = false;

    DataSet quTransactions;
    DataSet tbTransactions;
    DataSet tbCategories;
    DataSet quCategories;
    DataSet quTransCat;
    DataSet quSchedule;
    DataSet tbSchedule;
    DataSet quNetIncome;
    DataSet quRunningTotal;
    DataSet quInitialRunning;
    DataSet quCategoriesReport;
    DataSet quRunTotalReport;

    // The category lists, read-only: the catalogue keeps them.
    const TUniStringList<TCategory> &AllCategories;
    const TUniStringList<TCategory> &ExpenseCategories;
    const TUniStringList<TCategory> &IncomeCategories;
    QStringList ScheduleTypeNames;

    double Income = 0;
    double Expenses = 0;
    double NetIncome = 0;
    double ExpectedIncome = 0;
    double ExpectedExpense = 0;

    Prompts &prompts() const { return m_prompts; }
    // The rows each action changed, for undo and redo; put on every newly opened book.
    ChangeJournal &changeJournal() { return m_journal; }

Q_SIGNALS:
    // The period's actual figures (Income, Expenses, NetIncome) were recomputed: once per
    // ComputeTotals, after the sums are complete (also when they became 0 without a connection).
    void totalsChanged();
    // quRunningTotal changed (requeried, or closed so that RunningTotal() reads 0).
    void runningTotalChanged();

private:
    void createDataSets();
    void closeAllDataSets();
    void quTransactionsAfterDelete();
    void quTransCatAfterDelete();
    bool quTransactionsBeforeDelete();
    void openConnection();
    void reportSettingsProblem(const QString &message);

    Prompts &m_prompts;
    // The other concerns; like the catalogue, each reaches the connection and the data sets through
    // the data module.
    TransactionStore m_transactions;
    SearchFilters m_search;
    Schedules m_schedules;
    PeriodFigures m_period;
    ChangeJournal m_journal;
    BookImport m_imports;
    bool m_lastOpenWasPasswordError = false;
    bool m_terminationRequested = false;
    bool m_settingsProblemShown = false;
    // After the prompts and the state it reaches.
    Maintenance m_maintenance;
};
