/*
 * Offers a help button over a view whose device stays closed. viewShown() starts a repeating
 * check, the check reveals the button, and a click tries to open the device again through
 * ViewDevices before falling back to the wizard. create() has to run first: without the button the
 * check is not started, and place() and hide() do nothing.
 */
#include "viewconnectionhelp.h"

#include "devicedatasheet.h"
#include "deviceviewlog.h"
#include "devicewidgetfactory.h"
#include "languageutilities.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "utilities.h"
#include "viewdevices.h"

#include <QPushButton>

namespace {
const QString virtualModel = QStringLiteral("VirtualOrvane");
constexpr int helpCheckIntervalMs = 5000;
}

ViewConnectionHelp::ViewConnectionHelp(OVDeviceDisplayWidget &view, ViewDevices &device)
    : m_view(view)
    , m_device(device)
{
    m_checkTimer.setInterval(helpCheckIntervalMs);
}

void ViewConnectionHelp::create()
{
    auto *help = new QPushButton(LanguageUtilities::instance()->getTranslation(QStringLiteral("noUseDevice"),
                                                                               QStringLiteral("无法使用设备？")),
                                 &m_view);
    help->setObjectName(QStringLiteral("DeviceHelpButton"));
    help->setFixedHeight(60);
    // The width follows the translated text: a text 120 pixels wide gives a button of 160.
    help->setFixedWidth(help->fontMetrics().horizontalAdvance(help->text()) + 40);
    help->setStyleSheet(QStringLiteral("QPushButton { background: #f5f7fa; color: #333333; border: 1px solid #e5e6eb; "
                                       "border-radius: 6px; font-size: 14px; }"));
    help->hide();
    m_button = help;
    // The button is the context object here and for the timer, so both connections end when it is
    // deleted.
    QObject::connect(help, &QPushButton::clicked, help, [this] { openAgain(); }, Qt::DirectConnection);
    // A view driven by a test device has no USB device to help with.
    QObject::connect(&m_checkTimer, &QTimer::timeout, help, [this, help] {
        const QPointer<OVDevice> device = m_device.current();
        // The check only ever shows the button. Hiding it is left to viewShown() and to a retry
        // that does not end in the wizard.
        if (device && !device->isHidDeviceOpen() && m_view.getCurrentDeviceUUID() != virtualModel
            && !m_view.getCurrentTcpClient()) {
            help->show();
            // Puts the button above its sibling widgets, which could otherwise cover it.
            help->raise();
        }
    }, Qt::DirectConnection);
}

void ViewConnectionHelp::openAgain()
{
    const QString model = m_view.getCurrentDeviceUUID();
    const QPair<quint32, quint32> vpid = DeviceDatasheet::getDeviceVpidByUUID(model);
    // A model without HID values keeps -1, -1 and 0: the look-up writes only what it finds.
    int usagePage = -1;
    int usage = -1;
    int reportId = 0;
    Utilities::get_usagePage_usage_reportId(usagePage, usage, reportId, model);
    m_device.open(qint32(vpid.first), qint32(vpid.second), m_view.getCurrentDeviceSerialNumber(), usagePage, usage,
                  quint8(reportId));
    const QPointer<OVDevice> device = m_device.current();
    // open() returns nothing usable here, so the result is read from the device's own state. With
    // no current device the button is hidden and no wizard appears.
    if (device && !device->isHidDeviceOpen())
        showWizard();
    else
        hide();
}

void ViewConnectionHelp::place(const QSize &viewSize)
{
    // In a view of 1000 by 600 a button of 160 by 60 goes to x = 840 / 2 = 420 and y = 540 / 2 +
    // 130 = 400.
    if (m_button)
        m_button->move((viewSize.width() - m_button->width()) / 2, (viewSize.height() - m_button->height()) / 2 + 130);
}

void ViewConnectionHelp::viewShown(bool shown)
{
    // Starting a running timer restarts it, so each showing of the view waits the full five
    // seconds before the button can appear.
    if (m_button && shown)
        m_checkTimer.start(helpCheckIntervalMs);
    else
        m_checkTimer.stop();
    hide();
}

void ViewConnectionHelp::hide()
{
    if (m_button)
        m_button->hide();
}

void ViewConnectionHelp::showWizard()
{
    const QString kind = QString::fromLatin1(DeviceWidgetFactory::connectionHelpWizard);
    // The created widget is used at once further down, so the maker has to be known to exist
    // first. Without one, a click leaves just the log entry.
    if (!DeviceWidgetFactory::hasMaker(kind)) {
        qCWarning(lcDeviceView) << "The device" << m_view.getCurrentDeviceUUID()
                                << m_view.getCurrentDeviceSerialNumber() << "could not be opened; no help wizard to show";
        return;
    }
    const DeviceWidgetFactory::Context context{&m_view, m_device.current(), m_view.getCurrentDeviceUUID(),
                                               m_view.getCurrentDeviceSerialNumber()};
    DeviceWidgetFactory::create(kind, context, nullptr)->show();
}
