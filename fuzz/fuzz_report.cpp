// An input report from a key-pad of every model the edition drives, read as the device back end
// reads it and routed by the canvas to the key it addresses. The keys carry actions, so a report
// runs them: a plugin's action, a routine, a hotkey, page and folder keys, and knob actions.
#include "audiobackend.h"
#include "fuzzcanvas.h"
#include "fuzzenvironment.h"
#include "fuzzplugin.h"
#include "hidinputreport.h"
#include "inputbackend.h"
#include "keypage.h"
#include "mediabackend.h"
#include "ovactioncanvaslabel.h"
#include "ovdevicedisplaywidget.h"
#include "ovpages.h"
#include "ovprofilemanager.h"
#include "recordingaudiobackend.h"
#include "recordingdevicebackend.h"
#include "recordinginputbackend.h"
#include "recordingmediabackend.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QWebSocket>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
const QString prefix = QStringLiteral("com.verrow.orvane.");
const QString pluginAction = QStringLiteral("com.fuzz.reports.action");

struct Pad
{
    OVDeviceDisplayWidget *view = nullptr;
    RecordingDeviceBackend *backend = nullptr;
    QString mainName;
    QString mainPath;
};

struct Setup
{
    FuzzCanvas canvas;
    QList<Pad> pads; // one per model
    QWebSocket plugin;
    RecordingInputBackend input;
    RecordingAudioBackend audio;
    RecordingMediaBackend media;
};
Setup *setup = nullptr;

QJsonObject stored(const QString &uuid, const QJsonObject &settings = {}, const QJsonArray &items = {})
{
    QJsonObject action{{"UUID", uuid}, {"Settings", settings}, {"State", 0}, {"States", QJsonArray{QJsonObject{}}}};
    if (!items.isEmpty())
        action.insert("Actions", items);
    return action;
}

QJsonObject hotkey()
{
    const QJsonObject ctrlA{{"KeyCtrl", true}, {"VKeyCode", 0}};
    return stored(prefix + "system.hotkey", QJsonObject{{"Coalesce", true}, {"Hotkeys", QJsonArray{ctrlA}}});
}

QJsonObject routine()
{
    QJsonObject first = hotkey();
    first.insert("MultiActionDelays", QJsonObject{{"Delay1", 1}});
    QJsonObject second = stored(pluginAction);
    second.insert("MultiActionDelays", QJsonObject{{"Delay1", 1}});
    return stored(prefix + "multiactions.routine", {}, QJsonArray{first, second});
}

// The main page of the pad holds, key by key in turn, a plugin's action, a routine of a hotkey and
// the plugin's action, a hotkey, the next page and a folder; knobs turn the volume or the plugin's
// dial. A second page follows; the page bar shows the first again.
bool giveActions(Pad &pad)
{
    OVActionCanvasLabel *first = pad.view->getActionCanvasLabelList().value(0);
    if (!first)
        return false;
    pad.mainName = first->getCurrentMainProfileName();
    pad.mainPath = first->getCurrentMainProfilePath();
    OVProfileManager *store = OVProfileManager::instance();
    const QString model = pad.view->getCurrentDeviceUUID();
    const ProfileData folder = store->createFolderActionProfile(model, pad.mainName, QString());
    const QJsonObject folderKey = stored(prefix + "profile.openchild", QJsonObject{{"ProfileUUID", folder.profileName}});
    const QJsonObject backKey = stored(prefix + "profile.backtoparent");
    const QList<QJsonObject> keyActions{stored(pluginAction), routine(), hotkey(), stored(prefix + "page.next"),
                                        folderKey};
    const QList<QJsonObject> knobActions{stored(prefix + "system.volume"), stored(pluginAction)};

    QJsonObject actions;
    QJsonObject folderActions;
    int keys = 0, knobs = 0;
    for (OVActionCanvasLabel *key : pad.view->getActionCanvasLabelList()) {
        const QString coordinates = key->getActionData().coordinates;
        if (coordinates.isEmpty() || actions.contains(coordinates))
            continue;
        if (key->getController() == QLatin1String("Knob")) {
            actions.insert(coordinates, knobActions.at(knobs++ % knobActions.size()));
        } else {
            actions.insert(coordinates, keyActions.at(keys++ % keyActions.size()));
            if (folderActions.isEmpty())
                folderActions.insert(coordinates, backKey);
        }
    }
    if (!store->onInsertActions(pad.mainName, pad.mainPath, actions)
        || (!folder.isEmpty() && !store->onInsertActions(folder.profileName, folder.profilePath, folderActions)))
        return false;
    pad.view->updateActionData(store->getProfileData(pad.mainName, pad.mainPath), true);
    if (OVPages *bar = pad.view->getPageWidget(); bar && bar->addPageAfterCurrent())
        bar->gotoPage(1);
    return true;
}

// Back to the main page when a key turned the page or opened the folder.
void showMainPage(const Pad &pad)
{
    if (pad.view->getActionCanvasLabelList().value(0)->getCurrentProfilePath() == pad.mainPath)
        return;
    if (OVPages *bar = pad.view->getPageWidget())
        bar->gotoPage(1);
    if (pad.view->getActionCanvasLabelList().value(0)->getCurrentProfilePath() == pad.mainPath)
        return;
    pad.view->updateProfileInfo(pad.mainName, pad.mainPath, pad.mainName, pad.mainPath);
    pad.view->updateActionData(OVProfileManager::instance()->getProfileData(pad.mainName, pad.mainPath), true);
}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    setup = new Setup;
    InputBackend::setCurrent(&setup->input);
    AudioBackend::setCurrent(&setup->audio);
    MediaBackend::setCurrent(&setup->media);
    KeyPage::loadBuiltInPlugins();
    const QString plugin = FuzzPlugin::file(QStringLiteral("com.fuzz.reports.ovPlugin"), pluginAction);
    FuzzPlugin::send(setup->plugin, QJsonObject{{"event", "registerPlugin"}, {"uuid", plugin}});
    for (const FuzzCanvas::Device &device : setup->canvas.connectModels()) {
        Pad pad{device.view, device.backend, {}, {}};
        if (!giveActions(pad))
            std::abort();
        setup->pads.append(pad);
    }
    if (setup->pads.isEmpty())
        std::abort();
    FuzzEnvironment::quiesce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the device; the rest is its report.
    const Pad &pad = setup->pads.at(data[0] % setup->pads.size());
    const QByteArray report(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    int code = 0, state = 0;
    if (HidInputReport::readKey(report, code, state))
        pad.backend->pressKey(code, state);
    FuzzEnvironment::settle();
    showMainPage(pad);
    FuzzEnvironment::quiesce();
    setup->canvas.forgetRecords();
    setup->input.clear();
    return 0;
}
