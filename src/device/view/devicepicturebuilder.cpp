#include "devicepicturebuilder.h"

#include "devicepicturefamily.h"
#include "devicepictures.h"
#include "ovactioncanvaslabel.h"
#include "ovdevicebackgrounddisplaywidget.h"
#include "ovfunctionbutton.h"
#include "ovdevicedisplaywidget.h"
#include "ovknobbackground.h"
#include "utilities.h"

#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QGridLayout>
#include <QWidget>

DevicePictureBuilder::DevicePictureBuilder(OVDeviceDisplayWidget *view, const QString &model, QHBoxLayout *mainRow,
                                           int direction)
    : m_view(view)
    , m_model(model)
    , m_mainRow(mainRow)
    , m_direction(direction)
{
}

const char *DevicePictureBuilder::panelStyle()
{
    return "QWidget {    border-width: 2px; border-style: solid; border-color: rgb(71, 71, 71); border-radius: 12px;"
           "   padding: 0px;   background-color: rgb(20, 20, 20);}";
}

void DevicePictureBuilder::build(DevicePictureFamily::Family family)
{
    using F = DevicePictureFamily::Family;
    m_family = family;
    switch (family) {
    case F::None:
        return;
    case F::Tavrik:
        return buildTavrik();
    case F::Teskar:
        return buildTeskar();
    case F::Plonda:
        return buildPlonda();
    case F::TavrikS:
        return buildTavrikS();
    case F::Pestow:
        return buildPestow();
    case F::Morskal1:
        return buildMorskal1();
    case F::Lunkett2:
        return buildLunkett2();
    case F::Pomdrel:
        return buildPomdrel(64);
    case F::Luntra:
        return buildLuntra();
    case F::PomDashDrel:
        return buildPomdrel(76);
    case F::Yabbet:
        return buildYabbet();
    case F::SibrowKeyboard:
        return buildSibrowKeyboard();
    case F::Varnisk:
        return buildVarnisk();
    case F::Zorpin:
        return buildZorpin();
    case F::Moskiv:
        return buildMoskiv();
    case F::Gorvat:
        return buildGorvat();
    case F::Vizezo:
        return buildVizezo();
    case F::Dasvin:
        return buildDasvin();
    case F::VemlostKeyboard:
        return buildVemlostKeyboard();
    case F::TeskarMini:
        return buildTeskarMini();
    case F::OrbelkDialpod:
        return buildOrbelkDialpod();
    case F::OrbelkKeyPad:
        return buildOrbelkKeyPad();
    case F::Hulmet:
        return buildHulmet();
    case F::Tovrin75:
        return buildTovrin75();
    case F::VirtualOrvane:
        return buildVirtualOrvane();
    }
}

OVActionCanvasLabel *DevicePictureBuilder::indexKey(QWidget *parent, int index, int side, const QString &kind)
{
    return m_view->createPictureKey(parent, Utilities::mapToDeviceLocation(m_model, index), QSize(side, side), kind);
}

OVActionCanvasLabel *DevicePictureBuilder::fixedKey(QWidget *parent, int location, int side, const QString &kind)
{
    return m_view->createPictureKey(parent, location, QSize(side, side), kind);
}

QGridLayout *DevicePictureBuilder::keyGrid(QWidget *parent, int rows, int columns, int side, int spacing, int first)
{
    auto *grid = new QGridLayout;
    grid->setSpacing(spacing);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            grid->addWidget(indexKey(parent, first + row * columns + column, side), row, column, Qt::AlignCenter);
    }
    return grid;
}

QGridLayout *DevicePictureBuilder::modelKeyGrid(QWidget *parent, int side, int spacing)
{
    const QSize grid = DevicePictureFamily::keyGrid(m_family, m_model);
    return keyGrid(parent, grid.height(), grid.width(), side, spacing);
}

void DevicePictureBuilder::setGridGap(QGridLayout *grid, int gap)
{
    for (int i = 0; i < grid->count(); ++i) {
        if (auto *key = qobject_cast<OVActionCanvasLabel *>(grid->itemAt(i)->widget()))
            key->setGridGap(gap);
    }
}

QWidget *DevicePictureBuilder::secondaryPanel(const QSize &size, const QList<int> &locations, bool vertical)
{
    auto *panel = new QWidget(m_view);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setFixedSize(size);
    panel->setStyleSheet(QString::fromLatin1(panelStyle()));
    QBoxLayout *box = vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(panel)) : new QHBoxLayout(panel);
    box->setSpacing(16);
    box->setAlignment(Qt::AlignCenter);
    box->setContentsMargins(0, 0, 0, 0);
    for (int location : locations)
        box->addWidget(fixedKey(panel, location, 64, QStringLiteral("Information")));
    return panel;
}

QWidget *DevicePictureBuilder::knobDisc(QWidget *parent)
{
    auto *background = new OVKnobBackground(m_view->getKnobBackgroundColor(), parent);
    background->setFixedSize(64, 64);
    auto *disc = new QWidget(background);
    disc->setAttribute(Qt::WA_StyledBackground);
    disc->setFixedSize(51, 51);
    disc->setStyleSheet(QStringLiteral("QWidget { border: none; background-color: rgb(71, 71, 71); border-radius: 24px; }"));
    auto *box = new QVBoxLayout(background);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(disc, 0, Qt::AlignCenter);
    return background;
}

QWidget *DevicePictureBuilder::knobCell(int side, int location, int keySide)
{
    auto *background = new OVKnobBackground(m_view->getKnobBackgroundColor(), m_view);
    background->setFixedSize(side, side);
    OVActionCanvasLabel *key = fixedKey(background, location, keySide, QStringLiteral("Knob"));
    auto *box = new QVBoxLayout(background);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(key, 0, Qt::AlignCenter);
    return background;
}

QWidget *DevicePictureBuilder::controlPicture(const QString &resourcePath, const QSize &size, QWidget *parent)
{
    auto *picture = new OVFunctionButton(resourcePath, parent);
    picture->setFixedSize(size);
    if (!QFile::exists(resourcePath)) {
        picture->setScaledContents(true);
        picture->setPixmap(DevicePictures::pixmap(resourcePath, size));
    }
    picture->show();
    return picture;
}

QWidget *DevicePictureBuilder::backgroundLayer(const QSize &size, const QString &style, const QString &picture)
{
    const QString kind = QString::fromLatin1(DeviceWidgetFactory::backgroundLayer);
    const bool standIn = !DeviceWidgetFactory::hasMaker(kind);
    QWidget *layer = DeviceWidgetFactory::create(kind, context(), m_view, size, style);
    if (picture.isEmpty())
        return layer;
    const QPixmap drawing = DevicePictures::pixmap(picture, size);
    // The background layer keeps the device's picture until a background replaces it.
    if (OVDeviceBackGroundDisplayWidget *shown = m_view->getBackGroundDisplayWidget(); !standIn && shown == layer) {
        shown->setBackgroundImage(drawing.toImage());
        return layer;
    }
    auto *label = new QLabel(layer);
    label->setGeometry(QRect(QPoint(0, 0), size));
    label->setScaledContents(true);
    label->setPixmap(drawing);
    label->lower();
    return layer;
}

DeviceWidgetFactory::Context DevicePictureBuilder::context() const
{
    return {m_view, m_view->getCurrentDevice(), m_model, m_view->getCurrentDeviceSerialNumber()};
}

void DevicePictureBuilder::recordDirection()
{
    m_view->setDisplayDirection(OVDeviceDisplayWidget::DisplayDirection(m_direction));
}
