#include "ovdevicedisplaywidget.h"

#include "devicedatasheet.h"
#include "ovactioncanvaslabel.h"
#include "utilities.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {
const QLatin1String windowsMacAction("com.verrow.orvane.device.sibrowproWinqMac");
const QLatin1String windowsText("Windows");
const QLatin1String macText("Mac");

std::function<QComboBox *()> &systemChoiceLookup()
{
    static std::function<QComboBox *()> lookup;
    return lookup;
}

QComboBox *systemChoiceBox()
{
    return systemChoiceLookup() ? systemChoiceLookup()() : nullptr;
}
}

void OVDeviceDisplayWidget::setSystemChoiceBox(std::function<QComboBox *()> box)
{
    systemChoiceLookup() = std::move(box);
}

void OVDeviceDisplayWidget::setKeyboardIndices(int layout, int system)
{
    m_keyboardLayout = layout;
    m_systemChoice = system;
}

void OVDeviceDisplayWidget::onOSComboxIndexChanged(int index, bool)
{
    m_systemChoice = index;
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        if (key->getActionUUID() != windowsMacAction)
            continue;
        key->setState(index);
        key->updateThisPixmap();
        key->sendThisPixmap();
    }
    // A widened keyboard picture shows the layout of the system chosen.
    if (m_pictureWidened)
        showKeyboardLayout(index == 0);
    UpDateWincMac(false);
}

bool OVDeviceDisplayWidget::widenedShowsWindows() const
{
    const QComboBox *box = systemChoiceBox();
    const QString chosen = box ? box->currentText() : QString();
    if (chosen == windowsText || chosen == macText)
        return chosen == windowsText;
    return m_systemChoice == 0;
}

void OVDeviceDisplayWidget::ControlqWincMac(bool windows)
{
    // The settings window takes the new text as the user's choice.
    if (QComboBox *box = systemChoiceBox())
        box->setCurrentText(windows ? windowsText : macText);
    for (OVActionCanvasLabel *key : getActionCanvasLabelList()) {
        if (key->getActionUUID() != windowsMacAction)
            continue;
        key->setState(windows ? 0 : 1);
        key->updateThisPixmap();
    }
}

void OVDeviceDisplayWidget::applySystemReport(const QList<int> &values, bool windows)
{
    m_systemReportValues = values;
    m_keycapStyle = Utilities::getSkinCap();
    ControlqWincMac(windows);
    m_hostIsWindows = windows;
}

QList<int> OVDeviceDisplayWidget::systemReportValues() const { return m_systemReportValues; }
bool OVDeviceDisplayWidget::isHostWindows() const { return m_hostIsWindows; }

void OVDeviceDisplayWidget::UpDateWincMac(bool noFallback)
{
    QComboBox *box = systemChoiceBox();
    const QString chosen = box ? box->currentText() : QString();
    if (chosen != windowsText && chosen != macText)
        return;
    const bool windows = chosen == windowsText;
    const auto showChoice = [box, &chosen] {
        const QSignalBlocker blocker(box);
        box->setCurrentText(chosen);
    };
    const QList<OVActionCanvasLabel *> keys = getActionCanvasLabelList();
    bool found = false;
    for (OVActionCanvasLabel *key : keys) {
        if (key->getActionUUID() != windowsMacAction)
            continue;
        found = true;
        showChoice();
        key->setState(windows ? 0 : 1);
        key->updateThisPixmap();
        key->SendChangeWincMacMode(windows);
    }
    // Without a Windows/Mac key on the page, the first key tells the device.
    if (!found && !keys.isEmpty() && !noFallback) {
        showChoice();
        keys.first()->SendChangeWincMacMode(windows);
    }
}

void OVDeviceDisplayWidget::onComboxIdxChanged(int, const QString &, const QString &)
{
    // The keycap style changed: the keyboard page's skin keys take its pictures.
    constexpr int keyboardFamily = 9;
    if (DeviceDatasheet::getOriginType(m_modelIdentifier) == keyboardFamily)
        UpDateKeyBoardSkinLabel();
}
