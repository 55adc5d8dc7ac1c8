#include "ovsetting.h"

#include "lightspripbrightness.h"
#include "lightspripcolor.h"
#include "lightstriptoggleswitch.h"
#include "ovactioncanvaswidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovlightknolabel.h"
#include "screenoffdisconnectoption.h"
#include "yabbetprobackgroundmenu.h"
#include "yabbetprolightstripmenu.h"

#include <QVBoxLayout>

// The Device page's light strip: brightness, colour, sleep-follow and LED switch rows, and the
// key background and four-zone menus of hardware family 8.
void OVSetting::buildLightStripRows(QVBoxLayout *column)
{
    QWidget *page = m_pages[Device];
    m_lightStripBrightness = new LightSpripBrightness(m_sliderStyle, m_currentDevice, page);
    connect(m_lightStripBrightness, &LightSpripBrightness::sigPrintLog, this, &OVSetting::sigPrintLog);
    m_lightStripColor = new LightSpripColor(m_currentDevice, m_prompts, page);
    m_screenOffOption = new ScreenOffDisconnectOption(m_currentDevice, page);
    m_ledSwitch = new LightStripToggleSwitch(m_currentDevice, page);
    m_backgroundMenu = new YabbetProBackgroundMenu(page);
    m_backgroundMenu->setFixedHeight(30);
    m_lightStripMenu = new YabbetProLightStripMenu(m_currentDevice, m_prompts, page);
    connect(m_lightStripMenu, &YabbetProLightStripMenu::colorChanged, this, &OVSetting::onZoneColorChanged);
    for (QWidget *row : {static_cast<QWidget *>(m_lightStripBrightness), static_cast<QWidget *>(m_lightStripColor),
                         static_cast<QWidget *>(m_screenOffOption), static_cast<QWidget *>(m_ledSwitch),
                         static_cast<QWidget *>(m_backgroundMenu), static_cast<QWidget *>(m_lightStripMenu)})
        column->addWidget(row);
    // Hidden from the start as well, so the page lays them out as hidden rows.
    m_backgroundMenu->hide();
    m_lightStripMenu->hide();
}

// With a device shown each row refreshes itself, shown and sending for the models it serves.
void OVSetting::updateLightStripRows(bool shown)
{
    if (shown) {
        m_lightStripBrightness->Update();
        m_lightStripColor->Update();
        m_screenOffOption->Update();
        m_ledSwitch->Update();
        return;
    }
    for (QWidget *row : {static_cast<QWidget *>(m_lightStripBrightness), static_cast<QWidget *>(m_lightStripColor),
                         static_cast<QWidget *>(m_screenOffOption), static_cast<QWidget *>(m_ledSwitch)})
        row->hide();
}

void OVSetting::onZoneColorChanged(int zone, const QColor &colour)
{
    OVActionCanvasWidget *canvas = OVActionCanvasWidget::thisWidgetIntaface;
    const QPointer<OVDeviceDisplayWidget> view = canvas ? canvas->getCurrentDisplayWidget() : nullptr;
    if (!view || !colour.isValid())
        return;
    const QList<OVLightKnoLabel *> swatches = view->getLightKnobLabels();
    if (zone < 0 || zone >= swatches.size())
        return;
    swatches.at(zone)->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3);").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
}
