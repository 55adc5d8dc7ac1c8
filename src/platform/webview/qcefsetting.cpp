/*
 * Holds the page options as plain values. QCefView copies the whole object when it is constructed
 * and passes the values on in attachPage, so later changes to the caller's object do not reach an
 * existing view.
 */
#include "qcefsetting.h"

void QCefSetting::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
}

QColor QCefSetting::backgroundColor() const
{
    return m_backgroundColor;
}

void QCefSetting::setJavascript(bool enabled)
{
    m_javascript = enabled;
}

bool QCefSetting::javascript() const
{
    return m_javascript;
}

void QCefSetting::setJavascriptAccessClipboard(bool enabled)
{
    m_javascriptAccessClipboard = enabled;
}

bool QCefSetting::javascriptAccessClipboard() const
{
    return m_javascriptAccessClipboard;
}

void QCefSetting::setLocalPageReadsWeb(bool enabled)
{
    m_localPageReadsWeb = enabled;
}

bool QCefSetting::localPageReadsWeb() const
{
    return m_localPageReadsWeb;
}
