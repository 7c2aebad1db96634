#pragma once

#include "RunningTotals.h"
#include "engine/Connection.h"
#include "engine/DataSet.h"
#include "formats.h"
#include "model.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class Prompts;
class Storage;

// The backup settings of the user (kept in the settings file under "Backup").
struct TBackupSettings
{
    QString Location;
    QString Prefix;
    int Histories = 0;
};

// Receives each due occurrence of a schedule and takes ownership of it.
using OccurrenceSink = std::function<void(std::unique_ptr<TTransaction>)>;

// The data module: owns the one database connection, every data set, the settings store, the
// category lists and the period figures, and carries every data operation of the program. Windows
// reach the data only through it. Split over data_module*.cpp by concern.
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
    void Connect();                            // never throws; callers test IsConnected()
    int ChooseDatabase(QString path);
    bool CreateDatabase(const QString &path);
    bool IsPasswordError() const { return m_lastOpenWasPasswordError; }
    void UpgradeSchema();
    bool IsConnected() const { return dbConnection.isOpen(); }
    void CloseDataSets();
    void dbConnectionExecuteComplete(int recordsAffected);
    bool TerminationRequested() const { return m_terminationRequested; }

    // --- budget records ------------------------------------------------------------------------
    // The column names follow the record's class: "tdate"/"tid" for transactions, "tnext"/"atid"
    // for schedules, whatever data set the row comes from.
    static QString DateFieldName(const TTransaction &) { return QStringLiteral("tdate"); }
    static QString DateFieldName(const TSchedule &) { return QStringLiteral("tnext"); }
    static QString IdFieldName(const TTransaction &) { return QStringLiteral("tid"); }
    static QString IdFieldName(const TSchedule &) { return QStringLiteral("atid"); }
    template <typename Record> bool ReadCommonFields(Record &record, const DataSet *dataSet) const
    {
        return readCommon(record, IdFieldName(record), DateFieldName(record), dataSet);
    }
    template <typename Record> bool WriteCommonFields(const Record &record, DataSet *dataSet) const
    {
        return writeCommon(record, DateFieldName(record), dataSet);
    }
    bool ReadTransactionRow(TTransaction &transaction, const DataSet *dataSet = nullptr) const;
    bool WriteTransactionRow(const TTransaction &transaction, DataSet *dataSet = nullptr);
    bool ReadScheduleRow(TSchedule &schedule, const DataSet *dataSet = nullptr) const;
    bool WriteScheduleRow(const TSchedule &schedule, DataSet *dataSet = nullptr);
    void FillTransaction(TTransaction &transaction, int typeId, double date, int categoryIndex, double amount,
                         const QString &notes) const;

    // --- categories ----------------------------------------------------------------------------
    TUniStringList<TCategory> *CategoryList(int typeId);
    const TUniStringList<TCategory> *CategoryList(int typeId) const;
    int IndexOfCategory(int typeId, int key) const;
    TCategory *CategoryAt(int typeId, int index);
    int CategoryIdAt(int typeId, int index) const;
    const TCategory *FindCategory(int typeId, int key) const;
    QString CategoryName(int typeId, int key) const;
    int CategoryTypeId(int typeId, int key) const;
    qint32 CategoryBackColor(int typeId, int key) const;
    void LoadCategories();
    int NewCategory(int typeId);
    void UpdateCategory(const TCategory &category);
    bool CategoryHasTransactions(int key);
    void DeleteCategory(int key);
    void SetTransactionCategory(int transactionKey, int categoryKey);
    // Moves several transactions to a category in one database transaction: all of them or, when
    // one move fails, none (the error, DbError, travels on).
    void SetTransactionsCategory(const QVector<int> &transactionKeys, int categoryKey);
    QVariant ExecScalar(const QString &commandText, const QString &columnName = {});
    void RefreshCategories(int key);

    // --- transactions --------------------------------------------------------------------------
    bool AppendTransaction(TTransaction &transaction, DataSet *dataSet = nullptr);
    bool UpdateTransaction(const TTransaction &transaction, DataSet *dataSet = nullptr);
    bool ShowTransactionDialog(TTransaction &transaction);
    void DeleteTransaction(int key);
    static int NeighbourId(DataSet &dataSet, const QString &keyColumn);
    void RefreshTransactions(int key);

    // --- search --------------------------------------------------------------------------------
    void ApplySearch(int slot, const QString &text);
    QString SearchText(int slot) const;

    // --- schedules -----------------------------------------------------------------------------
    void LoadScheduleTypeNames();
    int ScheduleTypeIndex(int code) const;
    int ScheduleTypeFromIndex(int index) const;
    QString ScheduleTypeNameAt(int index) const;
    QString ScheduleTypeName(int code) const;
    double NextScheduleDate(int code, double date) const;
    bool InsertSchedule(TSchedule &schedule, DataSet *dataSet = nullptr);
    bool UpdateSchedule(const TSchedule &schedule, DataSet *dataSet = nullptr);
    void DeleteSchedule(int id);
    void RefreshSchedules(int id);
    int EditScheduleDialog(TSchedule &schedule);
    static void CopyScheduleToTransaction(const TSchedule &schedule, TTransaction &transaction);
    static void CopySchedule(const TBaseTransaction &source, TSchedule &schedule);
    int CollectDueOccurrences(DataSet &table, int id, const OccurrenceSink &sink);
    int CollectDueSchedules(int id, const OccurrenceSink &sink);
    bool ApproveOccurrence(TTransaction &transaction);

    // --- period and totals ---------------------------------------------------------------------
    void SetMonthPeriod(double date);
    void SetDayPeriod(double firstDay, double lastDay);
    void SetPeriod(double from, double to);
    void ApplyPeriod(DataSet &dataSet, bool reopen, double from, double to);
    static bool SetParam(DataSet &dataSet, const QString &name, const QVariant &value);
    void ComputeTotals(bool requery);
    void ComputeExpected(double date);
    double InitialRunningTotal(double from);
    void LocateTransactionDate(double day);
    double RunningTotal() const; // "amount" of quRunningTotal; 0 when NULL or closed
    // Month numbers, the "ym" of the monthly summaries: year * 12 + month - 1 (January 2008 is
    // 24096). MonthFirstDay gives the day count of the first day of a month number's month.
    static int MonthNumber(double date);
    static double MonthFirstDay(int monthNumber);
    // The balances that quRunningTotal and quInitialRunning read (kept in memory).
    const RunningTotals &runningTotals() const { return *m_runningTotals; }

    // --- maintenance ---------------------------------------------------------------------------
    void LoadBackupSettings();
    bool BackupDatabase(bool force);
    // Copies backup over DBFileName; the replaced file goes to the Trash as "<name>.~<ext>". Returns
    // false when the database file was left as it was; RestoreNote() then says why.
    bool RestoreDatabase(const QString &backup);
    // Why the last restore failed, or after a restore what could not be tidied up; empty otherwise.
    QString RestoreNote() const { return m_restoreNote; }
    bool ChangeDatabase(const QString &file);
    // Removes the temporary files that a killed run of the program left beside the settings file and
    // the book (a replaced book goes to the Trash instead). Call only while no other instance runs.
    void RemoveLeftovers();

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

    TUniStringList<TCategory> AllCategories;
    TUniStringList<TCategory> ExpenseCategories;
    TUniStringList<TCategory> IncomeCategories;
    QStringList ScheduleTypeNames;
    std::array<QString, 4> SearchTexts;

    double Income = 0;
    double Expenses = 0;
    double NetIncome = 0;
    double ExpectedIncome = 0;
    double ExpectedExpense = 0;

    TBackupSettings BackupSettings;
    bool BackupConfigured = false;
    bool BackupSettingsLoaded = false;

    Prompts &prompts() const { return m_prompts; }

Q_SIGNALS:
    // The period's actual figures (Income, Expenses, NetIncome) were recomputed: once per
    // ComputeTotals, after the sums are complete (also when they became 0 without a connection).
    void totalsChanged();
    // quRunningTotal changed (requeried, or closed so that RunningTotal() reads 0).
    void runningTotalChanged();

private:
    bool readCommon(TBaseTransaction &record, const QString &idField, const QString &dateField,
                    const DataSet *dataSet) const;
    bool writeCommon(const TBaseTransaction &record, const QString &dateField, DataSet *dataSet) const;
    void createDataSets();
    void createPeriodSources();
    void closeAllDataSets();
    QString quScheduleholdGetText(const QVariant &value, const RowRef &row) const;
    QString quSchedulestypeGetText(const QVariant &value, const RowRef &row) const;
    QString quScheduletnextGetText(const QVariant &value, const RowRef &row) const;
    QString quScheduletendGetText(const QVariant &value, const RowRef &row) const;
    void quTransactionsAfterDelete();
    void quTransCatAfterDelete();
    bool quTransactionsBeforeDelete();
    bool quTransactionsFilterRecord(const RowRef &row) const;
    bool quCategoriesFilterRecord(const RowRef &row) const;
    bool quScheduleFilterRecord(const RowRef &row) const;
    DataSet *searchDataSet(int slot);
    void openConnection();
    void reportSettingsProblem(const QString &message);

    Prompts &m_prompts;
    std::array<QString, 4> m_searchNumbers; // each search text as "0.##" when it reads as a number
    std::unique_ptr<RunningTotals> m_runningTotals;
    bool m_lastOpenWasPasswordError = false;
    bool m_terminationRequested = false;
    bool m_settingsProblemShown = false;
    QString m_restoreNote;
};
