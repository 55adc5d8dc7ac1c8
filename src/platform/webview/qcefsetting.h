#pragma once

#include <QColor>

// Settings a page view is created with: background colour, scripts and their clipboard access.
class QCefSetting
{
public:
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;
    void setJavascript(bool enabled);
    bool javascript() const;
    void setJavascriptAccessClipboard(bool enabled);
    bool javascriptAccessClipboard() const;

private:
    QColor m_backgroundColor = Qt::white;
    bool m_javascript = true;
    bool m_javascriptAccessClipboard = false;
};
