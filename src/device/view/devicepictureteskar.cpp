#include "devicepicturebuilder.h"

#include "immediatetooltipbutton.h"
#include "ovdevicedisplaywidget.h"

#include <QBoxLayout>
#include <QGridLayout>

// The Teskar picture: 4 × 8 keys over a drawing of the device, with its two arrow buttons.

namespace {
QString arrowStyle(const QString &normal, const QString &hover)
{
    return QStringLiteral("QPushButton { background: transparent; background-image: url(%1); "
                          "background-repeat: no-repeat; background-position: center; border: none; }"
                          "QPushButton:hover { background-image: url(%2); }")
        .arg(normal, hover);
}

QVBoxLayout *spacerColumn()
{
    auto *column = new QVBoxLayout;
    column->setAlignment(Qt::AlignCenter);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addStretch(2);
    return column;
}
}

void DevicePictureBuilder::buildTeskar()
{
    QWidget *layer = backgroundLayer(QSize(740, 420), QStringLiteral("QWidget {    padding: 0px;margin: 0px;}"),
                                     QStringLiteral(":/images/Teskar/TeskarBackground.png"));
    QGridLayout *grid = modelKeyGrid(layer, 52, 16);
    setGridGap(grid, 16);
    auto *centred = new QHBoxLayout;
    centred->setAlignment(Qt::AlignCenter);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch();
    centred->addLayout(grid);
    centred->addStretch();
    auto *layerColumn = new QVBoxLayout(layer);
    layerColumn->setAlignment(Qt::AlignCenter);
    layerColumn->setContentsMargins(0, 0, 0, 0);
    layerColumn->addStretch();
    layerColumn->addLayout(centred);
    layerColumn->addStretch();

    auto *left = new ImmediateToolTipButton(true, layer);
    left->setFixedSize(16, 32);
    left->move(27, 133);
    left->setStyleSheet(arrowStyle(QStringLiteral(":/images/Teskar/TeskarLeft1.png"),
                                   QStringLiteral(":/images/Teskar/TeskarLeft2.png")));
    auto *right = new ImmediateToolTipButton(false, layer);
    right->setFixedSize(16, 32);
    right->move(696, 133);
    right->setStyleSheet(arrowStyle(QStringLiteral(":/images/Teskar/TeskarRight1.png"),
                                    QStringLiteral(":/images/Teskar/TeskarRight2.png")));

    auto *row = new QHBoxLayout;
    row->setAlignment(Qt::AlignCenter);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(spacerColumn());
    row->addWidget(layer);
    row->addLayout(spacerColumn());
    m_mainRow->addLayout(row);
}
