#pragma once

#include <QColor>
#include <QWidget>

// The painted round background of a knob: a shaded ring around a disc of the knob colour.
class OVKnobBackground : public QWidget
{
    Q_OBJECT
public:
    explicit OVKnobBackground(const QColor &color, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
