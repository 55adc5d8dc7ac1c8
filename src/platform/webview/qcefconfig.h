#pragma once

#include <QColor>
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

private:
    QString m_userAgent;
    QString m_bridgeObjectName = QStringLiteral("CallBridge");
    QString m_cachePath;
    QColor m_backgroundColor = Qt::white;
};
