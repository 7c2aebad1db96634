#pragma once

#include <QString>
#include <functional>

// What one import reads at most. A file past a limit is refused as a whole with a message that
// names the limit, before its rows fill the memory.
namespace ImportLimits {

constexpr qint64 MaxFileBytes = 100 * 1024 * 1024;
constexpr int MaxRows = 1000000;
// One CSV field, one QIF line, one OFX element.
constexpr int MaxFieldBytes = 10000;

QString fileTooLarge(const QString &fileName, qint64 bytes);
QString tooManyRows();
QString fieldTooLong(int line);

} // namespace ImportLimits

// Called now and then while a file is read, with the bytes read so far and the file's size;
// returning false stops the reading (the caller gets a cancelled result).
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;
