/*
 * Ties a check box to a stored choice that can also change elsewhere. Each paint reads the choice
 * again, so the box needs no notice of a device change. A toggle goes the other way: it is passed
 * to the keys of the device view, then stored. If there is no view, nothing is stored and the next
 * paint puts the old state back.
 */
#include "ovshowpagenumcheckbox.h"

#include "inspectorform.h"
#include "ovactioncanvaslabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "pagenumberpreference.h"
#include "utilities.h"

OVShowPageNumCheckBox::OVShowPageNumCheckBox(InspectorFormHost *host, QWidget *parent)
    : QCheckBox(parent)
    , m_host(host)
{
    setCheckable(true);
    setChecked(GetPersistedCheckState());
    // Connected after the first setChecked, so loading the stored state does not count as a
    // toggle.
    connect(this, &QCheckBox::toggled, this, &OVShowPageNumCheckBox::onToggled);
}

bool OVShowPageNumCheckBox::GetPersistedCheckState()
{
    return PageNumberPreference::isShownForCurrentDevice();
}

void OVShowPageNumCheckBox::paintEvent(QPaintEvent *event)
{
    {
        // Without the blocker a changed choice would emit toggled and run onToggled in the middle
        // of painting.
        const QSignalBlocker quiet(this);
        setChecked(GetPersistedCheckState());
    }
    QCheckBox::paintEvent(event);
}

// Nothing changes and nothing is kept without the device view of the edited key.
void OVShowPageNumCheckBox::onToggled(bool checked)
{
    OVActionCanvasLabel *key = m_host->editedKey();
    OVDevice *device = key ? key->getCurrentDevice() : nullptr;
    auto *view = device ? qobject_cast<OVDeviceDisplayWidget *>(device->parent()) : nullptr;
    if (!view)
        return;
    for (OVActionCanvasLabel *each : view->getActionCanvasLabelList()) {
        // Every key gets the flag, but only page-goto keys are redrawn. Their images are cleared
        // before the picture is rebuilt and sent.
        each->setPageGotoChecked(checked);
        if (each->haveAction() && each->getActionUUID() == QLatin1String("com.verrow.orvane.page.goto")) {
            each->clearPageGotoAtionImages();
            each->updateThisPixmap();
            each->sendThisPixmap();
        }
    }
    PageNumberPreference::setShown(Utilities::getCurrentDevice(), Utilities::getCurrentSerialNumber(), checked);
}
