#pragma once

#include <QColor>
#include <QWidget>

// The rounded shape behind a total of the side bar. Its fill colour says how good the figure is;
// the value label sits on it as a child.
class TotalShape final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TotalShape)
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)

public:
    explicit TotalShape(QWidget *parent = nullptr);
    ~TotalShape() override;

    QColor brushColor() const { return m_brush; }
    void setBrushColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brush{170, 255, 170};
};
