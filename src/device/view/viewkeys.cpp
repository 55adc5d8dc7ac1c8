#include "viewkeys.h"

#include "devicepicturefamily.h"
#include "hulmetshowwidget.h"
#include "ovactioncanvaslabel.h"
#include "ovactiontouchbarwidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "tovrin75showwidget.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace {
const QString carousel = QStringLiteral("com.verrow.orvane.multiactions.LunBo");

std::function<bool()> &multiSelectHeld()
{
    static std::function<bool()> held;
    return held;
}
}

ViewKeys::ViewKeys(OVDeviceDisplayWidget &view)
    : m_view(view)
{
}

OVActionCanvasLabel *ViewKeys::create(QWidget *parent, int location, const QSize &size, const QString &kind,
                                      const QPointer<OVDevice> &device)
{
    auto *key = new OVActionCanvasLabel(device, parent);
    key->setLocation(location);
    key->resetActionData(false);
    key->setFixedSize(size);
    key->setController(kind);
    key->installEventFilter(&m_view);
    m_keys.append(key);
    return key;
}

void ViewKeys::connectPageSignals(OVActionCanvasLabel *key)
{
    if (!key || key->property("pageKeyWired").toBool())
        return;
    key->setProperty("pageKeyWired", true);
    OVDeviceDisplayWidget *view = &m_view;
    QObject::connect(key, &OVActionCanvasLabel::doubleClickedFolderAction, view,
                     &OVDeviceDisplayWidget::displayChildWidget);
    QObject::connect(key, &OVActionCanvasLabel::doubleClickedReturnAction, view,
                     &OVDeviceDisplayWidget::displayParentWidget);
    QObject::connect(key, &OVActionCanvasLabel::sigPreviousPage, view, &OVDeviceDisplayWidget::gotoPreviousPage);
    QObject::connect(key, &OVActionCanvasLabel::sigNextPage, view, &OVDeviceDisplayWidget::gotoNextPage);
    QObject::connect(key, &OVActionCanvasLabel::sigGotoPage, view, &OVDeviceDisplayWidget::gotoPage);
    QObject::connect(key, &OVActionCanvasLabel::sigGotoFirstPage, key, [view](const QString &) { view->gotoPage(1); },
                     Qt::DirectConnection);
}

void ViewKeys::append(OVActionCanvasLabel *key)
{
    if (key && !m_keys.contains(key))
        m_keys.append(key);
}

QList<OVActionCanvasLabel *> ViewKeys::all() const
{
    QList<OVActionCanvasLabel *> keys = m_keys;
    if (OVActionTouchBarWidget *strip = m_view.getTouchBarWidget())
        keys += strip->getListLable();
    if (HulmetShowWidget *scene = m_view.getHulmetShowWidget())
        keys += scene->getListLable();
    if (Tovrin75ShowWidget *cardStrip = m_view.getCardStripView())
        keys += cardStrip->getListLable();
    return keys;
}

QList<OVActionCanvasLabel *> &ViewKeys::own() { return m_keys; }

void ViewKeys::wirePictureKeys(const QString &serialNumber)
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        key->getThisSerialNumber() = serialNumber;
        connectPageSignals(key);
    }
}

bool ViewKeys::isAmongFirstAnimated(const OVActionCanvasLabel *key) const
{
    int animated = 0;
    for (OVActionCanvasLabel *candidate : m_keys) {
        if (!candidate->isMotionGraph())
            continue;
        if (animated == 10)
            return false;
        if (candidate == key)
            return true;
        ++animated;
    }
    return false;
}

int ViewKeys::animatedCount() const
{
    return int(std::count_if(m_keys.cbegin(), m_keys.cend(),
                             [](const OVActionCanvasLabel *key) { return key->isMotionGraph(); }));
}

void ViewKeys::setDevice(const QPointer<OVDevice> &device)
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys))
        key->setCurrentDevice(device);
    m_view.getTransferActionLabel()->setCurrentDevice(device);
}

void ViewKeys::setSerialNumber(const QString &serialNumber)
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys))
        key->getThisSerialNumber() = serialNumber;
    if (OVActionTouchBarWidget *strip = m_view.getTouchBarWidget())
        strip->setSerialNumber(serialNumber);
    if (HulmetShowWidget *scene = m_view.getHulmetShowWidget())
        scene->setSerialNumber(serialNumber);
}

void ViewKeys::recompose()
{
    for (OVActionCanvasLabel *key : all())
        key->updateThisPixmap();
}

void ViewKeys::forgetPresses()
{
    for (OVActionCanvasLabel *key : all())
        key->onKeyDown(false);
}

void ViewKeys::restoreControllers()
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        if (!key->getSrcController().isEmpty())
            key->setController(key->getSrcController());
        if (key->getThisActionUUID() == QLatin1String("com.verrow.orvane.multiactions.ActionTrigger"))
            key->multiActionItemIndex = -1;
    }
}

void ViewKeys::startAnimations(bool start)
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        if (start)
            key->tryToStartMotionGraphMovie();
        else
            key->tryToStopMotionGraphMovie();
    }
}

void ViewKeys::startCarousels(bool start)
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        if (key->getActionUUID() != carousel)
            continue;
        if (start)
            key->tryToStartDisplayLunbo();
        else
            key->tryToStopDisplayLunbo();
    }
}

void ViewKeys::playImages(bool play)
{
    const QPointer<OVDevice> device = m_view.getCurrentDevice();
    if (!device
        || DevicePictureFamily::of(device->getCurrentDeviceUUID(), QString()) != DevicePictureFamily::SibrowKeyboard)
        return;
    if (auto *panel = m_view.findChild<QWidget *>(QStringLiteral("SibrowKeyPanel")))
        panel->setVisible(play);
    if (auto *hint = m_view.findChild<QLabel *>(QStringLiteral("SibrowHint")))
        hint->setVisible(!play);
    for (OVActionCanvasLabel *key : all()) {
        if (play)
            key->tryToStartMotionGraphMovie();
        else
            key->tryToStopMotionGraphMovie();
    }
}

void ViewKeys::setMultiSelectHeld(std::function<bool()> held) { multiSelectHeld() = std::move(held); }

void ViewKeys::resetSelection()
{
    const bool held = multiSelectHeld() && multiSelectHeld()();
    for (OVActionCanvasLabel *key : all()) {
        if (!key->isOnClickStyles())
            continue;
        if (!held)
            key->changeToReleaseStyles();
        emit key->sigShowSelectActionTipsWidget();
    }
}

void ViewKeys::clearOwnSelection()
{
    for (OVActionCanvasLabel *key : std::as_const(m_keys)) {
        if (!key->isOnClickStyles())
            continue;
        key->changeToReleaseStyles();
        emit key->sigShowSelectActionTipsWidget();
    }
}

void ViewKeys::filterSelectionEvent(QObject *watched, QEvent *event)
{
    if (watched == &m_view && event->type() == QEvent::MouseButtonPress)
        resetSelection();
    // A left press on a key and a drop on a key select that key alone, unless Control holds the rest.
    const bool leftPress = event->type() == QEvent::MouseButtonPress
                           && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    if (watched != &m_view && (leftPress || event->type() == QEvent::Drop)
        && m_keys.contains(qobject_cast<OVActionCanvasLabel *>(watched)))
        resetSelection();
}
