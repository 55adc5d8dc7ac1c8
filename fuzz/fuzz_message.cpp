// One text message from a plugin, its property inspector or a device web page, as the plugin
// server dispatches it, against a canvas with one device whose keys the plugin owns.
#include "canvaspluginwiring.h"
#include "fuzzcanvas.h"
#include "fuzzenvironment.h"
#include "fuzzplugin.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevicedisplaywidget.h"
#include "ovpluginmanager.h"
#include "ovpluginserver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QWebSocket>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

namespace {
const QString pluginFolder = QStringLiteral("com.fuzz.plugin.ovPlugin");
const QString pluginAction = QStringLiteral("com.fuzz.plugin.action");
// Keys' contexts are their action IDs without dashes; the corpus and dictionary name these.
const QString keyActionID = QStringLiteral("00000000-0000-4000-8000-000000000001");
const QString multiActionID = QStringLiteral("00000000-0000-4000-8000-000000000002");
const QString itemActionID = QStringLiteral("00000000-0000-4000-8000-000000000003");

struct Setup
{
    FuzzCanvas canvas;
    OVDeviceDisplayWidget *view = nullptr;
    // Connections by the first input byte: the plugin, its inspector, an unregistered web page.
    QWebSocket plugin;
    QWebSocket inspector;
    QWebSocket page;
};
Setup *setup = nullptr;

OVActionCanvasLabel *key(int index)
{
    return setup->view->getActionCanvasLabelList().value(index);
}

// The plugin's action on key 0 and a multi-action holding it on key 1, again when a message took them.
void giveActions()
{
    OVActionCanvasLabel *first = key(0);
    if (first->getActionData().ActionID != keyActionID) {
        ActionData action;
        action.UUID = pluginAction;
        action.ActionID = keyActionID;
        action.States = QJsonArray{QJsonObject{{"Image", ""}}, QJsonObject{{"Image", ""}}};
        first->setActionData(action, false);
    }
    OVActionCanvasLabel *second = key(1);
    if (second && second->getActionData().ActionID != multiActionID) {
        ActionData multi;
        multi.UUID = QStringLiteral("com.verrow.orvane.multiactions.routine");
        multi.ActionID = multiActionID;
        multi.States = QJsonArray{QJsonObject{{"Image", ""}}};
        multi.Actions = QJsonArray{QJsonObject{
            {"UUID", pluginAction},
            {"ActionID", itemActionID},
            {"States", QJsonArray{QJsonObject{{"Image", ""}}, QJsonObject{{"Image", ""}}}}}};
        second->setActionData(multi, false);
    }
}

// No message leaves a key, or an item of its multi-action, in a negative state: a stored one
// outlives the program and indexes the key's states at every start.
void checkStates()
{
    for (OVActionCanvasLabel *k : setup->view->getActionCanvasLabelList()) {
        const ActionData &action = k->getActionData();
        int lowest = action.State;
        for (const QJsonValue &item : action.Actions)
            lowest = qMin(lowest, item.toObject().value("State").toInt());
        if (lowest < 0) {
            std::fprintf(stderr, "key %d left in state %d\n", k->getLocation(), lowest);
            std::abort();
        }
    }
}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::start(argc, argv);
    setup = new Setup;
    OVPluginServer *server = OVPluginServer::instance();
    server->setSaveFileChooser([](const QString &, const QString &, const QString &, const OVPluginServer::ChosenFile &chosen) { chosen(QString()); });
    CanvasPluginWiring::connect(server, setup->canvas.canvas());
    const QList<FuzzCanvas::Device> devices = setup->canvas.connectModels(1);
    if (devices.isEmpty() || !devices.first().view->getActionCanvasLabelList().value(0))
        std::abort();
    setup->view = devices.first().view;
    setup->canvas.canvas()->setCurrentDisplayWidget(setup->view);

    // The plugin filed as at start-up, launched under a host-issued UUID, registered on its connection.
    const QString plugin = FuzzPlugin::file(pluginFolder, pluginAction);
    giveActions();
    FuzzPlugin::send(setup->plugin, QJsonObject{{"event", "registerPlugin"}, {"uuid", plugin}});

    OVPluginManager *manager = OVPluginManager::instance();
    const QString inspector = manager->issuePropertyInspectorUUID();
    key(0)->setPropertyInspectorContext(inspector);
    FuzzPlugin::send(setup->inspector, QJsonObject{{"event", "registerPropertyInspector"}, {"uuid", inspector}});
    if (!manager->getPluginCode(plugin).registered || !manager->getPluginCode(inspector).registered)
        std::abort();
    FuzzEnvironment::settle();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    QWebSocket *senders[] = {&setup->plugin, &setup->inspector, &setup->page};
    QWebSocket *sender = senders[data[0] % 3];
    giveActions();
    const QString message = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    OVPluginServer::instance()->onTextMessageReceived(sender, message);
    FuzzEnvironment::settle();
    checkStates();
    setup->canvas.forgetRecords();
    return 0;
}
