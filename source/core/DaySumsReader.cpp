#include "DaySumsReader.h"

#include "engine/Connection.h"
#include "engine/Statement.h"

#include <QScopeGuard>
#include <limits>
#include <sqlcipher/sqlite3.h>

namespace {

// Rows per read transaction: a writer waits at most for one slice (a few milliseconds).
constexpr int SliceRows = 50000;

} // namespace

DaySumsReader::DaySumsReader(const QString &path, const QString &password, std::function<void()> finished)
    : m_finished(std::move(finished)), m_worker([this, path, password] { run(path, password); })
{
}

DaySumsReader::~DaySumsReader()
{
    stop();
    if (m_worker.joinable())
        m_worker.join();
}

void DaySumsReader::stop() noexcept
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_stopped = true;
    if (m_reading)
        sqlite3_interrupt(m_reading);
}

std::optional<DaySums> DaySumsReader::take()
{
    if (m_worker.joinable())
        m_worker.join();
    return std::move(m_sums);
}

void DaySumsReader::run(const QString &path, const QString &password)
{
    m_sums = read(path, password);
    if (m_finished)
        m_finished();
}

std::optional<DaySums> DaySumsReader::read(const QString &path, const QString &password)
{
    try {
        Connection connection;
        connection.open(path, password);
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            if (m_stopped)
                return std::nullopt;
            m_reading = connection.handle();
        }
        const auto forget = qScopeGuard([this] {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_reading = nullptr;
        });
        // Each slice is a read transaction of its own: the rows come in key order, and a slice goes
        // on after the last key of the one before.
        Statement slice = connection.prepareNative(
            QStringLiteral("SELECT rowid, tdate, coalesce(inflow, 0) - coalesce(outflow, 0) FROM transactions "
                           "WHERE rowid > ?1 ORDER BY rowid LIMIT ?2"));
        DaySums sums;
        qint64 after = std::numeric_limits<qint64>::min();
        for (int rows = SliceRows; rows == SliceRows;) {
            slice.reset();
            slice.bind(1, after);
            slice.bind(2, SliceRows);
            rows = 0;
            while (slice.step()) {
                after = sqlite3_column_int64(slice.handle(), 0);
                sums.addRow(slice.handle(), 1);
                ++rows;
            }
        }
        sums.flush();
        return sums;
    } catch (...) {
        // A failed or stopped read leaves no sums: the owner reads the table itself.
        return std::nullopt;
    }
}
