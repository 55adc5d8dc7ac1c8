#pragma once

#include <QHash>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class OVDevice;
class OVDeviceDisplayWidget;
class QWidget;

// Makes the widgets a device picture holds for subsystems built elsewhere (touch strip, hosted
// views, web page, background layer, upload windows, skin panel, function-key window, help wizard).
// Each subsystem registers its maker at start-up; until then a plain widget of the given size and
// style stands in.
class DeviceWidgetFactory
{
public:
    // What a maker is given: the view it builds for, its device object, model and serial number.
    struct Context
    {
        OVDeviceDisplayWidget *view = nullptr;
        QPointer<OVDevice> device;
        QString model;
        QString serialNumber;
    };
    using Maker = std::function<QWidget *(const Context &context, QWidget *parent)>;

    // Kinds of widget the pictures ask for.
    static constexpr const char *touchStrip = "TouchStrip";
    static constexpr const char *backgroundLayer = "BackgroundLayer";
    static constexpr const char *keyboardWebPage = "KeyboardWebPage";
    static constexpr const char *hulmetView = "HulmetView";
    static constexpr const char *tovrin75View = "Tovrin75View";
    static constexpr const char *orbelkView = "OrbelkView";
    // Tells the chosen skin pack through its properties "skinPackName" and "skinIndex".
    static constexpr const char *skinTransferPanel = "SkinTransferPanel";
    static constexpr const char *screensaverLabel = "ScreensaverLabel";
    static constexpr const char *gifLabel = "GifLabel";
    static constexpr const char *functionKeyWindow = "FunctionKeyWindow";
    static constexpr const char *connectionHelpWizard = "ConnectionHelpWizard";

    static void registerMaker(const QString &kind, Maker maker);
    static void unregisterMaker(const QString &kind);
    static bool hasMaker(const QString &kind);
    // The registered maker's widget, or the stand-in: a plain widget of size (when valid) and style.
    static QWidget *create(const QString &kind, const Context &context, QWidget *parent, const QSize &size = {},
                           const QString &style = {});

private:
    static QHash<QString, Maker> &makers();
};
