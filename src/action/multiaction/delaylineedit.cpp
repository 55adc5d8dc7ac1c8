#include "delaylineedit.h"

#include <QIntValidator>
#include <QPainter>

#include <climits>

DelayLineEdit::DelayLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Delays are never negative.
    setValidator(new QIntValidator(0, INT_MAX, this));
    setTextMargins(0, 0, 30, 0);
}

void DelayLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.drawText(QRect(width() - 50, 0, 45, height()), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("ms"));
}
