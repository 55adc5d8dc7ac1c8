/*
 * Shows a point in two spin boxes and reports edits through sigPoint. Finishing an edit in either
 * box sends both current values, so receivers get a complete point.
 */
#include "coordinatesinfowidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {
constexpr int coordinateLimit = 100000;
}

CoordinatesInfoWidget::CoordinatesInfoWidget(QWidget *parent)
    : QWidget(parent)
    , m_x(new QSpinBox(this))
    , m_y(new QSpinBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QSpinBox *box : {m_x, m_y}) {
        // The default range of a spin box is 0 to 99, which would cut off larger and negative
        // coordinates.
        box->setRange(-coordinateLimit, coordinateLimit);
        box->setFixedHeight(30);
        box->setStyleSheet("QSpinBox { color: white; background-color: rgb(61, 61, 61); border: none; }");
        connect(box, &QSpinBox::editingFinished, this, [this] { emit sigPoint(point()); });
    }
    auto *xLabel = new QLabel("X:", this);
    auto *yLabel = new QLabel("Y:", this);
    layout->addWidget(xLabel);
    layout->addWidget(m_x, 1);
    layout->addWidget(yLabel);
    layout->addWidget(m_y, 1);
}

void CoordinatesInfoWidget::SetPoint(QPoint point)
{
    const QSignalBlocker blockX(m_x);
    const QSignalBlocker blockY(m_y);
    // Values outside the range are clamped: 150000 becomes 100000, and point() then returns that.
    m_x->setValue(point.x());
    m_y->setValue(point.y());
}

QPoint CoordinatesInfoWidget::point() const
{
    return {m_x->value(), m_y->value()};
}
