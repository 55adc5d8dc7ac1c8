#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class OVActionCanvasLabel;
class OVDeviceDisplayWidget;

// The Pestow group's interactive background: the "10,10" plugin action on a hidden key, retried until its plugin is up.
class ViewInteractiveBackground
{
public:
    explicit ViewInteractiveBackground(OVDeviceDisplayWidget &view);

    // Whether the model has the interactive background.
    static bool offeredFor(const QString &model);

    // The hidden key, first in the view's key list so the canvas wires it with the view's other
    // keys; nothing on other models.
    void createKey();
    // The key's action read again from the main profile the pages show.
    void loadAction();
    // The key, following the view's serial number and main profile; null on other models.
    OVActionCanvasLabel *key();
    // The key's action removed from the main profile ("10,10"), ending the plugin's background.
    void deleteAction();
    // The plugin's picture cleaned, and the key's action started.
    void perform();
    // Starts the action once its plugin is connected: checked now and up to four more times.
    void performWhenConnected();
    // The pause between the checks and the check whether an action's plugin is connected.
    void setRetry(int intervalMs, std::function<bool(const QString &)> pluginConnected);

private:
    void start();

    OVDeviceDisplayWidget &m_view;
    QPointer<OVActionCanvasLabel> m_key;
    std::function<bool(const QString &)> m_pluginConnected;
    int m_retryCount = 0;
    int m_retryLimit = 4;
    int m_retryIntervalMs = 3000;
    QTimer m_retryTimer;
};
