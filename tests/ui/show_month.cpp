// Opens the main window over a new database holding a realistic household month (March 2024, "today"
// the 22nd), for looking at the window under Xvfb; not a test.
//   show_month FOLDER [tab]     FOLDER receives the database; tab 0..3 is the tab to show
#include "DialogPrompts.h"
#include "ScriptedPrompts.h"
#include "clock.h"
#include "data_module.h"
#include "main.h"
#include "ui_sidebar.h"
#include "widgets/CategoryPicker.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

// One category to insert: its name, the typeid column value, and the color and backcolor strings,
// each stored as given.
struct Category
{
    const char *name;
    int type;
    const char *color;
    const char *backColor;
};

// Long names on purpose: the side bar must stay tidy with them.
const Category categories[] = {
    {"Groceries and household goods", 1, "clWindowText", "$0080FF80"},
    {"Rent", 1, "clWindowText", "$008080FF"},
    {"Car, fuel and public transport", 1, "clWindowText", "$00FFC080"},
    {"Eating out", 1, "clWindowText", "clWindow"},
    {"Electricity, water and heating", 1, "clWindowText", "$0080FFFF"},
    {"Salary", 2, "clWindowText", "$00C0FFC0"},
    {"Interest", 2, "clWindowText", "clWindow"},
};

// One March transaction: day is the day of the month, and inflow, outflow, type and notes are
// stored as given.
struct Row
{
    int day;
    int category; // index into categories
    double inflow;
    double outflow;
    int type;
    const char *notes;
};

// Days run from the 1st to the 22nd and never go past the fixed today, so every row lies in the
// past or on today.
const Row rows[] = {
    {1, 1, 0, 950.00, 1, "March rent"},
    {1, 5, 2875.40, 0, 2, "Employer Ltd."},
    {2, 0, 0, 64.37, 1, "Weekly shop"},
    {3, 3, 0, 38.50, 1, "Pizza with friends"},
    {4, 2, 0, 52.10, 1, "Petrol"},
    {6, 0, 0, 12.99, 1, "Bakery"},
    {8, 4, 0, 86.00, 1, "Electricity instalment"},
    {9, 0, 0, 71.45, 1, "Weekly shop"},
    {10, 0, 8.20, 0, 3, "Returned bottles"},
    {11, 2, 0, 49.00, 1, "Monthly bus pass"},
    {13, 3, 0, 16.80, 1, "Lunch"},
    {15, 6, 3.12, 0, 2, "Savings account"},
    {16, 0, 0, 58.02, 1, "Weekly shop"},
    {18, 2, 0, 47.75, 1, "Petrol"},
    {19, 4, 0, 31.20, 1, "Water"},
    {20, 3, 0, 22.40, 1, "Cafe"},
    {21, 0, 0, 9.49, 1, "Market"},
    {22, 0, 0, 66.13, 1, "Weekly shop"},
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args holds the program name at index 0, so fewer than two entries means no folder was given;
    // exit code 2 marks a usage error and 1 a database that could not be made.
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: show_month FOLDER [tab]\n";
        return 2;
    }
    // Set before the data module and window exist, so everything that asks Clock for today sees
    // the 22nd.
    Clock::setToday(QDate(2024, 3, 22));
    const QDir folder(args.at(1));
    QDir().mkpath(folder.path());
    const QString database = folder.filePath(QStringLiteral("month.mdb"));
    // Any database left by an earlier run is deleted so the new one starts empty.
    QFile::remove(database);

    ScriptedPrompts prompts;
    // Scripted answer to the welcome prompt, which hands the data module the path of the database
    // to create.
    prompts.welcomeAnswers.enqueue({1, database, {}});
    Tdm dm(prompts, folder.filePath(QStringLiteral("quillary.ini")));
    dm.DataModuleCreate();
    if (!dm.IsConnected()) {
        QTextStream(stderr) << "could not create " << database << "\n";
        return 1;
    }
    QVector<int> keys;
    for (const Category &category : categories) {
        // Names go into the statement text as they are, so none may hold a single quote; the
        // two-argument arg fills %3 and %4 in one call.
        dm.dbConnection.execute(QStringLiteral("INSERT INTO categories (name, typeid, color, backcolor) VALUES "
                                               "('%1', %2, '%3', '%4')")
                                    .arg(QLatin1String(category.name))
                                    .arg(category.type)
                                    .arg(QLatin1String(category.color), QLatin1String(category.backColor)));
        // The largest catid after each insert is taken as the new key, so keys[i] belongs to
        // categories[i] and rows can refer to categories by array index.
        keys << dm.ExecScalar(QStringLiteral("select max(catid) as id from categories")).toInt();
    }
    for (const Row &row : rows) {
        // Days are padded to two digits, so day 2 becomes #2024-03-02#; arg on a double drops
        // trailing zeros, so 2875.40 is written as 2875.4.
        dm.dbConnection.execute(
            QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid, notes) VALUES "
                           "(#2024-03-%1#, %2, %3, %4, %5, 0, '%6')")
                .arg(row.day, 2, 10, QLatin1Char('0'))
                .arg(row.inflow)
                .arg(row.outflow)
                .arg(keys.at(row.category))
                .arg(row.type)
                .arg(QLatin1String(row.notes)));
    }
    // February closed with savings of 1,240.00; two schedules still to come this month.
    dm.dbConnection.execute(QStringLiteral("INSERT INTO transactions (tdate, inflow, outflow, catid, typeid, atid, "
                                           "notes) VALUES (#2024-02-28#, 1240, 0, %1, 2, 0, 'Carried over')")
                                .arg(keys.at(5)));
    // keys.at(4) and keys.at(0) pick the electricity and groceries categories from the array
    // above; both dates lie after the fixed today of the 22nd.
    dm.dbConnection.execute(QStringLiteral("INSERT INTO schedule (tnext, stype, inflow, outflow, catid, typeid, "
                                           "notes, hold) VALUES (#2024-03-28#, 4, 0, 39.99, %1, 1, 'Phone', 0)")
                                .arg(keys.at(4)));
    dm.dbConnection.execute(QStringLiteral("INSERT INTO schedule (tnext, stype, inflow, outflow, catid, typeid, "
                                           "notes, hold) VALUES (#2024-03-25#, 1, 0, 60, %1, 1, 'Weekly shop', 0)")
                                .arg(keys.at(0)));
    // Loaded only after every insert, so the data module's category list includes the seven new
    // ones.
    dm.LoadCategories();

    DialogPrompts ui;
    TfmMain window(dm, ui);
    ui.setParentWindow(&window);
    // The tab defaults to 0, and a second argument that is not a number also converts to 0.
    window.Overview1Click(args.value(2, QStringLiteral("0")).toInt());
    // The longest expense name chosen in the quick entry.
    window.sideBar().cbCategory->setCurrentIndex(1);
    window.show();
    return QApplication::exec();
}
