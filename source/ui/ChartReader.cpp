/*
 * Gives a chart view's figures to the keyboard and screen readers. The constructor makes the view
 * focusable and filters its events. setFigures replaces the list and rewrites the view's
 * accessible description. The filter moves a current index with the arrow, Home and End keys, and
 * shows that figure's text in a tooltip at its drawn point.
 */
#include "ChartReader.h"

#include <QChart>
#include <QChartView>
#include <QKeyEvent>
#include <QToolTip>

ChartReader::ChartReader(QChartView &view) : QObject(&view), m_view(view)
{
    m_view.setFocusPolicy(Qt::StrongFocus);
    m_view.installEventFilter(this);
}

void ChartReader::setFigures(QVector<Figure> figures)
{
    m_figures = std::move(figures);
    // The index carries over to the new figures, clamped into range: current 5 with three new
    // figures becomes 2. An empty list gives 0, which is never read because the filter returns at
    // once.
    m_current = std::clamp(m_current, 0, std::max(0, int(m_figures.size()) - 1));
    QStringList texts;
    texts.reserve(m_figures.size());
    for (const Figure &figure : std::as_const(m_figures))
        texts << figure.text;
    const QString description = texts.join(QStringLiteral("; "));
    if (m_view.accessibleDescription() != description)
        m_view.setAccessibleDescription(description);
}

bool ChartReader::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false lets the view handle the event as usual.
    if (watched != &m_view || m_figures.isEmpty())
        return false;
    // Focus given by a mouse click shows no tip; focus by Tab or otherwise shows the current
    // figure.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) {
        showCurrent();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int last = int(m_figures.size()) - 1;
    int next = m_current;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        next = std::max(0, m_current - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        next = std::min(last, m_current + 1);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = last;
        break;
    default:
        return false;
    }
    m_current = next;
    showCurrent();
    // The step key is consumed, so the view does not act on it as well.
    return true;
}

void ChartReader::showCurrent()
{
    const Figure &figure = m_figures.at(m_current);
    // The figure's value, in its series' axes, is mapped to scene coordinates, then to the view,
    // then to the screen for the tip.
    const QPointF scene = m_view.chart()->mapToPosition(figure.value, figure.series);
    const QPoint at = m_view.mapFromScene(scene);
    QToolTip::showText(m_view.mapToGlobal(at), figure.text, &m_view);
}
