#include "devicepicturebuilder.h"

#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QSpacerItem>

// The Gorvat picture: knob pictures, a strip of two keys and a knob, and 5 × 3 small keys.

void DevicePictureBuilder::buildGorvat()
{
    auto *knobs = new QHBoxLayout;
    knobs->setSpacing(28);
    knobs->addSpacerItem(new QSpacerItem(10, 62, QSizePolicy::Minimum, QSizePolicy::Expanding));
    const struct
    {
        const char *picture;
        int side;
    } pictures[] = {{":/images/knob1.png", 40}, {":/images/knob1.png", 40}, {":/images/knob2.png", 60}};
    for (const auto &picture : pictures) {
        auto *box = new QVBoxLayout;
        box->setSpacing(8);
        box->setContentsMargins(0, 0, 0, 0);
        box->addStretch();
        box->addWidget(controlPicture(QString::fromLatin1(picture.picture), QSize(picture.side, picture.side), m_view));
        knobs->addLayout(box);
    }

    auto *strip = new QWidget(m_view);
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setFixedSize(186, 40);
    strip->setStyleSheet(QStringLiteral("QWidget {    border-width: 2px; border-style: solid; border-color: rgb(71, 71, "
                                        "71); border-radius: 6px;   padding: 0px;   background-color: rgb(20, 20, 20);}"));
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setAlignment(Qt::AlignCenter);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(24);
    for (int location : {16, 17, 18}) {
        OVActionCanvasLabel *key = fixedKey(strip, location, 36, location == 18 ? QStringLiteral("Knob") : QStringLiteral("Keypad"));
        key->setObjectName(QStringLiteral("PastedUI_Infomation"));
        stripRow->addWidget(key);
    }

    QGridLayout *grid = modelKeyGrid(m_view, 50, 15);
    grid->setContentsMargins(0, 0, 20, 0);

    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    column->addStretch();
    column->addLayout(knobs);
    column->addWidget(strip, 0, Qt::AlignCenter);
    column->addLayout(grid);
    column->addStretch();
    m_mainRow->addStretch();
    m_mainRow->addSpacerItem(new QSpacerItem(20, 62, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_mainRow->addLayout(column);
    m_mainRow->addStretch();
}
