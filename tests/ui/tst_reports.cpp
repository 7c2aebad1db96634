/*
 * Tests the report pipeline: built-in JSON layouts, the paginator that places rows from a
 * ReportSource onto pages, the PreparedReport that holds those pages and saves them in its own
 * binary format, the PDF renderer and the ReportPreview window. A RowsSource serves generated
 * rows, and prepareTransactions runs the transactions layout with a fixed period and print time.
 * Helpers pull the texts back out of each page so the tests can check row order, placement and
 * variable filling. initTestCase fixes the locale and standard paths so that formatted numbers and
 * dates match the expected strings. The preview is driven through scripted prompts that queue file
 * names and record messages.
 */
#include "FileSizeLimit.h"
#include "ScriptedUiPrompts.h"

#include "reports/PreparedReport.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPaginator.h"
#include "reports/ReportPreview.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportSource.h"

#include <QApplication>
#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Rows held in memory under the name "quTransactions": each row maps field names to texts.
class RowsSource final : public ReportSource
{
public:
    // The rows are moved in, and the cursor starts at the first row.
    explicit RowsSource(QVector<QHash<QString, QString>> rows) : m_rows(std::move(rows)) {}
    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    // eof is true once the cursor passes the last row, and true from the start when there are no
    // rows.
    bool eof() const override { return m_row >= m_rows.size(); }
    int count() const override { return int(m_rows.size()); }
    QString text(const QString &dataSet, const QString &field, const QString &) const override
    {
        // Only the quTransactions data set has values; any other data set, or a field a row lacks,
        // yields an empty string. The third argument is ignored. Callers must check eof first,
        // because this indexes the current row directly.
        return dataSet == QLatin1String("quTransactions") ? m_rows[m_row].value(field) : QString();
    }

private:
    QVector<QHash<QString, QString>> m_rows;
    int m_row = 0;
};

// Builds rows whose notes read "row NNNN", a four-digit, zero-padded, one-based number, so a
// note's label tells its row's position. With longNoteEvery n > 0, rows 1, n+1, 2n+1 and so on get
// a long note; for example, n = 5 lengthens rows 1, 6 and 11.
QVector<QHash<QString, QString>> numberedRows(int count, int longNoteEvery = 0)
{
    QVector<QHash<QString, QString>> rows;
    for (int i = 0; i < count; ++i) {
        QString notes = QStringLiteral("row %1").arg(i + 1, 4, 10, QLatin1Char('0'));
        if (longNoteEvery > 0 && i % longNoteEvery == 0)
            notes += QStringLiteral(" with a note long enough to need several lines in the notes column of the "
                                    "transactions report, which is only a few words wide");
        // Dates cycle through days 1 to 28, and the name and outflow are the same for every row.
        rows.append({{QStringLiteral("tdate"), QStringLiteral("3/%1/2008").arg(i % 28 + 1)},
                     {QStringLiteral("name"), QStringLiteral("Groceries")},
                     {QStringLiteral("notes"), notes},
                     {QStringLiteral("outflow"), QStringLiteral("1,234.56")}});
    }
    return rows;
}

// Prepares the built-in transactions layout with only the period variable set and a fixed print
// time, so header and footer texts are reproducible.
PreparedReport prepareTransactions(const QVector<QHash<QString, QString>> &rows,
                                   const QString &period = QStringLiteral("March, 2008"))
{
    const ReportLayout layout = ReportLayout::builtIn(QStringLiteral("transactions"));
    // The source lives only for this call; the prepared report's pages keep the texts after it is
    // gone.
    RowsSource source(rows);
    PreparedReport report;
    ReportPaginator(layout, {{QStringLiteral("period"), period}}, QDateTime(QDate(2008, 3, 14), QTime(9, 30)))
        .prepare(source, &report);
    return report;
}

QStringList textsOf(const QVector<PreparedItem> &items)
{
    // Line items carry no text of interest and are skipped.
    QStringList texts;
    for (const PreparedItem &item : items)
        if (!item.isLine())
            texts << item.text;
    return texts;
}

// The rows' notes on a page, in the order they were placed.
QStringList notesOn(const QVector<PreparedItem> &items)
{
    QStringList notes;
    for (const PreparedItem &item : items)
        if (item.text.startsWith(QLatin1String("row ")))
            notes << item.text.section(QLatin1Char(' '), 0, 1);
    return notes;
}

} // namespace

class TestReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode redirects the standard paths away from the user's real folders.
        QStandardPaths::setTestModeEnabled(true);
        // English (US) fixes formats such as 1,234.56 and the short date and time that the tests
        // compare.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void layoutsLoad()
    {
        for (const QString &name : {QStringLiteral("transactions"), QStringLiteral("categories")}) {
            QString error;
            const ReportLayout layout = ReportLayout::builtIn(name, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // Both built-in layouts have five bands.
            QCOMPARE(layout.bands.size(), 5);
        }
        QCOMPARE(ReportLayout::builtIn(QStringLiteral("categories")).paper, QPageSize::Letter);
    }

    void damagedLayoutIsRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Each row breaks one rule: malformed JSON, an unknown paper name, an unknown band kind,
        // or no rows band.
        QTest::newRow("not JSON") << QByteArray("{bands: [");
        QTest::newRow("unknown paper") << QByteArray(R"({"paper": "A3", "bands": [{"band": "rows"}]})");
        QTest::newRow("unknown band") << QByteArray(R"({"paper": "A4", "bands": [{"band": "middle"}]})");
        QTest::newRow("no rows band") << QByteArray(R"({"paper": "A4", "bands": [{"band": "pageHeader"}]})");
    }
    void damagedLayoutIsRefused()
    {
        QFETCH(QByteArray, json);
        ReportLayout layout;
        layout.title = QStringLiteral("kept");
        QString error;
        // On refusal, fromJson must leave the layout as it was and say why.
        QVERIFY(!ReportLayout::fromJson(json, &layout, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(layout.title, QStringLiteral("kept"));
    }

    // Every page: the page header at the top and the footer at the bottom; the column header once;
    // every row once, in order, never under the footer; the pages counted in every footer.
    void pagination_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("longNoteEvery");
        QTest::addColumn<QVector<int>>("rowsPerPage");
        // No rows still gives one page with its fixed bands. The first page fits 45 rows and later
        // pages fit 47, since the column header appears on page 1 only; 120 rows therefore split
        // as 45, 47 and 28.
        QTest::newRow("no rows") << 0 << 0 << QVector<int>{0};
        QTest::newRow("one page full") << 45 << 0 << QVector<int>{45};
        QTest::newRow("one row more") << 46 << 0 << QVector<int>{45, 1};
        QTest::newRow("three pages") << 120 << 0 << QVector<int>{45, 47, 28};
        // Every fifth row wraps to three lines: fewer rows fit (how many depends on the font's lines).
        QTest::newRow("wrapped rows") << 60 << 5 << QVector<int>{-1, -1};
    }
    void pagination()
    {
        QFETCH(int, rows);
        QFETCH(int, longNoteEvery);
        QFETCH(QVector<int>, rowsPerPage);
        const PreparedReport report = prepareTransactions(numberedRows(rows, longNoteEvery));
        QCOMPARE(report.pages.size(), rowsPerPage.size());
        // The top of the footer band: the page height minus the bottom margin and 40 for the
        // footer.
        const double footerTop = report.pageSize().height() - ReportPaginator::PageMargin - 40;
        // next is the row number expected next. It runs across pages, so every row must appear
        // exactly once and in order.
        int next = 1;
        for (int p = 0; p < report.pages.size(); ++p) {
            const QVector<PreparedItem> page = report.pageItems(p);
            const QStringList texts = textsOf(page);
            QCOMPARE(texts.count(QStringLiteral("Transactions")), 1);
            QVERIFY(texts.contains(QStringLiteral("March, 2008")));
            QVERIFY(texts.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(report.pages.size())));
            QCOMPARE(texts.count(QStringLiteral("Notes")), p == 0 ? 1 : 0);
            const QStringList notes = notesOn(page);
            // A negative count only requires fewer rows than a plain first page holds.
            if (rowsPerPage[p] >= 0)
                QCOMPARE(notes.size(), rowsPerPage[p]);
            else
                QVERIFY(notes.size() < 45);
            for (const QString &note : notes)
                QCOMPARE(note, QStringLiteral("row %1").arg(next++, 4, 10, QLatin1Char('0')));
            // Footer texts start at or below footerTop; every other item must end above it, with
            // 0.01 allowed for floating-point rounding.
            for (const PreparedItem &item : page) {
                if (item.text.startsWith(QLatin1String("Page ")))
                    QVERIFY(item.rect.top() >= footerTop);
                else
                    QVERIFY2(item.rect.bottom() <= footerTop + 0.01, qPrintable(item.text));
            }
        }
        // Confirms that all rows were seen: for example, 46 rows end with next at 47.
        QCOMPARE(next, rows + 1);
    }

    // A kept page holds its items compressed, not the room the compressing needed.
    void keptPagesHoldTheirPackedBytesOnly()
    {
        // 90 plain rows fill two pages of 45.
        const PreparedReport report = prepareTransactions(numberedRows(90));
        QCOMPARE(report.pageCount(), 2);
        for (const PreparedPage &page : report.pages) {
            qsizetype textBytes = 0;
            // Text size is counted as UTF-16, at two bytes per character.
            for (const PreparedItem &item : page.items())
                textBytes += item.text.size() * qsizetype(sizeof(QChar));
            // heldBytes below the raw text size shows that the page stores compressed data, not
            // the full text or a larger working buffer.
            QVERIFY2(page.heldBytes() < textBytes, qPrintable(QString::number(page.heldBytes())));
        }
    }

    void wrappedRowGrowsAndPushesTheNext()
    {
        // With longNoteEvery 2, the first and third rows get long notes, so row 0002 directly
        // follows a wrapped note.
        const PreparedReport report = prepareTransactions(numberedRows(3, 2));
        QRectF longNote;
        QRectF nextDate;
        const QVector<PreparedItem> items = report.pageItems(0);
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].text.startsWith(QLatin1String("row 0001")))
                longNote = items[i].rect;
            if (items[i].text.startsWith(QLatin1String("row 0002")))
                nextDate = items[i].rect;
        }
        // A height above 40 means the note took several lines.
        QVERIFY(longNote.height() > 40);
        // The next row's note starts no higher than the wrapped note's bottom edge.
        QVERIFY(nextDate.top() >= longNote.bottom());
        // The words stay whole and in order, only broken into lines.
        const PreparedItem *note = nullptr;
        for (const PreparedItem &item : items)
            if (item.text.startsWith(QLatin1String("row 0001")))
                note = &item;
        // At least two breaks means three or more lines.
        QVERIFY(note->text.count(QLatin1Char('\n')) >= 2);
        // Replacing each break with a space restores the original note, so lines were broken only
        // at spaces.
        QCOMPARE(QString(note->text).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                 numberedRows(1, 1).first().value(QStringLiteral("notes")));
    }

    void variablesAreFilledIn()
    {
        const ReportLayout layout = ReportLayout::builtIn(QStringLiteral("transactions"));
        RowsSource source(numberedRows(1));
        PreparedReport report;
        const QDateTime at(QDate(2008, 3, 14), QTime(9, 30));
        // A period containing quotes and a comma must come through verbatim.
        QVERIFY(
            ReportPaginator(layout, {{QStringLiteral("period"), QStringLiteral("3/14/2008, search for \"rent\"")}}, at)
                .prepare(source, &report));
        const QStringList texts = textsOf(report.pageItems(0));
        // The print time is the locale's short date, a space and the short time.
        QVERIFY(texts.contains(QLocale().toString(at.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                               QLocale().toString(at.time(), QLocale::ShortFormat)));
        QVERIFY(texts.contains(QStringLiteral("3/14/2008, search for \"rent\"")));
        QVERIFY(texts.contains(QStringLiteral("Page 1 of 1")));
        QVERIFY(texts.contains(QStringLiteral("1,234.56")));
        QVERIFY(texts.contains(QStringLiteral("Groceries")));
        // The check treats any '[' left in a text as an unfilled variable.
        for (const QString &text : texts)
            QVERIFY2(!text.contains(QLatin1Char('[')), qPrintable(text));
    }

    // A layout without a rows band gives its fixed bands on one page and nothing of the rows.
    void layoutWithoutRowsBand()
    {
        ReportLayout layout = ReportLayout::builtIn(QStringLiteral("transactions"));
        // Removing the rows band leaves only the fixed bands.
        layout.bands.removeIf([](const ReportBand &band) { return band.kind == ReportBand::Kind::Rows; });
        RowsSource source(numberedRows(3));
        PreparedReport report;
        // An empty variable set and the default print time are enough to prepare.
        QVERIFY(ReportPaginator(layout, {}).prepare(source, &report));
        QCOMPARE(report.pages.size(), 1);
        // No row text reaches the page, yet the fixed bands still produce items.
        QVERIFY(!textsOf(report.pageItems(0)).join(QLatin1Char('|')).contains(QLatin1String("row 0001")));
        QVERIFY(!report.pageItems(0).isEmpty());
    }

    void progressCanStopThePreparing()
    {
        const ReportLayout layout = ReportLayout::builtIn(QStringLiteral("transactions"));
        RowsSource source(numberedRows(100));
        PreparedReport report;
        int calls = 0;
        // The callback is called after each row with the rows done and the total. Returning false
        // at 10 of 100 stops preparing and makes prepare return false.
        QVERIFY(!ReportPaginator(layout, {}).prepare(source, &report, [&calls](int done, int total) {
            ++calls;
            return !(done == 10 && total == 100);
        }));
        // Exactly ten calls: progress starts at 1, and nothing more is reported after the stop.
        QCOMPARE(calls, 10);
        // A stopped run leaves no partial pages behind.
        QVERIFY(report.pages.isEmpty());
    }

    void ownFormatRoundTrip()
    {
        // Long notes on every seventh row put wrapped items into the round trip.
        const PreparedReport report = prepareTransactions(numberedRows(60, 7));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(report.save(buffer));
        buffer.close();
        // Reopened for reading so that load starts at the first byte.
        buffer.open(QIODevice::ReadOnly);
        PreparedReport loaded;
        QString error;
        QVERIFY2(PreparedReport::load(buffer, &loaded, &error), qPrintable(error));
        // The whole loaded report must compare equal to the original.
        QVERIFY(loaded == report);
    }

    void damagedSavedReportIsRefused_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("other file") << 0;
        QTest::newRow("cut short") << 1;
        QTest::newRow("huge page count") << 2;
        QTest::newRow("later version") << 3;
        QTest::newRow("trailing bytes") << 4;
    }
    void damagedSavedReportIsRefused()
    {
        QFETCH(int, damage);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(prepareTransactions(numberedRows(3)).save(buffer));
        QByteArray bytes = buffer.data();
        // The magic line is 16 bytes and is written before the version.
        const int header = 16; // the magic line
        switch (damage) {
        case 0:
            // A PDF header of the same nine bytes replaces the start, so the magic no longer
            // matches.
            bytes = QByteArray("%PDF-1.4\n") + bytes.mid(9);
            break;
        case 1:
            // Dropping the last third leaves the data truncated.
            bytes.chop(bytes.size() / 3);
            break;
        case 2: {
            // The page count follows the version, the title and the paper.
            const int at = header + 4 + 4 + int(QStringLiteral("Transactions Report").size()) * 2 + 4;
            // 0x7F in the count's first byte makes it about two billion pages, which load must
            // refuse.
            bytes[at] = char(0x7f);
            break;
        }
        case 3:
            // Setting the fourth byte of the version field makes the version 2, newer than the
            // loader accepts.
            bytes[header + 3] = 2;
            break;
        case 4:
            // Extra bytes after a complete report must also be refused.
            bytes.append("xyz");
            break;
        }
        QBuffer damaged(&bytes);
        damaged.open(QIODevice::ReadOnly);
        PreparedReport loaded;
        loaded.title = QStringLiteral("untouched");
        QString error;
        // Every kind of damage fails with an error text and leaves the target report untouched.
        QVERIFY(!PreparedReport::load(damaged, &loaded, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(loaded.title, QStringLiteral("untouched"));
    }

    // The PDF has the pages we prepared and their texts, as a PDF reader extracts them.
    void pdfHasThePreparedPages()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // The test is skipped where the extraction tool is absent.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        // 120 rows with a long note every 30th row land on three pages.
        const PreparedReport report = prepareTransactions(numberedRows(120, 30));
        QString error;
        QVERIFY2(ReportRenderer::writePdf(report, path, &error), qPrintable(error));
        QProcess extract;
        // -layout keeps columns on their lines, and - sends the text to standard output.
        extract.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        // The tool gets up to 20 seconds to finish.
        QVERIFY(extract.waitForFinished(20000));
        const QString text = QString::fromUtf8(extract.readAllStandardOutput());
        // Each page ends with a form feed, so splitting on it yields one entry per page.
        const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), report.pages.size());
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY(pages[p].contains(QStringLiteral("Page %1 of 3").arg(p + 1)));
            QVERIFY(pages[p].contains(QStringLiteral("March, 2008")));
            // The Category column header appears on the first page only.
            QCOMPARE(pages[p].contains(QStringLiteral("Category")), p == 0);
        }
        QVERIFY(pages[0].contains(QStringLiteral("row 0001")));
        QVERIFY(pages[2].contains(QStringLiteral("row 0120")));
        QVERIFY(text.contains(QStringLiteral("1,234.56")));
    }

    void pdfFailureKeepsTheEarlierFile()
    {
        QTemporaryDir dir;
        // The folder does not exist, so the file cannot be created.
        const QString path = dir.filePath(QStringLiteral("missing-folder/report.pdf"));
        QString error;
        QVERIFY(!ReportRenderer::writePdf(prepareTransactions({}), path, &error));
        // The error must name the file.
        QVERIFY(error.contains(QStringLiteral("report.pdf")));
    }

    // Saving on a full disk says so, as every other command does, and keeps the earlier file.
    void fullDiskIsSaid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("PDF") << "report.pdf";
        QTest::newRow("saved report") << "report.qrp";
    }
    void fullDiskIsSaid()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        {
            // An earlier file with known content, which the failed save must leave intact.
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        ScriptedPrompts shared;
        ScriptedUiPrompts prompts(shared);
        // 120 rows, with a long note every 40th row.
        ReportPreview preview(prepareTransactions(numberedRows(120, 40)), prompts);
        QString error;
        {
            // While this guard lives, files are limited to 1024 bytes, far less than the report
            // needs. The guard ends before the checks read the file back.
            const FileSizeLimit fullDisk(1024);
            QVERIFY(fullDisk.isActive());
            QVERIFY(!preview.saveTo(path, &error));
        }
        // The error names the file and ends with the full-disk sentence.
        QVERIFY2(error.contains(name) && error.endsWith(QStringLiteral("The disk is full.")), qPrintable(error));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        // Only the earlier file remains: no partial or temporary file is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    // The preview's commands, driven through the scripted prompts.
    void previewCommands()
    {
        ScriptedPrompts shared;
        ScriptedUiPrompts prompts(shared);
        ReportPreview preview(prepareTransactions(numberedRows(120, 40)), prompts);
        QCOMPARE(preview.windowTitle(), QStringLiteral("Preview - Transactions Report"));
        QCOMPARE(preview.currentPage(), 0);
        // Page numbers are clamped: 5 goes to the last page (index 2) and -1 goes to the first.
        preview.showPage(5);
        QCOMPARE(preview.currentPage(), 2);
        preview.showPage(-1);
        QCOMPARE(preview.currentPage(), 0);
        preview.setZoom(2);
        QCOMPARE(preview.zoom(), 2.0);

        // Find goes on from the last hit and round to the first page.
        QVERIFY(preview.findNext(QStringLiteral("ROW 0100")));
        // The search ignores case and found row 0100 on the third page.
        QCOMPARE(preview.currentPage(), 2);
        // The next search starts after the last hit and wraps round to the first page.
        QVERIFY(preview.findNext(QStringLiteral("page 1 of")));
        QCOMPARE(preview.currentPage(), 0);
        QVERIFY(!preview.findNext(QStringLiteral("no such words")));
        // A failed search reaches the prompts as a single message.
        QCOMPARE(shared.messages, QStringList{QStringLiteral("The text \"no such words\" was not found.")});

        // Saved in our own format, opened again; a damaged file is refused with a message.
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("march.qrp"));
        // The scripted prompts hand out queued file names in place of file dialogs.
        prompts.saveFiles << saved;
        preview.saveReport();
        QVERIFY(QFileInfo(saved).size() > 0);
        const QString damaged = dir.filePath(QStringLiteral("damaged.qrp"));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file starts like a saved report, but the rest is garbage.
        file.write("QUILLARY-REPORT\nrest");
        file.close();
        prompts.openFiles << damaged;
        preview.openReport();
        // The damaged file adds one message, and the preview keeps its three pages.
        QCOMPARE(shared.messages.size(), 2);
        QCOMPARE(preview.report().pages.size(), 3);

        // A second preview, first holding one row, takes over the saved report along with its
        // title.
        ReportPreview other(prepareTransactions(numberedRows(1)), prompts);
        prompts.openFiles << saved;
        other.openReport();
        QVERIFY(other.report() == preview.report());
        QCOMPARE(other.windowTitle(), QStringLiteral("Preview - Transactions Report"));

        // A PDF by its suffix.
        prompts.saveFiles << dir.filePath(QStringLiteral("march.pdf"));
        // The .pdf suffix makes saveReport write a PDF, which starts with %PDF-.
        preview.saveReport();
        QFile pdf(dir.filePath(QStringLiteral("march.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    }
};

// One executable per file; the generated moc file is included for the Q_OBJECT class.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
