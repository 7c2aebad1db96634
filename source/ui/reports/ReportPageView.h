#pragma once

#include <QString>
#include <QWidget>

class PreparedReport;

// One prepared page on the screen, as large as the zoom makes it, on a grey desk with a shadow.
class ReportPageView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPageView)

public:
    explicit ReportPageView(const PreparedReport &report, QWidget *parent = nullptr);

    void setPage(int page);
    void setZoom(double zoom); // 1: the paper at its size on a 96 dpi screen
    void setHighlight(const QString &text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int Desk = 12; // grey border around the paper

    const PreparedReport &m_report;
    int m_page = 0;
    double m_zoom = 1;
    QString m_highlight;
};
