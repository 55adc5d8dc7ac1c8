#include "qeltraorbelkactionringwidget.h"

#include "myhline.h"
#include "orbelkactionringactioncanvaslabel.h"

#include <QPropertyAnimation>

// The ring's motion: the keys slide out from near the centre when it opens and back when it
// closes, and the line under the selected slot grows into a bar and shrinks back.

namespace {
// From each slot's place towards the centre of the overlay (y grows downwards).
const QPoint directions[QeltraOrbelkActionRingWidget::slotCount] = {
    {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

// The point moved 1.8 key heights along the slot's direction, truncated towards zero.
QPoint shifted(const QPoint &point, int slot, int keyHeight)
{
    const double step = 1.8 * keyHeight;
    return QPoint(int(point.x() + directions[slot].x() * step), int(point.y() + directions[slot].y() * step));
}
}

void QeltraOrbelkActionRingWidget::ActionRingShoworCloseAnimation(bool isShow)
{
    if (m_keys.isEmpty())
        return;
    // Slot 0's size sets every rectangle.
    const QSize size = m_keys.first()->size();
    for (int slot = 0; slot < m_keys.size(); ++slot) {
        const QWidget *key = m_keys.at(slot);
        QPropertyAnimation *animation = isShow ? m_openingAnimations.at(slot) : m_closingAnimations.at(slot);
        if (isShow) {
            animation->setStartValue(QRect(shifted(key->pos(), slot, size.height()), size));
            animation->setEndValue(QRect(m_overlayPositions.value(slot), size));
        } else {
            animation->setStartValue(key->geometry());
            animation->setEndValue(QRect(shifted(key->pos(), slot, size.height()), size));
        }
    }
    for (QPropertyAnimation *animation : isShow ? m_openingAnimations : m_closingAnimations)
        animation->start();
    m_timer.start(isShow ? openingMs : closingMs);
}

void QeltraOrbelkActionRingWidget::LineAnimation(bool select, int index, bool)
{
    if (index < 0 || index >= m_lines.size())
        return;
    const QRect key = m_keys.at(index)->geometry();
    const QRect line = m_lines.at(index)->geometry();
    QPropertyAnimation *geometry = m_lineGeometryAnimations.at(index);
    geometry->stop();
    geometry->setStartValue(line);
    geometry->setEndValue(select ? QRect(key.x(), key.y() + key.height() + 8, key.width(), line.height())
                                 : QRect(key.x() + key.width() / 2 - 2, key.y() + key.height() + 8, 4, line.height()));
    QPropertyAnimation *colour = m_lineColourAnimations.at(index);
    colour->stop();
    colour->setStartValue(QColor(0, 0, 255, select ? 1 : 255));
    colour->setEndValue(QColor(0, 0, 255, select ? 255 : 1));
    geometry->start();
    colour->setDuration(select ? 200 : 10);
    colour->start();
}
