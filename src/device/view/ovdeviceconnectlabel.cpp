/*
 * Draws one device as a push button and fits its name to the width. The constructor copies the
 * device's identifying strings, refreshDisplayName turns them into the button's text, and on
 * painting shownFont shrinks and shownText shortens what is drawn, while the stored text stays
 * whole.
 */
#include "ovdeviceconnectlabel.h"

#include "ovcoreconfiguration.h"
#include "ovdevice.h"
#include "utilities.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
// The room the button's border and padding take from its text.
constexpr int textMargin = 12;
constexpr qreal smallestPointSize = 6;
constexpr qreal pointSizeStep = 0.5;
}

// The strings are read from the device once, here, so no other method dereferences m_device. A
// null device leaves them empty.
OVDeviceConnectLabel::OVDeviceConnectLabel(OVDevice *device, QWidget *parent)
    : QPushButton(parent)
    , m_device(device)
{
    setFocusPolicy(Qt::NoFocus);
    if (!device)
        return;
    m_modelIdentifier = device->getCurrentDeviceUUID();
    m_serialNumber = device->getSerialNumber();
    m_baseName = OVCoreConfiguration::getDeviceInfoName(m_modelIdentifier);
    // The serial number "AB1234567" adds "_4567"; one shorter than four characters is added whole.
    if (!m_serialNumber.isEmpty())
        m_baseName += "_" + m_serialNumber.right(4);
}

OVDevice *OVDeviceConnectLabel::getCurrDevice() const { return m_device; }
QString OVDeviceConnectLabel::getModelIdentifier() const { return m_modelIdentifier; }
QString OVDeviceConnectLabel::getBaseName() const { return m_baseName; }
QString OVDeviceConnectLabel::getSerialNumber() const { return m_serialNumber; }
bool OVDeviceConnectLabel::isSelected() const { return m_selected; }

void OVDeviceConnectLabel::refreshDisplayName()
{
    const QString name = Utilities::getDeviceDisplayName(m_modelIdentifier, m_serialNumber, m_baseName);
    setText(name);
    setToolTip(name);
}

void OVDeviceConnectLabel::setSelectedStyle(bool selected)
{
    m_selected = selected;
    setStyleSheet(selected ? " QPushButton { border: 1px solid #3561AB; border-radius: 4px; color: #D3D3D3;  }"
                           : " QPushButton { border: 1px solid #797979; border-radius: 4px; color: #D3D3D3;  }");
}

QFont OVDeviceConnectLabel::shownFont() const
{
    QFont shown = font();
    const int room = qMax(0, width() - textMargin);
    // At a width of 140 the room is 128, and an 8-point font can step down through 7.5, 7 and 6.5
    // to 6. A font sized in pixels reports -1 points and stays as it is.
    while (shown.pointSizeF() > smallestPointSize && QFontMetrics(shown).horizontalAdvance(text()) > room)
        shown.setPointSizeF(qMax(smallestPointSize, shown.pointSizeF() - pointSizeStep));
    return shown;
}

QString OVDeviceConnectLabel::shownText() const
{
    return QFontMetrics(shownFont()).elidedText(text(), Qt::ElideMiddle, qMax(0, width() - textMargin));
}

void OVDeviceConnectLabel::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QFont shown = shownFont();
    option.text = shownText();
    // These metrics must match the font set on the painter, or the text would be laid out for
    // another size.
    option.fontMetrics = QFontMetrics(shown);
    QStylePainter painter(this);
    painter.setFont(shown);
    painter.drawControl(QStyle::CE_PushButton, option);
}
