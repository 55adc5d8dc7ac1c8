/*
 * Makes a text label clickable, reporting the click on the press rather than the release and still
 * passing the event to `QLabel`.
 */
#include "middlemenulabel.h"

#include <QMouseEvent>

MiddleMenuLabel::MiddleMenuLabel(const QString &text, int level, QWidget *parent)
    : QLabel(text, parent)
{
    Q_UNUSED(level)
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MiddleMenuLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked(true);
    QLabel::mousePressEvent(event);
}
