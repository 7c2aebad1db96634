/*
 * Turns a layout's JSON into a ReportLayout: fromJson reads the title and the paper, then each
 * band with its cells, translating titles and texts as it goes, and refuses the whole layout at
 * the first thing it cannot use. builtIn loads a layout from the program's resources, registering
 * them once, and hands any problem back as text alongside an empty layout. band() finds a band by
 * its kind.
 */
#include "ReportLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

bool kindFromName(const QString &name, ReportBand::Kind *kind)
{
    // The names a layout's "band" key may take; any other name refuses the layout.
    static const QHash<QString, ReportBand::Kind> kinds = {
        {QStringLiteral("reportTitle"), ReportBand::Kind::ReportTitle},
        {QStringLiteral("pageHeader"), ReportBand::Kind::PageHeader},
        {QStringLiteral("columnHeader"), ReportBand::Kind::ColumnHeader},
        {QStringLiteral("rows"), ReportBand::Kind::Rows},
        {QStringLiteral("pageFooter"), ReportBand::Kind::PageFooter}};
    const auto found = kinds.constFind(name);
    if (found == kinds.constEnd())
        return false;
    *kind = *found;
    return true;
}

Qt::Alignment alignmentFromName(const QString &name)
{
    // Any other or missing value, "left" included, aligns left.
    if (name == QLatin1String("right"))
        return Qt::AlignRight;
    if (name == QLatin1String("center"))
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

QRectF rectOf(const QJsonObject &object)
{
    // A missing key counts as 0.
    return QRectF(object.value(QStringLiteral("left")).toDouble(), object.value(QStringLiteral("top")).toDouble(),
                  object.value(QStringLiteral("width")).toDouble(), object.value(QStringLiteral("height")).toDouble());
}

// A layout's title and texts are written in English; they are shown in the program's language.
// The texts of the built-in layouts are listed for the translators in LayoutTexts.cpp.
QString translated(const QString &text)
{
    // The text goes through as UTF-8 because translate takes its source text as a C string.
    return QCoreApplication::translate("ReportLayout", text.toUtf8().constData());
}

} // namespace

const ReportBand *ReportLayout::band(ReportBand::Kind kind) const
{
    // When two bands share a kind, the first in the file is found.
    for (const ReportBand &b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

bool ReportLayout::fromJson(const QByteArray &json, ReportLayout *layout, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A JSON array or scalar is refused, as well as text that does not parse.
    if (!document.isObject()) {
        *error = QCoreApplication::translate("ReportLayout", "The report layout cannot be read: %1.")
                     .arg(parseError.errorString());
        return false;
    }
    const QJsonObject root = document.object();
    ReportLayout result;
    result.title = translated(root.value(QStringLiteral("title")).toString());
    const QString paper = root.value(QStringLiteral("paper")).toString();
    if (paper == QLatin1String("A4"))
        result.paper = QPageSize::A4;
    else if (paper == QLatin1String("Letter"))
        result.paper = QPageSize::Letter;
    else {
        *error =
            QCoreApplication::translate("ReportLayout", "The report layout names an unknown paper \"%1\".").arg(paper);
        return false;
    }
    // The width falls back to 752 when the key is missing.
    result.width = root.value(QStringLiteral("width")).toDouble(752);
    for (const QJsonValue &bandValue : root.value(QStringLiteral("bands")).toArray()) {
        const QJsonObject bandObject = bandValue.toObject();
        ReportBand band;
        if (!kindFromName(bandObject.value(QStringLiteral("band")).toString(), &band.kind)) {
            *error = QCoreApplication::translate("ReportLayout", "The report layout names an unknown band \"%1\".")
                         .arg(bandObject.value(QStringLiteral("band")).toString());
            return false;
        }
        band.top = bandObject.value(QStringLiteral("top")).toDouble();
        band.height = bandObject.value(QStringLiteral("height")).toDouble();
        // A band grows unless the file says "grows": false.
        band.grows = bandObject.value(QStringLiteral("grows")).toBool(true);
        for (const QJsonValue &cellValue : bandObject.value(QStringLiteral("cells")).toArray()) {
            const QJsonObject cellObject = cellValue.toObject();
            ReportCell cell;
            cell.rect = rectOf(cellObject);
            // Any "line" key makes the cell a line; its width is that key's number, or 0 if the
            // value is not a number.
            cell.line = cellObject.contains(QStringLiteral("line"));
            cell.lineWidth = cellObject.value(QStringLiteral("line")).toDouble();
            cell.text = translated(cellObject.value(QStringLiteral("text")).toString());
            cell.fontPoints = cellObject.value(QStringLiteral("size")).toDouble(10);
            const QString style = cellObject.value(QStringLiteral("style")).toString();
            // The style is searched for the two words, so "bold italic" sets both.
            cell.bold = style.contains(QLatin1String("bold"));
            cell.italic = style.contains(QLatin1String("italic"));
            cell.alignment = alignmentFromName(cellObject.value(QStringLiteral("align")).toString());
            cell.numberFormat = cellObject.value(QStringLiteral("format")).toString();
            // A width or height of 0 passes, so a line cell may have no height; only a negative
            // size or a font of 0 points or less is refused.
            if (cell.fontPoints <= 0 || cell.rect.width() < 0 || cell.rect.height() < 0) {
                *error = QCoreApplication::translate("ReportLayout", "The report layout has a cell of no size.");
                return false;
            }
            band.cells << cell;
        }
        result.bands << band;
    }
    // The rows band is the one band a layout must have.
    if (!result.band(ReportBand::Kind::Rows)) {
        *error = QCoreApplication::translate("ReportLayout", "The report layout has no rows band.");
        return false;
    }
    *layout = result;
    return true;
}

static void loadLayoutResources()
{
    // The layouts live in the UI library, a static library: its resources register on first use.
    static const bool registered = [] {
        Q_INIT_RESOURCE(reports);
        return true;
    }();
    Q_UNUSED(registered);
}

ReportLayout ReportLayout::builtIn(const QString &name, QString *error)
{
    loadLayoutResources();
    QFile file(QStringLiteral(":/reports/%1.json").arg(name));
    ReportLayout layout;
    QString problem;
    // A missing resource and an unreadable one end the same way: an empty layout and a non-empty
    // problem text.
    if (!file.open(QIODevice::ReadOnly))
        problem = QCoreApplication::translate("ReportLayout", "The report layout \"%1\" is missing.").arg(name);
    else
        fromJson(file.readAll(), &layout, &problem);
    // Callers that pass no error get the empty layout alone.
    if (error)
        *error = problem;
    return layout;
}
