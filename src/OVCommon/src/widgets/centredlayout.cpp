#include "centredlayout.h"

#include <QHBoxLayout>

QHBoxLayout *CentredLayout::row(QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}
