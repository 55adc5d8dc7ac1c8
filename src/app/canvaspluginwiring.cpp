#include "canvaspluginwiring.h"

#include "ovactioncanvaswidget.h"
#include "ovpluginserver.h"

namespace CanvasPluginWiring {

void connect(OVPluginServer *server, OVActionCanvasWidget *canvas)
{
    using S = OVPluginServer;
    using C = OVActionCanvasWidget;
    QObject::connect(server, &S::sigRegisterPlugin, canvas, &C::onRegisterPlugin);
    QObject::connect(server, &S::sigRegisterPropertyInspector, canvas, &C::onRegisterPropertyInspector);
    QObject::connect(server, &S::sigSetTitle, canvas, &C::onSetTitle);
    QObject::connect(server, &S::sigSetImage, canvas, &C::onSetImage);
    QObject::connect(server, &S::sigSetState, canvas, &C::onSetState);
    QObject::connect(server, &S::sigShowAlert, canvas, &C::onShowAlert);
    QObject::connect(server, &S::sigShowOk, canvas, &C::onShowOk);
    QObject::connect(server, &S::sigGetSettings, canvas, &C::onGetSettings);
    QObject::connect(server, &S::sigSetSettings, canvas, &C::onSetSettings);
    QObject::connect(server, &S::sigGetGlobalSettings, canvas, &C::onGetGlobalSettings);
    QObject::connect(server, &S::sigSetGlobalSettings, canvas, &C::onSetGlobalSettings);
    QObject::connect(server, &S::sigSwitchToProfile, canvas, &C::onSwitchToProfile);
    QObject::connect(server, &S::sigSwitchFolderProfile, canvas, &C::onSwitchFolderProfile);
    QObject::connect(server, &S::sigSwitchFromFolderProfile, canvas, &C::onSwitchFromFolderProfile);
    QObject::connect(server, &S::sigTouchbarTofolder, canvas, &C::onTouchbarFolderProfile);
    QObject::connect(server, &S::sigTouchbarFormfolder, canvas, &C::onTouchbarFromFolderProfile);
    QObject::connect(server, &S::sigTouchbarEnterGatheringEvent, canvas, &C::onTouchbarEnterGatheringEvent);
    QObject::connect(server, &S::sigSendToPropertyInspector, canvas, &C::onSendToPropertyInspector);
    QObject::connect(server, &S::sigSendToPlugin, canvas, &C::onSendToPlugin);
    QObject::connect(server, &S::sigSendToDevice, canvas, &C::onSendToDevice);
    QObject::connect(server, &S::sigSetRGB, canvas, &C::onSetRGB);
    QObject::connect(server, &S::sigWebConnectDevice, canvas, &C::onWebConnectDevice);
    QObject::connect(server, &S::sigWebSendToDevice, canvas, &C::onWebSendToDevice);
    QObject::connect(server, &S::sigRegisterWebRequiredCommand, canvas, &C::onRegisterWebRequiredCommand);
    QObject::connect(server, &S::sigPluginTriggerKey, canvas, &C::onPluginTriggerKey);
    QObject::connect(server, &S::sigShowAcTop, canvas, &C::onShowAcTop);
    QObject::connect(server, &S::sigExitAcTop, canvas, &C::onExitAcTop);
    QObject::connect(server, &S::sigSetBackGround, canvas, &C::onSetBackGround);
    QObject::connect(server, &S::sigStopBackGround, canvas, &C::onStopBackGround);
}
}
