#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

// The pointer line under a slot of the open action ring: a 4 x 4 dot that grows into a bar with
// round ends under the selected slot; its colour is animated through its property.
class MyHLine : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
public:
    explicit MyHLine(QWidget *parent = nullptr);

    // The default size at the current position.
    void setDefaultSize();
    QSize defaultSize() const;
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_defaultSize{4, 4};
    QColor m_colour{0, 0, 0, 1};
};
