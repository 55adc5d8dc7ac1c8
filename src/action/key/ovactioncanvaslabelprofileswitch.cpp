#include "ovactioncanvaslabel.h"

#include "actionsettingvalue.h"
#include "ovdevice.h"
#include "ovprofilemanager.h"

#include <QJsonArray>
#include <QTimer>

// Profile-rotation actions and items: they switch the device's profile, or only the page when the
// profile named is the one shown.

// The profile rotation by settings, delayMs later, where with skipShownPage a switch to the page
// already shown only redraws the key.
void OVActionCanvasLabel::switchProfile(const QJsonObject &settings, bool skipShownPage, int delayMs)
{
    QString model = settings.value("deviceUUID").toString();
    QString serialNumber = settings.value("serialNumber").toString();
    if (model.isEmpty()) {
        model = getCurrentDevice() ? getCurrentDevice()->getCurrentDeviceUUID() : QString();
        serialNumber = getCurrentDevice() ? getCurrentDevice()->getSerialNumber() : QString();
    }
    const QString profile = settings.value("ProfileUUID").toString();
    const int page = ActionSettingValue::intValue(settings, "PageIndex", 1);
    QString shown = getCurrentMainProfileName();
    shown.remove(QLatin1String(".ovProfile"));
    if (skipShownPage && !profile.isEmpty() && profile == shown) {
        const QJsonObject pages = OVProfileManager::getProfilePages(getCurrentMainProfileName(),
                                                                    getCurrentMainProfilePath());
        const QJsonValue target = pages.value("Pages").toArray().at(page - 1);
        if (!target.isUndefined() && target == pages.value("Current")) {
            sendThisPixmap();
            return;
        }
    }
    const auto switchNow = [this, model, serialNumber, profile, page, shown] {
        if (profile.isEmpty() || profile == QLatin1String("PreviousScene"))
            emit sigSwitchProfile(model, profile, serialNumber);
        else if (profile == shown)
            emit sigGotoPage(page);
        else
            emit sigSwitchProfile(model, profile, page, serialNumber);
    };
    if (delayMs > 0)
        QTimer::singleShot(delayMs, this, switchNow);
    else
        switchNow();
}
