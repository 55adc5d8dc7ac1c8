/*
 * Shows a keyboard profile as the device's web page and other profiles as the normal picture with
 * its page bar. updateKeyBoardWeb decides by the main profile's manifest and either swaps the
 * widgets itself or calls RestoreDefaultKeyBoardWeb to undo the swap. The skin keys and the add
 * button follow the same manifest test in methods of their own, so a profile change needs those
 * calls too. The callbacks for the inspector, the current view and the skin pictures are shared by
 * all views and may be unset.
 */
#include "ovdevicedisplaywidget.h"

#include "devicedatasheet.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovpages.h"
#include "sibrowprowebwidget.h"
#include "utilities.h"

#include <QLabel>
#include <QPushButton>

// A keyboard page of the keyboard family: the device's web page in place of the picture, the page
// bar's add control hidden, and the six skin keys as navigation keys.

namespace {
constexpr int webPageFamily = 9;
constexpr int webPageGroupFamily = 14;
// Help, Home, Page Up, Forward Delete, End and Page Down, in the order of the skin keys.
constexpr int navigationKeyCodes[] = {114, 115, 116, 117, 119, 121};

// A static inside a function is built on first use, so the callback can be installed at any time,
// whatever the start-up order. The two accessors below work the same way.
std::function<void(bool)> &inspectorShown()
{
    static std::function<void(bool)> shown;
    return shown;
}

void showInspector(bool shown)
{
    // Calling an empty std::function throws, hence the test.
    if (inspectorShown())
        inspectorShown()(shown);
}

std::function<QStringList()> &keycapSkinPictures()
{
    static std::function<QStringList()> pictures;
    return pictures;
}

std::function<OVDeviceDisplayWidget *()> &currentViewLookup()
{
    static std::function<OVDeviceDisplayWidget *()> lookup;
    return lookup;
}

// Whether the canvas's current view drives a live device of the keyboard families.
bool currentViewIsKeyboard()
{
    // The lookup may be unset, return no view, or return a view whose device is gone. Each case
    // ends in family 0, which matches neither keyboard family.
    const OVDeviceDisplayWidget *view = currentViewLookup() ? currentViewLookup()() : nullptr;
    const QPointer<OVDevice> device = view ? view->getCurrentDevice() : QPointer<OVDevice>();
    const int family = device ? DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID()) : 0;
    return family == webPageFamily || family == webPageGroupFamily;
}

bool isKeyboardProfile(const QString &profilePath)
{
    // An empty path is ruled out first, as it would otherwise turn into "/manifest.json" at the
    // root of the file system.
    return !profilePath.isEmpty() && Utilities::hasIsKeyBoardField(profilePath + QStringLiteral("/manifest.json"), nullptr);
}
}

void OVDeviceDisplayWidget::setInspectorShown(std::function<void(bool)> shown)
{
    inspectorShown() = std::move(shown);
}

void OVDeviceDisplayWidget::setCurrentViewLookup(std::function<OVDeviceDisplayWidget *()> lookup)
{
    currentViewLookup() = std::move(lookup);
}

void OVDeviceDisplayWidget::setKeycapSkinPictures(std::function<QStringList()> pictures)
{
    keycapSkinPictures() = std::move(pictures);
}

void OVDeviceDisplayWidget::UpDateSettingSkinCap()
{
}

void OVDeviceDisplayWidget::updateKeyBoardWeb()
{
    const int family = DeviceDatasheet::getOriginType(m_modelIdentifier);
    if (!getPageWidget() || (family != webPageFamily && family != webPageGroupFamily))
        return;
    const QString mainProfile = getPageWidget()->getCurrentMainProfilePath();
    // While no main profile is known, the view keeps whatever it shows.
    if (mainProfile.isEmpty())
        return;
    if (!isKeyboardProfile(mainProfile)) {
        RestoreDefaultKeyBoardWeb();
        return;
    }
    // The inspector belongs to the whole window, so a view in the background hides it only if the
    // current view is a keyboard as well.
    if (currentViewIsKeyboard())
        showInspector(false);
    // The click is tied to the flag, so once the picture is widened, repeated calls do not click
    // again.
    if (!m_pictureWidened && m_sideButton)
        m_sideButton->click();
    if (m_keyboardWebPage)
        m_keyboardWebPage->show();
    getPageWidget()->hide();
    if (auto *keyboard = findChild<QLabel *>(QStringLiteral("SibrowKeyboardPicture")))
        keyboard->hide();
}

void OVDeviceDisplayWidget::RestoreDefaultKeyBoardWeb()
{
    // Done without asking which view is current, unlike the hiding in updateKeyBoardWeb.
    showInspector(true);
    // Models listed as having no pages must not get the page bar back.
    if (getPageWidget())
        getPageWidget()->setVisible(!Utilities::getUnsupportedPagesDevices().contains(m_modelIdentifier));
    if (auto *keyboard = findChild<QLabel *>(QStringLiteral("SibrowKeyboardPicture")))
        keyboard->show();
    if (m_pictureWidened && m_sideButton)
        m_sideButton->click();
    if (m_keyboardWebPage)
        m_keyboardWebPage->hideWidget();
}

void OVDeviceDisplayWidget::UpDateKeyBoardSkinLabel()
{
    if (!getPageWidget())
        return;
    const QString pageFolder = getPageWidget()->getPages_FilePath();
    if (pageFolder.isEmpty())
        return;
    // Taken over before the profile test, so the style is current even when the profile has no
    // skin keys to fill.
    m_keycapStyle = Utilities::getSkinCap();
    if (!isKeyboardProfile(getPageWidget()->getCurrentMainProfilePath()))
        return;
    const QList<OVActionCanvasLabel *> keys = getActionCanvasLabelList();
    const QStringList pictures = keycapSkinPictures() ? keycapSkinPictures()() : QStringList();
    // Counts skin keys, not list positions: if the first two matches are at positions 4 and 7,
    // they get codes 114 and 115. The loop ends after six matches.
    int next = 0;
    for (int i = 0; i < keys.size() && next < int(std::size(navigationKeyCodes)); ++i) {
        OVActionCanvasLabel *key = keys.at(i);
        if (key->objectName() != QLatin1String("SibrowUKnow") || key->getController() != QLatin1String("Keypad"))
            continue;
        // The old action goes first, so the key holds nothing but the navigation action added
        // next.
        key->deleteAction();
        // The n-th skin key shows the style's picture n (none when the style has fewer), copied into
        // the page, where key pictures are read from.
        key->AddActionFromJson(QString(), pageFolder, pictures.value(next), QString(), navigationKeyCodes[next], false);
        key->tryToStopMotionGraphMovie();
        ++next;
    }
}

void OVDeviceDisplayWidget::UpDateKeyBoardAddPageLabelControl()
{
    if (!getPageWidget() || !getPageWidget()->newPageButton)
        return;
    const QString mainProfile = getPageWidget()->getCurrentMainProfilePath();
    // With an empty path the button keeps its state; otherwise it is hidden exactly for keyboard
    // profiles.
    if (!mainProfile.isEmpty())
        getPageWidget()->newPageButton->setVisible(!isKeyboardProfile(mainProfile));
}
