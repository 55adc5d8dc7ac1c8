#include "pagerow.h"

void PageRow::setGeometry(const QRect &rect)
{
    const int needed = minimumSize().width();
    QHBoxLayout::setGeometry(needed > rect.width() ? QRect(rect.topLeft(), QSize(needed, rect.height())) : rect);
}
