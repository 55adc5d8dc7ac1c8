#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

// The object pages reach through the web channel; it hands their calls to its view.
class QCefBridge : public QObject
{
    Q_OBJECT
public:
    explicit QCefBridge(QObject *parent = nullptr);

    // The page script that defines the bridge object under the given name.
    static QString pageScript(const QString &objectName);

public slots:
    void invokeMethod(const QString &method, const QVariantList &arguments);
    void query(int pageQueryId, const QString &request);

signals:
    void methodInvoked(const QString &method, const QVariantList &arguments);
    void queryReceived(int pageQueryId, const QString &request);
    // Delivered to the page: the answer to its query.
    void queryAnswered(int pageQueryId, bool success, const QString &response, int error);
};
