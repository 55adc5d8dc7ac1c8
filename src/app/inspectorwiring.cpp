/*
 * Builds the property inspector panel and joins it to the canvas, the multi-action editor and the
 * settings window. The canvas announces keys, light knobs and touch strips by signal, and the
 * connect methods here route their clicks to the panel's forms. Display views and routine starts
 * reach this code through static hooks set in the constructor; the display hooks hold guarded
 * pointers and so do nothing once the panel is gone, while the routine hook is taken out in the
 * destructor.
 */
#include "inspectorwiring.h"

#include "devicedatasheet.h"
#include "hotkeychecker.h"
#include "multiactioninspectorlink.h"
#include "multiactionopener.h"
#include "orvane.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovactiontouchbarwidget.h"
#include "ovlightknolabel.h"
#include "ovactionpropertyinspectorlabel.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovmultiactionconfigwidget.h"
#include "ovpropertyinspectorwidget.h"
#include "ovsetting.h"
#include "routinestartcheck.h"
#include "utilities.h"

namespace {
// The height is fixed, while the width may grow beyond its minimum.
constexpr int panelHeight = 288;
constexpr int panelMinimumWidth = 540;

// The panel as the editor's opener sees it.
class PanelMultiActionLink : public MultiActionInspectorLink
{
public:
    explicit PanelMultiActionLink(OVPropertyInspectorWidget *panel) : m_panel(panel) {}
    OVActionCanvasLabel *previewedKey() const override { return m_panel->editedKey(); }
    void setCycleFieldVisible(bool visible) override { m_panel->setCarouselStepTimeVisible(visible); }
    void showMultiActionMode() override
    {
        m_panel->onShowMultiActionConfigWidget();
        m_panel->showMultiActionConfigWidget();
    }
    void leaveMultiActionMode() override { m_panel->onHideMultiActionConfigWidget(); }

private:
    // Not owned; the link is usable only while the panel exists.
    OVPropertyInspectorWidget *m_panel;
};
}

// The panel belongs to panelParent and this object to window, so the destructor leaves the panel
// alone.
InspectorWiring::InspectorWiring(QWidget *window, OVActionCanvasWidget *canvas, QWidget *deviceProfilePanel,
                                 QWidget *panelParent)
    : QObject(window)
    , m_panel(new OVPropertyInspectorWidget(panelParent))
{
    m_panel->setOVDeviceProfileManageWidget(deviceProfilePanel);
    // The window is a plain QWidget here; if it is no Orvane, the panel gets no device list and
    // the capture's end is not connected.
    if (QPointer<Orvane> main = qobject_cast<Orvane *>(window)) {
        // Asked anew at each call instead of stored, so the panel sees the current devices; once
        // the main window has gone the list is empty.
        m_panel->setConnectedDevices([main] { return main ? main->getDeviceconnectlist() : QList<QPointer<OVDevice>>(); });
        // The capture minimised the window; its end brings the window back.
        connect(m_panel->getActionPropertyInspectorLabel(), &OVActionPropertyInspectorLabel::sigScreenshotCompleted,
                main.data(), &Orvane::showOrvane);
    }
    m_panel->setFixedHeight(panelHeight);
    m_panel->setMinimumWidth(panelMinimumWidth);
    m_panel->updateDeviceStyle(Utilities::getCurrentDevice());
    connect(canvas, &OVActionCanvasWidget::sigConnectActionCanvasLabelSignal, this, &InspectorWiring::connectKeys);
    connect(canvas, &OVActionCanvasWidget::sigConnectActionLightKnobSignal, this, &InspectorWiring::connectLightKnobs);
    connect(canvas, &OVActionCanvasWidget::sigConnectTouchbarWidgetSignal, this,
            &InspectorWiring::onConnectTouchbarWidgetSignal);
    connect(m_panel, &OVPropertyInspectorWidget::sigAdjustAudioPlayVolume, canvas, &OVActionCanvasWidget::adjustAudioPlayVolume);
    // Keys made before the connection above was in place were announced to nobody, so they are
    // wired by hand. A key announced again later does no harm, as its connections are unique.
    connectKeys(canvas->getAllActionCanvasLabel());
    // A keyboard page hides the inspector while the canvas shows a keyboard.
    OVDeviceDisplayWidget::setInspectorShown([panel = QPointer<OVPropertyInspectorWidget>(m_panel),
                                              canvas = QPointer<OVActionCanvasWidget>(canvas)](bool shown) {
        if (!panel)
            return;
        // Showing is always obeyed, hiding only when the viewed device is of family 9 or 14. A
        // missing canvas, view or device gives family 0, so a request to hide is then ignored and
        // the panel stays as it is.
        if (!shown) {
            const QPointer<OVDeviceDisplayWidget> view = canvas ? canvas->getCurrentDisplayWidget() : nullptr;
            const QPointer<OVDevice> device = view ? view->getCurrentDevice() : nullptr;
            const int family = device ? DeviceDatasheet::getOriginType(device->getCurrentDeviceUUID()) : 0;
            if (family != 9 && family != 14)
                return;
        }
        panel->setVisible(shown);
    });
    OVDeviceDisplayWidget::setBoardPictureShown([panel = QPointer<OVPropertyInspectorWidget>(m_panel)](bool board) {
        if (!panel)
            return;
        // Leaving the board picture brings back the select tip, not the form that was open before
        // it.
        if (board)
            panel->hideAllForBoardLabel();
        else
            panel->showSelectActionTipsWidget();
    });
    // A routine's press asks the safe-hotkey check first.
    RoutineStartCheck::install(&HotKeyChecker::allowsRoutineStart);
}

InspectorWiring::~InspectorWiring()
{
    // An empty function replaces the check, so the hook no longer leads to HotKeyChecker after
    // this object has gone.
    RoutineStartCheck::install({});
}

void InspectorWiring::linkMultiActionEditor(OVMultiActionConfigWidget *editor, MultiActionOpener *opener)
{
    using E = OVMultiActionConfigWidget;
    using P = OVPropertyInspectorWidget;
    // The first three connections lead from editor to panel, the next two back from panel to
    // editor.
    connect(editor, &E::sigMultiActionCurrentItemChanged, m_panel, &P::onMultiActionCurrentItemChanged);
    connect(editor, &E::sigShowMultiActionDelaysConfigWidget, m_panel, &P::onShowMultiActionDelaysConfigWidget);
    connect(editor, &E::sigHideMultiActionDelaysConfigWidget, m_panel, &P::onHideMultiActionDelaysConfigWidget);
    connect(m_panel, &P::sigMultiActionItemTitleChanged, editor, &E::setMultiActionTitle);
    // Signal to signal: the editor sends its own delete signal when the panel asks, so whoever
    // listens to the editor hears of both.
    connect(m_panel, &P::sigDeleteMultiActionItemData, editor, &E::sigDeleteMultiActionItemData);
    // Owned here while the opener gets a bare pointer, so the opener may use the link only as long
    // as this object lives.
    m_multiActionLink = std::make_unique<PanelMultiActionLink>(m_panel);
    opener->setInspector(m_multiActionLink.get());
}

void InspectorWiring::linkSettingWindow(OVSetting *setting)
{
    // The panel's picture label gets the settings window's own boxes, not a copy of their state.
    m_panel->getActionPropertyInspectorLabel()->setScreenCaptureOptionBoxes(
        setting->proportionalScalingBox(), setting->roundedCornersBox(), setting->circularBox());
}

void InspectorWiring::onCurrentDeviceChanged()
{
    // The style is set for the new device first; the tip then replaces whatever form the old
    // device's key had open.
    m_panel->updateDeviceStyle(Utilities::getCurrentDevice());
    m_panel->showSelectActionTipsWidget();
}

void InspectorWiring::connectKeys(const QList<OVActionCanvasLabel *> &keys)
{
    using K = OVActionCanvasLabel;
    using P = OVPropertyInspectorWidget;
    // The list may hold keys that are already wired. Qt::UniqueConnection refuses the repeat;
    // without it one click would run the panel's slot twice.
    for (K *key : keys) {
        connect(key, &K::sigShowActionPropertyInspectorWidget, m_panel, &P::showActionPropertyInspectorWidget,
                Qt::UniqueConnection);
        connect(key, &K::sigShowSelectActionTipsWidget, m_panel, &P::showSelectActionTipsWidget, Qt::UniqueConnection);
        connect(key, &K::sigShowAddActionTipsWidget, m_panel, &P::showAddActionTipsWidget, Qt::UniqueConnection);
        connect(key, &K::tryToUpdateChoosingLabelPixmap, m_panel, &P::updatePropertyInspectorActionCanvasLabelPixmap,
                Qt::UniqueConnection);
        connect(key, &K::sigSendYouTubeChatMessage, m_panel, &P::sendYouTubeChatMessage, Qt::UniqueConnection);
        connect(key, &K::sigGetYouTubeViewersCounts, m_panel, &P::getYouTubeViewersCounts, Qt::UniqueConnection);
        // Runs the other way, from panel to keys: each viewer count the panel sends reaches all
        // connected keys, not just the one that asked.
        connect(m_panel, &P::viewersCountsChanged, key, &K::setYouTubeViewersCounts, Qt::UniqueConnection);
    }
}

void InspectorWiring::onConnectTouchbarWidgetSignal(OVActionTouchBarWidget *strip)
{
    // A view without a strip announces null.
    if (!strip)
        return;
    using S = OVActionTouchBarWidget;
    using P = OVPropertyInspectorWidget;
    connect(strip, &S::sigTouchbarCurrentItemChanged, m_panel, &P::showActionPropertyInspectorWidget);
    connect(strip, &S::sigTouchbarSettingShow, m_panel, &P::showTouchbarSettingWidget);
    connect(strip, &S::sigShowAddActionTipsWidget, m_panel, &P::showAddActionTipsWidget);
}

void InspectorWiring::connectLightKnobs(const QList<OVLightKnoLabel *> &knobs)
{
    // As with the keys, a knob announced twice keeps a single connection, so its settings open
    // once per click.
    for (OVLightKnoLabel *knob : knobs)
        connect(knob, &OVLightKnoLabel::sigShowLightSettingWidget, m_panel,
                &OVPropertyInspectorWidget::showLightSettingWidget, Qt::UniqueConnection);
}
