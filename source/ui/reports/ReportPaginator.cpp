#include "ReportPaginator.h"

#include "ReportFonts.h"
#include "ReportSource.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QRegularExpression>
#include <QTextLayout>

namespace {

const QString PageNumberMark = QStringLiteral("[PAGE#]");

// Breaks a text into the lines that fit the width, at word boundaries (anywhere inside a word
// longer than the line).
QStringList wrapped(const QString &text, const QFont &font, double width, bool grows)
{
    // Most cells hold one short line: measured once, not laid out.
    if (!text.contains(QLatin1Char('\n')) && QFontMetricsF(font).horizontalAdvance(text) <= width)
        return {text.trimmed()};
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    if (!grows && lines.size() > 1) {
        // A band of fixed height shows the first line, shortened so that its end is seen to go on.
        const QFontMetricsF metrics(font);
        return {metrics.elidedText(text.simplified(), Qt::ElideRight, width)};
    }
    return lines;
}

} // namespace

struct ReportPaginator::PlacedBand
{
    double height = 0;
    QVector<PreparedItem> items; // relative to the band's top
};

ReportPaginator::ReportPaginator(const ReportLayout &layout, QHash<QString, QString> variables, QDateTime preparedAt)
    : m_layout(layout), m_variables(std::move(variables)), m_preparedAt(std::move(preparedAt))
{
}

QString ReportPaginator::fill(const QString &text, const ReportSource *source, const QString &numberFormat) const
{
    static const QRegularExpression bracket(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    static const QRegularExpression fieldName(QStringLiteral("^dm\\.(\\w+)\\.\"([^\"]+)\"$"));
    QString result;
    qsizetype from = 0;
    for (auto match = bracket.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        result += text.mid(from, found.capturedStart() - from);
        from = found.capturedEnd();
        const QString name = found.captured(1);
        const QRegularExpressionMatch field = fieldName.match(name);
        if (field.hasMatch())
            result += source ? source->text(field.captured(1), field.captured(2), numberFormat) : QString();
        else if (name == QLatin1String("DATE"))
            result += QLocale().toString(m_preparedAt.date(), QLocale::ShortFormat);
        else if (name == QLatin1String("TIME"))
            result += QLocale().toString(m_preparedAt.time(), QLocale::ShortFormat);
        else if (name == QLatin1String("PAGE#") || name == QLatin1String("TOTALPAGES"))
            result += found.captured(0); // filled in once the pages are counted
        else
            result += m_variables.value(name);
    }
    result += text.mid(from);
    return result;
}

ReportPaginator::PlacedBand ReportPaginator::layOutBand(const ReportBand &band, const ReportSource *source) const
{
    PlacedBand placed;
    placed.height = band.height;
    for (const ReportCell &cell : band.cells) {
        PreparedItem item;
        item.rect = cell.rect.translated(0, -band.top);
        if (cell.line) {
            item.lineWidth = cell.lineWidth;
            placed.items << item;
            continue;
        }
        item.fontPoints = cell.fontPoints;
        item.bold = cell.bold;
        item.italic = cell.italic;
        item.alignment = int(cell.alignment);
        const QFont font = ReportFonts::font(item.fontPoints, item.bold, item.italic);
        const QStringList lines = wrapped(fill(cell.text, source, cell.numberFormat), font,
                                          qMax(1.0, cell.rect.width() - 2 * CellPadding), band.grows);
        item.text = lines.join(QLatin1Char('\n'));
        const double textHeight = lines.size() * ReportFonts::lineHeight(font) + 2 * CellVerticalPadding;
        if (band.grows && textHeight > item.rect.height()) {
            item.rect.setHeight(textHeight);
            placed.height = qMax(placed.height, item.rect.bottom());
        }
        placed.items << item;
    }
    return placed;
}

bool ReportPaginator::prepare(ReportSource &source, PreparedReport *report, const Progress &progress) const
{
    PreparedReport result;
    result.title = m_layout.title;
    result.paper = m_layout.paper;
    const QSizeF page = result.pageSize();
    const double left = (page.width() - m_layout.width) / 2;

    const ReportBand *title = m_layout.band(ReportBand::Kind::ReportTitle);
    const ReportBand *header = m_layout.band(ReportBand::Kind::PageHeader);
    const ReportBand *columns = m_layout.band(ReportBand::Kind::ColumnHeader);
    const ReportBand *rows = m_layout.band(ReportBand::Kind::Rows);
    const ReportBand *footer = m_layout.band(ReportBand::Kind::PageFooter);
    // The page header, footer and column header read no row: laid out once, placed on every page.
    const PlacedBand headerBand = header ? layOutBand(*header, nullptr) : PlacedBand{};
    const PlacedBand footerBand = footer ? layOutBand(*footer, nullptr) : PlacedBand{};
    const double footerTop = page.height() - PageMargin - footerBand.height;

    QVector<PreparedItem> current;
    double y = PageMargin;
    bool pageHasRows = false;
    const auto place = [&](const PlacedBand &band) {
        for (PreparedItem item : band.items) {
            item.rect.translate(left, y);
            current << item;
        }
        y += band.height;
    };
    const auto startPage = [&] {
        current.clear();
        y = PageMargin;
        pageHasRows = false;
        if (result.pages.isEmpty() && title)
            place(layOutBand(*title, nullptr));
        place(headerBand);
    };
    const auto finishPage = [&] {
        y = footerTop;
        place(footerBand);
        // The page's number is known now, their count only after the last page.
        const QString number = QString::number(result.pages.size() + 1);
        for (PreparedItem &item : current)
            item.text.replace(PageNumberMark, number);
        result.pages << PreparedPage(current);
    };

    startPage();
    if (columns)
        place(layOutBand(*columns, nullptr));
    const int total = source.count();
    int done = 0;
    // Reading a layout refuses one without a rows band; one made in code may still lack it, and
    // then the report has its fixed bands only.
    for (source.first(); rows && !source.eof(); source.next()) {
        const PlacedBand row = layOutBand(*rows, &source);
        // A row that does not fit goes to the next page; a row taller than a page stays where it is.
        if (y + row.height > footerTop && pageHasRows) {
            finishPage();
            startPage();
        }
        place(row);
        pageHasRows = true;
        if (progress && !progress(++done, total))
            return false;
    }
    finishPage();

    *report = std::move(result);
    return true;
}
