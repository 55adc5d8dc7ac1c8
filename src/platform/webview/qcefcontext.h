#pragma once

#include "qcefconfig.h"

#include <QObject>

class QCoreApplication;

// The browser engine's settings for the process: its environment, the profile's folder and agent and
// the bridge object's name. Views made while no context exists use the engine's default profile and
// "CallBridge".
class QCefContext : public QObject
{
    Q_OBJECT
public:
    QCefContext(QCoreApplication *application, int argc, char **argv, const QCefConfig *config);
    ~QCefContext() override;

    static QCefContext *instance();
    const QCefConfig *cefConfig() const;

    static QString bridgeObjectName();
    // Sandbox off only when running as root, GPU off; before the engine starts.
    static void prepareEnvironment();
    // The engine flags for the configured switches, leaving out those that would turn the GPU on,
    // switch off the same-origin policy or grant camera and microphone without asking.
    static QByteArray chromiumFlags(const QCefConfig &config);

private:
    QCefConfig m_config;
};
