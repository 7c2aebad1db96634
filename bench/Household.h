#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// Writes a realistic budget book of a household into a new database file: about sixty coloured
// categories of both types, forty schedules of every rhythm, and `count` transactions spread over
// count / 4000 years up to today, entered mostly in date order. Everything goes through the data
// module and its data sets, so the file is the one the program itself would have written.
struct HouseholdOptions
{
    qint64 count = 100000;
    quint32 seed = 1;
    QString password; // empty: a plain file
};

// Throws DbError (or std::runtime_error for a file that exists already). progress receives the
// number of transactions written so far, now and then.
void writeHousehold(const QString &path, const HouseholdOptions &options,
                    const std::function<void(qint64)> &progress = {});
