/*
 * Shows one page of a prepared report: a dark desk, a shadow and a white sheet scaled by the zoom,
 * with ReportRenderer drawing the page's items and the highlight text on top. Each setter stores
 * its value and repaints; setZoom also resizes the widget to its new size hint.
 */
#include "ReportPageView.h"

#include "PreparedReport.h"
#include "ReportRenderer.h"

#include <QPainter>

ReportPageView::ReportPageView(const PreparedReport &report, QWidget *parent) : QWidget(parent), m_report(report)
{
    // No background fill is needed, because paintEvent covers the whole widget itself.
    setAutoFillBackground(false);
}

void ReportPageView::setPage(int page)
{
    m_page = page;
    update();
}

void ReportPageView::setZoom(double zoom)
{
    m_zoom = zoom;
    resize(sizeHint());
    updateGeometry();
    update();
}

void ReportPageView::setHighlight(const QString &text)
{
    m_highlight = text;
    update();
}

QSize ReportPageView::sizeHint() const
{
    const QSizeF paper = m_report.pageSize() * m_zoom;
    return QSize(qCeil(paper.width()) + 2 * Desk, qCeil(paper.height()) + 2 * Desk);
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QSizeF paper = m_report.pageSize() * m_zoom;
    const QRectF sheet(Desk, Desk, paper.width(), paper.height());
    painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 80));
    painter.fillRect(sheet, Qt::white);
    ReportRenderer::paintPage(painter, m_report, m_page, sheet, m_highlight);
}
