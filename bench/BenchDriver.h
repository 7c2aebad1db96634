#pragma once

#include "Measure.h"
#include "engine/DbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>

// What every timed operation is given: the book, its password, a folder for copies, how often to run.
struct Context
{
    QString file;
    QString password;
    QString work; // a folder for copies
    int repetitions = 0;
};

// What a timed operation brings back.
struct Outcome
{
    Samples program;
    Samples lower; // empty: there is no bare-SQLite counterpart
    double peak = 0;
};

using Operations = std::map<QString, std::function<Outcome(const Context &)>>;

// The command line of both benchmark programs: --file, --password, --op, --repetitions, --work. Runs
// the one operation asked for and prints its line "RESULT op median p25 p75 lower-median lower-p25
// lower-p75 peak samples" (-1 where there is no lower bound). Returns the process exit code.
inline int runBenchmark(const QCoreApplication &app, const char *program, const Operations &operations)
{
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption fileOption(QStringLiteral("file"), QStringLiteral("The book."), QStringLiteral("FILE"));
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("Its password."),
                                            QStringLiteral("P"));
    const QCommandLineOption opOption(QStringLiteral("op"), QStringLiteral("The operation."), QStringLiteral("OP"));
    const QCommandLineOption repetitionsOption(QStringLiteral("repetitions"), QStringLiteral("Samples to take."),
                                               QStringLiteral("R"), QStringLiteral("15"));
    const QCommandLineOption workOption(QStringLiteral("work"), QStringLiteral("Folder for copies."),
                                        QStringLiteral("DIR"), QDir::tempPath());
    parser.addOptions({fileOption, passwordOption, opOption, repetitionsOption, workOption});
    parser.process(app);

    const QString op = parser.value(opOption);
    const auto operation = operations.find(op);
    if (operation == operations.end() || !parser.isSet(fileOption)) {
        std::fprintf(stderr, "%s: give --file and one --op of:", program);
        for (const auto &entry : operations)
            std::fprintf(stderr, " %s", qPrintable(entry.first));
        std::fprintf(stderr, "\n");
        return 2;
    }
    Context context;
    context.file = QFileInfo(parser.value(fileOption)).absoluteFilePath();
    context.password = parser.value(passwordOption);
    context.work = parser.value(workOption);
    context.repetitions = std::max(1, parser.value(repetitionsOption).toInt());
    try {
        const Outcome outcome = operation->second(context);
        const Samples &p = outcome.program;
        const Samples &l = outcome.lower;
        std::printf("RESULT %s %.3f %.3f %.3f %.3f %.3f %.3f %.1f %zu\n", qPrintable(op), p.median(), p.lowerQuartile(),
                    p.upperQuartile(), l.empty() ? -1.0 : l.median(), l.empty() ? -1.0 : l.lowerQuartile(),
                    l.empty() ? -1.0 : l.upperQuartile(), outcome.peak, p.size());
    } catch (const DbError &error) {
        std::fprintf(stderr, "%s %s: %s\n", program, qPrintable(op), qPrintable(error.message()));
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s %s: %s\n", program, qPrintable(op), error.what());
        return 1;
    }
    return 0;
}
