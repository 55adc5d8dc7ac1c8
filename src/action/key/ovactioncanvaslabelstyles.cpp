#include "ovactioncanvaslabel.h"

#include "devicedatasheet.h"
#include "devicepicturefamily.h"
#include "keymodelgroups.h"

// The key's frame: a style sheet by controller kind, model group and place on the device, and the
// border width and corner radius the painting clips a shared picture to.

namespace {
const QString keypad = QStringLiteral("Keypad");
const QString knob = QStringLiteral("Knob");

QString framed(const char *widthAndTail, const QString &r, const QString &g, const QString &b, int radius)
{
    return QString::fromLatin1(widthAndTail).arg(r, g, b).arg(radius);
}

const char *templateA = "QLabel {    border-width: 2px;   border-style: solid;   border-color: rgb(%1, %2, %3);   "
                        "border-radius: %4px;   background-color: rgb(35, 35, 35);}";
const char *templateB = "QLabel {    border-width: 3px;   border-style: solid;   border-color: rgb(%1, %2, %3);   "
                        "border-radius: %4px;   background-color: rgb(35, 35, 35);}";
const char *templateC = "QLabel {    border-width: 3px;   border-style: solid;   border-color: rgb(%1, %2, %3);   "
                        "border-radius: %4px;   background-color: rgb(35, 35, 35);background: transparent;}";
const char *templateD = "QLabel {    border-width: 1px;   border-style: solid;   border-color: rgb(%1, %2, %3);   "
                        "border-radius: %4px;   background-color: rgb(35, 35, 35);background-image: "
                        "url(:/images/Teskar/TeskarBtn.png) ;}";
const char *templateE = "QLabel {    border-width: 1px;   border-style: solid;   border-color: rgb(%1, %2, %3);   "
                        "border-radius: %4px;   background-color: rgb(35, 35, 35);}";

QString templateF(bool selected, int radius)
{
    return QStringLiteral("QLabel { border: none; background-color: rgb(%1); border-radius: %2px; }")
        .arg(selected ? QStringLiteral("0, 0, 0") : QStringLiteral("20, 20, 20"))
        .arg(radius);
}

QString templateG(bool selected, int radius)
{
    return QStringLiteral("QLabel { border: none; background-color: rgb(%1);border-radius: %2px; }")
        .arg(selected ? QStringLiteral("0, 0, 0") : QStringLiteral("20, 20, 20"))
        .arg(radius);
}

QString templateH(bool selected)
{
    return selected ? QStringLiteral("QLabel { border: none; background-color: rgb(0, 0, 0); }")
                    : QStringLiteral("QLabel { border: none; background-color: rgb(20, 20, 20); }");
}
}

void OVActionCanvasLabel::changeStyles(bool selected)
{
    const QString r = selected ? QStringLiteral("0") : QStringLiteral("71");
    const QString g = selected ? QStringLiteral("120") : QStringLiteral("71");
    const QString b = selected ? QStringLiteral("255") : QStringLiteral("71");
    const QString model = getCurrentDeviceUUID();
    const int w = width();
    const int h = height();
    const bool gorvat = DevicePictureFamily::isGorvat(model);

    if (getController() == keypad && !hostedItem) {
        keypadBorderWidth = 3.0;
        keypadCornerRadius = w / 4;
        if (KeyModelGroups::isFullScreen(model)) {
            setStyleSheet(framed(templateC, r, g, b, w / 4));
        } else if (DevicePictureFamily::isTeskar(model)) {
            setStyleSheet(framed(templateD, r, g, b, w / 8));
            keypadBorderWidth = 1.0;
            keypadCornerRadius = w / 8;
        } else {
            setStyleSheet(framed(templateB, r, g, b, w / 4));
        }
        if (gorvat)
            setStyleSheet(framed(templateB, r, g, b, w / 8));
        else if (KeyModelGroups::isSibrowPro(model))
            setStyleSheet(framed(templateE, r, g, b, w / 4));
    } else if (getController() == QLatin1String("Information")) {
        setStyleSheet(templateH(selected));
    } else if (getController() == knob || getController() == QLatin1String("btn")) {
        setStyleSheet(templateF(selected, w / 2));
    } else if (getController() == QLatin1String("SecondaryScreen")) {
        setStyleSheet(QStringLiteral("QLabel { border: none; background-color: transparent; }"));
    } else if (getController() == keypad) {
        setStyleSheet(framed(templateA, r, g, b, h / 8));
    }

    if (gorvat && getController() == keypad) {
        if (getLocation() == 16 || getLocation() == 17)
            setStyleSheet(templateH(selected));
    } else {
        const int family = DeviceDatasheet::getOriginType(model);
        if ((family == 6 || family == 8) && getController() == knob) {
            setStyleSheet(templateF(selected, 10));
            knobBorderWidth = 0.0;
            knobCornerRadius = 10.0;
        }
    }
    if (DevicePictureFamily::isThreeRowLuntra(model) && getController() == keypad
        && (getLocation() == 10 || getLocation() == 11 || getLocation() == 12))
        setStyleSheet(templateG(selected, w / 2));
    if (DevicePictureFamily::isPlonda(model) && getController() == keypad) {
        if (getLocation() == 16)
            setStyleSheet(QStringLiteral("border-radius: 38px;  border-image:  url(:/images/previousScene.jpg)"));
        else if (getLocation() == 17)
            setStyleSheet(QStringLiteral("border-radius: 38px;   border-image:  url( :/images/defaultScene.jpg)"));
        else if (getLocation() == 18)
            setStyleSheet(QStringLiteral("border-radius: 38px;  border-image: url(:/images/nextScene.jpg)"));
    }
}

void OVActionCanvasLabel::setHostedItem(bool hosted) { hostedItem = hosted; }
qreal OVActionCanvasLabel::getKeypadBorderWidth() const { return keypadBorderWidth; }
qreal OVActionCanvasLabel::getKeypadCornerRadius() const { return keypadCornerRadius; }
qreal OVActionCanvasLabel::getKnobBorderWidth() const { return knobBorderWidth; }
qreal OVActionCanvasLabel::getKnobCornerRadius() const { return knobCornerRadius; }
