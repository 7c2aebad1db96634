// Every window under a dark desktop palette: each text the person reads keeps a contrast of at
// least 4.5 : 1 against what it is drawn on, whether the colours come from the palette or are the
// program's own (the grids' row colours, the side bar's coloured shapes, the charts).
#include "EveryWindow.h"
#include "widgets/ColorMapping.h"
#include "widgets/DataGrid.h"
#include "widgets/TotalShape.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QTest>
#include <QTextEdit>

namespace {

QPalette darkPalette()
{
    QPalette dark;
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x2a, 0x2a, 0x2a);
    const QColor light(0xee, 0xee, 0xee);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, light);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    dark.setColor(QPalette::Text, light);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, light);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Highlight, QColor(0x1d, 0x5f, 0xa0));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, base);
    dark.setColor(QPalette::ToolTipText, light);
    dark.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    dark.setColor(QPalette::Link, QColor(0x6c, 0xb4, 0xff));
    dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    dark.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
    dark.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Shadow, Qt::black);
    // Only the Disabled group of the three text roles changes. walk skips disabled widgets, so
    // these greys are never measured by everyWindow.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return dark;
}

// What a widget's text is drawn on: the shape it sits on, else the nearest widget that fills its
// own background, else the window.
QColor backgroundOf(const QWidget &widget)
{
    // The search starts at the parent, not at the widget. The label branch checks the label's own
    // autoFillBackground before calling. The first match going up wins, so a TotalShape inside a
    // filled panel gives the shape's brush colour.
    for (const QWidget *on = widget.parentWidget(); on; on = on->parentWidget()) {
        if (const auto *shape = qobject_cast<const TotalShape *>(on))
            return shape->brushColor();
        // A window always matches, so the loop stops at the top-level widget at the latest. The
        // widget's own Window colour is used only when it has no parent at all.
        if (on->autoFillBackground() || on->isWindow())
            return on->palette().color(on->backgroundRole());
    }
    return widget.palette().color(QPalette::Window);
}

// One text below the threshold. where is the readable description built by describe, and ratio is
// the measured contrast that everyWindow prints before it fails.
struct Finding
{
    QString where;
    double ratio;
};

void check(QVector<Finding> &low, const QString &where, const QColor &text, const QColor &background)
{
    // A fully transparent text or background draws nothing to compare, so the pair is skipped
    // rather than counted as low.
    if (text.alpha() == 0 || background.alpha() == 0)
        return;
    const double ratio = contrastRatio(text, background);
    // The comparison is strict, so a ratio of exactly 4.5 passes.
    if (ratio < 4.5)
        low << Finding{where, ratio};
}

// For window "Main", a QLabel named lbTotal showing "Total", this gives Main: QLabel lbTotal
// "Total". Text is cut to 40 characters so long texts keep one warning line short.
QString describe(const QString &window, const QWidget &widget, const QString &text)
{
    return QStringLiteral("%1: %2 %3 \"%4\"")
        .arg(window, QString::fromLatin1(widget.metaObject()->className()), widget.objectName(), text.left(40));
}

// Every visible, enabled control with a text on the window.
void walk(QVector<Finding> &low, const QString &name, QWidget &window)
{
    // findChildren searches recursively, so widgets nested in panels and tabs are included.
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // isVisibleTo judges visibility relative to the window, so the walk works before the
        // window is shown. Children that belong to another window are left to that window's own
        // visit.
        if (!widget->isVisibleTo(&window) || !widget->isEnabled() || widget->window() != &window)
            continue;
        const QPalette &colours = widget->palette();
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // Empty labels draw nothing, and texts starting with '<' are skipped as markup, whose
            // colours need not come from the palette.
            if (label->text().isEmpty() || label->text().startsWith(QLatin1Char('<')))
                continue;
            check(low, describe(name, *label, label->text()), colours.color(label->foregroundRole()),
                  label->autoFillBackground() ? colours.color(label->backgroundRole()) : backgroundOf(*label));
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            if (button->text().isEmpty())
                continue;
            // Every button with text gets both checks whatever its kind. A push button must also
            // read on the background behind it, and a check box must also read on a button face.
            check(low, describe(name, *button, button->text()), colours.color(QPalette::ButtonText),
                  colours.color(QPalette::Button));
            // A check box or radio button draws its text on the window, not on a button face.
            check(low, describe(name, *button, button->text()), colours.color(button->foregroundRole()),
                  backgroundOf(*button));
        } else if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget) ||
                   qobject_cast<QComboBox *>(widget) || qobject_cast<QPlainTextEdit *>(widget) ||
                   qobject_cast<QTextEdit *>(widget)) {
            // Every editable field draws on Base, so only Text against Base is measured, with a
            // fixed "(field)" label since the content varies.
            check(low, describe(name, *widget, QStringLiteral("(field)")), colours.color(QPalette::Text),
                  colours.color(QPalette::Base));
        } else if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            check(low, describe(name, *view, QStringLiteral("(rows)")), colours.color(QPalette::Text),
                  colours.color(QPalette::Base));
            // A DataGrid is held to the alternate colour even when the view's alternatingRowColors
            // flag is off.
            if (view->alternatingRowColors() || qobject_cast<DataGrid *>(view))
                check(low, describe(name, *view, QStringLiteral("(alternate rows)")), colours.color(QPalette::Text),
                      colours.color(QPalette::AlternateBase));
            // The selected row is read from the Active group explicitly, so the result does not
            // depend on whether the view currently has focus.
            check(low, describe(name, *view, QStringLiteral("(selected row)")),
                  colours.color(QPalette::Active, QPalette::HighlightedText),
                  colours.color(QPalette::Active, QPalette::Highlight));
        } else if (auto *chartView = qobject_cast<QChartView *>(widget)) {
            // Chart texts are compared with the chart's own background brush, not with the
            // palette, for each axis showing labels and for a visible legend.
            const QColor face = chartView->chart()->backgroundBrush().color();
            const QList<QAbstractAxis *> axes = chartView->chart()->axes();
            for (const QAbstractAxis *axis : axes)
                if (axis->labelsVisible())
                    check(low, describe(name, *chartView, QStringLiteral("(axis labels)")), axis->labelsBrush().color(),
                          face);
            if (chartView->chart()->legend()->isVisible())
                check(low, describe(name, *chartView, QStringLiteral("(legend)")),
                      chartView->chart()->legend()->labelColor(), face);
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            if (!group->title().isEmpty())
                check(low, describe(name, *group, group->title()), colours.color(QPalette::WindowText),
                      backgroundOf(*group));
        }
    }
}

} // namespace

// Runs on one shared application whose style and palette initTestCase sets once for every test
// function below.
class TestDarkPalette final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Fusion draws with the application palette, so the dark colours set next are the ones the
        // widgets actually paint with.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }

    // The contrast measure itself, on pairs whose ratios are known.
    void contrast_data()
    {
        QTest::addColumn<QColor>("one");
        QTest::addColumn<QColor>("other");
        QTest::addColumn<double>("ratio");
        // Three pairs pin the measure: 21 for black on white, 1 for a colour against itself, and
        // about 4.54 for grey 0x76 on white, just above the threshold.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("the same") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
        QTest::newRow("grey on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    }
    void contrast()
    {
        QFETCH(QColor, one);
        QFETCH(QColor, other);
        QFETCH(double, ratio);
        // Known ratios must match within 0.01. On failure the measured value is printed.
        QVERIFY2(qAbs(contrastRatio(one, other) - ratio) < 0.01,
                 qPrintable(QString::number(contrastRatio(one, other))));
        // The order of the arguments must not matter, so callers need not know which colour is
        // lighter.
        QCOMPARE(contrastRatio(other, one), contrastRatio(one, other));
    }

    // The side bar's figures on their shapes read in every health colour.
    void shapeFigures_data()
    {
        QTest::addColumn<QColor>("shape");
        // The same figure must read on light and dark shapes alike, so the shape cannot use one
        // fixed text colour.
        QTest::newRow("good") << QColor(170, 255, 170);
        QTest::newRow("near") << QColor(255, 255, 102);
        QTest::newRow("bad") << QColor(255, 102, 102);
        QTest::newRow("dark blue") << QColor(0, 0, 128);
    }
    void shapeFigures()
    {
        QFETCH(QColor, shape);
        TotalShape total;
        QLabel figure(QStringLiteral("-412.50"), &total);
        // The label is a child of the shape and handed over before the brush is set. The test
        // reads the label's foreground only after setBrushColor, so changing the brush must update
        // the figure's colour.
        total.setFigure(&figure);
        total.setBrushColor(shape);
        QVERIFY(contrastRatio(figure.palette().color(figure.foregroundRole()), shape) >= 4.5);
    }

    void everyWindow()
    {
        QVector<Finding> low;
        QStringList visited;
        EveryWindow::visit([&](const QString &name, QWidget &window) {
            visited << name;
            walk(low, name, window);
        });
        // At least 15 windows must be visited, so a visitor that reaches few or none fails instead
        // of passing on an empty findings list.
        QVERIFY(visited.size() >= 15);
        // Every finding is printed before the single check, so one failing run lists all low texts
        // with their ratios.
        for (const Finding &finding : low)
            qWarning("%s (%.2f : 1)", qPrintable(finding.where), finding.ratio);
        QVERIFY2(low.isEmpty(), "texts below 4.5 : 1 (listed above)");
    }
};

QTEST_MAIN(TestDarkPalette)
#include "tst_dark_palette.moc"
