#include "mcptools.h"

#include "actiondata.h"
#include "mcpguibridge.h"
#include "ovactioncanvaslabel.h"
#include "ovactioncanvaswidget.h"
#include "ovdevice.h"
#include "ovdevicedisplaywidget.h"
#include "ovprofilemanager.h"
#include "profiledata.h"
#include "profileinformation.h"
#include "utilities.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>

namespace {
constexpr std::chrono::milliseconds appearPause{50};
const std::string failedArguments = "Execution failed1";
const std::string notFound = "Execution failed!!end";
const std::string executed = "Successfully executed";
const std::string notAnswered = "Execution failed: the program did not answer in time";

struct CurrentDevice
{
    QPointer<OVDeviceDisplayWidget> view;
    QList<ProfileInformation> profiles;
};

// The selected device's view and profiles, when its view exists and its device is open (a test
// device stands for an open one while it is connected). GUI thread.
std::optional<CurrentDevice> currentDevice()
{
    const QString model = Utilities::getCurrentDevice();
    const QString serialNumber = Utilities::getCurrentSerialNumber();
    OVActionCanvasWidget *canvas = OVActionCanvasWidget::thisWidgetIntaface;
    if (!canvas)
        return std::nullopt;
    const QPointer<OVDeviceDisplayWidget> view = canvas->getDeviceWidget(model, serialNumber);
    if (!view)
        return std::nullopt;
    const QPointer<OVDevice> device = view->getCurrentDevice();
    if (!device || !(device->isHidDeviceOpen() || view->getCurrentTcpClient()))
        return std::nullopt;
    return CurrentDevice{view, OVProfileManager::instance()->getDeviceSerialNumberProfileNameList(model, serialNumber)};
}

// The profile's pages in the order of its "Pages" list; a page named as the profile is the
// profile itself, as is a profile without a list (the device shows it so). GUI thread.
QList<ProfileData> pagesOf(const ProfileInformation &profile)
{
    OVProfileManager *store = OVProfileManager::instance();
    const ProfileData main = store->getProfileData(profile.profileName, profile.profilePath);
    const QJsonArray names = main.manifest.object().value("Pages").toObject().value("Pages").toArray();
    if (names.isEmpty())
        return {main};
    QList<ProfileData> pages;
    for (const QJsonValue &name : names) {
        const QString page = name.toString();
        pages.append(page == profile.profileName
                         ? main
                         : store->getProfileData(page, QDir::toNativeSeparators(profile.profilePath + "/profiles/" + page)));
    }
    return pages;
}

QString contextOf(const QString &actionID)
{
    return ActionData::contextOf(actionID);
}

// The listing text, or nothing without an open current device. GUI thread.
std::optional<std::string> listing()
{
    const std::optional<CurrentDevice> current = currentDevice();
    if (!current)
        return std::nullopt;
    QJsonArray list;
    for (const ProfileInformation &profile : current->profiles) {
        for (const ProfileData &page : pagesOf(profile)) {
            const QJsonObject actions = page.manifest.object().value("Actions").toObject();
            for (auto entry = actions.begin(); entry != actions.end(); ++entry) {
                if (entry.key().contains("-1"))
                    continue;
                const QJsonObject action = entry.value().toObject();
                const int state = action.value("State").toInt(0);
                const QString title = action.value("States").toArray().at(state).toObject().value("Title").toString();
                const QString context = contextOf(action.value("ActionID").toString());
                if (!context.isEmpty())
                    list.append(QJsonObject{{"context", context}, {"describe", title}});
            }
        }
    }
    return QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString();
}

enum class Install { NoDevice, NotFound, Installed };
struct Installed
{
    Install outcome = Install::NoDevice;
    QPointer<OVActionCanvasLabel> key;
};

// Puts the first action whose context is the given one on the transfer key and tells its plugin
// that it appears. GUI thread.
Installed install(const QString &context)
{
    const std::optional<CurrentDevice> current = currentDevice();
    if (!current)
        return {};
    OVActionCanvasLabel *key = current->view->getTransferActionLabel();
    key->getThisSerialNumber() = key->getSerialNumber();
    for (const ProfileInformation &profile : current->profiles) {
        for (const ProfileData &page : pagesOf(profile)) {
            for (const ActionData &action : page.getActionDataList()) {
                if (contextOf(action.ActionID) != context)
                    continue;
                key->setLocation(-1);
                key->setActionData(action, false);
                emit key->sigWillAppear();
                return {Install::Installed, key};
            }
        }
    }
    return {Install::NotFound, {}};
}
}

McpTool McpTools::getTool()
{
    return McpToolBuilder("get_orvane_tool").withDescription("get_orvane_tool").build();
}

McpTool McpTools::useTool()
{
    return McpToolBuilder("use_orvane_tool")
        .withDescription("use_orvane_tool")
        .withStringParam("context", "btn context ")
        .build();
}

McpToolResult get_orvane_handler(McpGuiBridge &bridge, const McpJson &, const std::string &)
{
    const std::optional<std::optional<std::string>> text = bridge.call<std::optional<std::string>>(listing);
    if (!text)
        return McpToolResult::text(notAnswered, true);
    return McpToolResult::text(text->value_or(std::string()));
}

McpToolResult use_orvane_handler(McpGuiBridge &bridge, const McpJson &arguments, const std::string &)
{
    if (!arguments.is_object() || !arguments.contains("context"))
        return McpToolResult::text(failedArguments, true);
    const McpJson &given = arguments.at("context");
    if (!given.is_string())
        return McpToolResult::refuse("Invalid params: context must be a string");
    const QString context = QString::fromStdString(given.get<std::string>());

    // The transfer key holds one action at a time: runs follow each other.
    if (!bridge.takeTurn())
        return McpToolResult::text(notAnswered, true);
    const auto turn = qScopeGuard([&bridge] { bridge.endTurn(); });
    const std::optional<Installed> installed = bridge.call<Installed>([context] { return install(context); });
    if (!installed)
        return McpToolResult::text(notAnswered, true);
    if (installed->outcome == Install::NoDevice)
        return McpToolResult::text(failedArguments, true);
    if (installed->outcome == Install::NotFound)
        return McpToolResult::text(notFound, true);
    // The pause starts once the queued willAppear has gone to the plugin: a step queued after it has run.
    if (!bridge.call<bool>([] { return true; }) || !bridge.pause(appearPause))
        return McpToolResult::text(notAnswered, true);
    const QPointer<OVActionCanvasLabel> key = installed->key;
    const std::optional<bool> performed = bridge.call<bool>([key] {
        if (!key)
            return false;
        emit key->sigExecPerformAction(true, true, 50, QString(), -1);
        return true;
    });
    if (!performed)
        return McpToolResult::text(notAnswered, true);
    if (!*performed)
        return McpToolResult::text(failedArguments, true);
    return McpToolResult::text(executed);
}
