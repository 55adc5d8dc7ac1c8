#pragma once

#include <QPoint>
#include <QWidget>

class QSpinBox;

// The fixed screen position of the action ring: X and Y fields.
class CoordinatesInfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CoordinatesInfoWidget(QWidget *parent = nullptr);

    // Shows the point without emitting sigPoint.
    void SetPoint(QPoint point);
    QPoint point() const;

signals:
    void sigPoint(QPoint point);

private:
    QSpinBox *m_x;
    QSpinBox *m_y;
};
