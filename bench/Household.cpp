/*
 * Writes a synthetic household book for the benchmarks into a new database file, opened through
 * the program's own data module so schema and encryption match a first start. One mt19937 seeded
 * from the options drives every random choice, so changing the order or number of draws changes
 * every value drawn after it. The category table shapes() feeds both the category rows and every
 * transaction amount, and its index links categories to their keys, pick weights and schedules.
 * The steps must run in order: categories first because their keys are needed, then schedules,
 * then transactions written through BatchWriter in batches, then budgets and closing the data
 * sets.
 */
#include "Household.h"

#include "BenchPrompts.h"
#include "Budgets.h"
#include "PeriodFigures.h"
#include "Storage.h"
#include "clock.h"
#include "colors.h"
#include "data_module.h"
#include "dates.h"
#include "engine/DbError.h"
#include "schedule_rules.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

// How one category's money usually looks.
struct CategoryShape
{
    const char *name;
    int typeId;    // ttExpense or ttIncome
    // Relative, not a percentage: passed to discrete_distribution, with income weights scaled by
    // 0.78 there.
    double weight; // share of the transactions
    // The clamp bounds apply before the inflation factor, so amounts of earlier years can fall
    // below low.
    double low;    // amount range
    double high;
    // Such amounts are rounded to multiples of 5 and never get a .99 or .49 ending.
    bool wholeAmount; // a fixed or rounded sum (rent, salary) rather than one with cents
    // Chosen uniformly for 62 % of transactions; every entry has at least one note, since an empty
    // list would make the range 0..size-1 wrap.
    std::vector<const char *> notes;
};

// The position of each shape matters: index i is shared by keys, the pick weights and
// scheduleOfCategory. Names must be unique because keyOf returns the first match.
const std::vector<CategoryShape> &shapes()
{
    // clang-format off
    static const std::vector<CategoryShape> all = {
        {"Groceries", ttExpense, 18, 6, 185, false, {"Weekly shop", "Market", "Bakery", "Butcher", "Supermarket", "Farm shop"}},
        {"Rent", ttExpense, 1.2, 650, 1250, true, {"Rent", "Flat rent", "Rent incl. service charge"}},
        {"Electricity", ttExpense, 1.1, 38, 140, false, {"Power bill", "Electricity advance", "Annual settlement"}},
        {"Gas", ttExpense, 0.8, 25, 160, false, {"Gas advance", "Heating"}},
        {"Water", ttExpense, 0.5, 18, 70, false, {"Water rates"}},
        {"Internet", ttExpense, 1, 29.99, 49.99, false, {"Broadband", "Fibre"}},
        {"Phone", ttExpense, 1.1, 9.99, 45, false, {"Mobile", "Phone contract", "Top-up"}},
        {"Insurance", ttExpense, 0.9, 12, 480, false, {"Home insurance", "Car insurance", "Liability", "Health top-up"}},
        {"Fuel", ttExpense, 5, 25, 95, false, {"Petrol", "Diesel", "Motorway station", "Fill-up"}},
        {"Car repairs", ttExpense, 0.6, 45, 1400, false, {"Service", "Tyres", "MOT", "Brake pads", "Windscreen"}},
        {"Public transport", ttExpense, 3, 1.8, 95, false, {"Bus ticket", "Train", "Monthly pass", "Tram"}},
        {"Restaurants", ttExpense, 4, 18, 160, false, {"Dinner out", "Lunch", "Pizza", "Birthday dinner", "Thai place"}},
        {"Coffee", ttExpense, 6, 2.1, 7.8, false, {"Café", "Coffee with Anna", "Espresso", "Cappuccino to go"}},
        {"Takeaway", ttExpense, 2.5, 9, 45, false, {"Takeaway", "Kebab", "Sushi", "Fish and chips"}},
        {"Clothing", ttExpense, 2, 9.99, 220, false, {"Jeans", "Winter coat", "T-shirts", "Sale", "Socks"}},
        {"Shoes", ttExpense, 0.6, 25, 180, false, {"Running shoes", "Boots", "Sandals"}},
        {"Health", ttExpense, 1, 10, 250, false, {"Doctor", "Physio", "Optician", "Prescription charge"}},
        {"Pharmacy", ttExpense, 1.5, 3.5, 48, false, {"Pharmacy", "Cold medicine", "Plasters"}},
        {"Dentist", ttExpense, 0.3, 40, 600, false, {"Check-up", "Filling", "Hygienist"}},
        {"Gym", ttExpense, 1, 19.9, 45, true, {"Gym membership", "Swimming pool"}},
        {"Books", ttExpense, 1.2, 6.99, 45, false, {"Bookshop", "E-book", "Second-hand books"}},
        {"Music", ttExpense, 0.8, 0.99, 30, false, {"Streaming", "Concert ticket", "Vinyl"}},
        {"Cinema", ttExpense, 1, 8.5, 36, false, {"Cinema", "Popcorn and film"}},
        {"Holidays", ttExpense, 0.8, 60, 2400, false, {"Flights", "Hotel", "Holiday flat", "Ferry", "Camping"}},
        {"Gifts", ttExpense, 1.5, 10, 150, false, {"Birthday present", "Christmas presents", "Wedding gift", "Flowers"}},
        {"Charity", ttExpense, 0.6, 5, 100, true, {"Donation", "Sponsored run"}},
        {"Childcare", ttExpense, 1, 120, 650, false, {"Nursery", "Babysitter", "After-school club"}},
        {"School", ttExpense, 1, 4, 180, false, {"School trip", "Stationery", "Lunch money", "Uniform"}},
        {"Pets", ttExpense, 1.2, 4, 220, false, {"Cat food", "Vet", "Dog food", "Litter"}},
        {"Garden", ttExpense, 0.8, 5, 140, false, {"Garden centre", "Seeds", "Compost", "Lawn mower service"}},
        {"Home repairs", ttExpense, 0.8, 8, 900, false, {"DIY store", "Plumber", "Paint", "Electrician"}},
        {"Furniture", ttExpense, 0.3, 25, 1200, false, {"Sofa", "Bookshelf", "Lamp", "Mattress"}},
        {"Electronics", ttExpense, 0.4, 15, 1100, false, {"Headphones", "Laptop", "Phone case", "Printer ink"}},
        {"Haircut", ttExpense, 0.8, 12, 65, true, {"Hairdresser", "Barber"}},
        {"Taxes", ttExpense, 0.3, 80, 1800, false, {"Council tax", "Tax payment", "Vehicle tax"}},
        {"Bank fees", ttExpense, 0.8, 0.5, 12, false, {"Account fee", "Card fee", "Overdraft interest"}},
        {"Parking", ttExpense, 1.5, 1, 25, false, {"Car park", "Parking meter"}},
        {"Subscriptions", ttExpense, 1.2, 3.99, 17.99, false, {"Video streaming", "Magazine", "Cloud storage"}},
        {"Newspaper", ttExpense, 0.8, 1.5, 32, false, {"Newspaper", "Sunday paper"}},
        {"Hobbies", ttExpense, 1, 5, 160, false, {"Wool", "Model kit", "Art supplies", "Climbing hall"}},
        {"Toys", ttExpense, 0.8, 4.99, 80, false, {"Lego", "Board game", "Birthday toys"}},
        {"Drinks", ttExpense, 1.5, 4, 60, false, {"Wine", "Pub", "Beer for the party"}},
        {"Cleaning", ttExpense, 0.8, 3, 90, false, {"Cleaning supplies", "Window cleaner"}},
        {"Postage", ttExpense, 0.4, 0.85, 18, false, {"Stamps", "Parcel"}},
        {"Salary", ttIncome, 1.3, 1850, 3400, true, {"Salary", "Net pay"}},
        {"Second salary", ttIncome, 1.1, 900, 2100, true, {"Salary", "Part-time pay"}},
        {"Bonus", ttIncome, 0.15, 200, 2500, true, {"Annual bonus", "Christmas bonus"}},
        {"Freelance", ttIncome, 0.5, 80, 1600, false, {"Invoice paid", "Translation job", "Web site"}},
        {"Interest", ttIncome, 0.5, 0.1, 45, false, {"Savings interest"}},
        {"Dividends", ttIncome, 0.3, 5, 320, false, {"Dividend", "Fund distribution"}},
        {"Child benefit", ttIncome, 1, 180, 250, true, {"Child benefit"}},
        {"Pension", ttIncome, 0.2, 300, 1200, true, {"Pension"}},
        {"Rental income", ttIncome, 0.3, 350, 700, true, {"Garage rent", "Lodger"}},
        {"Gifts received", ttIncome, 0.3, 10, 300, true, {"Birthday money", "From grandma"}},
        {"Tax refund", ttIncome, 0.1, 50, 1400, false, {"Tax refund"}},
        {"Sales", ttIncome, 0.5, 3, 450, false, {"Sold bike", "Flea market", "Online sale"}},
        {"Cashback", ttIncome, 0.3, 0.5, 40, false, {"Cashback"}},
        {"Side job", ttIncome, 0.4, 20, 300, true, {"Tutoring", "Dog walking", "Weekend shift"}},
        {"Prizes", ttIncome, 0.05, 5, 250, true, {"Raffle", "Quiz night"}},
        {"Reimbursements", ttIncome, 0.3, 8, 400, false, {"Travel expenses", "Work phone"}},
    };
    // clang-format on
    return all;
}

// Fill colours: plain colours, colours of the category dialog's grid, and no colour at all.
TColor pickColour(std::mt19937 &random)
{
    static const TColor plain[] = {clRed,  clGreen, clNavy,       clOlive,   clPurple, clTeal,   clMaroon,
                                   clLime, clAqua,  clMoneyGreen, clSkyBlue, clCream,  clSilver, clYellow};
    // Ten equal cases: 0-2 (30 %) give clWindow, 3-5 (30 %) one of the 14 plain colours, and 6-9
    // (40 %) a grid colour.
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (kind < 3)
        return clWindow;
    if (kind < 6)
        return plain[std::uniform_int_distribution<int>(0, int(std::size(plain)) - 1)(random)];
    // Six levels per channel, 0, 51, ..., 255; drawing 2, 5 and 0 gives RGB(102, 255, 0).
    const int red = std::uniform_int_distribution<int>(0, 5)(random) * 51;
    const int green = std::uniform_int_distribution<int>(0, 5)(random) * 51;
    const int blue = std::uniform_int_distribution<int>(0, 5)(random) * 51;
    return RGBColor(red, green, blue) | TColor(0x04000000);
}

// Draws one amount for a shape, scaled down for earlier years and rounded by the shape's kind.
double amountFor(const CategoryShape &shape, int yearsBack, std::mt19937 &random)
{
    // Prices were lower in the past: about 2 % a year, never below a tenth.
    const double inflation = std::max(0.1, std::pow(0.98, yearsBack));
    std::lognormal_distribution<double> spread(0.0, 0.45);
    // The geometric mean of the bounds centres the log-normal spread; max(low, 0.01) keeps the
    // square root away from a zero low.
    const double middle = std::sqrt(std::max(shape.low, 0.01) * shape.high);
    // Example for Groceries (6 to 185): the middle is about 33.32; a draw of 1.2 gives 39.98, and
    // three years back scales that by 0.941 to about 37.62.
    double amount = std::clamp(middle * spread(random), shape.low, shape.high) * inflation;
    // Rounds to the nearest 5 with a floor of 1, e.g. a rent drawn as 977.4 becomes 975.
    if (shape.wholeAmount)
        return std::max(1.0, std::round(amount / 5.0) * 5.0);
    // Shop prices end in .99 or .49 now and then.
    const int ending = std::uniform_int_distribution<int>(0, 9)(random);
    // 10 % of amounts end in .99 and another 10 % in .49; the rest are rounded to whole cents.
    if (ending == 0)
        return std::floor(amount) + 0.99;
    if (ending == 1)
        return std::floor(amount) + 0.49;
    return std::round(amount * 100.0) / 100.0;
}

// One schedule to insert: code is a ScheduleCode, category is a category name resolved with keyOf,
// and the amount goes to Inflow for incomes and to Outflow otherwise.
struct ScheduleShape
{
    int code;
    const char *category;
    const char *notes;
    int typeId;
    double amount;
    bool hold;
    // Counted from today: -200 gives an end date 200 days in the past, so the schedule has ended
    // already.
    int endInDays; // 0: no end; negative: ended already
};

// Every category name here also appears in shapes(); an unknown name would file the schedule under
// key 0.
const std::vector<ScheduleShape> &scheduleShapes()
{
    // clang-format off
    static const std::vector<ScheduleShape> all = {
        {ScheduleCode::Monthly, "Rent", "Rent", ttExpense, 980, false, 0},
        {ScheduleCode::Monthly, "Salary", "Salary", ttIncome, 3150, false, 0},
        {ScheduleCode::Monthly, "Internet", "Fibre", ttExpense, 39.99, false, 0},
        {ScheduleCode::Monthly, "Phone", "Phone contract", ttExpense, 24.99, false, 0},
        {ScheduleCode::Monthly, "Gym", "Gym membership", ttExpense, 34.9, false, 0},
        {ScheduleCode::Monthly, "Child benefit", "Child benefit", ttIncome, 250, false, 0},
        {ScheduleCode::Monthly, "Subscriptions", "Video streaming", ttExpense, 12.99, false, 0},
        {ScheduleCode::Monthly, "Electricity", "Electricity advance", ttExpense, 86, false, 0},
        {ScheduleCode::Monthly, "Childcare", "Nursery", ttExpense, 410, false, 400},
        {ScheduleCode::Monthly, "Insurance", "Old car insurance", ttExpense, 41.2, false, -200},
        {ScheduleCode::SemiMonthly, "Second salary", "Part-time pay", ttIncome, 760, false, 0},
        {ScheduleCode::SemiMonthly, "Groceries", "Organic box", ttExpense, 32.5, false, 0},
        {ScheduleCode::Weekly, "Groceries", "Weekly shop", ttExpense, 95, false, 0},
        {ScheduleCode::Weekly, "Newspaper", "Weekend paper", ttExpense, 3.2, false, 0},
        {ScheduleCode::Weekly, "Side job", "Tutoring", ttIncome, 60, true, 0},
        {ScheduleCode::Weekly, "Pets", "Dog walker", ttExpense, 25, false, 0},
        {ScheduleCode::BiWeekly, "Cleaning", "Cleaner", ttExpense, 55, false, 0},
        {ScheduleCode::BiWeekly, "Freelance", "Retainer", ttIncome, 400, false, 0},
        {ScheduleCode::BiWeekly, "Haircut", "Barber", ttExpense, 18, true, 0},
        {ScheduleCode::Daily, "Coffee", "Morning coffee", ttExpense, 3.1, false, 0},
        {ScheduleCode::Daily, "Public transport", "Bus to work", ttExpense, 2.6, true, 0},
        {ScheduleCode::Daily, "Parking", "Office car park", ttExpense, 4, false, -30},
        {ScheduleCode::Yearly, "Insurance", "Home insurance", ttExpense, 310, false, 0},
        {ScheduleCode::Yearly, "Taxes", "Vehicle tax", ttExpense, 165, false, 0},
        {ScheduleCode::Yearly, "Bonus", "Christmas bonus", ttIncome, 1500, false, 0},
        {ScheduleCode::Yearly, "Gifts", "Anniversary", ttExpense, 120, true, 0},
        {ScheduleCode::EveryTwoMonths, "Water", "Water rates", ttExpense, 48, false, 0},
        {ScheduleCode::EveryTwoMonths, "Hobbies", "Climbing pass", ttExpense, 65, false, 0},
        {ScheduleCode::EveryThreeMonths, "Gas", "Gas advance", ttExpense, 210, false, 0},
        {ScheduleCode::EveryThreeMonths, "Dividends", "Fund distribution", ttIncome, 85, false, 0},
        {ScheduleCode::EveryThreeMonths, "Bank fees", "Account fee", ttExpense, 7.5, false, 0},
        {ScheduleCode::EveryFourMonths, "School", "School fees", ttExpense, 180, false, 0},
        {ScheduleCode::EveryFourMonths, "Rental income", "Garage rent", ttIncome, 450, false, 0},
        {ScheduleCode::EveryHalfYear, "Car repairs", "Car service", ttExpense, 240, false, 0},
        {ScheduleCode::EveryHalfYear, "Dentist", "Check-up", ttExpense, 60, false, 0},
        {ScheduleCode::EveryHalfYear, "Pension", "Private pension", ttIncome, 900, false, 3650},
        {ScheduleCode::Random, "Gifts", "Birthday presents", ttExpense, 50, false, 0},
        {ScheduleCode::Random, "Sales", "Flea market", ttIncome, 40, false, 0},
        {ScheduleCode::Random, "Holidays", "Weekend away", ttExpense, 300, false, 0},
        {ScheduleCode::Random, "Reimbursements", "Travel expenses", ttIncome, 75, false, 0},
    };
    // clang-format on
    return all;
}

// Commits every so many rows and lets the table data set drop the rows it holds.
class BatchWriter final
{
public:
    // A transaction is open from construction on, so each row appended before the first commit
    // belongs to a batch.
    explicit BatchWriter(Tdm &dm) : m_dm(dm) { begin(); }
    ~BatchWriter()
    {
        // Reached with an open batch only when writeHousehold leaves early, e.g. by an exception;
        // the uncommitted rows are rolled back. After the final commit() nothing is left open.
        if (m_open)
            m_dm.connection().executeNative(QStringLiteral("ROLLBACK"));
    }
    BatchWriter(const BatchWriter &) = delete;
    BatchWriter &operator=(const BatchWriter &) = delete;

    // Call once per appended row; the counter is increased first, so each batch holds exactly
    // 20000 rows before it is committed and a new one begun.
    void written()
    {
        if (++m_inBatch < 20000)
            return;
        commit();
        begin();
    }
    void commit()
    {
        m_dm.connection().executeNative(QStringLiteral("COMMIT"));
        m_open = false;
        m_inBatch = 0;
        // Closing the table data set after each commit lets it drop the rows it holds, so memory
        // does not grow with the row count.
        m_dm.transactions().tbTransactions().close();
    }

private:
    void begin()
    {
        m_dm.connection().executeNative(QStringLiteral("BEGIN"));
        m_open = true;
    }
    Tdm &m_dm;
    int m_inBatch = 0;
    bool m_open = false;
};

} // namespace

void writeHousehold(const QString &path, const HouseholdOptions &options, const std::function<void(qint64)> &progress)
{
    // Refuses to overwrite: the book is always written into a new file.
    if (QFileInfo::exists(path))
        throw std::runtime_error(QStringLiteral("The file \"%1\" exists already.").arg(path).toStdString());
    std::mt19937 random(options.seed);

    // The data module opens the new file the way the program does at a first start: the schema is
    // the program's own, and a password makes it an encrypted file from the first page on.
    QTemporaryDir settings;
    BenchPrompts prompts(options.password);
    Tdm dm(prompts, settings.filePath(QStringLiteral("quillary.ini")));
    // The file must exist and its path be stored and flushed under "DB" before OpenData, which
    // opens the file named there; the password is set before opening so that it applies from the
    // first page on.
    Connection::createDatabase(path);
    dm.storage().writeString(QStringLiteral("DB"), path);
    dm.storage().flush();
    dm.setDBPassword(options.password);
    dm.OpenData();
    // A failed open leaves only the messages BenchPrompts collected, so they are joined into the
    // error.
    if (!dm.IsConnected())
        throw DbError(
            QStringLiteral("The new database could not be opened: %1").arg(prompts.messages().join(QLatin1Char(' '))));

    // Categories, written as the category dialog's "OK" writes them.
    std::vector<int> keys;
    dm.categories().tbCategories().open();
    for (const CategoryShape &shape : shapes()) {
        dm.categories().tbCategories().append();
        dm.categories().tbCategories().setValue(QStringLiteral("name"), QString::fromUtf8(shape.name));
        dm.categories().tbCategories().setValue(QStringLiteral("typeid"), shape.typeId);
        dm.categories().tbCategories().setValue(QStringLiteral("backcolor"), ColorToString(pickColour(random)));
        dm.categories().tbCategories().post();
        // The key is read back after post(), once the new row has its catid; keys[i] belongs to
        // shapes()[i].
        keys.push_back(dm.categories().tbCategories().value(QStringLiteral("catid")).toInt());
    }
    dm.categories().LoadCategories();
    // A linear search by name; an unknown name yields 0, the same value used for transactions with
    // no category.
    const auto keyOf = [&](const char *name) {
        for (std::size_t i = 0; i < shapes().size(); ++i) {
            if (qstrcmp(shapes()[i].name, name) == 0)
                return keys[i];
        }
        return 0;
    };

    // Schedules: next dates from a few days ago (due at the next start) to two months ahead.
    const double today = Dates::toDays(Clock::today());
    std::vector<int> scheduleOfCategory(shapes().size(), 0);
    for (const ScheduleShape &shape : scheduleShapes()) {
        TSchedule schedule;
        schedule.ScheduleType = shape.code;
        schedule.TypeId = shape.typeId;
        schedule.CategoryId = keyOf(shape.category);
        schedule.Notes = QString::fromUtf8(shape.notes);
        (shape.typeId == ttIncome ? schedule.Inflow : schedule.Outflow) = shape.amount;
        // The next date lies between 6 days ago and 60 days ahead of today.
        schedule.Date = today + std::uniform_int_distribution<int>(-6, 60)(random);
        schedule.Hold = shape.hold;
        if (shape.endInDays != 0)
            schedule.EndDate = today + shape.endInDays;
        dm.schedules().InsertSchedule(schedule, &dm.schedules().tbSchedule());
        // Records, per category, the last non-random schedule for it, read after InsertSchedule.
        // Groceries ends with "Weekly shop" rather than "Organic box"; Gifts keeps "Anniversary"
        // because "Birthday presents" is a random schedule.
        for (std::size_t i = 0; i < shapes().size(); ++i) {
            if (keys[i] == schedule.CategoryId && shape.code != ScheduleCode::Random)
                scheduleOfCategory[i] = schedule.Id;
        }
    }
    dm.schedules().tbSchedule().close();

    // Transactions: evenly over the years, a few entered some weeks late, so that the keys follow
    // the dates closely but not exactly, as they do in a book kept by hand.
    const qint64 count = std::max<qint64>(0, options.count);
    // About 4000 transactions a year, never less than one year: 100000 gives 25 years, 1000 gives
    // one.
    const double years = std::max(1.0, double(count) / 4000.0);
    // For 25 years, floor(9131.06) puts the first day 9131 days back, and span is 9132 days
    // including today.
    const double first = today - std::floor(years * 365.2425);
    const double span = today - first + 1;
    struct Entry
    {
        double day;
        double entered;
    };
    std::vector<Entry> entries(static_cast<std::size_t>(count));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (qint64 i = 0; i < count; ++i) {
        // Row i falls on first + floor(span * i / count), so the days rise evenly and the last one
        // is at most today.
        const double day = first + std::floor(span * double(i) / double(count));
        // 3 % of rows are entered 1 to 45 days after their date; only these rows make the second
        // draw.
        const double late = unit(random) < 0.03 ? std::uniform_int_distribution<int>(1, 45)(random) : 0;
        entries[std::size_t(i)] = {day, day + late};
    }
    // Rows are appended in order of entry, so keys follow entry order; the stable sort keeps rows
    // entered on the same day in date order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.entered < b.entered; });

    // Incomes a little above the spending, as in a household that saves a few per cent.
    std::vector<double> weights;
    for (const CategoryShape &shape : shapes())
        weights.push_back(shape.typeId == ttIncome ? shape.weight * 0.78 : shape.weight);
    std::discrete_distribution<int> pickCategory(weights.begin(), weights.end());

    BatchWriter batch(dm);
    qint64 written = 0;
    for (const Entry &entry : entries) {
        // The index serves keys, shapes() and scheduleOfCategory alike.
        const int index = pickCategory(random);
        const CategoryShape &shape = shapes()[std::size_t(index)];
        TTransaction transaction;
        transaction.Date = entry.day;
        transaction.CategoryId = keys[std::size_t(index)];
        transaction.TypeId = shape.typeId;
        // Whole years back, truncated: a date 400 days ago gives 1.
        const int yearsBack = int((today - entry.day) / 365.2425);
        const double amount = amountFor(shape, yearsBack, random);
        // 2 % of expense rows become refunds under the same expense category, as an inflow of 60 %
        // of the amount rounded to cents; 37.62 becomes 22.57.
        if (shape.typeId == ttExpense && unit(random) < 0.02) {
            transaction.TypeId = ttRefund; // money back, filed under the expense category
            transaction.Inflow = std::round(amount * 0.6 * 100.0) / 100.0;
        } else if (shape.typeId == ttExpense) {
            transaction.Outflow = amount;
        } else {
            transaction.Inflow = amount;
        }
        // 0.5 % of rows are filed under no category (key 0).
        if (unit(random) < 0.005)
            transaction.CategoryId = 0; // filed under no category
        if (unit(random) < 0.62) {
            const auto &notes = shape.notes;
            transaction.Notes =
                QString::fromUtf8(notes[std::uniform_int_distribution<std::size_t>(0, notes.size() - 1)(random)]);
        }
        // Half of the rows of a category that has a schedule are linked to that schedule.
        if (scheduleOfCategory[std::size_t(index)] != 0 && unit(random) < 0.5)
            transaction.ScheduleId = scheduleOfCategory[std::size_t(index)];
        // Each row is appended through the transactions data set before the batch counts it.
        dm.transactions().AppendTransaction(transaction, &dm.transactions().tbTransactions());
        batch.written();
        // Progress is reported every 50000 rows and once more with the total, which is 0 when
        // nothing was written.
        if (progress && ++written % 50000 == 0)
            progress(written);
    }
    // Commits the last partial batch and leaves no transaction open for the BatchWriter
    // destructor.
    batch.commit();
    if (progress)
        progress(written);

    // Budgets, as the Budgets window stores them: every category an amount for every month near
    // what it takes in a month, and the current year's December its own, larger amount for the
    // expense categories (the figures read both kinds of row).
    QVector<Budgets::Change> budgets;
    // The sum uses the unscaled weights, unlike the pick distribution, where incomes count at 78
    // %.
    double totalWeight = 0;
    for (const CategoryShape &shape : shapes())
        totalWeight += shape.weight;
    // Transactions per month on average: 100000 over 25 years gives 333.3.
    const double perMonth = double(count) / std::max(1.0, years * 12.0);
    // The month number of 1 December of the current year, used as the month of the second budget
    // row.
    const int december = PeriodFigures::MonthNumber(Dates::toDays(QDate(Clock::today().year(), 12, 1)));
    for (std::size_t i = 0; i < shapes().size(); ++i) {
        const CategoryShape &shape = shapes()[i];
        // The category's share of the monthly rows times the midpoint of its range. With all
        // weights summing to 80.7 and 333.3 rows a month, Groceries gets round(74.35 * 95.5) =
        // 7100, and its December row gets round(7100 * 1.3) = 9230.
        const double monthly = std::max(1.0, std::round(perMonth * shape.weight / totalWeight * (shape.low + shape.high) / 2));
        // Every category gets an EveryMonth row, incomes included; only expense categories also
        // get a December row.
        budgets.append({keys[i], Budgets::EveryMonth, Money::fromDouble(monthly)});
        if (shape.typeId == ttExpense)
            budgets.append({keys[i], december, Money::fromDouble(std::round(monthly * 1.3))});
    }
    dm.budgets().SetBudgets(budgets);
    // The data sets are closed once the budgets are stored.
    dm.CloseDataSets();
}
