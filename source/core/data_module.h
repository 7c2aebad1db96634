#pragma once

#include "Budgets.h"
#include "CategoryCatalogue.h"
#include "Maintenance.h"
#include "PeriodFigures.h"
#include "Schedules.h"
#include "SearchFilters.h"
#include "TransactionStore.h"
#include "engine/Connection.h"
#include "formats.h"
#include "import/BookImport.h"
#include "model.h"
#include "schedule_rules.h"
#include "undo/ChangeJournal.h"

#include <QObject>
#include <QString>
#include <memory>

class Prompts;
class Storage;

// The data module: owns the one database connection, the settings store and the concerns that
// carry the data operations, and wires them together. Each concern owns its lists and their SQL
// and receives what it needs through its constructor:
//   categories()    CategoryCatalogue  the categories, their lists and moves between them
//   transactions()  TransactionStore   the transactions and the mapping of records to rows
//   schedules()     Schedules          the recurring schedules, due occurrences, approval
//   search()        SearchFilters      the search boxes' filters on the lists
//   period()        PeriodFigures      the period shown, its figures, the running total, summaries
//   budgets()       Budgets            the monthly budgets per category and their figures
//   maintenance()   Maintenance        backups, restore, compaction, save as, password, leftovers
//   imports()       BookImport         the import with its undo, and the CSV export
//   changeJournal() ChangeJournal      the rows each action changed, for undo and redo
// The data module itself runs start-up, the choice of the book, connect and reconnect.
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
    // Gives the book its kept sums per block of days when it lacks them or they may have fallen behind
    // (StoredSums); behind a progress window on a large book. A book that cannot take them (read
    // only, locked) goes on without: the running total is then added up from the rows.
    void AddDaySums();
    bool IsConnected() const { return m_connection.isOpen(); }
    void CloseDataSets();
    // Opens the lists the main window shows (transactions, categories, the category's transactions,
    // schedules) that are not open yet; after a reconnect they read the new connection.
    void OpenMainLists();
    void dbConnectionExecuteComplete(int recordsAffected);
    bool TerminationRequested() const { return m_terminationRequested; }
    // The first value of a query's first row (or of columnName); invalid without a connection or a row.
    QVariant ExecScalar(const QString &commandText, const QString &columnName = {});

    // --- the book ------------------------------------------------------------------------------
    const QString &DBFileName() const { return m_fileName; }
    // For a restore or a test that names the book without connecting to it.
    void setDBFileName(const QString &fileName) { m_fileName = fileName; }
    const QString &DBPassword() const { return m_password; }
    // The password the next connect tries first.
    void setDBPassword(const QString &password) { m_password = password; }
    // The book was changed since it was opened (the exit backup is written only then).
    bool DataChanged() const { return m_dataChanged; }
    void setDataChanged(bool changed) { m_dataChanged = changed; }

    // --- the concerns --------------------------------------------------------------------------
    CategoryCatalogue &categories() { return m_categories; }
    const CategoryCatalogue &categories() const { return m_categories; }
    TransactionStore &transactions() { return m_transactions; }
    const TransactionStore &transactions() const { return m_transactions; }
    Schedules &schedules() { return m_schedules; }
    const Schedules &schedules() const { return m_schedules; }
    SearchFilters &search() { return m_search; }
    const SearchFilters &search() const { return m_search; }
    PeriodFigures &period() { return m_period; }
    const PeriodFigures &period() const { return m_period; }
    Budgets &budgets() { return m_budgets; }
    const Budgets &budgets() const { return m_budgets; }
    Maintenance &maintenance() { return m_maintenance; }
    const Maintenance &maintenance() const { return m_maintenance; }
    BookImport &imports() { return m_imports; }
    // The rows each action changed, for undo and redo; put on every newly opened book.
    ChangeJournal &changeJournal() { return m_journal; }

    Storage &storage() { return *m_storage; }
    const Storage &storage() const { return *m_storage; }
    Prompts &prompts() const { return m_prompts; }
    // The open book's connection, for tests and measurements that look into the file; the windows
    // reach the data only through the concerns.
    Connection &connection() { return m_connection; }

private:
    void wireLists();
    void closeAllDataSets();
    void quTransactionsAfterDelete();
    void quTransCatAfterDelete();
    bool quTransactionsBeforeDelete();
    void openConnection();
    void reportSettingsProblem(const QString &message);

    Prompts &m_prompts;
    std::unique_ptr<Storage> m_storage;
    Connection m_connection;
    QString m_fileName;
    QString m_password;
    bool m_dataChanged = false;
    bool m_lastOpenWasPasswordError = false;
    bool m_terminationRequested = false;
    bool m_settingsProblemShown = false;

    // In the order they depend on each other: each receives those declared before it.
    CategoryCatalogue m_categories;
    TransactionStore m_transactions;
    Schedules m_schedules;
    SearchFilters m_search;
    PeriodFigures m_period;
    Budgets m_budgets;
    ChangeJournal m_journal;
    BookImport m_imports;
    Maintenance m_maintenance;
};
