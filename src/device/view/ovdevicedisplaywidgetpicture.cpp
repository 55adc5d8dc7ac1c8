#include "ovdevicedisplaywidget.h"

#include "viewbackgroundsender.h"
#include "viewconnectionhelp.h"
#include "viewdevices.h"
#include "viewkeys.h"
#include "viewpicture.h"

// The model's picture (viewpicture.h), its keys (viewkeys.h) and the device-help button (viewconnectionhelp.h).

// Builds the model's picture once, right after construction: its keys, panels and page bar.
void OVDeviceDisplayWidget::initWidget(const QString &model, DisplayDirection direction)
{
    m_picture->build(model, direction);
}

void OVDeviceDisplayWidget::finishPicture(QLayout *mainRow, const QString &model)
{
    m_picture->finish(mainRow, model);
}

// The connected device needs no help button.
void OVDeviceDisplayWidget::hideConnectionHelp() { m_help->hide(); }
void OVDeviceDisplayWidget::showConnectionHelp() { m_help->showWizard(); }

OVActionCanvasLabel *OVDeviceDisplayWidget::createPictureKey(QWidget *parent, int location, const QSize &size,
                                                             const QString &kind)
{
    return m_keys->create(parent, location, size, kind, m_device->current());
}

void OVDeviceDisplayWidget::connectPictureKey(OVActionCanvasLabel *key) { m_keys->connectPageSignals(key); }
void OVDeviceDisplayWidget::appendPictureKey(OVActionCanvasLabel *key) { m_keys->append(key); }

OVDeviceDisplayWidget::DisplayDirection OVDeviceDisplayWidget::getDisplayDirection() const { return m_displayDirection; }
void OVDeviceDisplayWidget::setDisplayDirection(DisplayDirection direction) { m_displayDirection = direction; }
QColor OVDeviceDisplayWidget::getKnobBackgroundColor() const { return m_knobBackgroundColor; }
QList<OVLightKnoLabel *> OVDeviceDisplayWidget::getLightKnobLabels() const { return m_lightKnobs; }
void OVDeviceDisplayWidget::appendLightKnobLabel(OVLightKnoLabel *knob) { m_lightKnobs.append(knob); }

void OVDeviceDisplayWidget::showEvent(QShowEvent *event)
{
    m_help->viewShown(true);
    QWidget::showEvent(event);
}

// A view shown again starts from its keys' own state.
void OVDeviceDisplayWidget::hideEvent(QHideEvent *event)
{
    restoreKeyControllers();
    m_help->viewShown(false);
    QWidget::hideEvent(event);
}

void OVDeviceDisplayWidget::restoreKeyControllers() { m_keys->restoreControllers(); }
void OVDeviceDisplayWidget::sendStripPicture(const QImage &picture) { m_backgroundSender->sendStripPicture(picture); }
