/*
 * Filters a picture's events and gives its drag-enter and drop events to a key, which decides
 * whether to accept them.
 */
#include "knobpicturedrops.h"

#include "ovactioncanvaslabel.h"

#include <QDragEnterEvent>
#include <QDropEvent>

// Being a child of the picture, the filter is deleted with it.
KnobPictureDrops::KnobPictureDrops(QWidget *picture, OVActionCanvasLabel *key)
    : QObject(picture)
    , m_key(key)
{
}

void KnobPictureDrops::forward(QWidget *picture, OVActionCanvasLabel *key)
{
    if (!picture || !key)
        return;
    // Without this the picture would receive no drag events to filter.
    picture->setAcceptDrops(true);
    picture->installEventFilter(new KnobPictureDrops(picture, key));
}

bool KnobPictureDrops::eventFilter(QObject *watched, QEvent *event)
{
    // The key may be deleted before the picture; events then take their normal course.
    if (!m_key)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
        m_key->dragEnterEventPublic(static_cast<QDragEnterEvent *>(event));
        return true;
    case QEvent::Drop:
        m_key->dropEventPublic(static_cast<QDropEvent *>(event));
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
