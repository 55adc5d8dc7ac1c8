#include "actionkeylog.h"
#include "ovactioncanvaslabel.h"

#include "keybackgroundtools.h"
#include "keymodelgroups.h"
#include "keypress.h"
#include "keypresseffect.h"
#include "keyrecord.h"
#include "ovdevice.h"

#include <QDebug>

// Press effects of the full-screen models: a press loads its effect (KeyPressEffect) and tells the
// view, which plays it; the menu's commands that set and reset them.

void OVActionCanvasLabel::onKeyDown(bool pressed)
{
    m_press->setKeyDown(pressed);
    if (!pressed)
        m_record->withdrawPressedLook();
    if (!getCurrentDevice()) {
        qCWarning(lcActionKey) << "OVActionCanvasLabel-  ovCurrentDevice is null!";
        return;
    }
    if (getActionSendImageState() != SendToDevice
        || !KeyModelGroups::isFullScreen(getCurrentDevice()->getCurrentDeviceUUID()))
        return;
    QObject *view = deviceView();
    if (!view)
        return;
    // The view's sender plays the last frames of a released key's effect, and runs while one is held.
    const auto tellView = [this, view](bool down) {
        QMetaObject::invokeMethod(view, "motionEffectKeyChanged", Qt::DirectConnection, Q_ARG(QObject *, this),
                                  Q_ARG(bool, down));
    };
    if (!pressed) {
        tellView(false);
        return;
    }
    m_pressEffect->loadForPress();
    tellView(true);
}

QMovie *OVActionCanvasLabel::getBackgroundMotionGraphMovie() const { return m_pressEffect->movie(); }
QRecursiveMutex *OVActionCanvasLabel::getMotionEffectMutex() { return m_pressEffect->mutex(); }
int OVActionCanvasLabel::getMotionGraphModeAllorKey() const { return m_pressEffect->modeAllOrKey(); }

void OVActionCanvasLabel::onSelectMotionEffectsLib()
{
    if (KeyBackgroundTools *tools = KeyBackgroundTools::current())
        tools->openMotionEffectsLibrary(this);
}

void OVActionCanvasLabel::onMotionGraphSetSelected(const QString &path, int randomMode, int allOrKey, bool useAllKey)
{
    m_pressEffect->takeLibraryPick(path, randomMode, allOrKey, useAllKey);
}

void OVActionCanvasLabel::WistelCapVedio()
{
    auto *view = qobject_cast<QWidget *>(deviceView());
    KeyBackgroundTools *tools = KeyBackgroundTools::current();
    if (!view || !tools)
        return;
    tools->openCaptureTool(view, getCurrentDevice(), getController() != QLatin1String("Knob"));
}

QString OVActionCanvasLabel::getMotionEffectFileName() { return m_pressEffect->fileName(); }

void OVActionCanvasLabel::onSelectMotionEffects() { m_pressEffect->chooseFile(); }

void OVActionCanvasLabel::onResetMotionEffectsAction() { m_pressEffect->reset(); }
