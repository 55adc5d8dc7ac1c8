#include "qcefconfig.h"

void QCefConfig::setUserAgent(const QString &userAgent)
{
    m_userAgent = userAgent;
}

QString QCefConfig::userAgent() const
{
    return m_userAgent;
}

void QCefConfig::setBridgeObjectName(const QString &name)
{
    m_bridgeObjectName = name;
}

QString QCefConfig::bridgeObjectName() const
{
    return m_bridgeObjectName;
}

void QCefConfig::setCachePath(const QString &path)
{
    m_cachePath = path;
}

QString QCefConfig::cachePath() const
{
    return m_cachePath;
}

void QCefConfig::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
}

QColor QCefConfig::backgroundColor() const
{
    return m_backgroundColor;
}

void QCefConfig::setLogLevel(int level)
{
    m_logLevel = level;
}

int QCefConfig::logLevel() const
{
    return m_logLevel;
}

void QCefConfig::setRemoteDebuggingPort(int port)
{
    m_remoteDebuggingPort = port;
}

int QCefConfig::remoteDebuggingPort() const
{
    return m_remoteDebuggingPort;
}

void QCefConfig::setWindowlessRenderingEnabled(bool)
{
}

void QCefConfig::setStandaloneMessageLoop(bool)
{
}

void QCefConfig::setSandboxDisabled(bool)
{
}

void QCefConfig::setCommandLinePassthroughDisabled(bool disabled)
{
    m_passthroughDisabled = disabled;
}

bool QCefConfig::commandLinePassthroughDisabled() const
{
    return m_passthroughDisabled;
}

void QCefConfig::addCommandLineSwitch(const QString &name)
{
    m_switches.append({name, QString()});
}

void QCefConfig::addCommandLineSwitchWithValue(const QString &name, const QString &value)
{
    m_switches.append({name, value});
}

QList<QPair<QString, QString>> QCefConfig::commandLineSwitches() const
{
    return m_switches;
}
