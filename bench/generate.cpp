// Writes a large, realistic budget book for the benchmarks:
//   generate [--count N] [--seed S] [--password P] FILE
#include "Household.h"
#include "engine/DbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <stdexcept>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a household's budget book of N transactions."));
    parser.addHelpOption();
    const QCommandLineOption countOption(QStringLiteral("count"), QStringLiteral("Number of transactions."),
                                         QStringLiteral("N"), QStringLiteral("100000"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the random numbers."),
                                        QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("Database password."),
                                            QStringLiteral("P"));
    parser.addOptions({countOption, seedOption, passwordOption});
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The new database file."));
    parser.process(app);
    // showHelp prints the usage and ends the process with exit code 2, so exactly one file path
    // must be given.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    bool countOk = false;
    bool seedOk = false;
    HouseholdOptions options;
    // A missing option yields its default text "100000"; text that is not a whole number leaves
    // countOk false, and a count of 0 is accepted.
    options.count = parser.value(countOption).toLongLong(&countOk);
    // toUInt fails on negative or over-32-bit text, so any accepted seed fits the quint32 field.
    options.seed = parser.value(seedOption).toUInt(&seedOk);
    options.password = parser.value(passwordOption);
    if (!countOk || options.count < 0 || !seedOk) {
        std::fprintf(stderr, "generate: N must be a whole number of 0 or more, S a whole number.\n");
        return 2;
    }
    const QString file = parser.positionalArguments().constFirst();
    QElapsedTimer clock;
    clock.start();
    try {
        // The leading \r rewrites one terminal line on each progress call instead of printing a
        // new line.
        writeHousehold(file, options, [&](qint64 written) {
            std::fprintf(stderr, "\r%lld of %lld transactions", static_cast<long long>(written),
                         static_cast<long long>(options.count));
        });
    } catch (const DbError &error) {
        // Both error paths start with \n to end the progress line; DbError is caught first so its
        // message() text is shown, and std::exception covers a file that already exists.
        std::fprintf(stderr, "\ngenerate: %s\n", qPrintable(error.message()));
        return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "\ngenerate: %s\n", error.what());
        return 1;
    }
    // elapsed() is in milliseconds, so 12345 ms prints as 12.3 s.
    std::fprintf(stderr, "\n%s written in %.1f s\n", qPrintable(file), clock.elapsed() / 1000.0);
    return 0;
}
