/*
 * Defines SQLite callbacks and registers them on a connection. year and month turn a numeric day
 * count into a QDate through Dates::toDate and return that part of it. The aggregate last keeps
 * its own copy of the latest argument in SQLite's per-group aggregate context and returns it when
 * the group ends. registerAll must run on a connection before its queries use these names; it
 * throws on the first refusal, and functions registered before that one stay registered.
 */
#include "SqlFunctions.h"

#include "SqliteErrors.h"
#include "dates.h"

#include <sqlcipher/sqlite3.h>

#include <cstring>

namespace {

// year(x) / month(x): x is a day count; NULL or a non-number gives NULL.
template<int (QDate::*part)() const>
void datePart(sqlite3_context *context, int, sqlite3_value **argv)
{
    // Only stored numbers count: a text holding digits gives NULL rather than being converted.
    const int type = sqlite3_value_type(argv[0]);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
        sqlite3_result_null(context);
        return;
    }
    const QDate date = Dates::toDate(sqlite3_value_double(argv[0]));
    // A day count that Dates::toDate cannot turn into a date also gives NULL.
    if (!date.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int(context, (date.*part)());
}

// SQLite zero-fills the aggregate context when it first allocates it, so value starts as null and
// sameValue treats it as nothing kept yet.
struct LastState
{
    sqlite3_value *value;
};

// Equal in type and in every byte (an integer and a real are never the same value here).
bool sameValue(sqlite3_value *kept, sqlite3_value *given)
{
    if (!kept)
        return false;
    const int type = sqlite3_value_type(given);
    if (type != sqlite3_value_type(kept))
        return false;
    switch (type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(kept) == sqlite3_value_int64(given);
    case SQLITE_FLOAT: {
        const double one = sqlite3_value_double(kept);
        const double other = sqlite3_value_double(given);
        // The bits are compared, not the values, so 0.0 and -0.0 count as different and the kept
        // copy has exactly the newest value's bits.
        return std::memcmp(&one, &other, sizeof one) == 0;
    }
    case SQLITE_TEXT: {
        const auto *one = sqlite3_value_text(kept);
        const auto *other = sqlite3_value_text(given);
        const int size = sqlite3_value_bytes(kept);
        return size == sqlite3_value_bytes(given) && std::memcmp(one, other, std::size_t(size)) == 0;
    }
    default: {
        const void *one = sqlite3_value_blob(kept);
        const void *other = sqlite3_value_blob(given);
        const int size = sqlite3_value_bytes(kept);
        // An empty blob may come with a null pointer, so memcmp is called only when there are
        // bytes to compare.
        return size == sqlite3_value_bytes(given) && (size == 0 || std::memcmp(one, other, std::size_t(size)) == 0);
    }
    }
}

void lastStep(sqlite3_context *context, int, sqlite3_value **argv)
{
    // A nonzero size allocates the state on the group's first row. A null result means no memory,
    // and the row is skipped.
    auto *state = static_cast<LastState *>(sqlite3_aggregate_context(context, sizeof(LastState)));
    if (!state)
        return;
    // The rows of a group mostly repeat one value (a category's name): a value equal to the one
    // kept is not copied again.
    if (sameValue(state->value, argv[0]))
        return;
    // Freeing null on the first row does nothing. The duplicate is a private copy, because argv[0]
    // is valid only during this call.
    sqlite3_value_free(state->value);
    state->value = sqlite3_value_dup(argv[0]);
}

void lastFinal(sqlite3_context *context)
{
    // Size 0 allocates nothing, so a group with no rows gets a null state here and returns NULL.
    auto *state = static_cast<LastState *>(sqlite3_aggregate_context(context, 0));
    if (!state || !state->value) {
        sqlite3_result_null(context);
        return;
    }
    // sqlite3_result_value takes its own copy, so the kept value can be freed right after. The
    // pointer is cleared so a second call cannot free it twice.
    sqlite3_result_value(context, state->value);
    sqlite3_value_free(state->value);
    state->value = nullptr;
}

} // namespace

namespace SqlFunctions {

void registerAll(sqlite3 *db)
{
    const auto check = [db](int rc, const char *name) {
        if (rc != SQLITE_OK)
            throw SqliteErrors::error(db, rc,
                                      QStringLiteral("registering the SQL function %1").arg(QLatin1String(name)));
    };
    // year and month depend only on their argument and may be marked deterministic. last is
    // registered without that flag, because its result depends on which row of the group comes
    // last.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    check(sqlite3_create_function_v2(db, "year", 1, flags, nullptr, &datePart<&QDate::year>, nullptr, nullptr, nullptr),
          "year");
    check(
        sqlite3_create_function_v2(db, "month", 1, flags, nullptr, &datePart<&QDate::month>, nullptr, nullptr, nullptr),
        "month");
    check(sqlite3_create_function_v2(db, "last", 1, SQLITE_UTF8, nullptr, nullptr, &lastStep, &lastFinal, nullptr),
          "last");
}

} // namespace SqlFunctions
