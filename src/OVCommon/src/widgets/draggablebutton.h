#pragma once

#include <QPoint>
#include <QPushButton>

class QBoxLayout;

// A button that can be dragged sideways within its row.
class DraggableButton : public QPushButton
{
    Q_OBJECT
public:
    DraggableButton(QWidget *parent, QBoxLayout *row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_draggable = true;
    QBoxLayout *m_row = nullptr;
};
