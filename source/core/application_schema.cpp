/*
 * Describes the program's tables in code: the constructor builds each TTableStructure field by
 * field, then its indexes, and hands it to AddTable, which takes ownership through the unique_ptr.
 * Every table opens with a ckCounter column, and text fields carry a character size while other
 * kinds carry none. TextColumnSize answers from a schema built afresh on each call, so it sees
 * exactly these definitions and keeps no state between calls.
 */
#include "application_schema.h"

TApplicationSchema::TApplicationSchema()
{
    auto categories = std::make_unique<TTableStructure>(QStringLiteral("categories"));
    categories->AddField(QStringLiteral("catid"), ckCounter);
    categories->AddField(QStringLiteral("name"), ckText, 31);
    categories->AddField(QStringLiteral("typeid"), ckTinyInt);
    categories->AddField(QStringLiteral("color"), ckText, 15);
    categories->AddField(QStringLiteral("backcolor"), ckText, 15);
    AddTable(std::move(categories));

    auto schedule = std::make_unique<TTableStructure>(QStringLiteral("schedule"));
    schedule->AddField(QStringLiteral("atid"), ckCounter);
    schedule->AddField(QStringLiteral("tnext"), ckDateTime);
    schedule->AddField(QStringLiteral("tend"), ckDateTime);
    schedule->AddField(QStringLiteral("stype"), ckTinyInt);
    schedule->AddField(QStringLiteral("inflow"), ckMoney);
    schedule->AddField(QStringLiteral("outflow"), ckMoney);
    schedule->AddField(QStringLiteral("catid"), ckInteger);
    schedule->AddField(QStringLiteral("typeid"), ckTinyInt);
    schedule->AddField(QStringLiteral("notes"), ckText, 50);
    schedule->AddField(QStringLiteral("hold"), ckTinyInt);
    AddTable(std::move(schedule));

    auto transactions = std::make_unique<TTableStructure>(QStringLiteral("transactions"));
    transactions->AddField(QStringLiteral("tid"), ckCounter);
    transactions->AddField(QStringLiteral("tdate"), ckDateTime);
    transactions->AddField(QStringLiteral("inflow"), ckMoney);
    transactions->AddField(QStringLiteral("outflow"), ckMoney);
    transactions->AddField(QStringLiteral("catid"), ckInteger);
    transactions->AddField(QStringLiteral("typeid"), ckTinyInt);
    transactions->AddField(QStringLiteral("atid"), ckInteger);
    // Not a slip: transactions keep 51 characters of notes, the schedule 50.
    transactions->AddField(QStringLiteral("notes"), ckText, 51);
    // Each index is given a name and then a comma-separated column list; here every single-column
    // index is named after its column.
    transactions->AddIndex(QStringLiteral("tdate"), QStringLiteral("tdate"));
    transactions->AddIndex(QStringLiteral("catid"), QStringLiteral("catid"));
    transactions->AddIndex(QStringLiteral("typeid"), QStringLiteral("typeid"));
    transactions->AddIndex(QStringLiteral("atid"), QStringLiteral("atid"));
    AddTable(std::move(transactions));

    // A category's budget: month number 0 holds the amount for every month, any other number
    // (year * 12 + month - 1) that month's own amount. A build that does not know the table leaves
    // it alone.
    auto budgets = std::make_unique<TTableStructure>(QStringLiteral("budgets"));
    budgets->AddField(QStringLiteral("bid"), ckCounter);
    budgets->AddField(QStringLiteral("catid"), ckInteger);
    budgets->AddField(QStringLiteral("ym"), ckInteger);
    budgets->AddField(QStringLiteral("amount"), ckMoney);
    budgets->AddIndex(QStringLiteral("catmonth"), QStringLiteral("catid,ym"));
    AddTable(std::move(budgets));
}

int TApplicationSchema::TextColumnSize(const QString &table, const QString &column)
{
    // A whole schema, all four tables, is built on every call, so a caller in a loop pays for that
    // each time.
    const TApplicationSchema schema;
    const TTableStructure *structure = schema.Tables.Find(table);
    // An unknown table gives a null structure, and the column is then not looked up at all.
    const TFieldDescription *field = structure ? structure->Fields.Find(column) : nullptr;
    // A column that exists but is not text also gives 0: transactions.notes gives 51, while
    // budgets.amount, a ckMoney column, gives 0.
    return field && field->Kind == ckText ? field->Size : 0;
}
