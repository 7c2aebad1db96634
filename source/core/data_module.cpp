// Creation, start-up, connection and the data-set definitions of the data module.
#include "data_module.h"

#include "Storage.h"
#include "application_schema.h"
#include "db_schema.h"
#include "engine/DbError.h"
#include "prompts.h"

#include <QDir>
#include <QFileInfo>

namespace {

Field makeField(const QString &name, FieldType type, const QString &label = {}, int width = 0,
                const QString &format = {})
{
    Field field;
    field.name = name;
    field.type = type;
    field.displayLabel = label;
    field.displayWidth = width;
    field.displayFormat = format;
    field.readOnly = type == FieldType::AutoInc;
    return field;
}

Field hiddenField(const QString &name, FieldType type)
{
    Field field = makeField(name, type);
    field.visible = false;
    return field;
}

QString typeText(const QVariant &value, const RowRef &)
{
    return TypeText(value.toInt());
}

} // namespace

Tdm::Tdm(Prompts &prompts, const QString &settingsPath, QObject *parent)
    : QObject(parent), m_categories(*this),
      storage(std::make_unique<Storage>(settingsPath.isEmpty() ? Storage::defaultPath() : settingsPath)),
      quTransactions(dbConnection), tbTransactions(dbConnection), tbCategories(dbConnection),
      quCategories(dbConnection), quTransCat(dbConnection), quSchedule(dbConnection), tbSchedule(dbConnection),
      quNetIncome(dbConnection), quRunningTotal(dbConnection), quInitialRunning(dbConnection),
      quCategoriesReport(dbConnection), quRunTotalReport(dbConnection), AllCategories(m_categories.allCategories()),
      ExpenseCategories(m_categories.expenseCategories()), IncomeCategories(m_categories.incomeCategories()),
      m_prompts(prompts), m_transactions(*this), m_search(*this), m_schedules(*this), m_period(*this),
      m_journal(dbConnection), m_imports(dbConnection, [this](bool categoriesChanged) {
          DataChanged = true;
          if (categoriesChanged)
              LoadCategories();
      }),
      m_maintenance(dbConnection, *storage, prompts,
                    Maintenance::Book{[this] { return DBFileName; }, [this] { return DBPassword; },
                                      [this](const QString &password) { DBPassword = password; },
                                      [this] { return DataChanged; }, [this] { CloseDataSets(); },
                                      [this] { OpenData(); },
                                      [this](const QString &message) { reportSettingsProblem(message); }})
{
    connect(&dbConnection, &Connection::executeComplete, this, &Tdm::dbConnectionExecuteComplete);
    createDataSets();
}

Tdm::~Tdm()
{
    closeAllDataSets();
}

void Tdm::createDataSets()
{
    const QString money = Formats::ListMoney;

    quTransactions.setCommandText(QStringLiteral(
        "select t.*, c.name from transactions t left join categories c on c.catid=t.catid where tdate >= "
        ":from_date and tdate < :to_date\r\norder by tdate"));
    {
        Field typeId = hiddenField(QStringLiteral("typeid"), FieldType::SmallInt);
        typeId.getText = typeText;
        quTransactions.setFields(
            {makeField(QStringLiteral("tid"), FieldType::AutoInc),
             makeField(QStringLiteral("tdate"), FieldType::DateTime, QStringLiteral("Date"), 10),
             makeField(QStringLiteral("name"), FieldType::Text, QStringLiteral("Category"), 15),
             makeField(QStringLiteral("notes"), FieldType::Text, QStringLiteral("Notes"), 20),
             makeField(QStringLiteral("inflow"), FieldType::Money, QStringLiteral("In"), 10, money),
             makeField(QStringLiteral("outflow"), FieldType::Money, QStringLiteral("Out"), 10, money),
             makeField(QStringLiteral("atid"), FieldType::Integer),
             makeField(QStringLiteral("catid"), FieldType::Integer), typeId});
    }
    connect(&quTransactions, &DataSet::afterInsert, this, &Tdm::quTransactionsAfterDelete);
    connect(&quTransactions, &DataSet::afterPost, this, &Tdm::quTransactionsAfterDelete);
    connect(&quTransactions, &DataSet::afterDelete, this, &Tdm::quTransactionsAfterDelete);
    quTransactions.setBeforeDelete([this] { return quTransactionsBeforeDelete(); });
    quTransactions.setRecordFilter([this](const RowRef &row) { return m_search.quTransactionsFilterRecord(row); });

    tbTransactions.setTableName(QStringLiteral("transactions"));
    tbCategories.setTableName(QStringLiteral("categories"));

    quCategories.setCommandText(QStringLiteral(
        "select a.catid, last(a.ctypeid) as ctypeid, last(a.name) as name, sum(a.tcount) as tcount, sum(a.inflow) as "
        "inflow, sum(a.outflow) as outflow from (\r\nSELECT t.catid, last(c.typeid) as ctypeid, last(c.name) as name, "
        "sum(1) as tcount, sum(t.inflow) AS inflow, sum(t.outflow) as outflow FROM transactions t left join "
        "categories c on c.catid=t.catid where t.tdate >= :from_date and t.tdate < :to_date group by "
        "t.catid\r\nunion all\r\nselect catid, typeid as ctypeid, name, 0 as tcount, 0.0 as inflow, 0.0 as outflow "
        "from categories\r\n) as a\r\ngroup by a.catid"));
    {
        Field ctype = makeField(QStringLiteral("ctypeid"), FieldType::Integer);
        ctype.getText = typeText;
        quCategories.setFields(
            {hiddenField(QStringLiteral("catid"), FieldType::Integer),
             makeField(QStringLiteral("name"), FieldType::Text, QStringLiteral("Category"), 50), ctype,
             makeField(QStringLiteral("tcount"), FieldType::Float, QStringLiteral("Count"), 0, Formats::Count),
             makeField(QStringLiteral("inflow"), FieldType::Money, QStringLiteral("In"), 10, money),
             makeField(QStringLiteral("outflow"), FieldType::Money, QStringLiteral("Out"), 10, money)});
    }
    quCategories.setRecordFilter([this](const RowRef &row) { return m_search.quCategoriesFilterRecord(row); });

    quTransCat.setCommandText(QStringLiteral("select * from transactions where catid= :catid and tdate >= :from_date "
                                             "and tdate < :to_date\r\norder by tdate"));
    quTransCat.setFields({makeField(QStringLiteral("tid"), FieldType::AutoInc),
                          makeField(QStringLiteral("tdate"), FieldType::DateTime, QStringLiteral("Date"), 10),
                          makeField(QStringLiteral("notes"), FieldType::Text, QStringLiteral("Notes"), 20),
                          makeField(QStringLiteral("inflow"), FieldType::Money, QStringLiteral("In"), 10, money),
                          makeField(QStringLiteral("outflow"), FieldType::Money, QStringLiteral("Out"), 10, money),
                          makeField(QStringLiteral("atid"), FieldType::Integer),
                          makeField(QStringLiteral("catid"), FieldType::Integer),
                          makeField(QStringLiteral("typeid"), FieldType::SmallInt)});
    quTransCat.setMaster(&quCategories, QStringLiteral("catid"), QStringLiteral("catid"));
    connect(&quTransCat, &DataSet::afterInsert, this, &Tdm::quTransactionsAfterDelete);
    connect(&quTransCat, &DataSet::afterPost, this, &Tdm::quTransactionsAfterDelete);
    connect(&quTransCat, &DataSet::afterDelete, this, &Tdm::quTransCatAfterDelete);

    quSchedule.setCommandText(
        QStringLiteral("select s.*, c.name from schedule s left join categories c on c.catid=s.catid"));
    {
        Field typeId = makeField(QStringLiteral("typeid"), FieldType::SmallInt, QStringLiteral("Type"));
        typeId.getText = typeText;
        Field stype = makeField(QStringLiteral("stype"), FieldType::SmallInt, QStringLiteral("Schedule"));
        stype.getText = [this](const QVariant &value, const RowRef &row) {
            return m_schedules.quSchedulestypeGetText(value, row);
        };
        Field tnext = makeField(QStringLiteral("tnext"), FieldType::DateTime, QStringLiteral("Next Date"), 10);
        tnext.getText = [this](const QVariant &value, const RowRef &row) {
            return m_schedules.quScheduletnextGetText(value, row);
        };
        Field tend = makeField(QStringLiteral("tend"), FieldType::DateTime, QStringLiteral("End Date"), 10);
        tend.getText = [this](const QVariant &value, const RowRef &row) {
            return m_schedules.quScheduletendGetText(value, row);
        };
        Field hold = makeField(QStringLiteral("hold"), FieldType::SmallInt);
        hold.getText = [this](const QVariant &value, const RowRef &row) {
            return m_schedules.quScheduleholdGetText(value, row);
        };
        Field name = makeField(QStringLiteral("name"), FieldType::Text, QStringLiteral("Category"), 15);
        name.size = 31;
        Field notes = makeField(QStringLiteral("notes"), FieldType::Text, QStringLiteral("Notes"), 15);
        notes.size = 50;
        quSchedule.setFields({makeField(QStringLiteral("atid"), FieldType::AutoInc), typeId, name, stype, tnext, tend,
                              notes,
                              makeField(QStringLiteral("inflow"), FieldType::Money, QStringLiteral("In"), 10, money),
                              makeField(QStringLiteral("outflow"), FieldType::Money, QStringLiteral("Out"), 10, money),
                              makeField(QStringLiteral("catid"), FieldType::Integer), hold});
    }
    const auto scheduleChanged = [this] { DataChanged = true; };
    connect(&quSchedule, &DataSet::afterInsert, this, scheduleChanged);
    connect(&quSchedule, &DataSet::afterPost, this, scheduleChanged);
    connect(&quSchedule, &DataSet::afterDelete, this, scheduleChanged);
    quSchedule.setRecordFilter([this](const RowRef &row) { return m_search.quScheduleFilterRecord(row); });

    tbSchedule.setTableName(QStringLiteral("schedule"));
    connect(&tbSchedule, &DataSet::afterInsert, this, scheduleChanged);
    connect(&tbSchedule, &DataSet::afterPost, this, scheduleChanged);
    connect(&tbSchedule, &DataSet::afterDelete, this, scheduleChanged);

    quNetIncome.setCommandText(QStringLiteral(
        "SELECT typeid, sum(inflow) as inflow, sum(outflow) as outflow FROM transactions where tdate >= :from_date "
        "and tdate < :to_date group by typeid"));
    // These two texts run only when the kept balances cannot answer: the figures normally come from
    // RunningTotals (PeriodFigures::createPeriodSources). A NULL amount counts as 0 in every balance,
    // as it does in the separate sums of inflow and outflow: "inflow-outflow" alone would drop the
    // whole row.
    quRunningTotal.setCommandText(QStringLiteral(
        "SELECT sum(coalesce(inflow,0)-coalesce(outflow,0)) AS amount FROM transactions where tdate < :to_date"));
    quInitialRunning.setCommandText(QStringLiteral(
        "SELECT sum(coalesce(inflow,0)-coalesce(outflow,0)) as amount FROM transactions where tdate < :from_date"));
    quCategoriesReport.setCommandText(QStringLiteral(
        "SELECT year(tdate)*12+month(tdate)-1 as ym, sum(coalesce(inflow,0)-coalesce(outflow,0)) AS amount FROM "
        "transactions where catid= :catid and tdate >= :from_date and tdate < :to_date group by "
        "year(tdate)*12+month(tdate)-1\r\n"));
    quRunTotalReport.setCommandText(QStringLiteral(
        "SELECT year(tdate)*12+month(tdate)-1 as ym, sum(inflow) AS inflow, sum(outflow) as outflow FROM "
        "transactions where tdate >= :from_date and tdate < :to_date group by year(tdate)*12+month(tdate)-1\r\n"));
    // The charts walk months and rows together: both summaries stay sorted by month number.
    quCategoriesReport.setSort({{QStringLiteral("ym"), false}});
    quRunTotalReport.setSort({{QStringLiteral("ym"), false}});
    // The actual figures are announced by ComputeTotals once their sums are complete; the running
    // total is read from its data set, so every change of that data set is announced.
    connect(&quRunningTotal, &DataSet::dataChanged, this, &Tdm::runningTotalChanged);
    m_period.createPeriodSources();
}

void Tdm::closeAllDataSets()
{
    for (DataSet *dataSet :
         {&quTransCat, &quCategories, &quSchedule, &quTransactions, &tbTransactions, &tbCategories, &tbSchedule,
          &quNetIncome, &quRunningTotal, &quInitialRunning, &quCategoriesReport, &quRunTotalReport})
        dataSet->close();
}

void Tdm::DataModuleCreate()
{
    // Said once, before anything else: the session runs on with the settings it could read.
    const Storage::Status settings = storage->status();
    if (settings == Storage::Status::ReadOnly || settings == Storage::Status::Unreadable)
        reportSettingsProblem(storage->lastError());
    DBPassword.clear();
    m_maintenance.forgetBackupSettings();
    OpenData();
}

void Tdm::DataModuleDestroy()
{
    m_maintenance.BackupDatabase(false);
}

void Tdm::OpenData()
{
    DataChanged = false;
    Connect();
    LoadScheduleTypeNames();
    LoadCategories();
}

void Tdm::Connect()
{
    try {
        closeAllDataSets();
        dbConnection.close();
        DBFileName.clear();
        if (storage->valueStored(QStringLiteral("DB")))
            DBFileName = storage->readString(QStringLiteral("DB"));
        // A folder at the path counts as no file: the user chooses again.
        if (DBFileName.isEmpty() || !QFileInfo(DBFileName).isFile())
            ChooseDatabase(DBFileName);
        // After "Exit" the program only stores the path and ends: no password prompt or error box
        // may follow the user's decision to leave.
        if (m_terminationRequested || !QFileInfo(DBFileName).isFile())
            return;
        openConnection();
        UpgradeSchema();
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
    bool passwordRefused = !DBPassword.isEmpty();
    for (;;) {
        try {
            dbConnection.open(DBFileName, DBPassword);
            m_lastOpenWasPasswordError = false;
            dbConnection.removeStaleJournal();
            return;
        } catch (const DbError &error) {
            m_lastOpenWasPasswordError = error.isPasswordError();
            if (!IsPasswordError()) {
                m_prompts.showMessage(error.message());
                return;
            }
        }
        // Ask again for as long as the user offers passwords.
        const QString problem = passwordRefused
                                    ? QStringLiteral("The password is wrong, or %1 is not a Quillary database.")
                                          .arg(QDir::toNativeSeparators(QFileInfo(DBFileName).fileName()))
                                    : QString();
        if (!m_prompts.askDatabasePassword(DBPassword, problem))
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
        TSqliteDBSchema synchroniser(dbConnection);
        synchroniser.UpdateSchema(schema);
    } catch (const DbError &) {
        // A failed upgrade keeps the connection; the next connect continues from where it stopped.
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
            DBFileName = path;
            if (!m_maintenance.RestoreDatabase(backupPath))
                m_prompts.showMessage(
                    QStringLiteral("The database was not restored. %1").arg(m_maintenance.RestoreNote()));
            else if (!m_maintenance.RestoreNote().isEmpty())
                m_prompts.showMessage(m_maintenance.RestoreNote());
            break;
        default:
            m_terminationRequested = true;
            m_prompts.requestTermination();
            break;
        }
        DBFileName = path;
        if (!storage->writeString(QStringLiteral("DB"), path) || !storage->flush()) {
            reportSettingsProblem(storage->lastError());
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
            throw DbError(QStringLiteral("No database file name was given."));
        const QFileInfo info(path);
        if (info.fileName().isEmpty())
            throw DbError(QStringLiteral("\"%1\" is not a file name.").arg(QDir::toNativeSeparators(path)));
        if (info.isDir())
            throw DbError(
                QStringLiteral("\"%1\" is a folder, not a database file.").arg(QDir::toNativeSeparators(path)));
        if (!QDir().mkpath(info.absolutePath()))
            throw DbError(QStringLiteral("The folder \"%1\" cannot be created.")
                              .arg(QDir::toNativeSeparators(info.absolutePath())));
        Connection::createDatabase(path);
        return true;
    } catch (const DbError &error) {
        m_prompts.showMessage(error.message());
        return false;
    }
}

void Tdm::OpenMainLists()
{
    for (DataSet *dataSet : {&quTransactions, &quCategories, &quTransCat, &quSchedule}) {
        if (!dataSet->isOpen())
            dataSet->open();
    }
}

QVariant Tdm::ExecScalar(const QString &commandText, const QString &columnName)
{
    if (!IsConnected())
        return {};
    DataSet query(dbConnection);
    query.setCommandText(commandText);
    query.open();
    if (query.isEmpty())
        return {};
    return columnName.isEmpty() ? query.valueAt(0, query.fields().first().name) : query.value(columnName);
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
    quTransCat.close();
    quCategories.close();
    quSchedule.close();
    quTransactions.close();
    closeAllDataSets();
    dbConnection.close();
}

void Tdm::dbConnectionExecuteComplete(int recordsAffected)
{
    if (recordsAffected > 0)
        DataChanged = true;
}

void Tdm::quTransactionsAfterDelete()
{
    DataChanged = true;
    ComputeTotals(true);
}

void Tdm::quTransCatAfterDelete()
{
    if (quTransactions.isOpen())
        quTransactions.requery();
    ComputeTotals(true);
}

bool Tdm::quTransactionsBeforeDelete()
{
    return m_prompts.confirm(QStringLiteral("Delete this record?"));
}
