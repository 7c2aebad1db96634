#pragma once

#include <QColor>
#include <QLabel>
#include <QPointer>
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
    // The figure drawn over the shape: its text takes black or white, whichever reads on the
    // shape's colour, so that a dark desktop's light text does not vanish on a light shape.
    void setFigure(QLabel *figure);
    // What the colour says, in words, for those who do not see it ("below zero", "over budget by
    // 12.00"): the figure's accessible description and the second line of its tip. Empty: nothing
    // to say. Call after the figure's text is set.
    void setMeaning(const QString &meaning);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void colourFigure();

    QColor m_brush{170, 255, 170};
    QPointer<QLabel> m_figure;
};
