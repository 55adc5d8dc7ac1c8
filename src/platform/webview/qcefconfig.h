#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

// Process-wide settings of the embedded browser engine, handed once to QCefContext.
class QCefConfig
{
public:
    void setUserAgent(const QString &userAgent);
    QString userAgent() const;
    void setBridgeObjectName(const QString &name);
    QString bridgeObjectName() const;
    void setCachePath(const QString &path);
    QString cachePath() const;
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;
    void setLogLevel(int level);
    int logLevel() const;
    // Kept, never opened: a debugging port would let any local user drive the pages.
    void setRemoteDebuggingPort(int port);
    int remoteDebuggingPort() const;
    // Accepted for the callers; the engine always renders in windows on the program's own loop.
    void setWindowlessRenderingEnabled(bool enabled);
    void setStandaloneMessageLoop(bool enabled);
    // Accepted for the callers; the sandbox is off only when the program runs as root.
    void setSandboxDisabled(bool disabled);
    void setCommandLinePassthroughDisabled(bool disabled);
    bool commandLinePassthroughDisabled() const;
    void addCommandLineSwitch(const QString &name);
    void addCommandLineSwitchWithValue(const QString &name, const QString &value);
    // The switches in the order added; a switch without value has an empty one.
    QList<QPair<QString, QString>> commandLineSwitches() const;

private:
    QString m_userAgent;
    QString m_bridgeObjectName = QStringLiteral("CallBridge");
    QString m_cachePath;
    QColor m_backgroundColor = Qt::white;
    int m_logLevel = 0;
    int m_remoteDebuggingPort = 0;
    bool m_passthroughDisabled = false;
    QList<QPair<QString, QString>> m_switches;
};
