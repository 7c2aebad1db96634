// Creation, start-up and connection of the data module, and the wiring between its concerns.
#include "data_module.h"

#include "StoredSums.h"

#include "ScalarQuery.h"
#include "Storage.h"
#include "application_schema.h"
#include "db_schema.h"
#include "engine/DbError.h"
#include "prompts.h"

#include <QDir>
#include <QFileInfo>

Tdm::Tdm(Prompts &prompts, const QString &settingsPath, QObject *parent)
    : QObject(parent), m_prompts(prompts),
      m_storage(std::make_unique<Storage>(settingsPath.isEmpty() ? Storage::defaultPath() : settingsPath)),
      m_categories(m_connection, prompts), m_transactions(m_connection, prompts, m_categories),
      m_schedules(m_connection, prompts, m_categories, m_transactions),
      m_search(m_transactions, m_categories, m_schedules),
      m_period(
          m_connection, m_categories, m_transactions, m_schedules, [this] { return m_password; },
          [this](int firstMonth, int lastMonth) { return m_budgets.ExpenseBudgets(firstMonth, lastMonth); }),
      m_budgets(m_connection, m_categories),
      m_journal(m_connection), m_imports(m_connection,
                                         [this](bool categoriesChanged) {
                                             m_dataChanged = true;
                                             if (categoriesChanged)
                                                 m_categories.LoadCategories();
                                         }),
      m_maintenance(m_connection, *m_storage, prompts,
                    Maintenance::Book{[this] { return m_fileName; }, [this] { return m_password; },
                                      [this](const QString &password) { m_password = password; },
                                      [this] { return m_dataChanged; }, [this] { CloseDataSets(); },
                                      [this] { OpenData(); },
                                      [this](const QString &message) { reportSettingsProblem(message); }})
{
    connect(&m_connection, &Connection::executeComplete, this, &Tdm::dbConnectionExecuteComplete);
    wireLists();
    // The notes completion and the import's suggestions learn from the transactions; a large book
    // is read on a worker, and the next keystroke finds the history in.
    m_transactions.notesHistory().setBackgroundPass(
        [this] { return NotesHistory::Book{m_connection.fileName(), m_password}; }, {});
    m_imports.learnFrom(&m_transactions.notesHistory());
}

Tdm::~Tdm()
{
    closeAllDataSets();
}

void Tdm::wireLists()
{
    // A change through a list marks the book changed; a change of the period's transactions also
    // brings the figures up to date. A row just added to a list is not stored yet: the figures
    // stay as they are until it is posted.
    DataSet &transactions = m_transactions.quTransactions();
    const auto rowAdded = [this] { m_dataChanged = true; };
    connect(&transactions, &DataSet::afterInsert, this, rowAdded);
    connect(&transactions, &DataSet::afterPost, this, &Tdm::quTransactionsAfterDelete);
    connect(&transactions, &DataSet::afterDelete, this, &Tdm::quTransactionsAfterDelete);
    transactions.setBeforeDelete([this] { return quTransactionsBeforeDelete(); });

    DataSet &categoryTransactions = m_categories.quTransCat();
    connect(&categoryTransactions, &DataSet::afterInsert, this, rowAdded);
    connect(&categoryTransactions, &DataSet::afterPost, this, &Tdm::quTransactionsAfterDelete);
    connect(&categoryTransactions, &DataSet::afterDelete, this, &Tdm::quTransCatAfterDelete);

    const auto scheduleChanged = [this] { m_dataChanged = true; };
    for (DataSet *schedules : {&m_schedules.quSchedule(), &m_schedules.tbSchedule()}) {
        connect(schedules, &DataSet::afterInsert, this, scheduleChanged);
        connect(schedules, &DataSet::afterPost, this, scheduleChanged);
        connect(schedules, &DataSet::afterDelete, this, scheduleChanged);
    }
}

void Tdm::closeAllDataSets()
{
    for (DataSet *dataSet : {&m_categories.quTransCat(), &m_categories.quCategories(), &m_schedules.quSchedule(),
                             &m_transactions.quTransactions(), &m_transactions.tbTransactions(),
                             &m_categories.tbCategories(), &m_schedules.tbSchedule()})
        dataSet->close();
    m_period.closeSummaries();
}

void Tdm::DataModuleCreate()
{
    // Said once, before anything else: the session runs on with the settings it could read.
    const Storage::Status settings = m_storage->status();
    if (settings == Storage::Status::ReadOnly || settings == Storage::Status::Unreadable)
        reportSettingsProblem(m_storage->lastError());
    m_password.clear();
    m_maintenance.forgetBackupSettings();
    OpenData();
}

void Tdm::DataModuleDestroy()
{
    m_maintenance.BackupDatabase(false);
}

void Tdm::OpenData()
{
    m_dataChanged = false;
    Connect();
    m_schedules.LoadScheduleTypeNames();
    m_categories.LoadCategories();
    if (IsConnected())
        m_transactions.notesHistory().prefetch();
}

void Tdm::Connect()
{
    try {
        closeAllDataSets();
        m_connection.close();
        m_fileName.clear();
        if (m_storage->valueStored(QStringLiteral("DB")))
            m_fileName = m_storage->readString(QStringLiteral("DB"));
        // A folder at the path counts as no file: the user chooses again.
        if (m_fileName.isEmpty() || !QFileInfo(m_fileName).isFile())
            ChooseDatabase(m_fileName);
        // After "Exit" the program only stores the path and ends: no password prompt or error box
        // may follow the user's decision to leave.
        if (m_terminationRequested || !QFileInfo(m_fileName).isFile())
            return;
        openConnection();
        UpgradeSchema();
        AddDaySums();
        // After the upgrade: its own writes are no step of the person's.
        m_journal.install();
    } catch (const DbError &error) {
        // A book that opened but could not be read on is no connection either; the outcome is
        // read from IsConnected(). Anything else (out of memory) is no fault of the book and
        // travels on.
        CloseDataSets();
        m_prompts.showMessage(error.message());
    }
}

void Tdm::openConnection()
{
    // The engine cannot tell a wrong password from a file that only looks encrypted (random bytes of
    // the right size): once a password was refused the prompt names both, so the user can leave.
    bool passwordRefused = !m_password.isEmpty();
    for (;;) {
        try {
            m_connection.open(m_fileName, m_password);
            m_lastOpenWasPasswordError = false;
            m_connection.removeStaleJournal();
            return;
        } catch (const DbError &error) {
            m_lastOpenWasPasswordError = error.isPasswordError();
            if (!IsPasswordError()) {
                m_prompts.showMessage(error.message());
                return;
            }
        }
        // Ask again for as long as the user offers passwords.
        const QString problem = passwordRefused ? tr("The password is wrong, or %1 is not a Quillary database.")
                                                      .arg(QDir::toNativeSeparators(QFileInfo(m_fileName).fileName()))
                                                : QString();
        if (!m_prompts.askDatabasePassword(m_password, problem))
            return;
        passwordRefused = true;
    }
}

void Tdm::UpgradeSchema()
{
    if (!IsConnected())
        return;
    try {
        const TApplicationSchema schema;
        TSqliteDBSchema synchroniser(m_connection);
        synchroniser.UpdateSchema(schema);
    } catch (const DbError &) {
        // A failed upgrade keeps the connection; the next connect continues from where it stopped.
    }
}

void Tdm::AddDaySums()
{
    if (!IsConnected())
        return;
    try {
        if (StoredSums::isCurrent(m_connection))
            return;
        if (QFileInfo(m_fileName).size() < RunningTotals::DefaultBackgroundBytes) {
            StoredSums::rebuild(m_connection);
            return;
        }
        // On a connection of the work's own: the window keeps painting meanwhile, and this one
        // stays idle until the work is done.
        const QString path = m_fileName;
        const QString password = m_password;
        m_maintenance.runLongWork(tr("Adding up the balances..."), [&path, &password] {
            Connection own;
            own.open(path, password);
            StoredSums::rebuild(own);
        });
    } catch (const DbError &) {
        // The book goes on without them; the next open tries again.
    }
}

int Tdm::ChooseDatabase(QString path)
{
    QString backupPath;
    const int choice = m_prompts.runWelcomeDialog(path, backupPath);
    try {
        switch (choice) {
        case 1:
            CreateDatabase(path);
            break;
        case 2:
            break;
        case 3:
            m_fileName = path;
            if (!m_maintenance.RestoreDatabase(backupPath))
                m_prompts.showMessage(tr("The database was not restored. %1").arg(m_maintenance.RestoreNote()));
            else if (!m_maintenance.RestoreNote().isEmpty())
                m_prompts.showMessage(m_maintenance.RestoreNote());
            break;
        default:
            m_terminationRequested = true;
            m_prompts.requestTermination();
            break;
        }
        m_fileName = path;
        if (!m_storage->writeString(QStringLiteral("DB"), path) || !m_storage->flush()) {
            reportSettingsProblem(m_storage->lastError());
            return 0;
        }
    } catch (const DbError &error) {
        m_prompts.showMessage(error.message());
        return 0;
    }
    return choice;
}

bool Tdm::CreateDatabase(const QString &path)
{
    try {
        if (path.trimmed().isEmpty())
            throw DbError(tr("No database file name was given."));
        const QFileInfo info(path);
        if (info.fileName().isEmpty())
            throw DbError(QStringLiteral("\"%1\" is not a file name.").arg(QDir::toNativeSeparators(path)));
        if (info.isDir())
            throw DbError(
                QStringLiteral("\"%1\" is a folder, not a database file.").arg(QDir::toNativeSeparators(path)));
        if (!QDir().mkpath(info.absolutePath()))
            throw DbError(
                tr("The folder \"%1\" cannot be created.").arg(QDir::toNativeSeparators(info.absolutePath())));
        Connection::createDatabase(path);
        return true;
    } catch (const DbError &error) {
        m_prompts.showMessage(error.message());
        return false;
    }
}

void Tdm::OpenMainLists()
{
    for (DataSet *dataSet : {&m_transactions.quTransactions(), &m_categories.quCategories(), &m_categories.quTransCat(),
                             &m_schedules.quSchedule()}) {
        if (!dataSet->isOpen())
            dataSet->open();
    }
}

QVariant Tdm::ExecScalar(const QString &commandText, const QString &columnName)
{
    return scalarQuery(m_connection, commandText, columnName);
}

void Tdm::reportSettingsProblem(const QString &message)
{
    // The settings file stays as unusable as it was: one message per session is enough.
    if (m_settingsProblemShown)
        return;
    m_settingsProblemShown = true;
    m_prompts.showMessage(message);
}

void Tdm::CloseDataSets()
{
    closeAllDataSets();
    m_connection.close();
}

void Tdm::dbConnectionExecuteComplete(int recordsAffected)
{
    if (recordsAffected > 0)
        m_dataChanged = true;
}

void Tdm::quTransactionsAfterDelete()
{
    m_dataChanged = true;
    m_period.ComputeTotals(true);
}

void Tdm::quTransCatAfterDelete()
{
    DataSet &transactions = m_transactions.quTransactions();
    if (transactions.isOpen())
        transactions.requery();
    m_period.ComputeTotals(true);
}

bool Tdm::quTransactionsBeforeDelete()
{
    return m_prompts.confirm(tr("Delete this record?"));
}
