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
