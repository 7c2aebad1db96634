// Writes a month of realistic budget data into a new database, for looking at the main window
// (screenshots under Xvfb) and for trying it by hand; not a test.
//   sample_budget SETTINGS.ini DATABASE.mdb [TRANSACTIONS] [--millions] [--year] [--budgets] [--dip]
// With --millions the month also has a house sale and purchase of more than a million. With --year
// the book has twenty categories and the eleven months before this one as well, with a few trends
// (groceries and power dearer month by month, a pay rise, holidays in summer).
// With --budgets most expense categories and the salary have a monthly budget, some categories near
// or over it this month. With --dip a large bill in two months takes the projected balance below zero.
// The settings file then names the database, so `HOME=... quillary` opens it straight away.
#include "BudgetRows.h"
#include "ScriptedPrompts.h"
#include "clock.h"
#include "colors.h"
#include "data_module.h"
#include "dates.h"
#include "schedule_rules.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

using namespace BudgetRows;

// Builds the database through the data module's own create flow, then adds categories, schedules
// and transactions dated from Clock::today(), so the month filled is always the current one. Exits
// with 2 for too few arguments, 1 when no database is connected, and 0 once everything is written.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        QTextStream(stderr) << "usage: sample_budget SETTINGS.ini DATABASE.mdb [TRANSACTIONS] [--millions]\n";
        return 2;
    }
    // Removes any earlier file at the path so each run starts over with a new database.
    QFile::remove(args.at(2));
    ScriptedPrompts prompts;
    // Choice 1 answers the welcome dialog with create at the given path; only one answer is
    // queued, so a second welcome prompt would get exit.
    prompts.welcomeAnswers.enqueue({1, args.at(2), {}});
    Tdm dm(prompts, args.at(1));
    dm.DataModuleCreate();
    // A failed create leaves its reasons in prompts.messages, which are printed here.
    if (!dm.IsConnected()) {
        QTextStream(stderr) << "no database: " << prompts.messages.join(QLatin1Char('\n')) << '\n';
        return 1;
    }

    const int groceries = addCategory(dm, QStringLiteral("Groceries"), ttExpense, clOlive, RGBColor(255, 230, 160));
    const int rent = addCategory(dm, QStringLiteral("Rent"), ttExpense, clNavy, RGBColor(170, 200, 255));
    const int utilities = addCategory(dm, QStringLiteral("Utilities"), ttExpense, clTeal, RGBColor(160, 230, 230));
    const int dining = addCategory(dm, QStringLiteral("Dining Out"), ttExpense, clMaroon, RGBColor(255, 180, 170));
    const int transport = addCategory(dm, QStringLiteral("Transport"), ttExpense, clWindowText, clWindow);
    const int fitness = addCategory(dm, QStringLiteral("Fitness"), ttExpense, clPurple, RGBColor(230, 190, 255));
    const int car = addCategory(dm, QStringLiteral("Car Loan"), ttExpense, clGray, clSilver);
    const int gifts = addCategory(dm, QStringLiteral("Gifts"), ttExpense, clWindowText, clWindow);
    const int salary = addCategory(dm, QStringLiteral("Salary"), ttIncome, clGreen, RGBColor(190, 240, 190));
    const int interest = addCategory(dm, QStringLiteral("Interest"), ttIncome, clWindowText, clWindow);

    const QDate today = Clock::today();
    const QDate first(today.year(), today.month(), 1);
    const int days = today.daysInMonth();

    // Starts next month; this month's rent is written below as a transaction tied to rentPlan.
    const int rentPlan = addSchedule(dm, ttExpense, 950, rent, ScheduleCode::Monthly, first.addMonths(1), {}, false,
                                     QStringLiteral("Flat, Elm Street"));
    // Pay falls halfway through the rest of the month: on the 10th of a 31-day month, 1 + (31 −
    // 10) / 2 = 11 days ahead, the 21st.
    const int salaryPlan =
        addSchedule(dm, ttIncome, 2450, salary, ScheduleCode::Monthly, today.addDays(1 + (days - today.day()) / 2), {},
                    false, QStringLiteral("Employer Ltd."));
    addSchedule(dm, ttExpense, 39.90, fitness, ScheduleCode::Monthly, today.addDays(-1), {}, true,
                QStringLiteral("Gym membership"));
    addSchedule(dm, ttExpense, 180, car, ScheduleCode::Monthly, first.addMonths(-1).addDays(14),
                first.addMonths(-1).addDays(10), false, QStringLiteral("Last instalment paid"));
    addSchedule(dm, ttExpense, 0, gifts, ScheduleCode::Random, today, {}, false, QStringLiteral("Birthdays"));
    // Due on the month's last day; max keeps the offset at least 1, so on the 31st of a 31-day
    // month it falls on the 1st of the next.
    const int powerPlan =
        addSchedule(dm, ttExpense, 64.20, utilities, ScheduleCode::Monthly,
                    today.addDays(std::max(1, days - today.day())), {}, false, QStringLiteral("Power and water"));
    addSchedule(dm, ttIncome, 3.15, interest, ScheduleCode::Monthly, first.addMonths(1), {}, false,
                QStringLiteral("Savings account"));

    addTransaction(dm, first, ttExpense, 950, rent, QStringLiteral("Flat, Elm Street"), rentPlan);
    addTransaction(dm, first.addDays(1), ttIncome, 2450, salary, QStringLiteral("Employer Ltd."), salaryPlan);
    addTransaction(dm, first.addDays(2), ttExpense, 64.20, utilities, QStringLiteral("Power and water"), powerPlan);
    // Each kind draws its amount between low and high; where they are equal, as for the bus
    // ticket, the amount is always the same.
    const struct
    {
        int category;
        double low, high;
        const char *notes;
    } kinds[] = {{groceries, 12, 95, "Market"},       {groceries, 5, 40, "Bakery"}, {dining, 18, 70, "Pizzeria"},
                 {transport, 2.5, 2.5, "Bus ticket"}, {transport, 40, 65, "Fuel"},  {dining, 4, 9, "Coffee"}};
    // A fixed seed gives the same amounts and dates on every run.
    QRandomGenerator random(20240310);
    // A third argument not starting with '-' sets the number of random purchases, otherwise 24;
    // text that is not a number gives 0.
    const int count = args.size() > 3 && !args.at(3).startsWith(QLatin1Char('-')) ? args.at(3).toInt() : 24;
    for (int i = 0; i < count; ++i) {
        const auto &kind = kinds[random.bounded(int(std::size(kinds)))];
        // Rounds to cents: low 12, high 95 and a draw of 0.5 give 12 + 0.5 × 83 = 53.5.
        const double amount = std::round((kind.low + random.generateDouble() * (kind.high - kind.low)) * 100) / 100;
        // Offsets run from 0 to today's day minus one, so dates fall from the 1st up to today; on
        // the 1st the only offset is 0.
        addTransaction(dm, first.addDays(random.bounded(std::max(1, today.day()))), ttExpense, amount, kind.category,
                       QLatin1String(kind.notes));
    }
    // Income booked under an expense category.
    addTransaction(dm, first.addDays(4), ttIncome, 25, groceries, QStringLiteral("Refund: spoiled milk"));
    if (args.contains(QStringLiteral("--millions"))) {
        const int house = addCategory(dm, QStringLiteral("House"), ttExpense, clMaroon, RGBColor(255, 220, 200));
        // The sale is booked under the salary category.
        addTransaction(dm, first.addDays(3), ttIncome, 1234567.89, salary, QStringLiteral("Sale of the old house"));
        // The notes hold a line break.
        addTransaction(dm, first.addDays(5), ttExpense, 2450000, house,
                       QStringLiteral("New house\nnotary fees included"));
    }
    if (args.contains(QStringLiteral("--year"))) {
        const int insurance = addCategory(dm, QStringLiteral("Insurance"), ttExpense, clNavy, RGBColor(200, 210, 255));
        const int phone = addCategory(dm, QStringLiteral("Phone & Internet"), ttExpense, clTeal, clWindow);
        const int clothing = addCategory(dm, QStringLiteral("Clothing"), ttExpense, clFuchsia, RGBColor(255, 200, 240));
        const int health = addCategory(dm, QStringLiteral("Health"), ttExpense, clRed, RGBColor(255, 210, 210));
        const int books = addCategory(dm, QStringLiteral("Books"), ttExpense, clWindowText, clWindow);
        const int holidays = addCategory(dm, QStringLiteral("Holidays"), ttExpense, clOlive, RGBColor(255, 255, 180));
        const int pets = addCategory(dm, QStringLiteral("Pets"), ttExpense, clMaroon, RGBColor(230, 200, 170));
        const int childcare = addCategory(dm, QStringLiteral("Childcare"), ttExpense, clPurple, clWindow);
        const int freelance = addCategory(dm, QStringLiteral("Freelance"), ttIncome, clGreen, RGBColor(210, 255, 210));
        const int dividends = addCategory(dm, QStringLiteral("Dividends"), ttIncome, clWindowText, clWindow);
        // Eleven months, oldest first; back 11 is the month a year before this one.
        for (int back = 11; back >= 1; --back) {
            const QDate month = first.addMonths(-back);
            const int age = 11 - back; // 0 for the oldest month
            // Cuts a day to the month's length: asked for the 31st of a 30-day month, it gives the
            // 30th.
            const auto on = [&month](int dayOfMonth) {
                return month.addDays(std::min(dayOfMonth, month.daysInMonth()) - 1);
            };
            addTransaction(dm, on(1), ttExpense, 950, rent, QStringLiteral("Flat, Elm Street"), rentPlan);
            // The pay rise comes halfway: ages 0 to 5 get 2300, ages 6 to 10 get 2450, the amount
            // of the salary schedule.
            addTransaction(dm, on(2), ttIncome, age < 6 ? 2300 : 2450, salary, QStringLiteral("Employer Ltd."),
                           salaryPlan);
            // Power costs 1.2 more each month: 52.0 for the oldest month, 52 + 10 × 1.2 = 64.0 for
            // the newest.
            addTransaction(dm, on(3), ttExpense, 52 + age * 1.2, utilities, QStringLiteral("Power and water"),
                           powerPlan);
            addTransaction(dm, on(5), ttExpense, 42.50, insurance, QStringLiteral("Household and liability"));
            addTransaction(dm, on(6), ttExpense, 34.99, phone, QStringLiteral("Mobile and fibre"));
            addTransaction(dm, on(7), ttExpense, 310, childcare, QStringLiteral("Nursery"));
            addTransaction(dm, on(28), ttIncome, 3.15, interest, QStringLiteral("Savings account"));
            for (int week = 0; week < 4; ++week) {
                // Groceries rise by 6 a month on a base of 55, plus 0 to 11 at random.
                const double basket = 55 + age * 6 + random.bounded(12);
                addTransaction(dm, on(4 + week * 7), ttExpense, basket, groceries, QStringLiteral("Market"));
                addTransaction(dm, on(5 + week * 7), ttExpense, 18 + random.bounded(30), dining,
                               QStringLiteral("Pizzeria"));
                addTransaction(dm, on(6 + week * 7), ttExpense, 40 + random.bounded(25), transport,
                               QStringLiteral("Fuel"));
            }
            // The age tests space occasional purchases: clothing at ages 0, 3, 6 and 9.
            if (age % 3 == 0)
                addTransaction(dm, on(12), ttExpense, 45 + random.bounded(80), clothing, QStringLiteral("Shoes"));
            if (age % 4 == 1)
                addTransaction(dm, on(15), ttExpense, 20 + random.bounded(40), health, QStringLiteral("Pharmacy"));
            if (age % 2 == 0)
                addTransaction(dm, on(18), ttExpense, 12 + random.bounded(20), books, QStringLiteral("Bookshop"));
            addTransaction(dm, on(20), ttExpense, 25 + random.bounded(15), pets, QStringLiteral("Vet and food"));
            addTransaction(dm, on(21), ttExpense, 39.90, fitness, QStringLiteral("Gym membership"));
            // Holidays follow the calendar month, June to August, whatever the year.
            if (month.month() >= 6 && month.month() <= 8)
                addTransaction(dm, on(14), ttExpense, 600 + random.bounded(500), holidays,
                               QStringLiteral("Summer trip"));
            if (age % 3 == 2)
                addTransaction(dm, on(25), ttIncome, 250 + random.bounded(400), freelance,
                               QStringLiteral("Web design"));
            // Dividends fall in March, June, September and December.
            if (month.month() % 3 == 0)
                addTransaction(dm, on(26), ttIncome, 48.60, dividends, QStringLiteral("Index fund"));
        }
        addTransaction(dm, first.addDays(7), ttExpense, 29.99, gifts, QStringLiteral("Birthday present"));
        addTransaction(dm, first.addDays(3), ttExpense, 85, clothing, QStringLiteral("Winter jacket (sale)"));
    }
    if (args.contains(QStringLiteral("--budgets"))) {
        // Unwraps the optional that Money::fromDouble returns.
        const auto amount = [](double value) { return *Money::fromDouble(value); };
        // Months are counted as year × 12 + month − 1: March 2024 gives 24288 + 2 = 24290.
        // Transport gets 90 for this month beside its every-month 150.
        const int month = today.year() * 12 + today.month() - 1;
        dm.budgets().SetBudgets({{groceries, Budgets::EveryMonth, amount(420)},
                                 {rent, Budgets::EveryMonth, amount(950)},
                                 {utilities, Budgets::EveryMonth, amount(70)},
                                 {dining, Budgets::EveryMonth, amount(120)},
                                 {transport, Budgets::EveryMonth, amount(150)},
                                 {transport, month, amount(90)},
                                 {salary, Budgets::EveryMonth, amount(2450)}});
    }
    if (args.contains(QStringLiteral("--dip"))) {
        // A large bill in two months' time that the balance cannot carry: the overview's
        // projection dips below zero until the pay comes.
        const int repairs = addCategory(dm, QStringLiteral("Repairs"), ttExpense, clMaroon, RGBColor(255, 200, 180));
        // The running total the period reports for the day after today.
        const double balance = dm.period().InitialRunningTotal(Dates::toDays(today) + 1);
        // Rounds up to the next hundred, with a negative balance taken as zero: a balance of
        // 1234.56 gives ceil(3034.56 / 100) × 100 = 3100, at least 1800 more than the balance.
        addSchedule(dm, ttExpense, std::ceil((std::max(0.0, balance) + 1800) / 100) * 100, repairs,
                    ScheduleCode::Yearly, first.addMonths(2).addDays(2), {}, false, QStringLiteral("New roof"));
    }
    // Reached only after every requested section is written.
    QTextStream(stdout) << "written " << args.at(2) << '\n';
    return 0;
}
