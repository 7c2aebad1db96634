#pragma once

#include <QFile>
#include <QtGlobal>
#include <QString>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

// Wall-clock samples of one operation and what a table needs of them: the median and the spread
// (the middle half of the samples, from the first to the third quartile).
class Samples final
{
public:
    void add(double milliseconds) { m_values.push_back(milliseconds); }
    bool empty() const { return m_values.empty(); }
    std::size_t size() const { return m_values.size(); }
    double median() const { return quantile(0.5); }
    double lowerQuartile() const { return quantile(0.25); }
    double upperQuartile() const { return quantile(0.75); }
    double minimum() const { return quantile(0.0); }
    double maximum() const { return quantile(1.0); }

private:
    double quantile(double q) const
    {
        if (m_values.empty())
            return 0;
        std::vector<double> sorted = m_values;
        std::sort(sorted.begin(), sorted.end());
        const double position = q * double(sorted.size() - 1);
        const auto below = static_cast<std::size_t>(position);
        const std::size_t above = std::min(below + 1, sorted.size() - 1);
        return sorted[below] + (sorted[above] - sorted[below]) * (position - double(below));
    }
    std::vector<double> m_values;
};

// The time this thread spent on a processor, in milliseconds.
inline double threadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// Runs prepare (untimed), then the operation (timed), repetitions times. With QUILLARY_BENCH_CPU
// set the samples are the calling thread's processor time instead of the wall clock's: on a
// shared machine that shows what an operation costs while others take turns on the cores (waits
// for the disk and work on other threads then do not count).
inline Samples measure(int repetitions, const std::function<void(int)> &operation,
                       const std::function<void(int)> &prepare = {})
{
    static const bool cpu = qEnvironmentVariableIsSet("QUILLARY_BENCH_CPU");
    Samples samples;
    for (int i = 0; i < repetitions; ++i) {
        if (prepare)
            prepare(i);
        if (cpu) {
            const double start = threadCpuMilliseconds();
            operation(i);
            samples.add(threadCpuMilliseconds() - start);
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        operation(i);
        const auto end = std::chrono::steady_clock::now();
        samples.add(std::chrono::duration<double, std::milli>(end - start).count());
    }
    return samples;
}

// The most memory this process has held so far (resident set high-water mark), in MiB; 0 when
// the system does not tell.
inline double peakMemoryMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}
