#pragma once

#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QVector>

// One cell of a band: a text (with bracketed names to fill in) or a horizontal line. Positions are
// report units (1/96 inch) in the layout's own coordinates; a cell's place inside its band is its
// top minus the band's top.
struct ReportCell
{
    QRectF rect;
    QString text;
    double fontPoints = 10;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString numberFormat; // empty: the value's plain form
    bool line = false;
    double lineWidth = 0;
};

struct ReportBand
{
    enum class Kind { ReportTitle, PageHeader, ColumnHeader, Rows, PageFooter };
    Kind kind = Kind::Rows;
    double top = 0;
    double height = 0;
    bool grows = true; // the rows of a band that grows take the height of their wrapped texts
    QVector<ReportCell> cells;
};

// A report layout as its data file describes it: the title, the paper, the bands and their cells.
struct ReportLayout
{
    QString title;
    QPageSize::PageSizeId paper = QPageSize::A4;
    double width = 752; // the width the cells were laid out in, centred on the paper
    QVector<ReportBand> bands;

    const ReportBand *band(ReportBand::Kind kind) const;

    // Reads a layout file (JSON). Returns false and says why in *error when the file is no layout.
    static bool fromJson(const QByteArray &json, ReportLayout *layout, QString *error);
    // Reads one of the layouts kept with the program (":/reports/<name>.json"); throws nothing, an
    // unreadable layout is a fault of the build and ends in an empty layout with its error text.
    static ReportLayout builtIn(const QString &name, QString *error = nullptr);
};
