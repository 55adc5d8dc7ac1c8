#pragma once

#include <QObject>
#include <QPointer>

class OVActionCanvasWidget;
class OVSetting;
class OVSupportWidget;
class Orvane;
class QBoxLayout;

// Creates and connects updates, support and diagnostics in the window: the start-up update check,
// the quit once an installer has been handed over, each connected device's firmware check, the
// support strip at the bottom of the right column, the troubleshooting wizard's box kept with the
// settings window, the inspection report's run stamp and the "Dwimmel" usage statement.
class UpdateSupportWiring : public QObject
{
    Q_OBJECT
public:
    UpdateSupportWiring(Orvane *window, OVActionCanvasWidget *canvas, QBoxLayout *rightColumn);
    // The settings window's installer quit and troubleshooting box, once it exists.
    void linkSettingWindow(OVSetting *setting);

    OVSupportWidget *supportWidget() const;
    // The current device changed: the support strip's card follows its model.
    void onCurrentDeviceChanged(const QString &model);

private:
    void showUsageStatement();

    QPointer<Orvane> m_window;
    OVSupportWidget *m_support = nullptr;
};
