#pragma once

#include <QColor>

// Settings a page view is created with: background colour, scripts and their clipboard access, and
// whether a page from a local file may load web addresses.
class QCefSetting
{
public:
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;
    void setJavascript(bool enabled);
    bool javascript() const;
    void setJavascriptAccessClipboard(bool enabled);
    bool javascriptAccessClipboard() const;
    // A page loaded from a local file may fetch and show web addresses, as Chromium lets it.
    void setLocalPageReadsWeb(bool enabled);
    bool localPageReadsWeb() const;

private:
    QColor m_backgroundColor = Qt::white;
    bool m_javascript = true;
    bool m_javascriptAccessClipboard = false;
    bool m_localPageReadsWeb = false;
};
