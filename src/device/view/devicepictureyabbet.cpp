#include "devicepicturebuilder.h"

#include "devicedatasheet.h"
#include "devicepictures.h"
#include "knobpicturedrops.h"
#include "languageutilities.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovlightknolabel.h"
#include "utilities.h"
#include "viewtouchstrip.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

// The Yabbet picture: ten keys, a strip of four knob slots, four knobs and the page or scene slide
// switch; hardware family 8 adds the touch strip, its arrows, light knobs and the knob modes.

namespace {
constexpr int touchStripFamily = 8;
const QString lightGray = QStringLiteral(" color: lightgray;");

QRadioButton *switchButton(const QString &key, const QString &defaultText, QWidget *parent)
{
    auto *button = new QRadioButton(LanguageUtilities::instance()->getTranslation(key, defaultText), parent);
    button->setFixedSize(150, 16);
    button->setStyleSheet(lightGray);
    return button;
}

QPushButton *blank(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(150, 16);
    button->setFlat(true);
    return button;
}

QPushButton *arrow(const QString &icon, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFixedSize(24, 24);
    button->setIconSize(QSize(24, 24));
    button->setIcon(QIcon(DevicePictures::pixmap(icon, QSize(24, 24))));
    return button;
}

// The widgets the knob-mode switch shows and hides.
struct KnobModeWidgets
{
    QPointer<OVDeviceDisplayWidget> view;
    QString model;
    QString serial;
    QPushButton *right = nullptr;
    QPushButton *left = nullptr;
    QRadioButton *pages = nullptr;
    QRadioButton *scenes = nullptr;
    QPushButton *blankA = nullptr;
    QPushButton *blankC = nullptr;
    QWidget *stripPanel = nullptr;
    QList<OVActionCanvasLabel *> stripKeys;
    QPushButton *blankB = nullptr;
    QRadioButton *knobMode = nullptr;
    QWidget *touch = nullptr;
};

// Control-bar mode (id 1) shows the touch strip and sends its picture; knob mode (id 0) shows the
// strip's four knob slots and the slide switch, and clears the strip on the device.
void switchKnobMode(const KnobModeWidgets &w, int id)
{
    if (!w.view)
        return;
    Utilities::setTouchBarMode(w.model, w.serial, id != 0);
    OVActionTouchBarWidget *strip = w.view->getTouchBarWidget();
    if (id != 0) {
        w.pages->hide();
        w.scenes->hide();
        w.blankA->hide();
        w.blankC->show();
        w.blankB->setFixedSize(w.knobMode->sizeHint());
        w.stripPanel->hide();
        for (OVActionCanvasLabel *key : w.stripKeys)
            key->setSendImageState(OVActionCanvasLabel::ScreenOnly);
        if (strip)
            strip->setSendImage(true);
        w.right->show();
        w.left->show();
        w.touch->show();
        return;
    }
    if (strip) {
        strip->setSendImage(false);
        strip->resetActionCanvasLabelClickState();
    }
    w.touch->hide();
    w.right->hide();
    w.left->hide();
    OVDeviceDisplayWidget::sendClearTouchData(w.view->getCurrentDevice());
    w.pages->show();
    w.scenes->show();
    w.blankA->show();
    w.blankC->hide();
    w.blankA->setFixedSize(w.scenes->sizeHint());
    w.stripPanel->show();
    for (OVActionCanvasLabel *key : w.stripKeys) {
        key->setSendImageState(OVActionCanvasLabel::SendToDevice);
        key->sendThisPixmap();
    }
}
}

void DevicePictureBuilder::buildYabbet()
{
    recordDirection();
    const bool touchStrip = DeviceDatasheet::getOriginType(m_model) == touchStripFamily;
    const QString serial = m_view->getCurrentDeviceSerialNumber();
    QGridLayout *grid = modelKeyGrid(m_view, 64, 16);
    setGridGap(grid, 16);

    auto *strip = new QWidget(m_view);
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setFixedSize(405, 68);
    strip->setStyleSheet(QString::fromLatin1(panelStyle()));
    QWidget *touch = nullptr;
    if (touchStrip) {
        touch = DeviceWidgetFactory::create(QString::fromLatin1(DeviceWidgetFactory::touchStrip), context(), m_view,
                                            QSize(405, 68),
                                            QStringLiteral("QLabel  {    border-width: 2px; border-style: solid; "
                                                           "border-color: rgb(71, 71, 71); border-radius: 4px;   "
                                                           "padding: 0px;}"));
        touch->hide();
    }
    auto *slotRow = new QHBoxLayout(strip);
    slotRow->setAlignment(Qt::AlignCenter);
    slotRow->setContentsMargins(0, 0, 0, 0);
    slotRow->setSpacing(0);
    QList<OVActionCanvasLabel *> stripKeys;
    for (int index = 10; index < 14; ++index) {
        auto *key = m_view->createPictureKey(strip, Utilities::mapToDeviceLocation(m_model, index), QSize(100, 64),
                                             QStringLiteral("Knob"));
        key->setStripGap(0);
        slotRow->addWidget(key);
        stripKeys.append(key);
    }

    QRadioButton *pages = switchButton(QStringLiteral("SlideSwitchPages"), QStringLiteral("滑动切换页面"), m_view);
    QRadioButton *scenes = switchButton(QStringLiteral("SlideSwitchScenes"), QStringLiteral("滑动切换场景"), m_view);
    QPushButton *blankA = blank(m_view);
    blankA->setMinimumSize(150, 16);
    auto *slide = new QButtonGroup(m_view);
    slide->addButton(pages, 1);
    slide->addButton(scenes, 0);
    QObject::connect(slide, &QButtonGroup::idClicked, m_view,
                     [serial](int id) { Utilities::setSlideSwitchMode(id, serial); });
    (Utilities::getSlideSwitchMode(serial) != 0 ? pages : scenes)->setChecked(true);

    auto *knobs = new QHBoxLayout;
    knobs->setAlignment(Qt::AlignCenter);
    knobs->setContentsMargins(0, 0, 0, 0);
    knobs->setSpacing(32);
    // A drop on a drawn knob lands on its slot in the strip above.
    for (int position = 0; position < 4; ++position) {
        if (!touchStrip) {
            QWidget *disc = knobDisc(m_view);
            KnobPictureDrops::forward(disc, stripKeys.at(position));
            knobs->addWidget(disc);
            continue;
        }
        auto *light = new OVLightKnoLabel(m_view->getCurrentDevice(), m_view);
        KnobPictureDrops::forward(light, stripKeys.at(position));
        light->setFixedSize(64, 64);
        light->setDeviceUUID(m_model);
        light->setSerialNumber(serial);
        light->setLoaction(position);
        m_view->appendLightKnobLabel(light);
        OVDeviceDisplayWidget *view = m_view;
        QObject::connect(light, &OVLightKnoLabel::sigSetAllColor, view, [view](const QColor &color) {
            for (OVLightKnoLabel *each : view->getLightKnobLabels())
                each->setLightColor(color);
        });
        knobs->addWidget(light);
    }

    auto *centre = new QVBoxLayout;
    centre->setSpacing(16);
    centre->setAlignment(Qt::AlignCenter);
    centre->addStretch();
    centre->addLayout(grid);
    centre->addWidget(strip, 0, Qt::AlignCenter);
    if (touch)
        centre->addWidget(touch, 0, Qt::AlignCenter);
    centre->addStretch();
    centre->addLayout(knobs);
    m_mainRow->setSpacing(4);
    m_mainRow->addStretch();

    if (!touchStrip) {
        const bool zorbel = m_model == QLatin1String("ZorbelPRO");
        auto *blankColumn = new QVBoxLayout;
        blankColumn->addStretch(3);
        blankColumn->addWidget(blankA);
        blankColumn->addStretch(2);
        auto *switchColumn = new QVBoxLayout;
        switchColumn->setSpacing(16);
        switchColumn->setAlignment(Qt::AlignCenter);
        switchColumn->addStretch(4);
        switchColumn->addWidget(pages);
        switchColumn->addWidget(scenes);
        switchColumn->addStretch(2);
        if (zorbel) {
            pages->hide();
            scenes->hide();
            blankA->hide();
        }
        m_mainRow->addLayout(blankColumn);
        m_mainRow->addLayout(centre);
        m_mainRow->addLayout(switchColumn);
        m_mainRow->addStretch();
        return;
    }

    QPushButton *right = arrow(QStringLiteral(":/images/right_an.png"), m_view);
    QPushButton *left = arrow(QStringLiteral(":/images/left_an.png"), m_view);
    const QPointer<OVDeviceDisplayWidget> view = m_view;
    // The arrows scroll the strip by the width of two default items.
    QObject::connect(right, &QPushButton::clicked, m_view, [view] {
        if (OVActionTouchBarWidget *bar = view ? view->getTouchBarWidget() : nullptr)
            bar->changeCurrx(-152);
    });
    QObject::connect(left, &QPushButton::clicked, m_view, [view] {
        if (OVActionTouchBarWidget *bar = view ? view->getTouchBarWidget() : nullptr)
            bar->changeCurrx(152);
    });
    auto *knobMode = new QRadioButton(LanguageUtilities::instance()->getTranslation(QStringLiteral("KnobMode"), QStringLiteral("旋钮模式")), m_view);
    auto *barMode = new QRadioButton(LanguageUtilities::instance()->getTranslation(QStringLiteral("Control Bar Mode"), QStringLiteral("Control Bar Mode")), m_view);
    knobMode->setStyleSheet(lightGray);
    barMode->setStyleSheet(lightGray);
    knobMode->setChecked(true);
    QPushButton *blankB = blank(m_view);
    QSizePolicy keep = blankB->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    blankB->setSizePolicy(keep);
    QPushButton *blankC = blank(m_view);
    blankB->setFixedSize(barMode->sizeHint());
    blankB->setMinimumSize(barMode->sizeHint());
    auto *modeGroup = new QButtonGroup(m_view);
    modeGroup->addButton(knobMode, 0);
    modeGroup->addButton(barMode, 1);
    m_view->touchStrip().setKnobModeGroup(modeGroup);
    const KnobModeWidgets widgets{view,  m_model, serial, right,  left, pages,    scenes, blankA,
                                  blankC, strip,  stripKeys, blankB, knobMode, touch};
    QObject::connect(modeGroup, &QButtonGroup::idClicked, m_view, [widgets](int id) { switchKnobMode(widgets, id); });
    // The picture starts in the mode stored for the device.
    QRadioButton *stored = Utilities::isTouchBarMode(m_model, serial) ? barMode : knobMode;
    stored->setChecked(true);
    stored->click();

    auto *switchColumn = new QVBoxLayout;
    switchColumn->setSpacing(16);
    switchColumn->setAlignment(Qt::AlignRight | Qt::AlignHCenter | Qt::AlignVCenter);
    switchColumn->addStretch(3);
    switchColumn->addWidget(blankB);
    switchColumn->addWidget(pages);
    switchColumn->addWidget(scenes);
    switchColumn->addStretch(2);
    auto *modeColumn = new QVBoxLayout;
    modeColumn->setSpacing(16);
    modeColumn->setAlignment(Qt::AlignCenter);
    modeColumn->addStretch(3);
    modeColumn->addWidget(blankA);
    modeColumn->addWidget(blankC);
    modeColumn->addWidget(knobMode);
    modeColumn->addWidget(barMode);
    modeColumn->addStretch(2);
    const auto arrowColumn = [](QPushButton *button) {
        auto *column = new QVBoxLayout;
        column->setAlignment(Qt::AlignCenter);
        column->setContentsMargins(0, 0, 0, 0);
        column->addStretch(7);
        column->addWidget(button);
        column->addStretch(4);
        return column;
    };
    m_mainRow->addLayout(modeColumn);
    m_mainRow->addLayout(arrowColumn(left));
    m_mainRow->addLayout(centre);
    m_mainRow->addLayout(arrowColumn(right));
    m_mainRow->addLayout(switchColumn);
    m_mainRow->addStretch();
}
